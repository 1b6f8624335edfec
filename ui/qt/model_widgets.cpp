/*
 * Qt widgets that mirror a form model. Sync compares the model with copies the widget keeps, takes
 * over what differs, and restyles the widget or asks for a repaint. Painting works from those
 * copies, so a change in the model shows only after the next Sync. Place, size, visibility and
 * hover text go through a shared ControlState, except in the widget that only draws rule lines.
 * Several widgets also remember the board scale their font or cursor was made for, so a resize
 * counts as a change. Labels and pictures pass mouse input on through callbacks, which may be left
 * unset.
 */
#include "ui/qt/model_widgets.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

#include "ui/qt/pictures.h"
#include "ui/qt/qt_convert.h"

namespace larkspur {

// Compares the model's font only. The pixel size also depends on the board scale, so callers check
// that separately.
bool SameFont(const FontSpec& a, const FontSpec& b) {
  return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
         a.Underline == b.Underline;
}

// Order counts: the same operations in another sequence differ, since later ones paint over
// earlier ones.
bool SameDrawing(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const DrawOp &x = a[i], &y = b[i];
    if (x.kind != y.kind || x.X1 != y.X1 || x.Y1 != y.Y1 || x.X2 != y.X2 || x.Y2 != y.Y2 || !(x.Color == y.Color))
      return false;
  }
  return true;
}

void PaintDrawing(QPainter& p, const std::vector<DrawOp>& ops, double s) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  for (const DrawOp& op : ops) {
    // Width 0 makes a cosmetic pen, which stays one pixel wide whatever the painter's transform.
    p.setPen(QPen(ToQColor(op.Color), 0));
    const QPoint a(TwipsToPixelIndex(op.X1, s), TwipsToPixelIndex(op.Y1, s));
    const QPoint b(TwipsToPixelIndex(op.X2, s), TwipsToPixelIndex(op.Y2, s));
    if (op.kind == DrawOp::Box) {
      // QRect(a, b) includes both corners: from (2,2) to (5,4) it is 4 by 3, so the outline is
      // drawn as 3 by 2 and its stroke covers columns 2 to 5 and rows 2 to 4.
      const QRect r = QRect(a, b).normalized();
      // A stroked QRect covers one pixel more than its size: this outlines exactly a..b.
      p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
    } else {
      p.drawLine(a, b);
    }
  }
  p.restore();
}

// ---------------------------------------------------------------------------------------------

namespace {
// Works as an event filter, so it can be put on any window without subclassing it. The window is
// its QObject parent and deletes it.
class CloseRequestRefusal : public QObject {
 public:
  explicit CloseRequestRefusal(QWidget* window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Spontaneous events come from the window system; one caused by the program calling close() is
    // not spontaneous and passes through.
    if (e->type() != QEvent::Close || !e->spontaneous()) return QObject::eventFilter(watched, e);
    // Ignoring the event keeps the window open, and returning true keeps the window's own handlers
    // from seeing it.
    e->ignore();
    return true;
  }
};
}  // namespace

void RefuseCloseRequests(QWidget* window) { new CloseRequestRefusal(window); }

// ---------------------------------------------------------------------------------------------

bool ControlState::Apply(QWidget* w, const Control& c, std::optional<QRect> rectOverride) {
  // An override replaces the model's rectangle but is still shifted by the board's origin below.
  // Only direct children of the widget named FrmMain are shifted: a control inside a frame is
  // placed relative to that frame and moves along with it.
  QRect rect = rectOverride ? *rectOverride : BoardRect(c);
  // Controls on the form itself move with the board when it is centred in a larger window.
  if (onBoard_ && w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("FrmMain"))
    rect.translate(BoardOrigin());
  bool moved = false;
  // The origin is already part of rect, so a board that is centred anew counts as a move even when
  // the model's own numbers are unchanged.
  if (!synced_ || rect != rect_) {
    rect_ = rect;
    w->setGeometry(rect);
    moved = true;
  }
  if (!synced_ || c.ToolTipText != tip_) {
    tip_ = c.ToolTipText;
    w->setToolTip(ToQString(tip_));
  }
  // The first pass must call setVisible even for a hidden control, although visible_ already
  // starts false: Qt shows a child that was never explicitly hidden together with its parent.
  if (!synced_ || c.Visible != visible_) {
    visible_ = c.Visible;
    w->setVisible(visible_);
  }
  synced_ = true;
  return moved;
}

// ---------------------------------------------------------------------------------------------

