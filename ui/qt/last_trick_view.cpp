#include "ui/qt/last_trick_view.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "base/game_state.h"
#include "base/platform.h"
#include "forms/last_trick_form.h"
#include "ui/card_art/icon.h"
#include "ui/qt/main_window.h"
#include "ui/qt/pictures.h"
#include "ui/qt/qt_convert.h"

namespace larkspur {

namespace {

// The window's design, in twips like the forms, drawn at the board's scale.
constexpr double kMargin = 180;
constexpr double kColumn = 1200;  // West, North and South, East side by side: a card and a little
constexpr double kNameHeight = 300;
constexpr double kGap = 360;  // between North's card and South's
constexpr double kCardWidth = 1065, kCardHeight = 1440;
constexpr double kCrossHeight = 2 * kNameHeight + 2 * kCardHeight + kGap;
constexpr double kLineTop = kMargin + kCrossHeight + 120;
constexpr double kLineHeight = 375;
constexpr double kWidth = 2 * kMargin + 3 * kColumn;

constexpr Rgb kDarkBlue{0, 0, 64};
constexpr Rgb kFelt{0, 128, 0};
constexpr Rgb kBrown{128, 64, 0};
constexpr Rgb kLightYellow{255, 255, 192};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kLightGrey{224, 224, 224};

const FontSpec kNameFont = MakeFont(9.75, true);
const FontSpec kWinnerFont = MakeFont(11.25, true);
const FontSpec kTextFont = MakeFont(9.75, false);

// Column (0 West, 1 North and South, 2 East) and the card's top, by seat.
int ColumnOf(int16_t seat) { return seat == kWest ? 0 : seat == kEast ? 2 : 1; }
double CardTop(int16_t seat) {
  const double north = kMargin + kNameHeight;
  if (seat == kNorth) return north;
  if (seat == kPlayer) return north + kCardHeight + kGap;
  return north + (kCardHeight + kGap) / 2;  // level with the gap between North and South
}
// South's name goes under its card, as it sits at the bottom; the others' above theirs.
double NameTop(int16_t seat) { return seat == kPlayer ? CardTop(seat) + kCardHeight : CardTop(seat) - kNameHeight; }

bool IsModifier(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_CapsLock ||
         key == Qt::Key_NumLock;
}

}  // namespace

LastTrickView::LastTrickView(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool), main_(mainWindow) {
  setObjectName("frmLastTrick");
  setWindowIcon(AppIcon());
  setAccessibleName("Last trick");
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  text_ = new QLabel(this);
  text_->setObjectName("lblLastTrick");
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text_->setTextFormat(Qt::PlainText);  // names are the players' own: never markup
  QPalette pal = text_->palette();
  pal.setColor(QPalette::WindowText, ToQColor(kLightGrey));
  text_->setPalette(pal);
  Sync();
}

QRect LastTrickView::CardRect(int16_t seat) const {
  const double left = kMargin + kColumn * ColumnOf(seat) + (kColumn - kCardWidth) / 2;
  const QSize size = PictureSize(pic::kFirstFace, scale_);
  return QRect(QPoint(TwipsToPx(left, scale_), TwipsToPx(CardTop(seat), scale_)), size);
}

void LastTrickView::Sync() {
  const LastTrickForm& m = frmLastTrick;
  const QSize before = size();
  const bool rescaled = BoardScale() != boardScale_;
  const bool changed = m.HasTrick != hasTrick_ || m.CardBySeat != cards_ || m.SeatNames != names_ ||
                       m.Winner != winner_ || m.WinnerLine != winnerLine_ || m.Text != textModel_ ||
                       BoardScale() != boardScale_;
  if (changed) {
    hasTrick_ = m.HasTrick;
    cards_ = m.CardBySeat;
    names_ = m.SeatNames;
    winner_ = m.Winner;
    winnerLine_ = m.WinnerLine;
    textModel_ = m.Text;
    if (windowTitle() != ToQString(m.Caption)) setWindowTitle(ToQString(m.Caption));
    setAccessibleDescription(ToQString(m.Text));
    text_->setText(ToQString(m.Text));
    boardScale_ = BoardScale();
    Relayout();
    update();
  }

  if (m.Visible) {
    if (!visible_ || showCount_ != m.ShowCount) {
      Place();
      show();
      raise();
      activateWindow();
      showCount_ = m.ShowCount;
    } else if (size() != before || rescaled) {
      // a window the player moved stays where it was put while it only changes its cards; a
      // board grown or shrunk under it leaves other room beside it
      Place();
    }
  } else if (visible_) {
    const bool active = isActiveWindow();
    hide();
    // the keys go back to the table they were taken from
    if (active && main_) main_->activateWindow();
  }
  visible_ = m.Visible;
}

QSize LastTrickView::SizeAt(double s) {
  text_->setFont(ToQFont(kTextFont, s));
  const int width = TwipsToPx(kWidth, s);
  const int margin = TwipsToPx(kMargin, s);
  const int textTop = hasTrick_ ? TwipsToPx(kLineTop + kLineHeight + 60, s) : margin;
  const QSize size(width, textTop + text_->heightForWidth(width - 2 * margin) + margin);
  text_->setFont(ToQFont(kTextFont, scale_));
  return size;
}

void LastTrickView::Relayout() {
  const double s = scale_;
  const QFont font = ToQFont(kTextFont, s);
  text_->setFont(font);
  const int width = TwipsToPx(kWidth, s);
  const int margin = TwipsToPx(kMargin, s);
  const int textWidth = width - 2 * margin;
  const int textTop = hasTrick_ ? TwipsToPx(kLineTop + kLineHeight + 60, s) : margin;
  const int textHeight = text_->heightForWidth(textWidth);
  text_->setGeometry(margin, textTop, textWidth, textHeight);
  setFixedSize(width, textTop + textHeight + margin);
}

LastTrickPlace PlaceLastTrick(const QRect& screen, const QRect& frame, const QRect& client, const QRect& board,
                              double boardScale, const std::function<QSize(double)>& sizeAt) {
  // Inside the window first (the margins a fitted board leaves beside itself, above the status
  // bar), then the screen round the window.
  const QRect regions[] = {
      QRect(QPoint(board.right() + 1, client.top()), QPoint(client.right(), board.bottom())) & screen,
      QRect(QPoint(client.left(), client.top()), QPoint(board.left() - 1, board.bottom())) & screen,
      QRect(QPoint(frame.right() + 1, screen.top()), screen.bottomRight()) & screen,
      QRect(screen.topLeft(), QPoint(frame.left() - 1, screen.bottom())) & screen,
      QRect(QPoint(screen.left(), frame.bottom() + 1), screen.bottomRight()) & screen,
      QRect(screen.topLeft(), QPoint(screen.right(), frame.top() - 1)) & screen,
  };
  const QSize full = sizeAt(boardScale);
  const QRect* best = nullptr;
  double bestScale = 0;
  for (const QRect& r : regions) {
    if (r.isEmpty() || full.isEmpty()) continue;
    double s = std::min(boardScale, boardScale * std::min(static_cast<double>(r.width()) / full.width(),
                                                          static_cast<double>(r.height()) / full.height()));
    // The text wraps afresh at another size: a little less until it fits.
    while (s >= kLeastLastTrickScale) {
      const QSize z = sizeAt(s);
      if (z.width() <= r.width() && z.height() <= r.height()) break;
      s *= 0.97;
    }
    if (s >= kLeastLastTrickScale && s > bestScale + 1e-9) {
      best = &r;
      bestScale = s;
    }
  }
  LastTrickPlace place;
  // No room beside the board anywhere: the screen's right edge, as small as it is allowed.
  const QRect room = best ? *best : screen;
  place.scale = best ? bestScale : std::min(boardScale, kLeastLastTrickScale);
  // As near the board's middle as the room allows: beside the board, level with its centre.
  QRect r(QPoint(0, 0), sizeAt(place.scale));
  r.moveCenter(best ? board.center() : QPoint(screen.right(), board.center().y()));
  r.moveLeft(std::max(room.left(), std::min(r.left(), room.right() - r.width() + 1)));
  r.moveTop(std::max(room.top(), std::min(r.top(), room.bottom() - r.height() + 1)));
  place.topLeft = r.topLeft();
  return place;
}

void LastTrickView::Place() {
  auto* main = dynamic_cast<MainWindow*>(main_);
  const QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  if (!main) {
    QRect r(QPoint(0, 0), size());
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
    return;
  }
  const QWidget* area = main->ClientArea();
  const QRect client(area->mapToGlobal(QPoint(0, 0)), area->size());
  const LastTrickPlace place =
      PlaceLastTrick(screen->availableGeometry(), main->frameGeometry(), client, main->BoardOnScreen(),
                     BoardScale(), [this](double s) { return SizeAt(s); });
  if (place.scale != scale_) {
    scale_ = place.scale;
    Relayout();
    update();
  }
  move(place.topLeft);
}

void LastTrickView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(kDarkBlue));
  if (!hasTrick_) return;
  const double s = scale_;
  p.setRenderHint(QPainter::Antialiasing);

  const int border = std::max(2, TwipsToPx(45, s));
  const QRectF felt(TwipsToPx(kMargin, s), TwipsToPx(kMargin, s), TwipsToPx(3 * kColumn, s),
                    TwipsToPx(kCrossHeight, s));
  p.setPen(QPen(ToQColor(kBrown), border));
  p.setBrush(ToQColor(kFelt));
  p.drawRect(felt.adjusted(border / 2.0, border / 2.0, -border / 2.0, -border / 2.0));

  const qreal dpr = devicePixelRatioF();
  const QFont nameFont = ToQFont(kNameFont, s);
  const QFontMetrics names(nameFont);
  for (int16_t seat = 0; seat < 4; ++seat) {
    const int16_t card = cards_[static_cast<size_t>(seat)];
    const QRect at = CardRect(seat);
    if (card >= pic::kFirstFace && card <= pic::kLastFace) p.drawPixmap(at.topLeft(), Picture(card, dpr, s));
    if (seat == winner_) {
      const qreal ring = std::max(2.0, 2.0 * s);
      p.setPen(QPen(ToQColor(kYellow), ring));
      p.setBrush(Qt::NoBrush);
      const qreal out = ring / 2 + std::max(1.0, s);
      p.drawRoundedRect(QRectF(at).adjusted(-out, -out, out, out), 3 * s, 3 * s);
    }
    const QRect column(TwipsToPx(kMargin + kColumn * ColumnOf(seat), s), TwipsToPx(NameTop(seat), s),
                       TwipsToPx(kColumn, s), TwipsToPx(kNameHeight, s));
    p.setFont(nameFont);
    p.setPen(ToQColor(seat == winner_ ? kYellow : kLightYellow));
    const QString name = names.elidedText(ToQString(names_[static_cast<size_t>(seat)]), Qt::ElideRight,
                                          column.width() - TwipsToPx(60, s));
    p.drawText(column, Qt::AlignCenter, name);
  }

  p.setFont(ToQFont(kWinnerFont, s));
  p.setPen(ToQColor(kYellow));
  const QRect line(0, TwipsToPx(kLineTop, s), width(), TwipsToPx(kLineHeight, s));
  p.drawText(line, Qt::AlignCenter, ToQString(winnerLine_));
}

void LastTrickView::keyPressEvent(QKeyEvent* e) {
  // A modifier alone is half of a shortcut, or a screen reader's own key: not yet a key.
  if (IsModifier(e->key())) {
    QWidget::keyPressEvent(e);
    return;
  }
  e->accept();
  platform().Post(Simple(EventKind::LastTrickClose));
}

void LastTrickView::mousePressEvent(QMouseEvent* e) {
  e->accept();
  platform().Post(Simple(EventKind::LastTrickClose));
}

void LastTrickView::closeEvent(QCloseEvent* e) {
  // the close box asks the game, as a key or a click does
  e->ignore();
  platform().Post(Simple(EventKind::LastTrickClose));
}

}  // namespace larkspur
