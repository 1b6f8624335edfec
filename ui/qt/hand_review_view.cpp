/*
 * Shows a played hand step by step: the four hands, the trick on the table, text lines and a list
 * of tricks, all read from the global frmHandReview. Sync is the entry point: it refits the layout
 * when the scale or HasHand changes, rewrites the child widgets when the form differs from the
 * last copy shown, and shows or hides the window. Cards are painted by paintEvent, while
 * see-through child widgets over them carry the spoken text. Keys, buttons, list clicks and the
 * close box only post events; the window follows at a later Sync.
 */
#include "ui/qt/hand_review_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "app/hand_review.h"
#include "base/events.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "base/text_encoding.h"
#include "ui/card_art/icon.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/main_window.h"
#include "ui/qt/pictures.h"
#include "ui/qt/qt_convert.h"

namespace larkspur {

namespace {

// The window's design in twips, the main window's size, drawn at the board's scale (or less,
// where the screen has no room for it).
constexpr double kWidth = 11760, kHeight = 9525;
constexpr double kMargin = 120;
constexpr double kCardScale = 0.75;  // the hands' cards, of the window's scale
constexpr double kCardWidth = 1065 * kCardScale, kCardHeight = 1440 * kCardScale;
constexpr double kStrip = 225;  // of each card but the last in a hand: its corner shows
// Twelve strips and one whole card, 12 * 225 + 798.75 = 3498.75 twips, which is room for thirteen
// cards.
constexpr double kHandWidth = 12 * kStrip + kCardWidth;
constexpr double kNameHeight = 240;
constexpr double kLineHeight = 270;

constexpr double kNorthTop = 930, kSideTop = 2730, kSouthTop = 4530;
constexpr double kCentre = kWidth / 2;
// The trick fits between the hands: North's card starts at 2130, 120 below the hand that ends at
// 930 + 1080, and South's ends at 3330 + 1080 = 4410, 120 above the hand at 4530. The side cards
// take the midpoint, 2730, level with the side hands.
constexpr double kTrickNorthTop = 2130, kTrickSouthTop = kTrickNorthTop + kCardHeight + 120;
constexpr double kTrickSideTop = (kTrickNorthTop + kTrickSouthTop) / 2;

// The text starts 120 below South's name, which ends at 4530 + 1080 + 240 = 5850, and its right
// edge at 7680 is 120 short of the list.
constexpr double kTextLeft = kMargin, kTextWidth = 7560, kTextTop = 5970;
constexpr double kListLeft = 7800, kListTop = kSouthTop + kLineHeight, kListWidth = kWidth - kMargin - kListLeft;
constexpr double kButtonTop = 8850, kButtonHeight = 480, kButtonWidth = 1020, kButtonGap = 60;
// With no hand to show, only its line and Close.
constexpr double kEmptyWidth = 7200, kEmptyHeight = 1800;

constexpr Rgb kDarkBlue{0, 0, 64};
constexpr Rgb kFelt{0, 128, 0};
constexpr Rgb kBrown{128, 64, 0};
constexpr Rgb kLightYellow{255, 255, 192};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kCostRed{255, 96, 96};  // on the dark blue
constexpr Rgb kRingRed{230, 20, 20};  // on the felt

const FontSpec kHeaderFont = MakeFont(9.75, true);
const FontSpec kNameFont = MakeFont(8.25, true);
const FontSpec kTextFont = MakeFont(9, false);
const FontSpec kListFont = MakeFont(8.25, false);

double HandLeft(int16_t seat) {
  switch (seat) {
    case kWest: return kMargin;
    case kEast: return kWidth - kMargin - kHandWidth;
    default: return (kWidth - kHandWidth) / 2;
  }
}
double HandTop(int16_t seat) {
  switch (seat) {
    case kNorth: return kNorthTop;
    case kPlayer: return kSouthTop;
    default: return kSideTop;
  }
}
// South's name under its hand, as it sits at the bottom; the others' above theirs.
double NameTop(int16_t seat) { return seat == kPlayer ? kSouthTop + kCardHeight : HandTop(seat) - kNameHeight; }

QPointF TrickCardAt(int16_t seat) {
  const double middle = kCentre - kCardWidth / 2;
  switch (seat) {
    case kNorth: return {middle, kTrickNorthTop};
    case kPlayer: return {middle, kTrickSouthTop};
    case kWest: return {middle - kCardWidth - 90, kTrickSideTop};
    default: return {middle + kCardWidth + 90, kTrickSideTop};
  }
}

struct ButtonSpec {
  const char* caption;
  const char* name;  // for the reader
  int16_t key;
};
// Close must stay last: Relayout and SyncWidgets treat the last button as the one that still shows
// and works when there is no hand.
const ButtonSpec kButtons[7] = {
    {"|< Start", "Start of the hand", game_key::kHome},
    {"<< Trick", "Back one trick", game_key::kUp},
    {"< Card", "Back one card", game_key::kLeft},
    {"Card >", "Forward one card", game_key::kRight},
    {"Trick >>", "Forward one trick", game_key::kDown},
    {"End >|", "End of the hand", game_key::kEnd},
    {"Close", "Close", game_key::kEscape},
};

QLabel* MakeLabel(QWidget* parent, const char* name, bool wrap) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);  // names are the players' own: never markup
  l->setWordWrap(wrap);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, ToQColor(kLightYellow));
  l->setPalette(pal);
  return l;
}