ModelLabel::ModelLabel(QWidget* parent, const char* name) : QLabel(parent) {
  setObjectName(name);
  setTextFormat(Qt::PlainText);  // names come from data files: never markup
  setMargin(0);
  setIndent(0);
  setContentsMargins(0, 0, 0, 0);
  setTextInteractionFlags(Qt::NoTextInteraction);
}

// Text, style and place are checked in that order. Place comes last because a self-sizing label is
// measured with the font and frame set just before.
void ModelLabel::Sync(const Label& m) {
  if (!styled_ || m.Caption != caption_) {
    caption_ = m.Caption;
    setText(ToQString(caption_));
  }
  if (!styled_ || !(m.ForeColor == fore_) || !(m.BackColor == back_) || !SameFont(m.Font, font_) ||
      scale_ != BoardScale() || m.Alignment != align_ || m.BorderSingle != border_ ||
      m.BackTransparent != transparent_ || m.AutoSize != autoSize_ || m.WordWrap != wordWrap_) {
    fore_ = m.ForeColor;
    back_ = m.BackColor;
    font_ = m.Font;
    align_ = m.Alignment;
    border_ = m.BorderSingle;
    transparent_ = m.BackTransparent;
    autoSize_ = m.AutoSize;
    wordWrap_ = m.WordWrap;
    scale_ = BoardScale();
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(fore_));
    pal.setColor(QPalette::Window, ToQColor(back_));
    setPalette(pal);
    // over_ is asked again here, so a restyle after DrawOverOthers does not bring the background
    // back.
    setAutoFillBackground(!transparent_ && !over_);
    setFont(ToQFont(font_, scale_));
    const Qt::Alignment h = align_ == Align::Center  ? Qt::AlignHCenter
                            : align_ == Align::Right ? Qt::AlignRight
                                                     : Qt::AlignLeft;
    setAlignment(h | Qt::AlignTop);
    // A label that does not size itself wraps its text within its width, as the game's do.
    setWordWrap(!autoSize_ || wordWrap_);
    if (border_) {
      setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
      setLineWidth(2);
    } else {
      setFrameStyle(QFrame::NoFrame);
    }
    styled_ = true;
  }
  std::optional<QRect> rect;
  if (autoSize_ && !wordWrap_) {
    // Sizes itself to its one line of text.
    const QFontMetrics fm(font());
    const int frame = 2 * frameWidth();
    // Text 50 pixels wide in a two-pixel frame gives 50 + 4 + 1 = 55. An empty caption gets width
    // 0, so not even its frame shows.
    const int width = caption_.empty() ? 0 : fm.horizontalAdvance(text()) + frame + 1;
    rect = QRect(BoardPx(m.Left), BoardPx(m.Top), width, fm.height() + frame);
  }
  // With rect left empty, for fixed-size or wrapping labels, the model's own rectangle is used.
  state_.Apply(this, m, rect);
}

void ModelLabel::DrawOverOthers() {
  // Kept as a flag for Sync and paintEvent, so this may be called before or after the first Sync.
  over_ = true;
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TransparentForMouseEvents);  // a click goes to what lies under it
  update();
}

void ModelLabel::paintEvent(QPaintEvent* e) {
  if (over_ && !text().isEmpty()) {
    // The ring: the text in the background's colour, a pixel (times the scale) each way,
    // laid out as the label lays out its own text.
    QPainter p(this);
    p.setFont(font());
    p.setPen(ToQColor(back_));
    int flags = static_cast<int>(alignment());
    if (wordWrap()) flags |= Qt::TextWordWrap;
    const QRect r = contentsRect();
    // Scale 1.5 rounds to 2 pixels. The minimum of 1 also keeps the loops below finite, since d is
    // their step and a step of 0 would never end.
    const int d = std::max(1, static_cast<int>(std::lround(scale_)));
    // Steps through -d, 0 and d both ways and skips the centre, so the text is drawn eight times
    // around its true place.
    for (int dx = -d; dx <= d; dx += d)
      for (int dy = -d; dy <= d; dy += d)
        if (dx != 0 || dy != 0) p.drawText(r.translated(dx, dy), flags, text());
  }
  // The label's own text goes on last, over the ring.
  QLabel::paintEvent(e);
}

void ModelLabel::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QLabel::mousePressEvent(e);
  pressed_ = true;
  // onPress fires at once, without waiting to see whether the press becomes a click.
  if (onPress) onPress();
  e->accept();
}

void ModelLabel::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(e);
  // Qt sends the release to the widget that took the press even when the pointer has left it, so
  // the position has to be checked.
  const bool inside = rect().contains(e->position().toPoint());
  if (pressed_ && inside && onClick) onClick();
  pressed_ = false;
  e->accept();
}

