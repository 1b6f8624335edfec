#pragma once
// The game's own message dialog: frameless, black, application-modal, drawn from MFormDeluxe.

#include <QWidget>
#include <array>
#include <string>

#include "forms/forms.h"
#include "ui/qt/view_sync.h"

namespace larkspur {

class KeyMarkOverlay;
class ModelLabel;
class PictureView;

class MessageDialogView : public QWidget {
 public:
  explicit MessageDialogView(QWidget* parent = nullptr);

  // Brings the window up to date with MFormDeluxe, showing or hiding it as the model says.
  void Sync();

  QWidget* ButtonFace(int i) const;
  QWidget* Caption(int i) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void Centre();

  ModelLabel* title_ = nullptr;
  ModelLabel* message_ = nullptr;
  PictureView* picture_ = nullptr;
  std::array<PictureView*, 3> faces_{};
  std::array<ModelLabel*, 3> captions_{};
  KeyMarkOverlay* mark_ = nullptr;
  std::string spokenTitle_, spokenMessage_;
  std::vector<DrawOp> drawing_;
  QSize size_;
  Rgb back_;
  bool synced_ = false;
  bool visible_ = false;
  ViewSyncRegistration syncRegistration_{[this] { Sync(); }};
};

}  // namespace larkspur
