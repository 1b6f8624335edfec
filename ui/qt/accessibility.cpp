#include "ui/qt/accessibility.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace larkspur {

namespace {

// What the factory needs of a widget: a child object, so it goes with the widget.
class AccessibleHooks : public QObject {
 public:
  AccessibleHooks(QWidget* w, QAccessible::Role r, std::function<void()> p)
      : QObject(w), role(r), press(std::move(p)) {
    setObjectName("larkspurAccessible");
  }
  QAccessible::Role role;
  std::function<void()> press;
};

AccessibleHooks* HooksOf(QObject* o) {
  return o ? o->findChild<AccessibleHooks*>("larkspurAccessible", Qt::FindDirectChildrenOnly) : nullptr;
}

class GameAccessible : public QAccessibleWidget {
 public:
  GameAccessible(QWidget* w, AccessibleHooks* hooks) : QAccessibleWidget(w, hooks->role), hooks_(hooks) {}

  QString text(QAccessible::Text t) const override {
    // A label read by its role keeps its text as its name, as a plain label does.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      if (const auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
    // A bid's hover text ("Click to make 3 tricks") says again what its name says: a reader
    // would read it on every move of the mark.
    if (t == QAccessible::Description && hooks_ && hooks_->role == QAccessible::Button)
      return widget()->accessibleDescription();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Pressable()) s.focusable = true;
    return s;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Pressable()) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (action == pressAction() && Pressable()) {
      hooks_->press();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  bool Pressable() const { return hooks_ && hooks_->press; }
  QPointer<AccessibleHooks> hooks_;
};

QAccessibleInterface* Factory(const QString&, QObject* o) {
  if (!o || !o->isWidgetType()) return nullptr;
  AccessibleHooks* hooks = HooksOf(o);
  return hooks ? new GameAccessible(static_cast<QWidget*>(o), hooks) : nullptr;
}

bool installed = false;

}  // namespace

void InstallAccessibility() {
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

void SetAccessibleRole(QWidget* w, QAccessible::Role role, std::function<void()> press) {
  if (AccessibleHooks* old = HooksOf(w)) delete old;
  new AccessibleHooks(w, role, std::move(press));
}

void SetSpokenName(QWidget* w, const QString& name) {
  if (w->accessibleName() != name) w->setAccessibleName(name);
}

void SetSpokenDescription(QWidget* w, const QString& description) {
  if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

// ---------------------------------------------------------------------------------------------

namespace {

// A notification with nothing to paint, shown afresh for each utterance it carries.
class Voice : public QWidget {
 public:
  explicit Voice(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    SetAccessibleRole(this, QAccessible::Notification);
    lower();
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

// Lines that come closer together than this are one utterance: the robots' cards of a trick
// come about a second apart (each flashed in the information line first), so the cards up to
// the player's turn, or from it to the trick's end, are spoken in one breath rather than each
// after a role word of the reader's.
constexpr int kQuietMs = 1300;
// More objects than utterances a reader can have queued at once.
constexpr size_t kVoices = 12;

}  // namespace

Announcer::Announcer(QWidget* parent) : QObject(parent) {
  setObjectName("Announcements");
  // Orca speaks a notification inside a status bar without its role word ("notification"
  // before every line otherwise), as it does a desktop's status messages.
  auto* bar = new QWidget(parent);
  bar->setObjectName("AnnouncementBar");
  bar->setAttribute(Qt::WA_TransparentForMouseEvents);
  bar->setFocusPolicy(Qt::NoFocus);
  bar->setGeometry(0, 0, 1, 1);
  SetAccessibleRole(bar, QAccessible::StatusBar);
  bar->lower();
  for (size_t i = 0; i < kVoices; ++i) {
    auto* v = new Voice(bar);
    v->setObjectName(QString("Announcement%1").arg(i));
    voices_.push_back(v);
  }
  quiet_ = new QTimer(this);
  quiet_->setSingleShot(true);
  quiet_->setInterval(kQuietMs);
  connect(quiet_, &QTimer::timeout, this, [this] { Flush(); });
}

void Announcer::Announce(const QString& text) {
  if (text.isEmpty()) return;
  pending_ << text;
  quiet_->start();
}

void Announcer::Flush() {
  quiet_->stop();
  if (pending_.isEmpty()) return;
  QString line;
  for (const QString& part : pending_) {
    if (!line.isEmpty()) line += (line.endsWith('.') || line.endsWith('?') ? " " : ". ");
    line += part.trimmed();
  }
  pending_.clear();
  QWidget* v = voices_[next_];
  next_ = (next_ + 1) % voices_.size();
  last_ = v;
  v->setAccessibleName(line);
  QAccessibleEvent shown(v, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace larkspur