// ---------------------------------------------------------------------------------------------

PictureView::PictureView(QWidget* parent, const char* name, Kind kind) : QWidget(parent), kind_(kind) {
  setObjectName(name);
  // Mouse moves over a card reach the game even with no button held.
  setMouseTracking(kind == Kind::Card);
}

// Gathers the changes into one flag, so several differences lead to at most one update() call
// here.
void PictureView::Sync(const PictureBox& m) {
  bool repaint = false;
  if (m.Picture != picture_) {
    picture_ = m.Picture;
    repaint = true;
  }
  if (m.BorderSingle != border_ || !(m.BackColor == back_)) {
    border_ = m.BorderSingle;
    back_ = m.BackColor;
    repaint = true;
  }
  if (!SameDrawing(m.Drawing, drawing_)) {
    drawing_ = m.Drawing;
    repaint = true;
  }
  // The scale matters only while a picture cursor is set; without one, a resize does not call
  // unsetCursor again.
  if (m.MouseIcon != cursor_ || (cursor_ > 0 && cursorScale_ != BoardScale())) {
    cursor_ = m.MouseIcon;
    cursorScale_ = BoardScale();
    if (cursor_ > 0) setCursor(CardCursor(cursor_, devicePixelRatioF(), cursorScale_));
    else unsetCursor();
  }
  const bool moved = state_.Apply(this, m);
  if (repaint && !moved) update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const qreal dpr = devicePixelRatioF();
  const double s = BoardScale();
  if (kind_ == Kind::Card && parentWidget()) {
    // The cards above this one hide all of it but a strip, so only the strip is drawn: a 4K
    // hand is thirteen cards of 80,000 pixels. Their rounded corners show this card through,
    // so those stay drawn (their edges are solid).
    const QObjectList& siblings = parentWidget()->children();
    // At scale 1 this is ceil(4.5) + 1 = 6 pixels.
    const int corner = static_cast<int>(std::ceil(4.5 * s)) + 1;
    QRegion hidden;
    // Qt keeps child widgets in stacking order, so those after this one lie above it. If this
    // widget were not found, indexOf gives -1, i starts at 0 and the loop does not run.
    for (qsizetype i = siblings.indexOf(this) + 1; i > 0 && i < siblings.size(); ++i) {
      const auto* above = dynamic_cast<const PictureView*>(siblings[i]);
      // Only a visible card that has a picture hides anything; an empty one lets this card show
      // through.
      if (!above || above->kind_ != Kind::Card || above->picture_ <= 0 || !above->isVisible()) continue;
      // The other card in this widget's coordinates, cut to its own widget because it cannot paint
      // beyond that. With this card at x 100 and the other at 120, it starts at 20 and leaves
      // columns 0 to 19 to draw.
      const QRect card =
          QRect(above->pos() - pos(), PictureSize(above->picture_, s)) & above->geometry().translated(-pos());
      if (!card.intersects(rect())) continue;
      // Two overlapping bars, one short of the sides and one short of the top and bottom. Together
      // they cover the card except its four corner squares, 6 by 6 at scale 1.
      hidden += card.adjusted(corner, 0, -corner, 0);
      hidden += card.adjusted(0, corner, 0, -corner);
    }
    if (!hidden.isEmpty()) p.setClipRegion(QRegion(rect()) - hidden);
  }
  switch (kind_) {
    case Kind::Card:
    case Kind::Symbol:
      // Drawn afresh at the board's scale: one device pixel of the picture to one of the screen.
      if (picture_ > 0) DrawPicture(p, QPoint(0, 0), picture_, dpr, s);
      break;
    case Kind::Marker: DrawMarker(p, rect(), dpr); break;
    case Kind::ButtonFace: p.fillRect(rect(), ToQColor(back_)); break;
    case Kind::DialogPicture: {
      p.fillRect(rect(), ToQColor(back_));
      // With a border the picture starts at (1, 1), so it does not cover the lines along the top
      // and left.
      int inset = 0;
      if (border_) {
        // a thin sunken border
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(QColor(240, 240, 240));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        inset = 1;
      }
      if (picture_ > 0) DrawDialogPicture(p, QPoint(inset, inset), picture_, dpr, s);
      break;
    }
  }
  // Drawn over the picture, and for a card still within the clip set above. A dialog picture's
  // drawing is not painted.
  if (kind_ != Kind::DialogPicture && !drawing_.empty()) PaintDrawing(p, drawing_, s);
}