// The review's keys, as the game takes them: the Page keys step a card like the arrows.
int16_t ReviewKeyOf(int key, Qt::KeyboardModifiers modifiers) {
  // Chords with Ctrl, Alt or Meta are not the review's, while Shift makes no difference. A result
  // of 0 means the key was not taken, and the focused widget then gets it.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_PageUp: return game_key::kLeft;
    case Qt::Key_Right:
    case Qt::Key_PageDown: return game_key::kRight;
    case Qt::Key_Up: return game_key::kUp;
    case Qt::Key_Down: return game_key::kDown;
    case Qt::Key_Home: return game_key::kHome;
    case Qt::Key_End: return game_key::kEnd;
    case Qt::Key_Escape: return game_key::kEscape;
    default: return 0;
  }
}

// Card numbers index game.Cards directly, so a caller must first leave out the 0 that marks an
// empty place in a trick.
QString CardsSpoken(const std::vector<int16_t>& cards) {
  QStringList names;
  for (int16_t c : cards) names << ToQString(Spoken(game.Cards[static_cast<size_t>(c)].CardName));
  return names.isEmpty() ? QString("no cards") : names.join(", ");
}

}  // namespace

HandReviewView::HandReviewView(QWidget* mainWindow) : QWidget(mainWindow, Qt::Dialog), main_(mainWindow) {
  setObjectName("frmHandReview");
  setWindowIcon(AppIcon());
  setAccessibleName("Hand review");
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  deal_ = MakeLabel(this, "lblReviewDeal", false);
  dealer_ = MakeLabel(this, "lblReviewDealer", false);
  for (int16_t s = 0; s < 4; ++s) {
    seats_[static_cast<size_t>(s)] = MakeLabel(this, "lblReviewSeat", false);
    seats_[static_cast<size_t>(s)]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto* hand = new QWidget(this);
    hand->setObjectName(QString("ReviewHand(%1)").arg(s));
    // These widgets draw nothing: they give the reader an object where each hand is painted, and
    // let the mouse through.
    hand->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetAccessibleRole(hand, QAccessible::StaticText);
    hands_[static_cast<size_t>(s)] = hand;
  }
  trick_ = new QWidget(this);
  trick_->setObjectName("ReviewTrick");
  trick_->setAttribute(Qt::WA_TransparentForMouseEvents);
  SetAccessibleRole(trick_, QAccessible::StaticText);
  step_ = MakeLabel(this, "lblReviewStep", true);
  par_ = MakeLabel(this, "lblReviewPar", true);
  parScores_ = MakeLabel(this, "lblReviewParScores", true);
  progress_ = MakeLabel(this, "lblReviewProgress", true);
  noHand_ = MakeLabel(this, "lblReviewNoHand", true);
  noHand_->setAlignment(Qt::AlignCenter);
  listTitle_ = MakeLabel(this, "lblReviewTricks", false);
  listTitle_->setText("Tricks");
  list_ = new QListWidget(this);
  list_->setObjectName("lstReviewTricks");
  list_->setAccessibleName("Tricks");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setWordWrap(false);
  // Filtered so that the arrow, Home, End and Page keys step the review instead of moving the
  // list's own selection.
  list_->installEventFilter(this);
  // The number posted is the row's JumpTo, which SyncWidgets stores under UserRole, and not the
  // row's index.
  auto goTo = [](QListWidgetItem* item) {
    if (item)
      platform().Post(Simple(EventKind::HandReviewGoTo, static_cast<int16_t>(item->data(Qt::UserRole).toInt())));
  };
  connect(list_, &QListWidget::itemClicked, this, goTo);
  connect(list_, &QListWidget::itemActivated, this, goTo);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    auto* b = new QPushButton(kButtons[i].caption, this);
    b->setObjectName(QString("cmdReview(%1)").arg(i));
    b->setAccessibleName(kButtons[i].name);
    b->setAutoDefault(false);
    b->installEventFilter(this);
    const int16_t key = kButtons[i].key;
    connect(b, &QPushButton::clicked, this, [key] {
      // Close has an event of its own; the other six send what their keys send, so a click and a
      // key press take the same path.
      platform().Post(key == game_key::kEscape ? Simple(EventKind::HandReviewClose)
                                               : Simple(EventKind::HandReviewKey, key));
    });
    buttons_[i] = b;
  }
  // The voices live on the table, which is always shown: voices shown afresh with this window
  // at each opening would each be read out, empty, as a notification of its own.
  auto* table = dynamic_cast<MainWindow*>(mainWindow);
  announcer_ = new Announcer(table ? table->ClientArea() : static_cast<QWidget*>(this));
  announcer_->setObjectName("ReviewAnnouncements");
  Relayout();
  Sync();
}

