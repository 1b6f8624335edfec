#pragma once
// The about box's widgets, created with frmAbout and destroyed when it closes.

#include <QDialog>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <cstdint>

#include "ui/qt/view_sync.h"

namespace larkspur {

class ModelLabel;
class RulesView;

class AboutDialog : public QDialog {
 public:
  explicit AboutDialog(QWidget* mainWindow);
  void Sync();

 protected:
  void reject() override;  // Escape and the close box press OK
  void closeEvent(QCloseEvent* e) override;

 private:
  QLabel* icon_;
  ModelLabel* title_;
  ModelLabel* version_;
  ModelLabel* description_;
  ModelLabel* disclaimer_;
  RulesView* rules_;
  QPushButton* ok_;
  QPushButton* sysInfo_;
  bool placed_ = false;
};

// Keeps one AboutDialog for each time frmAbout is created.
class AboutHost : public QObject {
 public:
  explicit AboutHost(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {}
  void Sync();
  AboutDialog* dialog() const { return dialog_; }

 private:
  QWidget* main_;
  QPointer<AboutDialog> dialog_;
  uint64_t instance_ = 0;
  ViewSyncRegistration syncRegistration_{[this] { Sync(); }};
};

}  // namespace larkspur
