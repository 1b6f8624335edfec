#include "ui/qt/help_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>

#include "base/events.h"
#include "base/platform.h"
#include "forms/help_forms.h"
#include "ui/card_art/icon.h"
#include "ui/qt/about_view.h"
#include "ui/qt/pictures.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/rtf_to_qt.h"
#include "ui/qt/view_sync.h"

namespace larkspur {

namespace {
void CentreOnScreen(QWidget* w) {
  const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = w->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  w->move(frame.topLeft());
}
}  // namespace

HelpView::HelpView(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
  setObjectName("frmHelp");
  setWindowIcon(AppIcon());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(frmHelp.BackColor));
  setPalette(pal);

  text_ = new QTextEdit(this);
  text_->setObjectName("rtbHelp");
  text_->setAcceptRichText(false);  // pasting or dropping never brings in markup
  text_->setUndoRedoEnabled(false);

  close_ = new QPushButton(this);
  close_->setObjectName("btnClose");
  connect(close_, &QPushButton::clicked, [] { platform().Post(Simple(EventKind::HelpClose)); });
}

void HelpView::closeEvent(QCloseEvent* e) {
  // the close box hides the window, as the Close button does; the game decides
  e->ignore();
  platform().Post(Simple(EventKind::HelpClose));
}

void HelpView::keyPressEvent(QKeyEvent* e) {
  // Escape closes a window that asks nothing, as its Close button does.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    e->accept();
    platform().Post(Simple(EventKind::HelpClose));
    return;
  }
  QWidget::keyPressEvent(e);
}

void HelpView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Place();
}

void HelpView::Place() {
  const FrmHelpForm& m = frmHelp;
  const int grownW = std::max(0, width() - TwipsToPx(m.Width));
  const int grownH = std::max(0, height() - TwipsToPx(m.Height));
  text_->setGeometry(ControlRect(m.rtbHelp).adjusted(0, 0, grownW, grownH));
  close_->setGeometry(ControlRect(m.btnClose).translated(grownW / 2, grownH));
}

void HelpView::Sync() {
  const FrmHelpForm& m = frmHelp;
  if (!m.Loaded) {
    if (isVisible()) hide();
    placed_ = false;
    if (loadCount_ != m.rtbHelp.LoadCount) {
      text_->clear();
      loadCount_ = m.rtbHelp.LoadCount;
    }
    return;
  }
  if (windowTitle() != ToQString(m.Caption)) setWindowTitle(ToQString(m.Caption));
  // The design size is the least and the first; the player may make it larger, and the
  // window keeps that size for the rest of the run.
  const QSize client(TwipsToPx(m.Width), TwipsToPx(m.Height));
  if (minimumSize() != client) setMinimumSize(client);
  if (!sized_) {
    resize(client);
    sized_ = true;
  }

  if (loadCount_ != m.rtbHelp.LoadCount) {
    Place();
    text_->setReadOnly(m.rtbHelp.Locked);
    // selected with the mouse and copied; no caret (the keys scroll the text)
    if (m.rtbHelp.Locked) text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Filled apart from the view, which then lays it out a piece at a time from the top:
    // the window shows the start of a long file at once and goes on taking input.
    auto* doc = new QTextDocument(text_);
    doc->setDocumentMargin(6);
    if (!FillTextDocument(m.rtbHelp.Document, *doc)) {
      QTextCursor end(doc);
      end.movePosition(QTextCursor::End);
      QTextCharFormat plain;
      plain.setFont(ToQFont(FontSpec{}));
      end.insertBlock(QTextBlockFormat(), plain);
      end.insertText(ToQString(kHelpTextCut), plain);
    }
    QPointer<QTextDocument> old = text_->document();
    text_->setDocument(doc);
    if (old) old->deleteLater();
    text_->moveCursor(QTextCursor::Start);
    close_->setText(ToQString(m.btnClose.Caption));
    close_->setFont(ToQFont(m.btnClose.Font));
    loadCount_ = m.rtbHelp.LoadCount;
  }

  if (m.Visible) {
    if (!placed_) {
      CentreOnScreen(this);
      placed_ = true;
    }
    if (!isVisible()) show();
    if (showCount_ != m.ShowCount) {
      raise();
      activateWindow();
      showCount_ = m.ShowCount;
    }
  } else if (isVisible()) {
    hide();
  }
}

void RegisterHelpAndAboutViews(QWidget* mainWindow) {
  new HelpView(mainWindow);
  new AboutHost(mainWindow);
}

}  // namespace larkspur
