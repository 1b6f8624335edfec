#pragma once
// The help window's widgets, brought up to date from frmHelp.

#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>
#include <cstdint>

#include "ui/qt/view_sync.h"

namespace larkspur {

class HelpView : public QWidget {
 public:
  explicit HelpView(QWidget* mainWindow);
  void Sync();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QTextEdit* text_;
  QPushButton* close_;
  uint64_t loadCount_ = 0;
  uint64_t showCount_ = 0;
  bool placed_ = false;
  ViewSyncRegistration syncRegistration_{[this] { Sync(); }};
};

// Creates the help window's and the about box's views, children of the main window.
void RegisterHelpAndAboutViews(QWidget* mainWindow);

}  // namespace larkspur
