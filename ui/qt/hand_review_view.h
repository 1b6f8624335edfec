#pragma once
// The hand review's window, drawn from frmHandReview: the four hands by seat with the cards
// still held, the trick in progress in the middle, the step in words, the par, the analysis's
// progress, the thirteen tricks as a list and buttons for the mouse. Its keys and clicks are
// queued for the game; opened from the end-of-hand dialog it stands modal above it.

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "forms/hand_review_form.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/view_sync.h"

namespace larkspur {

class HandReviewView : public QWidget {
 public:
  explicit HandReviewView(QWidget* mainWindow);
  ~HandReviewView() override;
  void Sync();

  // Where a seat's hand and a seat's card of the trick are drawn, in the window's pixels.
  QRect HandRect(int16_t seat) const;
  QRect CardRect(int16_t seat, size_t i) const;  // i-th card held, left to right
  QRect TrickCardRect(int16_t seat) const;
  QListWidget* TrickList() const { return list_; }
  QLabel* StepLabel() const { return step_; }
  QLabel* ParLabel() const { return par_; }
  QLabel* ProgressLabel() const { return progress_; }
  QPushButton* Button(size_t i) const { return buttons_[i]; }
  QWidget* HandWidget(int16_t seat) const { return hands_[static_cast<size_t>(seat)]; }
  QWidget* TrickWidget() const { return trick_; }
  double Scale() const { return scale_; }
  // What it says to the screen reader as it steps.
  Announcer* Voices() const { return announcer_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Relayout();
  void Place();
  void SyncWidgets();
  double FittingScale() const;

  QWidget* main_;
  QLabel* deal_;
  QLabel* dealer_;
  std::array<QLabel*, 4> seats_{};
  std::array<QWidget*, 4> hands_{};  // named for the reader; the window paints the cards
  QWidget* trick_;
  QLabel* step_;
  QLabel* par_;
  QLabel* parScores_;
  QLabel* progress_;
  QLabel* noHand_;
  QLabel* listTitle_;
  QListWidget* list_;
  std::array<QPushButton*, 7> buttons_{};
  QPointer<Announcer> announcer_;
  HandReviewForm shown_;
  bool synced_ = false;
  bool laidOutWithHand_ = true;
  bool visible_ = false;
  bool modal_ = false;
  uint64_t showCount_ = 0;
  double scale_ = 1.0;
  ViewSyncRegistration syncRegistration_{[this] { Sync(); }};
};

}  // namespace larkspur
