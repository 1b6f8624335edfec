/*
 * Shows the MFormDeluxe model as a frameless, application-modal window. Sync copies the model into
 * the child widgets, then opens, closes or recentres the window and passes on the keyboard focus.
 * The buttons change nothing here: they post events to the game, and the window hides when a later
 * Sync finds the model no longer visible.
 */
#include "ui/qt/message_dialog_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <string>

#include "app/accessible_text.h"
#include "base/platform.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/key_input.h"
#include "ui/qt/main_window.h"
#include "ui/qt/model_widgets.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/view_sync.h"

namespace larkspur {

MessageDialogView::MessageDialogView(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("MFormDeluxe");
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(kAppTitle);
  RefuseCloseRequests(this);
  setProperty("larkspurKeys", true);
  // Read out whole as it opens: its title as the name, then its message label.
  SetAccessibleRole(this, QAccessible::AlertMessage);
  MFormDeluxeForm& d = MFormDeluxe;
  title_ = new ModelLabel(this, "Label3");
  message_ = new ModelLabel(this, "Label2");
  picture_ = new PictureView(this, "Picture1", PictureView::Kind::DialogPicture);
  for (int i = 0; i < 3; ++i) {
    const std::string face = "Pic1(" + std::to_string(i) + ")";
    const std::string caption = "Label1(" + std::to_string(i) + ")";
    faces_[i] = new PictureView(this, face.c_str(), PictureView::Kind::ButtonFace);
    // The caption is a child of its face, so it moves and hides with it.
    captions_[i] = new ModelLabel(faces_[i], caption.c_str());
    const auto index = static_cast<int16_t>(i);
    captions_[i]->onPress = [index] { platform().Post(Simple(EventKind::DialogMouseDown, index)); };
    captions_[i]->onClick = [index] { platform().Post(Simple(EventKind::DialogClick, index)); };
    // A reader's activation is a single action, so it posts the press and then the click, as the
    // mouse handlers do one by one.
    SetAccessibleRole(captions_[i], QAccessible::Button, [index] {
      platform().Post(Simple(EventKind::DialogMouseDown, index));
      platform().Post(Simple(EventKind::DialogClick, index));
    });
  }
  mark_ = new KeyMarkOverlay(this);
  (void)d;
  Sync();
}

QWidget* MessageDialogView::ButtonFace(int i) const { return faces_.at(i); }
QWidget* MessageDialogView::Caption(int i) const { return captions_.at(i); }

void MessageDialogView::Sync() {
  const MFormDeluxeForm& d = MFormDeluxe;
  const QSize size(BoardPx(d.Width), BoardPx(d.Height));
  // Compared in pixels, so a change of board scale can count as a resize though the model's own
  // size is the same. The first pass always counts.
  const bool resized = !synced_ || size != size_;
  if (resized) {
    size_ = size;
    setFixedSize(size);
  }
  if (!synced_ || !(d.BackColor == back_) || !SameDrawing(d.Drawing, drawing_)) {
    back_ = d.BackColor;
    drawing_ = d.Drawing;
    update();
  }
  // Set only after both tests above, which rely on it to force the first size and background
  // through.
  synced_ = true;
  title_->Sync(d.Label3);
  message_->Sync(d.Label2);
  picture_->Sync(d.Picture1);
  for (int i = 0; i < 3; ++i) {
    faces_[i]->Sync(d.Pic1[i]);
    captions_[i]->Sync(d.Label1[i]);
  }
  const std::string title = Spoken(d.Label3.Caption), message = Spoken(d.Label2.Caption);
  if (title != spokenTitle_ || message != spokenMessage_) {
    spokenTitle_ = title;
    spokenMessage_ = message;
    // The message is read once, from its own label: as the description too it was read twice.
    SetSpokenName(this, ToQString(title));
  }
  const KeyboardFocus& k = KeyFocus;
  // The range check guards the uses of k.index below, as faces_ and captions_ hold three entries
  // each.
  const bool marked = k.where == KeyboardFocus::Where::Dialog && k.index >= 0 && k.index <= 2;
  if (d.Visible != visible_) {
    visible_ = d.Visible;
    if (visible_) {
      // What led to the question is heard before it.
      if (auto* main = dynamic_cast<MainWindow*>(parentWidget())) main->SpeakNow();
      // Needs size_ from above, and runs before show() so that the window opens in its place.
      Centre();
      show();
      raise();
      activateWindow();
      if (marked) captions_[k.index]->setFocus(Qt::OtherFocusReason);
    } else {
      hide();
      // the window it kept from input takes the keys again
      if (QWidget* owner = parentWidget()) owner->activateWindow();
    }
  } else if (visible_ && resized) {
    Centre();
  }
  // Runs on every pass, so the focus follows the game's choice while the dialog stays open; a
  // caption already holding it is left alone.
  if (visible_ && marked && focusWidget() != captions_[k.index]) captions_[k.index]->setFocus(Qt::OtherFocusReason);
  mark_->Follow(visible_ && marked && k.markShown ? faces_[k.index] : nullptr, BoardScale());
}

// Places the window by size_. For example, 400 x 200 on an available area of 1920 x 1040 at the
// origin puts the top left corner at 760, 420.
void MessageDialogView::Centre() {
  QRect r(QPoint(0, 0), size_);
  // On a board fitted to the window the dialog scales with it and sits on its middle.
  if (auto* main = dynamic_cast<MainWindow*>(parentWidget()); main && main->FitsTable()) {
    r.moveCenter(main->BoardOnScreen().center());
    move(r.topLeft());
    return;
  }
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  r.moveCenter(s->availableGeometry().center());
  move(r.topLeft());
}

void MessageDialogView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Paints from the copies Sync took, not from the live model, so a repaint between passes matches
  // the last one synced.
  p.fillRect(rect(), ToQColor(back_));
  PaintDrawing(p, drawing_, BoardScale());
}

}  // namespace larkspur