HandReviewView::~HandReviewView() { StopHandReviewAnalysis(); }

QRect HandReviewView::HandRect(int16_t seat) const {
  const double s = scale_;
  return QRect(TwipsToPx(HandLeft(seat), s), TwipsToPx(HandTop(seat), s), TwipsToPx(kHandWidth, s),
               TwipsToPx(kCardHeight, s));
}

QRect HandReviewView::CardRect(int16_t seat, size_t i) const {
  const double s = scale_;
  const QSize size = PictureSize(pic::kFirstFace, s * kCardScale);
  // a hand that has played cards closes up round the middle of its place
  const size_t held = frmHandReview.Hands[static_cast<size_t>(seat)].size();
  // A full hand has no inset. With 5 cards it is 225 * 8 / 2 = 900 twips, so the row begins and
  // ends 900 inside its place. The cap at 13 keeps the unsigned subtraction from wrapping.
  const double inset = kStrip * static_cast<double>(13 - std::min<size_t>(held, 13)) / 2;
  return QRect(
      QPoint(TwipsToPx(HandLeft(seat) + inset + kStrip * static_cast<double>(i), s), TwipsToPx(HandTop(seat), s)),
      size);
}

QRect HandReviewView::TrickCardRect(int16_t seat) const {
  const double s = scale_;
  const QPointF at = TrickCardAt(seat);
  return QRect(QPoint(TwipsToPx(at.x(), s), TwipsToPx(at.y(), s)), PictureSize(pic::kFirstFace, s * kCardScale));
}

