#pragma once
// The last trick's window, drawn from frmLastTrick: the four cards where their players sit,
// their names, who won, and the trick in words. A tool window of the main window that takes
// no part in the hand; any key or click on it asks the game to close it.

#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "ui/qt/view_sync.h"

namespace larkspur {

class LastTrickView : public QWidget {
 public:
  explicit LastTrickView(QWidget* mainWindow);
  void Sync();

  // Where each seat's card is drawn, in the window's pixels (for tests).
  QRect CardRect(int16_t seat) const;
  QLabel* TextLabel() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Relayout();
  void Centre();

  QWidget* main_;
  QLabel* text_;
  double scale_ = 0;
  bool visible_ = false;
  uint64_t showCount_ = 0;
  bool hasTrick_ = false;
  std::array<int16_t, 4> cards_{};
  std::array<std::string, 4> names_;
  int16_t winner_ = -1;
  std::string winnerLine_, textModel_;
  ViewSyncRegistration syncRegistration_{[this] { Sync(); }};
};

}  // namespace larkspur
