#include "ui/qt/qt_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSoundEffect>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/app_folders.h"
#include "ui/qt/model_widgets.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/view_sync.h"

#include "app/sysinfo.h"

namespace larkspur {

namespace {
QWidget* DialogParent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}
}  // namespace

QtPlatform::QtPlatform(bool muted) : muted_(muted), rng_(std::random_device{}()) {
  clock_.start();
  if (!muted_) {
    // Loaded now so the first card of a deal sounds at once.
    for (const char* name : {"Card.wav", "Shuffle.wav", "ringout.wav"}) Effect(JoinPath(AppPath(), name));
  }
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::ProcessEvents(int64_t deadline) {
  SyncViews();
  // Qt deletes deferred objects only from loops it runs itself; the game runs its own.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);

  if (!HasPendingEvents() && !woken_.exchange(false)) {
    const int64_t now = Clock();
    if (deadline > now) {
      QEventLoop loop;
      QTimer timer;
      if (deadline != kNoDeadline) {
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        const int64_t realMs = (deadline - now + timeScale_ - 1) / timeScale_;
        timer.start(static_cast<int>(std::min<int64_t>(realMs, INT_MAX)));
      }
      QEventLoop* outer = waiting_;
      waiting_ = &loop;
      loop.exec();
      waiting_ = outer;
    }
  }

  DispatchPending();
  SyncViews();
}

void QtPlatform::OnPosted() {
  if (waiting_) waiting_->quit();
}

void QtPlatform::Wake() {
  // The flag covers a wake that comes before the wait's loop runs; the queued call, one that
  // comes while it runs. A wake left over only ends one later wait early, and every wait
  // looks at its own condition again.
  woken_ = true;
  QMetaObject::invokeMethod(
      qApp,
      [this] {
        if (waiting_) waiting_->quit();
      },
      Qt::QueuedConnection);
}

int64_t QtPlatform::Clock() { return clock_.elapsed() * timeScale_; }

double QtPlatform::Rnd() {
  // 53 random bits: evenly spread over [0, 1) and never 1.
  return static_cast<double>(rng_() >> 11) * 0x1.0p-53;
}

QSoundEffect* QtPlatform::Effect(const std::string& path) {
  auto it = sounds_.find(path);
  if (it != sounds_.end()) return it->second.get();
  std::unique_ptr<QSoundEffect> effect;
  const QString file = ToQString(path);
  if (QFileInfo(file).isFile()) {
    effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(file));
  }
  // A missing file is remembered as nothing to play.
  return sounds_.emplace(path, std::move(effect)).first->second.get();
}

bool QtPlatform::SoundsLoading() const {
  for (const auto& [path, effect] : sounds_)
    if (effect && effect->status() == QSoundEffect::Loading) return true;
  return false;
}

void QtPlatform::PlaySound(const std::string& path) {
  if (record_sounds) sounds_played.push_back(path);
  if (muted_) return;
  QSoundEffect* effect = Effect(path);
  if (!effect || effect->status() == QSoundEffect::Error) return;
  effect->play();
}

void QtPlatform::SystemMessageBox(const std::string& text, MsgIcon icon) {
  if (message_box_hook) {
    message_box_hook(text, icon);
    return;
  }
  SyncViews();
  QMessageBox box(icon == MsgIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon, kAppTitle,
                  ToQString(text), QMessageBox::Ok, DialogParent());
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  RefuseCloseRequests(&box);
  box.exec();
}

std::optional<std::string> QtPlatform::InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultEntry, size_t maxLength) {
  if (input_hook) return input_hook(prompt, title, defaultEntry);
  SyncViews();
  QInputDialog dlg(DialogParent());
  dlg.setWindowTitle(ToQString(title));
  dlg.setLabelText(ToQString(prompt));
  dlg.setInputMode(QInputDialog::TextInput);
  // The entry counts UTF-16 units, so a character outside the basic plane takes two: the
  // limit is never exceeded, only reached sooner.
  if (QLineEdit* entry = dlg.findChild<QLineEdit*>()) {
    entry->setMaxLength(static_cast<int>(std::min<size_t>(maxLength, INT_MAX)));
  }
  dlg.setTextValue(ToQString(defaultEntry));
  dlg.setWindowModality(Qt::ApplicationModal);
  // The close box, the window manager's close and Escape all answer Cancel, which keeps the
  // name: nothing is lost by a close, so it is not refused as the game's questions are.
  // The prompt may carry a player's name: never markup.
  for (QLabel* l : dlg.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.textValue().toStdString();
}

void QtPlatform::SetModalView(ModalForm form, QWidget* view) { modal_views_[form] = view; }

void QtPlatform::ShowModal(ModalForm form) {
  // The view shows itself from the model (already visible); make sure it is up and on top.
  SyncViews();
  auto it = modal_views_.find(form);
  QWidget* view = it == modal_views_.end() ? nullptr : it->second.data();
  if (view) {
    view->setWindowModality(Qt::ApplicationModal);
    if (!view->isVisible()) view->show();
    view->raise();
    view->activateWindow();
  }
  if (modal_shown_hook) modal_shown_hook(form, view);
}

void QtPlatform::LocateFolders() {
  if (appPath_) return;
  const AppFolders f =
      LocateAppFolders(QCoreApplication::applicationDirPath().toStdString(), std::getenv("XDG_DATA_HOME"),
                       std::getenv("HOME"), PasswordDatabaseHome().c_str());
  appPath_ = f.appPath;
  dataPath_ = f.dataPath;
}

void QtPlatform::SetFolders(const std::string& appPath, const std::string& dataPath) {
  appPath_ = appPath;
  dataPath_ = dataPath;
}

const std::string& QtPlatform::AppPath() {
  LocateFolders();
  return *appPath_;
}

const std::string& QtPlatform::DataPath() {
  LocateFolders();
  return *dataPath_;
}

double QtPlatform::WrappedTextHeight(const std::string& text, const FontSpec& font, double widthTwips) {
  const QFontMetricsF fm(ToQFont(font));
  const double widthPx = widthTwips / kTwipsPerPixel;
  const QRectF r = fm.boundingRect(QRectF(0, 0, widthPx, 1e6), Qt::TextWordWrap, ToQString(text));
  const double lines = std::max(1.0, std::ceil(r.height() / fm.lineSpacing() - 0.01));
  return std::ceil(lines * fm.lineSpacing()) * kTwipsPerPixel;
}

std::optional<std::string> QtPlatform::RegistryValue(const std::string& key, const std::string& valueName) {
  return LinuxRegistryValue(key, valueName);
}

bool QtPlatform::StartProgram(const std::string& program, const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& a : args) list << ToQString(a);
  return QProcess::startDetached(ToQString(program), list);
}

}  // namespace larkspur
