#pragma once
// The table as a screen reader reads it: roles, names and the press action of the game's own
// widgets, and the announcements it speaks at once. The keys are in key_input.h.

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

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

// Speaks lines as a screen reader's notifications. The lines of one moment (a burst of the
// robots' cards, a bid and the next prompt) are gathered for a short quiet spell and spoken as
// one, and each utterance has an object of its own: a reader that reads the name late, as
// Qt's bridge makes it do, still reads the right line, and speaks each once.
class Announcer : public QObject {
 public:
  explicit Announcer(QWidget* parent);
  void Announce(const QString& text);
  // Speaks what is gathered now, without waiting for the quiet spell.
  void Flush();
  // The object of the last utterance; null before the first.
  QWidget* LastVoice() const { return last_; }

 private:
  std::vector<QWidget*> voices_;
  size_t next_ = 0;
  QWidget* last_ = nullptr;
  QStringList pending_;
  QTimer* quiet_ = nullptr;
};

}  // namespace larkspur