void PictureView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) pressed_ = true;
  // Accepted for every button, so the event does not travel on to the parent widget.
  e->accept();
}

void PictureView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    // As with labels, a click needs the left button pressed here and released inside.
    if (pressed_ && rect().contains(e->position().toPoint()) && onClick) onClick();
    pressed_ = false;
  }
  e->accept();
}

void PictureView::mouseMoveEvent(QMouseEvent* e) {
  // The callback gets no position, only the fact that the pointer moved.
  if (onMove) onMove();
  e->accept();
}

// ---------------------------------------------------------------------------------------------

ShapeView::ShapeView(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel its own: the window's fill under it is spared
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeView::Sync(const ShapeRect& m) {
  if (!(m.FillColor == fill_) || !(m.BorderColor == border_) || m.BorderWidth != borderWidth_) {
    fill_ = m.FillColor;
    border_ = m.BorderColor;
    borderWidth_ = m.BorderWidth;
    update();
  }
  state_.Apply(this, m);
}

void ShapeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The border width counts in pixels at the design size and lies inside the shape.
  const int bw = std::max(1, static_cast<int>(std::lround(borderWidth_ * BoardScale())));
  // The border's four sides and the inside, each pixel filled once (a 4K table is 30 MB a fill).
  const QRect inside = rect().adjusted(bw, bw, -bw, -bw);
  const QColor border = ToQColor(border_);
  // The five fills meet without gap or overlap, as an opaque widget needs. At 100 by 60 with bw 2
  // they are two strips of 100 by 2, two of 2 by 56 and an inside of 96 by 56: 400 + 224 + 5376 =
  // 6000 pixels, the whole area.
  p.fillRect(QRect(0, 0, width(), bw), border);
  p.fillRect(QRect(0, height() - bw, width(), bw), border);
  p.fillRect(QRect(0, bw, bw, height() - 2 * bw), border);
  p.fillRect(QRect(width() - bw, bw, bw, height() - 2 * bw), border);
  p.fillRect(inside, ToQColor(fill_));
}

// ---------------------------------------------------------------------------------------------

FrameView::FrameView(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);  // fills itself first: nothing under it is painted
}

void FrameView::Sync(const Frame& m) {
  if (!styled_ || m.Caption != caption_ || !(m.ForeColor == fore_) || !(m.BackColor == back_) ||
      !SameFont(m.Font, font_) || scale_ != BoardScale()) {
    caption_ = m.Caption;
    fore_ = m.ForeColor;
    back_ = m.BackColor;
    font_ = m.Font;
    scale_ = BoardScale();
    setFont(ToQFont(font_, scale_));
    styled_ = true;
    update();
  }
  state_.Apply(this, m);
}

void FrameView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(back_));
  const QFontMetrics fm(font());
  const QString caption = ToQString(caption_);
  // The top line runs through the middle of the caption: a font 16 pixels high puts it at 8.
  const int top = caption.isEmpty() ? 0 : fm.height() / 2;
  // The etched line of a classic frame: a dark line with a light one just inside it.
  const QRect outer = rect().adjusted(0, top, -2, -2);
  p.setPen(QColor(128, 128, 128));
  // The right and bottom margins of 2 leave room for the stroke and for the shifted light line. At
  // width 100 the dark line covers columns 0 to 98 and the light one 1 to 99.
  p.drawRect(outer);
  p.setPen(QColor(255, 255, 255));
  p.drawRect(outer.translated(1, 1));
  if (!caption.isEmpty()) {
    const int x = static_cast<int>(std::lround(8 * scale_));
    // Two spare pixels on each side of the text. Filling this patch with the background interrupts
    // the etched line behind the caption.
    const int w = fm.horizontalAdvance(caption) + 4;
    const QRect textRect(x, 0, std::min(w, width() - x), fm.height());
    p.fillRect(textRect, ToQColor(back_));
    p.setPen(ToQColor(fore_));
    p.drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
  }
}

// ---------------------------------------------------------------------------------------------