double HandReviewView::FittingScale() const {
  double s = BoardScale();
  const QWidget* anchor = main_ ? main_ : this;
  const QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    // room for a title bar and frame as well
    const QRect room = screen->availableGeometry().adjusted(0, 0, -16, -48);
    // Multiplying by kTwipsPerPixel turns the room into twips, so each quotient is the scale at
    // which the design just fills that side of the screen. The smallest wins, but the floor of 0.5
    // below means that on a very small screen the window can still be larger than the room.
    s = std::min({s, room.width() * kTwipsPerPixel / kWidth, room.height() * kTwipsPerPixel / kHeight});
  }
  return std::max(s, 0.5);
}

// Sets fonts, places and the window's fixed size from scale_ and HasHand, and leaves the texts to
// SyncWidgets. It records the HasHand it used in laidOutWithHand_, which Sync compares to know
// when to lay out again.
void HandReviewView::Relayout() {
  const double s = scale_;
  auto place = [s](QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(TwipsToPx(left, s), TwipsToPx(top, s), TwipsToPx(width, s), TwipsToPx(height, s));
  };
  const QFont header = ToQFont(kHeaderFont, s), name = ToQFont(kNameFont, s), text = ToQFont(kTextFont, s);
  deal_->setFont(header);
  dealer_->setFont(text);
  place(deal_, kMargin, 60, kWidth - 2 * kMargin, kLineHeight);
  place(dealer_, kMargin, 60 + kLineHeight, kWidth - 2 * kMargin, kLineHeight);
  for (int16_t seat = 0; seat < 4; ++seat) {
    QLabel* l = seats_[static_cast<size_t>(seat)];
    l->setFont(name);
    place(l, HandLeft(seat), NameTop(seat), kHandWidth, kNameHeight);
    hands_[static_cast<size_t>(seat)]->setGeometry(HandRect(seat));
  }
  const QPointF west = TrickCardAt(kWest), east = TrickCardAt(kEast);
  // Spans the four cards of the trick, 2576.25 by 2280 twips. paintEvent derives the felt from
  // this widget's geometry, so a change here moves the felt too.
  place(trick_, west.x(), kTrickNorthTop, east.x() + kCardWidth - west.x(),
        kTrickSouthTop + kCardHeight - kTrickNorthTop);
  for (QLabel* l : {step_, par_, parScores_, progress_}) l->setFont(text);
  // The lines stack down the column: the step at 5970 with room for three lines, par at 6900, the
  // par scores at 7170 for two lines, and progress at 7830, ending at 8100, above the buttons at
  // 8850.
  place(step_, kTextLeft, kTextTop, kTextWidth, 3 * kLineHeight);
  place(par_, kTextLeft, kTextTop + 3 * kLineHeight + 120, kTextWidth, kLineHeight);
  place(parScores_, kTextLeft, kTextTop + 4 * kLineHeight + 120, kTextWidth, 2 * kLineHeight);
  place(progress_, kTextLeft, kTextTop + 6 * kLineHeight + 240, kTextWidth, kLineHeight);
  noHand_->setFont(header);
  laidOutWithHand_ = frmHandReview.HasHand;
  if (!laidOutWithHand_) {
    place(noHand_, kMargin, kMargin, kEmptyWidth - 2 * kMargin, kEmptyHeight - kButtonHeight - 3 * kMargin);
    buttons_.back()->setFont(text);
    place(buttons_.back(), (kEmptyWidth - kButtonWidth) / 2, kEmptyHeight - kButtonHeight - kMargin, kButtonWidth,
          kButtonHeight);
    for (size_t i = 0; i + 1 < buttons_.size(); ++i) buttons_[i]->hide();
    setFixedSize(TwipsToPx(kEmptyWidth, s), TwipsToPx(kEmptyHeight, s));
    return;
  }
  for (QPushButton* b : buttons_) b->show();
  place(noHand_, kMargin, 3000, kWidth - 2 * kMargin, 1500);
  listTitle_->setFont(name);
  place(listTitle_, kListLeft, kListTop - kNameHeight, kListWidth, kNameHeight);
  list_->setFont(ToQFont(kListFont, s));
  place(list_, kListLeft, kListTop, kListWidth, kButtonTop - 120 - kListTop);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFont(text);
    place(buttons_[i], kTextLeft + static_cast<double>(i) * (kButtonWidth + kButtonGap), kButtonTop, kButtonWidth,
          kButtonHeight);
  }
  setFixedSize(TwipsToPx(kWidth, s), TwipsToPx(kHeight, s));
}

