#pragma once
// The score sheet's window, drawn from frmScoreSheet: a table with a row a hand, which the
// keys walk cell by cell and a screen reader reads with its headers (the first cell of a row
// reads the whole row). A tool window of the main window that takes no part in the hand;
// Escape or its close box asks the game to close it.

#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qt/view_sync.h"

namespace larkspur {

class ScoreSheetView : public QWidget {
 public:
  explicit ScoreSheetView(QWidget* mainWindow);
  void Sync();
  QTableWidget* Table() const { return table_; }
  QLabel* NoteLabel() const { return note_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Fill();
  void FitAndPlace(bool place);

  QWidget* main_;
  QLabel* note_;
  QTableWidget* table_;
  bool visible_ = false;
  uint64_t showCount_ = 0;
  double scale_ = 0;
  std::vector<std::string> headers_;
  std::vector<std::vector<std::string>> cells_;
  std::vector<std::string> rowTexts_;
  std::string noteModel_;
  ViewSyncRegistration syncRegistration_{[this] { Sync(); }};
};

}  // namespace larkspur
