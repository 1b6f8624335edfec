#pragma once
// The keys: the keyboard's mark drawn round the control it is on, and the keys and the mouse
// of the game's windows turned into the game's events.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>

namespace larkspur {

// The keyboard's mark: a two-tone ring, over every other control, around the marked one.
class KeyMarkOverlay : public QWidget {
 public:
  explicit KeyMarkOverlay(QWidget* parent);
  // Rings `target` (a widget of the same window), or hides when it is null.
  void Follow(QWidget* target, double scale);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QRect VisiblePart(QWidget* target) const;
  QPointer<QWidget> target_;
  QRect ringed_;
  int band_ = 1;
};

// Turns the keys pressed in the main window and the message dialog into the game's Key
// events, and a real use of the mouse there into MouseUsed. Shortcuts with Ctrl or Alt, and
// keys for menus and other windows, pass untouched.
class KeyRelay : public QObject {
 public:
  explicit KeyRelay(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QPoint lastMouse_{-1, -1};
};

// The Key event's code for a key, or 0 when the game does not take it.
int16_t GameKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace larkspur