void HandReviewView::Place() {
  const QWidget* anchor = main_ ? main_ : this;
  const QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
  QRect r(QPoint(0, 0), size());
  r.moveCenter(main_ ? main_->frameGeometry().center() : QPoint(0, 0));
  if (screen) {
    const QRect room = screen->availableGeometry();
    if (!main_) r.moveCenter(room.center());
    // QRect::right() is left + width - 1, hence the + 1: in a room from 0 to 1919, a window 800
    // wide may start no further right than 1120. The outer max wins when the window is wider than
    // the room, so its left edge stays on the screen.
    r.moveLeft(std::max(room.left(), std::min(r.left(), room.right() - r.width() + 1)));
    r.moveTop(std::max(room.top(), std::min(r.top(), room.bottom() - r.height() + 1)));
  }
  move(r.topLeft());
}

// Copies the form into the child widgets. Without a hand it stops after the title, the message,
// the visibility and the button states, so the hidden labels keep their old texts until a hand is
// shown again.
void HandReviewView::SyncWidgets() {
  const HandReviewForm& m = frmHandReview;
  setWindowTitle(ToQString(m.Caption));
  noHand_->setVisible(!m.HasHand);
  noHand_->setText(ToQString(m.NoHandText));
  for (QWidget* w : std::initializer_list<QWidget*>{deal_, dealer_, trick_, step_, par_, parScores_, progress_,
                                                    listTitle_, list_})
    w->setVisible(m.HasHand);
  for (size_t i = 0; i < 4; ++i) {
    seats_[i]->setVisible(m.HasHand);
    hands_[i]->setVisible(m.HasHand);
  }
  for (size_t i = 0; i + 1 < buttons_.size(); ++i) buttons_[i]->setEnabled(m.HasHand);
  setAccessibleDescription(ToQString(m.HasHand ? m.StepLine : m.NoHandText));
  if (!m.HasHand) return;

  deal_->setText(ToQString(m.DealLine));
  dealer_->setText(ToQString(m.DealerLine + " " + m.ContractLine));
  for (int16_t seat = 0; seat < 4; ++seat) {
    const size_t s = static_cast<size_t>(seat);
    seats_[s]->setText(ToQString(m.SeatLines[s]));
    SetSpokenName(hands_[s], ToQString(m.SeatLines[s] + ". Holds: ") + CardsSpoken(m.Hands[s]));
  }
  // Gathered from the leader round, so with leader 2 the seats are read 2, 3, 0, 1. Empty places
  // are skipped, and a negative leader leaves the list empty, which is spoken as "no cards".
  std::vector<int16_t> onTable;
  if (m.TrickLeader >= 0)
    for (int16_t k = 0; k < 4; ++k) {
      const int16_t card = m.TrickCards[static_cast<size_t>((m.TrickLeader + k) % 4)];
      if (card) onTable.push_back(card);
    }
  SetSpokenName(trick_, "Trick in progress: " + CardsSpoken(onTable));
  step_->setText(ToQString(m.StepLine));
  {
    QPalette pal = step_->palette();
    pal.setColor(QPalette::WindowText, ToQColor(m.JustPlayedCostly ? kCostRed : kLightYellow));
    step_->setPalette(pal);
  }
  par_->setText(ToQString(m.ParLine));
  parScores_->setText(ToQString(m.ParScoresLine));
  progress_->setText(ToQString(m.ProgressLine));
  progress_->setVisible(!m.ProgressLine.empty());

  // Rows are rebuilt only when their number changes, so the list keeps its scroll position when
  // just the texts differ.
  if (list_->count() != static_cast<int>(m.Tricks.size())) {
    list_->clear();
    for (size_t i = 0; i < m.Tricks.size(); ++i) list_->addItem(QString());
  }
  for (size_t i = 0; i < m.Tricks.size(); ++i) {
    QListWidgetItem* item = list_->item(static_cast<int>(i));
    const HandReviewTrickRow& row = m.Tricks[i];
    item->setText(ToQString(row.Text));
    item->setData(Qt::AccessibleTextRole, ToQString(row.Spoken));
    item->setData(Qt::UserRole, row.JumpTo);
    item->setForeground(row.Costly ? QColor(192, 0, 0) : QColor(0, 0, 0));
  }
  const int current = m.CurrentTrick;
  if (current >= 0 && current < list_->count()) {
    // setCurrentRow raises neither itemClicked nor itemActivated, so following the form posts no
    // event back to the game.
    if (list_->currentRow() != current) list_->setCurrentRow(current);
  } else {
    list_->setCurrentRow(-1);
    list_->clearSelection();
  }
}

