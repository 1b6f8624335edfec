#pragma once
// One widget per control of a form model. Each brings itself up to date with Sync(model),
// touching Qt only where the model changed since the last Sync.

#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/forms.h"

namespace larkspur {

bool SameFont(const FontSpec& a, const FontSpec& b);
bool SameDrawing(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b);
// Paints the game's lines and boxes (twips) on a surface.
void PaintDrawing(QPainter& p, const std::vector<DrawOp>& ops, double scale);

// A modal window the game waits on is answered by its buttons only: a close request from the
// window system (its close shortcut, a task-bar menu) would take it away without an answer,
// so it is refused and the window stays up. A close the program makes itself goes through.
void RefuseCloseRequests(QWidget* window);

// Place, size, visibility and hover text, shared by every control.
class ControlState {
 public:
  // Returns true when the geometry changed.
  bool Apply(QWidget* w, const Control& c, std::optional<QRect> rectOverride = std::nullopt);
  // A control that keeps its place on the window, not on the board (the status bar).
  void KeepOffBoard() { onBoard_ = false; }

 private:
  bool onBoard_ = true;
  bool synced_ = false;
  QRect rect_;
  bool visible_ = false;
  std::string tip_;
};

// A label: plain text, top-aligned like the game's labels, wrapped unless it sizes itself.
// A press and a release inside it make a click.
class ModelLabel : public QLabel {
 public:
  explicit ModelLabel(QWidget* parent, const char* name);
  void Sync(const Label& m);
  // A label that lies over other controls (the information line over the trick markers, the
  // welcome text over the pack's first card): no background, so what lies under it shows
  // whole, and its letters ringed in the background's colour, so they read over anything.
  void DrawOverOthers();
  std::function<void()> onClick;
  std::function<void()> onPress;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  bool over_ = false;
  bool styled_ = false;
  std::string caption_;
  Rgb fore_, back_;
  FontSpec font_;
  Align align_ = Align::Left;
  bool border_ = false, transparent_ = false, autoSize_ = false, wordWrap_ = false;
  double scale_ = 1.0;
  ControlState state_;
  bool pressed_ = false;
};

// A picture box or image. What it shows is chosen by `paint`, so cards, trick markers, the
// trump symbol and the dialog's picture share the mouse and model handling.
class PictureView : public QWidget {
 public:
  enum class Kind { Card, Marker, Symbol, DialogPicture, ButtonFace };
  PictureView(QWidget* parent, const char* name, Kind kind);
  void Sync(const PictureBox& m);
  int16_t picture() const { return picture_; }
  std::function<void()> onClick;
  std::function<void()> onMove;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  Kind kind_;
  int16_t picture_ = -1;
  int16_t cursor_ = -1;
  double cursorScale_ = 1.0;
  bool border_ = false;
  Rgb back_;
  std::vector<DrawOp> drawing_;
  ControlState state_;
  bool pressed_ = false;
};

// A filled rectangle with a border (the table).
class ShapeView : public QWidget {
 public:
  ShapeView(QWidget* parent, const char* name);
  void Sync(const ShapeRect& m);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Rgb fill_, border_;
  int borderWidth_ = 1;
  ControlState state_;
};

// A frame: its background, an etched border and the caption across the top line.
class FrameView : public QWidget {
 public:
  FrameView(QWidget* parent, const char* name);
  void Sync(const Frame& m);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool styled_ = false;
  std::string caption_;
  Rgb fore_, back_;
  FontSpec font_;
  double scale_ = 1.0;
  ControlState state_;
};

// Lines drawn on a container, above its labels.
class RulesView : public QWidget {
 public:
  RulesView(QWidget* parent, const char* name);
  void Sync(const std::vector<RuleLine>& rules);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::vector<RuleLine> rules_;
  bool synced_ = false;
};

// The status bar: three sunken panels, each with its own text and hover text.
class StatusBarView : public QWidget {
 public:
  StatusBarView(QWidget* parent, const char* name);
  void Sync(const StatusBar& m);
  // Panel 1..3 under a point, 0 if none.
  int PanelAt(QPoint p) const;
  QRect PanelRect(int panel) const;
  QString PanelText(int panel) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* e) override;

 private:
  std::array<StatusPanel, 4> panels_{};
  ControlState state_;
  bool synced_ = false;
  double scale_ = 0;  // the board's scale its font was set for
};

}  // namespace larkspur
