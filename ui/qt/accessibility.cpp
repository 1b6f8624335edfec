#include "ui/qt/accessibility.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "base/events.h"
#include "base/platform.h"
#include "base/timings.h"
#include "forms/forms.h"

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

bool TakesGameKeys(QObject* watched) {
  if (!watched || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w)) return false;
  return w->window()->property("larkspurKeys").toBool();
}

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
  for (size_t i = 0; i < kVoices; ++i) {
    auto* v = new Voice(parent);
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

// ---------------------------------------------------------------------------------------------

KeyMarkOverlay::KeyMarkOverlay(QWidget* parent) : QWidget(parent) {
  setObjectName("KeyMark");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

// The part of a control that the controls stacked above it leave showing (a card's strip in
// the fanned hand), in its parent's coordinates: a ring round the whole card would take in its
// neighbours too.
QRect KeyMarkOverlay::VisiblePart(QWidget* target) const {
  const QRect whole = target->geometry();
  const QObjectList& siblings = target->parentWidget()->children();
  QRegion shown(whole);
  for (qsizetype i = siblings.indexOf(target) + 1; i < siblings.size(); ++i) {
    if (!siblings[i]->isWidgetType()) continue;
    const auto* w = static_cast<const QWidget*>(siblings[i]);
    if (w == this || !w->isVisible() || w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
    shown -= w->geometry();
  }
  return shown.isEmpty() ? whole : shown.boundingRect();
}

void KeyMarkOverlay::Follow(QWidget* target, double scale) {
  if (!target || !target->isVisible()) {
    target_ = nullptr;
    if (isVisible()) hide();
    return;
  }
  const int band = std::max(1, static_cast<int>(std::lround(scale)));
  // The ring lies just outside the control, so it never hides a card's corner index.
  const int out = 4 * band;
  const QRect shown = VisiblePart(target);
  const QRect inner(target->parentWidget()->mapTo(parentWidget(), shown.topLeft()), shown.size());
  const QRect ring = inner.adjusted(-out, -out, out, out);
  if (target != target_ || ring != ringed_ || band != band_) {
    target_ = target;
    ringed_ = ring;
    band_ = band;
    setGeometry(ring);
    update();
  }
  if (!isVisible()) show();
  raise();
}

void KeyMarkOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int b = band_;
  // Black, gold, black: it reads on the dark-blue table, the green frame and a white card.
  auto frame = [&](int inset, int width, const QColor& c) {
    const QRect r = rect().adjusted(inset, inset, -inset, -inset);
    p.fillRect(QRect(r.left(), r.top(), r.width(), width), c);
    p.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), c);
    p.fillRect(QRect(r.left(), r.top(), width, r.height()), c);
    p.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), c);
  };
  frame(0, b, Qt::black);
  frame(b, 2 * b, QColor(255, 204, 0));
  frame(3 * b, b, Qt::black);
}

// ---------------------------------------------------------------------------------------------

int16_t GameKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  switch (qtKey) {
    case Qt::Key_Left: return game_key::kLeft;
    case Qt::Key_Right: return game_key::kRight;
    case Qt::Key_Up: return game_key::kUp;
    case Qt::Key_Down: return game_key::kDown;
    case Qt::Key_Home: return game_key::kHome;
    case Qt::Key_End: return game_key::kEnd;
    case Qt::Key_Return:
    case Qt::Key_Enter: return game_key::kEnter;
    case Qt::Key_Space: return game_key::kSpace;
    case Qt::Key_Tab: return (modifiers & Qt::ShiftModifier) ? game_key::kBackTab : game_key::kTab;
    case Qt::Key_Backtab: return game_key::kBackTab;
    case Qt::Key_Escape: return game_key::kEscape;
    default: break;
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<int16_t>('a' + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<int16_t>('0' + (qtKey - Qt::Key_0));
  return 0;
}

KeyRelay::KeyRelay(QObject* parent) : QObject(parent) {}

bool KeyRelay::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress: {
      if (!TakesGameKeys(watched)) break;
      auto* k = static_cast<QKeyEvent*>(e);
      const int16_t key = GameKeyOf(k->key(), k->modifiers());
      if (key == 0) break;
      // Holding Enter must not play a second card or give a second answer.
      const bool presses = key == game_key::kEnter || key == game_key::kSpace;
      if (!(k->isAutoRepeat() && presses)) platform().Post(KeyEvent(key));
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove: {
      if (!TakesGameKeys(watched)) break;
      const QPoint at = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
      // Widgets moving under a still pointer are not the player using the mouse.
      const bool moved = e->type() == QEvent::MouseButtonPress || at != lastMouse_;
      lastMouse_ = at;
      if (moved && KeyFocus.markShown) platform().Post(Simple(EventKind::MouseUsed));
      if (e->type() == QEvent::MouseButtonPress && timing::trickHeld)
        platform().Post(Simple(EventKind::TablePress));
      break;
    }
    default: break;
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace larkspur
