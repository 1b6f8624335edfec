#pragma once
// The last trick's window, drawn from frmLastTrick: the four cards where their players sit,
// their names, who won, and the trick in words. A tool window of the main window that takes
// no part in the hand; any key or click on it asks the game to close it.

#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/qt/view_sync.h"

namespace larkspur {

// Where the last trick's window stands, and the scale it is drawn at.
struct LastTrickPlace {
  QPoint topLeft;
  double scale = 1.0;
};
// Beside the board, never over it: in the window's own margin where the fitted board leaves
// one, else on the screen beside the main window (right, left, below, above), at the board's
// scale or as much of it as the room allows, not below kLeastLastTrickScale. Where no room
// takes it even so (a screen the board fills), at that least scale at the screen's right edge.
// All rectangles are in screen coordinates; sizeAt gives the window's size at a scale.
inline constexpr double kLeastLastTrickScale = 0.75;
LastTrickPlace PlaceLastTrick(const QRect& screen, const QRect& frame, const QRect& client, const QRect& board,
                              double boardScale, const std::function<QSize(double)>& sizeAt);

class LastTrickView : public QWidget {
 public:
  explicit LastTrickView(QWidget* mainWindow);
  void Sync();

  // Where each seat's card is drawn, in the window's pixels (for tests).
  QRect CardRect(int16_t seat) const;
  QLabel* TextLabel() const { return text_; }
  // The window's size at a scale, for its text as it is now.
  QSize SizeAt(double s);
  double Scale() const { return scale_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Relayout();
  void Place();

  QWidget* main_;
  QLabel* text_;
  double scale_ = 1.0;     // what it is drawn at
  double boardScale_ = 0;  // the board's, when it was last placed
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
