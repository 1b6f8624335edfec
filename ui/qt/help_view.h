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
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The text takes whatever the window gains over its design size; the button keeps to the
  // bottom edge, as far from the middle as it was.
  void Place();

  QTextEdit* text_;
  QPushButton* close_;
  uint64_t loadCount_ = 0;
  uint64_t showCount_ = 0;
  bool placed_ = false;
  bool sized_ = false;
  ViewSyncRegistration syncRegistration_{[this] { Sync(); }};
};

// Creates the help window's and the about box's views, children of the main window.
void RegisterHelpAndAboutViews(QWidget* mainWindow);

}  // namespace larkspur