void HandReviewView::Sync() {
  FollowHandReviewAnalysis();
  const HandReviewForm& m = frmHandReview;
  const double scale = FittingScale();
  // The layout comes before the texts and the showing below, so a window about to appear already
  // has its final size when Place centres it.
  if (scale != scale_ || m.HasHand != laidOutWithHand_) {
    scale_ = scale;
    Relayout();
    if (visible_) Place();
    update();
  }
  if (!synced_ || !(m == shown_)) {
    // Only a new step or a new showing is spoken: a change in the progress line alone rewrites the
    // widgets in silence. The test needs the previous form, so shown_ is replaced only after it.
    const bool stepped = synced_ && (m.Step != shown_.Step || m.ShowCount != shown_.ShowCount);
    SyncWidgets();
    if (announcer_ && m.Visible && (stepped || m.ShowCount != showCount_)) {
      announcer_->Announce(ToQString(m.HasHand ? m.Spoken : m.NoHandText));
      // Speaks at once instead of after the quiet spell, so steps taken in quick succession are
      // not joined into one utterance.
      announcer_->Flush();
    }
    shown_ = m;
    synced_ = true;
    update();
  }

  if (m.Visible) {
    // visible_, showCount_ and modal_ hold what an earlier Sync applied. A new ShowCount raises
    // and focuses a window that is already open, though Visible has not changed.
    if (!visible_ || showCount_ != m.ShowCount || modal_ != m.OverDialog) {
      // Qt takes a window's modality only as it is shown
      if (isVisible() && modal_ != m.OverDialog) hide();
      modal_ = m.OverDialog;
      setWindowModality(modal_ ? Qt::ApplicationModal : Qt::NonModal);
      // Placed only when it was hidden before, so a change of modality does not centre a window
      // the player has moved.
      if (!visible_) Place();
      show();
      raise();
      activateWindow();
      setFocus();
      showCount_ = m.ShowCount;
    }
  } else if (visible_) {
    // Read before hide(), as a hidden window is no longer the active one.
    const bool active = isActiveWindow();
    hide();
    // the keys go back to the window they were taken from: the dialog, or the table
    if (active) {
      if (QWidget* w = QApplication::activeModalWidget()) w->activateWindow();
      else if (main_) main_->activateWindow();
    }
  }
  visible_ = m.Visible;
}

