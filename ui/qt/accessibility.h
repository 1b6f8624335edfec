#pragma once
// The table as a screen reader reads it: roles, names and the press action of the game's own
// widgets; the announcements it speaks at once; the keys and the keyboard's mark.

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace larkspur {

// Installs the game's accessibility factory, once per program. It must come before the first
// widget is read, since Qt keeps the first interface it makes for each widget.
void InstallAccessibility();

// Gives a widget its role for the reader and, when `press` is set, a press action that does
// what a click does. Set before the widget is first read.
void SetAccessibleRole(QWidget* w, QAccessible::Role role, std::function<void()> press = nullptr);

// Sets the name and description a reader reads, telling it only of a real change.
void SetSpokenName(QWidget* w, const QString& name);
void SetSpokenDescription(QWidget* w, const QString& description);

// Speaks a line at once: an invisible notification whose name changes, shown afresh each time.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* parent);
  void Announce(const QString& text);

 protected:
  void paintEvent(QPaintEvent*) override {}
};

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