RulesView::RulesView(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RulesView::Sync(const std::vector<RuleLine>& rules) {
  // The sizes are compared first, so the loop never reads past the end of rules_. Sync takes over
  // only the lines and sets no geometry.
  bool same = synced_ && rules.size() == rules_.size();
  for (size_t i = 0; same && i < rules.size(); ++i) {
    const RuleLine &a = rules[i], &b = rules_[i];
    same = a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Color == b.Color &&
           a.Visible == b.Visible;
  }
  if (same) return;
  rules_ = rules;
  synced_ = true;
  update();
}

void RulesView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (const RuleLine& r : rules_) {
    if (!r.Visible) continue;
    p.setPen(QPen(ToQColor(r.Color), 0));
    // Read at each paint, since the stored lines stay in twips.
    const double s = BoardScale();
    p.drawLine(QPoint(TwipsToPixelIndex(r.X1, s), TwipsToPixelIndex(r.Y1, s)),
               QPoint(TwipsToPixelIndex(r.X2, s), TwipsToPixelIndex(r.Y2, s)));
  }
}

// ---------------------------------------------------------------------------------------------

StatusBarView::StatusBarView(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(name);
  // Without this the bar, placed against the window's edge, would also be shifted by the board's
  // origin when it sits on FrmMain.
  state_.KeepOffBoard();
}

void StatusBarView::Sync(const StatusBar& m) {
  bool changed = !synced_;
  // Panels are counted from 1, so slot 0 of the four is not compared.
  for (int i = 1; i <= 3; ++i)
    if (m.Panels[i].Text != panels_[i].Text || m.Panels[i].ToolTipText != panels_[i].ToolTipText) changed = true;
  if (changed) {
    panels_ = m.Panels;
    synced_ = true;
    update();
  }
  // The bar keeps to the window's bottom edge across its width, as a status bar does; at the
  // design size that is its model place. Its height and text grow with the board, so the totals
  // stay as easy to read as the table.
  if (scale_ != BoardScale()) {
    // scale_ starts at 0, so the first Sync sets the font. This must come before the height below,
    // which is worked out from scale_.
    scale_ = BoardScale();
    setFont(ToQFont(FrmMain.Font, scale_));
    update();
  }
  // The bar needs a parent widget. Its place follows the parent's current size, so Sync has to run
  // again after the window is resized.
  const QWidget* client = parentWidget();
  const int h = TwipsToPx(m.Height, scale_);
  if (state_.Apply(this, m, QRect(0, client->height() - h, client->width(), h))) update();
}

QRect StatusBarView::PanelRect(int panel) const {
  const int gap = std::max(2, static_cast<int>(std::lround(2 * scale_)));
  // Four gaps: one at each end and two between the panels. At scale 1 and width 310 the gap is 2,
  // inner is 302 and w is 100, so the panels start at 2, 104 and 206.
  const int inner = width() - 4 * gap;
  const int w = inner / 3;
  const int x = gap + (panel - 1) * (w + gap);
  // The last panel takes what the division by three leaves over: at width 310 it is 102 wide, the
  // others 100.
  const int right = panel == 3 ? width() - gap : x + w;
  return QRect(x, gap, right - x, height() - 2 * gap);
}

int StatusBarView::PanelAt(QPoint p) const {
  for (int i = 1; i <= 3; ++i)
    if (PanelRect(i).contains(p)) return i;
  // A point in a gap or on the bar's edge belongs to no panel.
  return 0;
}

// The panel number is not checked; callers pass 1 to 3.
QString StatusBarView::PanelText(int panel) const { return ToQString(panels_[panel].Text); }

void StatusBarView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(240, 240, 240));
  p.setPen(QColor(255, 255, 255));
  p.drawLine(0, 0, width() - 1, 0);
  for (int i = 1; i <= 3; ++i) {
    const QRect r = PanelRect(i);
    // Dark along the top and left, light along the bottom and right, makes the panel look sunken.
    p.setPen(QColor(160, 160, 160));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(255, 255, 255));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(QColor(0, 0, 0));
    const int inset = static_cast<int>(std::lround(4 * scale_));
    p.drawText(r.adjusted(inset, 0, -inset / 2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               PanelText(i));
  }
}

bool StatusBarView::event(QEvent* e) {
  // One widget carries three hover texts, so the panel is picked from the pointer's position when
  // Qt asks for the tip. Giving showText the panel's rectangle makes the tip go away once the
  // pointer leaves that panel.
  if (e->type() == QEvent::ToolTip) {
    auto* he = static_cast<QHelpEvent*>(e);
    const int panel = PanelAt(he->pos());
    if (panel > 0 && !panels_[panel].ToolTipText.empty())
      QToolTip::showText(he->globalPos(), ToQString(panels_[panel].ToolTipText), this, PanelRect(panel));
    else QToolTip::hideText();
    // Handled even when there is nothing to show, so QWidget does not put up the bar's own tooltip
    // instead.
    return true;
  }
  return QWidget::event(e);
}

}  // namespace larkspur
