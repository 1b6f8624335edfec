/*
 * Mirrors the global frmAbout in a Qt dialog and turns the player's clicks into game events.
 * AboutHost::Sync makes or drops the dialog as the form loads, unloads or changes instance, then
 * AboutDialog::Sync copies texts, colours, size and visibility from the form. The widgets leave
 * the form alone: they post AboutOk or AboutSysInfo, and the dialog hides when a later Sync finds
 * Visible false.
 */
#include "ui/qt/about_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <vector>

#include "base/events.h"
#include "base/platform.h"
#include "forms/help_forms.h"
#include "ui/card_art/icon.h"
#include "ui/qt/model_widgets.h"
#include "ui/qt/pictures.h"
#include "ui/qt/qt_convert.h"

namespace larkspur {

namespace {

// The pressed shade is worked out from the model's colour: darker(115) divides the brightness by
// 1.15, so 230 becomes 200.
void StyleButton(QPushButton* b, const CommandButton& m) {
  b->setGeometry(ControlRect(m));
  b->setText(ToQString(m.Caption));
  b->setFont(ToQFont(m.Font));
  // a style sheet, as the platform style would otherwise ignore the button's colour
  b->setStyleSheet(QString("QPushButton { background-color: %1; color: %2; border: 1px solid #404040; }"
                           "QPushButton:focus { border: 2px solid #000000; }"
                           "QPushButton:pressed { background-color: %3; }")
                       .arg(ToQColor(m.BackColor).name(), ToQColor(m.ForeColor).name(),
                            ToQColor(m.BackColor).darker(115).name()));
}

}  // namespace

AboutDialog::AboutDialog(QWidget* mainWindow) : QDialog(mainWindow) {
  setObjectName("frmAbout");
  setModal(false);
  setWindowIcon(AppIcon());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setAutoFillBackground(true);

  icon_ = new QLabel(this);
  icon_->setObjectName("picIcon");
  title_ = new ModelLabel(this, "lblTitle");
  version_ = new ModelLabel(this, "lblVersion");
  description_ = new ModelLabel(this, "lblDescription");
  disclaimer_ = new ModelLabel(this, "lblDisclaimer");
  // Siblings stack in creation order and this view is sized to the whole client area, so it must
  // be made before the buttons, which would otherwise lie under it.
  rules_ = new RulesView(this, "rules");
  ok_ = new QPushButton(this);
  ok_->setObjectName("cmdOK");
  ok_->setDefault(true);  // Enter
  sysInfo_ = new QPushButton(this);
  sysInfo_->setObjectName("cmdSysInfo");
  connect(ok_, &QPushButton::clicked, [] { platform().Post(Simple(EventKind::AboutOk)); });
  connect(sysInfo_, &QPushButton::clicked, [] { platform().Post(Simple(EventKind::AboutSysInfo)); });
}

void AboutDialog::reject() { platform().Post(Simple(EventKind::AboutOk)); }

// Accepting the close would hide the box while frmAbout.Visible was still true, and the next Sync
// would show it again.
void AboutDialog::closeEvent(QCloseEvent* e) {
  e->ignore();
  platform().Post(Simple(EventKind::AboutOk));
}

void AboutDialog::Sync() {
  const FrmAboutForm& m = frmAbout;
  if (windowTitle() != ToQString(m.Caption)) setWindowTitle(ToQString(m.Caption));
  const QSize client(TwipsToPx(m.Width), TwipsToPx(m.Height));
  if (size() != client) setFixedSize(client);
  QPalette pal = palette();
  if (pal.color(QPalette::Window) != ToQColor(m.BackColor)) {
    pal.setColor(QPalette::Window, ToQColor(m.BackColor));
    setPalette(pal);
  }

  if (!placed_) {
    icon_->setGeometry(ControlRect(m.picIcon));
    const int px = TwipsToPx(m.picIcon.Width);
    // Rendered at twice the size and marked as ratio 2, so a 32-pixel icon has 64 pixels of detail
    // on a dense screen.
    QPixmap pm = QPixmap::fromImage(RenderIcon(px * 2));
    pm.setDevicePixelRatio(2.0);
    icon_->setPixmap(pm);
    StyleButton(ok_, m.cmdOK);
    StyleButton(sysInfo_, m.cmdSysInfo);
  }
  title_->Sync(m.lblTitle);
  version_->Sync(m.lblVersion);
  description_->Sync(m.lblDescription);
  disclaimer_->Sync(m.lblDisclaimer);
  rules_->setGeometry(rect());
  rules_->Sync(std::vector<RuleLine>(m.Rules.begin(), m.Rules.end()));

  if (m.Visible) {
    // Centred once per dialog, so a box the player has moved is not pulled back when it is hidden
    // and shown again.
    if (!placed_) {
      const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
      if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
      }
      placed_ = true;
    }
    if (!isVisible()) {
      show();
      ok_->setFocus();
    }
  } else if (isVisible()) {
    hide();
  }
}

void AboutHost::Sync() {
  if (dialog_ && (!frmAbout.Loaded || instance_ != frmAbout.Instance)) {
    // the box was closed completely: its widgets go with it
    dialog_->hide();
    // Deletion waits for the event loop and a QPointer stays set until then, so it is cleared by
    // hand; otherwise the code below would reuse the old dialog.
    dialog_->deleteLater();
    dialog_ = nullptr;
  }
  if (!frmAbout.Loaded) return;
  if (!dialog_) {
    dialog_ = new AboutDialog(main_);
    instance_ = frmAbout.Instance;
  }
  dialog_->Sync();
}

}  // namespace larkspur
