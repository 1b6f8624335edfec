/*
 * Rings the control that has the keyboard's mark, and turns key presses and mouse use into events
 * posted to the platform. The filter first asks whether the watched widget belongs to a window
 * that takes the game's keys, then translates the key and posts it; a key with no code goes on to
 * the widget. The ring is separate from this: Follow works out its rectangle and band width, and
 * paintEvent draws from that band alone.
 */
#include "ui/qt/key_input.h"

#include <QKeyEvent>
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

// A menu bar lies inside its window, so it is ruled out by type before the window's property is
// read. A window that never set the property reads as false.
bool TakesGameKeys(QObject* watched) {
  if (!watched || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w)) return false;
  return w->window()->property("larkspurKeys").toBool();
}

}  // namespace

KeyMarkOverlay::KeyMarkOverlay(QWidget* parent) : QWidget(parent) {
  setObjectName("KeyMark");
  // The overlay covers the whole marked control, so without this it would take the clicks meant
  // for it.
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
  // Qt keeps children in stacking order, so only the siblings after the target can cover it. A
  // card 71 wide with its neighbour 15 to the right keeps a strip 15 wide.
  for (qsizetype i = siblings.indexOf(target) + 1; i < siblings.size(); ++i) {
    if (!siblings[i]->isWidgetType()) continue;
    const auto* w = static_cast<const QWidget*>(siblings[i]);
    if (w == this || !w->isVisible() || w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
    shown -= w->geometry();
  }
  // A control wholly covered is ringed whole rather than not at all.
  return shown.isEmpty() ? whole : shown.boundingRect();
}

void KeyMarkOverlay::Follow(QWidget* target, double scale) {
  if (!target || !target->isVisible()) {
    target_ = nullptr;
    if (isVisible()) hide();
    return;
  }
  // Scale 1.5 rounds to a band of 2 and an outset of 8; a scale under a half still gets 1.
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
  // Done on every call, since a sibling raised or added since the last one would lie over the
  // ring.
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
  // The three widths add up to the four bands of Follow's outset, so the paint stops at the
  // control's edge: with b at 2, 2 + 4 + 2 = 8.
  frame(0, b, Qt::black);
  frame(b, 2 * b, QColor(255, 204, 0));
  frame(3 * b, b, Qt::black);
}

// ---------------------------------------------------------------------------------------------

int16_t GameKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Shift is let through: it turns Tab into BackTab and leaves letters and digits as they are.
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
      // A repeated Enter or Space is dropped but still consumed, so the focused widget doesn't act
      // on it either; other keys repeat freely.
      if (!(k->isAutoRepeat() && presses)) platform().Post(KeyEvent(key));
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove: {
      if (!TakesGameKeys(watched)) break;
      const QPoint at = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
      // Widgets moving under a still pointer are not the player using the mouse.
      const bool moved = e->type() == QEvent::MouseButtonPress || at != lastMouse_;
      // Kept up to date even while no mark is shown, so a later move is compared with the
      // pointer's latest place.
      lastMouse_ = at;
      if (moved && KeyFocus.markShown) platform().Post(Simple(EventKind::MouseUsed));
      if (e->type() == QEvent::MouseButtonPress && timing::trickHeld)
        platform().Post(Simple(EventKind::TablePress));
      // Unlike a key, the mouse event is passed on, so the widget still gets its click.
      break;
    }
    default: break;
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace larkspur