// Paints the background, the felt and then the cards straight from the form, using the same scale_
// that Relayout used, so the pictures line up with the child widgets. Without a hand only the
// background is drawn.
void HandReviewView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(kDarkBlue));
  const HandReviewForm& m = frmHandReview;
  if (!m.HasHand) return;
  const double s = scale_, cs = s * kCardScale;
  const qreal dpr = devicePixelRatioF();
  p.setRenderHint(QPainter::Antialiasing);

  const int border = std::max(2, TwipsToPx(45, s));
  const QRect felt =
      trick_->geometry().adjusted(-TwipsToPx(150, s), -TwipsToPx(90, s), TwipsToPx(150, s), TwipsToPx(90, s));
  p.setPen(QPen(ToQColor(kBrown), border));
  p.setBrush(ToQColor(kFelt));
  // A pen is centred on its path, so the rectangle is inset by half the border to keep the whole
  // stroke inside the felt.
  p.drawRect(QRectF(felt).adjusted(border / 2.0, border / 2.0, -border / 2.0, -border / 2.0));

  for (int16_t seat = 0; seat < 4; ++seat) {
    const std::vector<int16_t>& cards = m.Hands[static_cast<size_t>(seat)];
    // Drawing from left to right matters: each card covers all but the strip of the one before it.
    // The card's number is also its picture's number.
    for (size_t i = 0; i < cards.size(); ++i) DrawPicture(p, CardRect(seat, i).topLeft(), cards[i], dpr, cs);
  }
  for (int16_t seat = 0; seat < 4; ++seat) {
    const int16_t card = m.TrickCards[static_cast<size_t>(seat)];
    if (!card) continue;
    const QRect at = TrickCardRect(seat);
    DrawPicture(p, at.topLeft(), card, dpr, cs);
    if (card == m.JustPlayed) {
      // the card of the step is ringed, red where it cost a trick (the step's line says so too)
      const qreal ring = std::max(2.0, 2.5 * s);
      p.setPen(QPen(ToQColor(m.JustPlayedCostly ? kRingRed : kYellow), ring));
      p.setBrush(Qt::NoBrush);
      // Half the pen plus a gap keeps the ring off the card. At scale 1 the pen is 2.5 wide and
      // its path lies 2.25 out, so the inner edge is 1 pixel from the card.
      const qreal out = ring / 2 + std::max(1.0, s);
      p.drawRoundedRect(QRectF(at).adjusted(-out, -out, out, out), 3 * s, 3 * s);
      if (m.JustPlayedCostly) {
        // and badged with what it cost, in words as well as colour
        const QFont font = ToQFont(kNameFont, s);
        const QString text = QString("-%1").arg(m.JustPlayedCost);
        const QFontMetrics fm(font);
        // The badge hangs over the top right corner, about 60 twips past the card's right edge and
        // starting 90 above its top. Its width is the text's plus 120, so the centred text has 60
        // on either side.
        const QRect badge(at.right() - fm.horizontalAdvance(text) - TwipsToPx(60, s), at.top() - TwipsToPx(90, s),
                          fm.horizontalAdvance(text) + TwipsToPx(120, s), fm.height() + TwipsToPx(30, s));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(192, 0, 0));
        p.drawRoundedRect(badge, 4 * s, 4 * s);
        p.setPen(Qt::white);
        p.setFont(font);
        p.drawText(badge, Qt::AlignCenter, text);
      }
    }
  }
}

// Takes the review's keys before the watched list or button sees them, and returning true stops
// them there. Tab, Space and Enter map to 0, so they still work on the focused widget.
bool HandReviewView::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (const int16_t key = ReviewKeyOf(k->key(), k->modifiers())) {
      platform().Post(Simple(EventKind::HandReviewKey, key));
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

// Keys that reach the window itself go through the same filter, called by hand because it is
// installed only on the list and the buttons.
void HandReviewView::keyPressEvent(QKeyEvent* e) {
  if (eventFilter(this, e)) return;
  QWidget::keyPressEvent(e);
}

// The window stays up until a later Sync finds Visible false and hides it.
void HandReviewView::closeEvent(QCloseEvent* e) {
  // the close box asks the game, as the Close button does
  e->ignore();
  platform().Post(Simple(EventKind::HandReviewClose));
}

}  // namespace larkspur
