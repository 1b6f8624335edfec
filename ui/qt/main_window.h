#pragma once
// The main window: one widget per control of FrmMain, kept up to date from the model, and
// every click, key and menu choice queued as a game event.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "ui/qt/view_sync.h"

class QListWidget;
class QPushButton;
class QAction;
class QTimer;

namespace larkspur {

class Announcer;
class ControlState;
class KeyMarkOverlay;
class ModelLabel;
class PictureView;
class StatusBarView;

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Brings every widget up to date with FrmMain.
  void Sync();
  // The program is ending: closing the window is let through from now on.
  void AllowClose() { allowClose_ = true; }

  // The client area (11760 x 9525 twips) that holds the controls.
  QWidget* ClientArea() const { return area_; }
  // The menu actions, by the model's control name ("MnuNew", ...).
  // Speaks at once what the game has just done (before a dialog covers the table).
  void SpeakNow();
  QAction* MenuAction(const std::string& name) const;
  // Whether the board is scaled to fit the window (the player's choice), and where the board
  // lies on the screen.
  bool FitsTable() const { return fit_; }
  QRect BoardOnScreen() const;
  // Lays the board out afresh for the window's size now; a resize otherwise waits a frame.
  void Relayout();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  struct Stacked {
    QWidget* widget;
    const Control* model;
    int layer;     // 0: drawn on the window itself (labels, shapes, images); 1: own windows
    int seq;       // design order
    int over = 0;  // 1: above the rest of its layer whatever the model's order (see Add)
  };
  template <class W>
  W* Add(W* w, const Control* model, int layer);
  ModelLabel* AddLabel(Label& m, const std::string& name, QWidget* parent, int layer);
  // The controls, in the design's order (the order they stack in).
  void AddTableTop();
  void AddTrickMarkers();
  void AddScores();
  void AddBidPanel();
  void AddCardsPlayedList();
  void AddDontShowButton();
  void AddCards();
  void AddStatusAndReader();
  void StartResizeTimers();
  void BuildMenus();
  void SyncStacking();
  void SyncList();
  void SyncMenuNotes(const std::vector<MenuEntry>& entries);
  void Centre();
  void ScheduleRelayout();
  void SyncSpoken();
  void SyncKeyFocus();
  void RelayoutFrame();  // a resize's re-lay: pictures stretched until the size settles

  QWidget* area_ = nullptr;
  QTimer* settle_ = nullptr;
  std::vector<std::function<void()>> syncs_;
  std::vector<Stacked> stacked_;
  std::vector<QWidget*> order_;
  QListWidget* list_ = nullptr;
  std::vector<std::string> listItems_;
  bool listStyled_ = false;
  Rgb listFore_, listBack_;
  FontSpec listFont_;
  double listScale_ = 1.0;
  std::shared_ptr<ControlState> listState_;
  QPushButton* dontShow_ = nullptr;
  std::vector<std::pair<std::string, QAction*>> actions_;
  bool shownOnce_ = false;
  bool visible_ = false;
  std::string caption_;
  bool captionSynced_ = false;
  bool allowClose_ = false;
  bool fit_ = false;
  QTimer* relayout_ = nullptr;
  bool sessionEnding_ = false;
  std::array<PictureView*, 53> cards_{};
  std::array<ModelLabel*, 14> bids_{};
  ModelLabel* info_ = nullptr;
  PictureView* trumps_ = nullptr;
  StatusBarView* status_ = nullptr;
  std::array<ModelLabel*, 6> scoreNames_{}, scoreBids_{}, scoreMade_{};
  std::vector<std::pair<QWidget*, int16_t>> markers_;  // the trick markers, by seat
  Announcer* announcer_ = nullptr;
  KeyMarkOverlay* mark_ = nullptr;
  QPointer<QWidget> focusTarget_;
  QWidget* rest_ = nullptr;  // holds the window's focus, silent, while a reader rests
  uint16_t turnsOpened_ = 0;
  ViewSyncRegistration syncRegistration_{[this] { Sync(); }};
};

}  // namespace larkspur
