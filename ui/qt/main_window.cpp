#include "ui/qt/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/accessible_text.h"
#include "app/keyboard.h"
#include "app/robot_level.h"
#include "app/spoken_news.h"
#include "app/table_fit.h"
#include "base/game_state.h"
#include "base/platform.h"
#include "forms/forms.h"
#include "ui/card_art/icon.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/key_input.h"
#include "ui/qt/menu_ticks.h"
#include "ui/qt/model_widgets.h"
#include "ui/qt/pictures.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/view_sync.h"

namespace larkspur {

namespace {

// The client area: the window's own background, filling the window however large it is made;
// the controls lie on it at their fixed places.
class ClientAreaView : public QWidget {
 public:
  explicit ClientAreaView(QWidget* parent) : QWidget(parent) {
    setObjectName("FrmMain");
    setAttribute(Qt::WA_OpaquePaintEvent);  // fills itself: the window's own fill under it is spared
  }
  std::function<void()> onResize;
  void SetBack(Rgb c) {
    if (synced_ && c == back_) return;
    back_ = c;
    synced_ = true;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(back_));
  }
  void resizeEvent(QResizeEvent*) override {
    if (onResize) onResize();
  }

 private:
  Rgb back_;
  bool synced_ = false;
};

// The cards-played list's one-pixel border, drawn over the list itself. At a fractional device
// pixel ratio (1.5) the style's frame is partly painted over by the list's own viewport and
// loses sides; drawn on top, in whole pixels, it is complete at every ratio.
class ListBorder : public QWidget {
 public:
  explicit ListBorder(QWidget* list) : QWidget(list) {
    setObjectName("LstCardsPlayedBorder");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    list->installEventFilter(this);
    Follow();
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize || e->type() == QEvent::ChildAdded) Follow();
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor frame(184, 184, 184);  // the style's own frame colour for the list
    const int w = width(), h = height();
    p.fillRect(QRect(0, 0, w, 1), frame);
    p.fillRect(QRect(0, h - 1, w, 1), frame);
    p.fillRect(QRect(0, 0, 1, h), frame);
    p.fillRect(QRect(w - 1, 0, 1, h), frame);
  }

 private:
  void Follow() {
    setGeometry(parentWidget()->rect());
    raise();
  }
};

// How far a hint raises its card above the hand, in twips: its top edge shows over the table.
constexpr double kHintRaise = 240;

std::string Indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

void Post(const GameEvent& e) { platform().Post(e); }

}  // namespace

template <class W>
W* MainWindow::Add(W* w, const Control* model, int layer) {
  stacked_.push_back({w, model, layer, static_cast<int>(stacked_.size())});
  return w;
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  const FrmMainForm& f = FrmMain;
  setObjectName("MainWindow");
  InstallAccessibility();
  ResetSpokenNews();  // a new window speaks the table afresh
  setProperty("larkspurKeys", true);
  qApp->installEventFilter(new KeyRelay(this));
  auto* area = new ClientAreaView(this);
  area_ = area;
  // The design size is the least; a larger window shows more of the table's dark blue.
  area_->setMinimumSize(TwipsToPx(f.Width), TwipsToPx(f.Height));
  area_->setFont(ToQFont(f.Font));
  setCentralWidget(area_);
  syncs_.push_back([area] { area->SetBack(FrmMain.BackColor); });

  AddTableTop();
  AddTrickMarkers();
  AddScores();
  AddBidPanel();
  AddCardsPlayedList();
  AddDontShowButton();
  AddCards();
  AddStatusAndReader();
  StartResizeTimers();
  area->onResize = [this] {
    status_->Sync(FrmMain.StatusBar1);
    if (fit_) ScheduleRelayout();
  };

  BuildMenus();
  setWindowIcon(AppIcon());
  resize(area_->minimumWidth(), area_->minimumHeight() + menuBar()->sizeHint().height());

  // The session is ending: the game closes without asking, and the desktop's close goes through.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
    if (sessionEnding_) return;
    sessionEnding_ = true;
    Post(Simple(EventKind::SessionEnd));
  });

  Sync();
}

ModelLabel* MainWindow::AddLabel(Label& m, const std::string& name, QWidget* parent, int layer) {
  auto* w = new ModelLabel(parent, name.c_str());
  if (parent == area_) Add(w, &m, layer);
  syncs_.push_back([w, &m] { w->Sync(m); });
  return w;
}

// Drawn on the window itself, under every control that is a window of its own: the shape, the
// welcome, the information line, the names and the trumps.
void MainWindow::AddTableTop() {
  FrmMainForm& f = FrmMain;
  auto* shape = Add(new ShapeView(area_, "Shape1"), &f.Shape1, 0);
  syncs_.push_back([shape] { shape->Sync(FrmMain.Shape1); });
  AddLabel(f.lblTitle, "lblTitle", area_, 0);
  // The welcome text lies over the pack's first card, and the information line over the
  // Player's trick markers: each drawn above what it overlaps, without a background, so that
  // both show whole (the places are the design's).
  ModelLabel* intro = AddLabel(f.LblIntro, "LblIntro", area_, 1);
  intro->DrawOverOthers();
  stacked_.back().over = 1;
  info_ = AddLabel(f.LblInfo, "LblInfo", area_, 0);
  info_->DrawOverOthers();
  stacked_.back().over = 1;
  // The information line is the game's running commentary: a reader treats it as a status line.
  SetAccessibleRole(info_, QAccessible::StatusBar);
  AddLabel(f.LblNote, "LblNote", area_, 0);
  for (int s = 0; s < 4; ++s) AddLabel(f.LblName[s], Indexed("LblName", s), area_, 0);
  AddLabel(f.LblTrumps, "LblTrumps", area_, 0);
  auto* trumps = Add(new PictureView(area_, "imgtrumps", PictureView::Kind::Symbol), &f.imgtrumps, 0);
  trumps_ = trumps;
  SetAccessibleRole(trumps, QAccessible::Graphic);
  syncs_.push_back([trumps] { trumps->Sync(FrmMain.imgtrumps); });
}

// The tricks won, a marker each, by seat.
void MainWindow::AddTrickMarkers() {
  FrmMainForm& f = FrmMain;
  struct MarkerRow {
    const char* name;
    std::array<PictureBox, 14>* row;
    int16_t seat;
  };
  for (MarkerRow r :
       {MarkerRow{"ImgBackNorth", &f.ImgBackNorth, kNorth}, MarkerRow{"ImgBackWest", &f.ImgBackWest, kWest},
        MarkerRow{"ImgBackEast", &f.ImgBackEast, kEast}, MarkerRow{"ImgBackP", &f.ImgBackP, kPlayer}}) {
    for (int k = 1; k <= 13; ++k) {
      PictureBox& m = (*r.row)[k];
      auto* w = Add(new PictureView(area_, Indexed(r.name, k).c_str(), PictureView::Kind::Marker), &m, 0);
      SetAccessibleRole(w, QAccessible::Graphic);
      markers_.emplace_back(w, r.seat);
      syncs_.push_back([w, &m] { w->Sync(m); });
    }
  }
}

// The first of the controls that are windows of their own: the score frame, its labels by
// row, and its rule lines.
void MainWindow::AddScores() {
  FrmMainForm& f = FrmMain;
  auto* scores = Add(new FrameView(area_, "FramScores"), &f.FramScores, 1);
  syncs_.push_back([scores] { scores->Sync(FrmMain.FramScores); });
  for (auto [m, name] : std::initializer_list<std::pair<Label*, const char*>>{{&f.LblBid, "LblBid"},
                                                                              {&f.LblMade, "LblMade"},
                                                                              {&f.LblNameScoreN, "LblNameScoreN"},
                                                                              {&f.LblNameScoreP, "LblNameScoreP"},
                                                                              {&f.LblPartnersP, "LblPartnersP"},
                                                                              {&f.LblNameScoreW, "LblNameScoreW"},
                                                                              {&f.LblNameScoreE, "LblNameScoreE"},
                                                                              {&f.LblPartnersW, "LblPartnersW"},
                                                                              {&f.LblNBid, "LblNBid"},
                                                                              {&f.LblPBid, "LblPBid"},
                                                                              {&f.LblPNBid, "LblPNBid"},
                                                                              {&f.LblWBid, "LblWBid"},
                                                                              {&f.LblEBid, "LblEBid"},
                                                                              {&f.LblWEBid, "LblWEBid"},
                                                                              {&f.LblNTricks, "LblNTricks"},
                                                                              {&f.LblPTricks, "LblPTricks"},
                                                                              {&f.LblPNMade, "LblPNMade"},
                                                                              {&f.LblWTricks, "LblWTricks"},
                                                                              {&f.LblETricks, "LblETricks"},
                                                                              {&f.LblWEMade, "LblWEMade"}})
    AddLabel(*m, name, scores, 1);
  for (int row = 0; row < 6; ++row) {
    static constexpr std::array<std::array<const char*, 3>, 6> kRows = {
        {{"LblNameScoreN", "LblNBid", "LblNTricks"},
         {"LblNameScoreP", "LblPBid", "LblPTricks"},
         {"LblPartnersP", "LblPNBid", "LblPNMade"},
         {"LblNameScoreW", "LblWBid", "LblWTricks"},
         {"LblNameScoreE", "LblEBid", "LblETricks"},
         {"LblPartnersW", "LblWEBid", "LblWEMade"}}};
    scoreNames_[row] = scores->findChild<ModelLabel*>(kRows[row][0]);
    scoreBids_[row] = scores->findChild<ModelLabel*>(kRows[row][1]);
    scoreMade_[row] = scores->findChild<ModelLabel*>(kRows[row][2]);
  }
  auto* rules = new RulesView(scores, "ScoreRules");
  syncs_.push_back([rules, scores] {
    rules->setGeometry(scores->rect());
    rules->raise();
    rules->Sync(std::vector<RuleLine>(FrmMain.ScoreRules.begin(), FrmMain.ScoreRules.end()));
  });
}

// The bid panel: thirteen bids, each a button for a reader.
void MainWindow::AddBidPanel() {
  FrmMainForm& f = FrmMain;
  auto* bids = Add(new FrameView(area_, "FramBids"), &f.FramBids, 1);
  syncs_.push_back([bids] { bids->Sync(FrmMain.FramBids); });
  for (int n = 1; n <= 13; ++n) {
    ModelLabel* l = AddLabel(f.LblBids[n], Indexed("LblBids", n), bids, 1);
    l->onClick = [n] { Post(BidClick(static_cast<int16_t>(n))); };
    SetAccessibleRole(l, QAccessible::Button, l->onClick);
    SetSpokenName(l, ToQString(BidSpokenName(static_cast<int16_t>(n))));
    bids_[n] = l;
  }
}

// The list of the cards played.
void MainWindow::AddCardsPlayedList() {
  FrmMainForm& f = FrmMain;
  listState_ = std::make_shared<ControlState>();
  list_ = Add(new QListWidget(area_), &f.LstCardsPlayed, 1);
  list_->setObjectName("LstCardsPlayed");
  list_->setFocusPolicy(Qt::NoFocus);  // the menu shortcuts (Ctrl+A, Ctrl+C, ...) stay the game's
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setTextElideMode(Qt::ElideNone);  // a list box clips a long line; it never elides
  new ListBorder(list_);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  syncs_.push_back([this] { SyncList(); });
}

// The welcome's "don't show" button.
void MainWindow::AddDontShowButton() {
  FrmMainForm& f = FrmMain;
  dontShow_ = Add(new QPushButton(area_), &f.CmdDontShow, 1);
  dontShow_->setObjectName("CmdDontShow");
  dontShow_->setFocusPolicy(Qt::NoFocus);
  connect(dontShow_, &QPushButton::clicked, this, [] { Post(Simple(EventKind::DontShowClick)); });
  syncs_.push_back([this, state = std::make_shared<ControlState>(), caption = std::string(), synced = false,
                    back = Rgb{}, fore = Rgb{}, font = FontSpec{}, scale = 1.0]() mutable {
    const CommandButton& m = FrmMain.CmdDontShow;
    if (!synced || m.Caption != caption || !(m.BackColor == back) || !(m.ForeColor == fore) ||
        !SameFont(m.Font, font) || scale != BoardScale()) {
      scale = BoardScale();
      caption = m.Caption;
      back = m.BackColor;
      fore = m.ForeColor;
      font = m.Font;
      synced = true;
      dontShow_->setText(ToQString(caption));
      QPalette pal = dontShow_->palette();
      pal.setColor(QPalette::Button, ToQColor(back));
      pal.setColor(QPalette::ButtonText, ToQColor(fore));
      dontShow_->setPalette(pal);
      dontShow_->setFont(ToQFont(font, scale));
    }
    state->Apply(dontShow_, m);
  });
}

// The 52 cards, each pressable.
void MainWindow::AddCards() {
  FrmMainForm& f = FrmMain;
  for (int i = 1; i <= 52; ++i) {
    PictureBox& m = f.Cds[i];
    auto* card = Add(new PictureView(area_, Indexed("Cds", i).c_str(), PictureView::Kind::Card), &m, 1);
    const auto index = static_cast<int16_t>(i);
    card->onClick = [index] { Post(CardClick(index)); };
    card->onMove = [index] { Post(CardMouseMove(index)); };
    // A list item, pressable: a reader says the card and its place in the hand, no role word.
    SetAccessibleRole(card, QAccessible::ListItem, card->onClick);
    cards_[i] = card;
    syncs_.push_back([card, &m, index] {
      if (FrmMain.HintCard != index) return card->Sync(m);
      PictureBox raised = m;  // the hint's card stands up out of the hand
      raised.Top -= kHintRaise;
      card->Sync(raised);
    });
  }
}

// The status bar, and what only a screen reader meets: the announcer, the reader's rest and
// the keyboard's mark.
void MainWindow::AddStatusAndReader() {
  FrmMainForm& f = FrmMain;
  auto* status = Add(new StatusBarView(area_, "StatusBar1"), &f.StatusBar1, 1);
  SetAccessibleRole(status, QAccessible::StatusBar);
  status_ = status;
  announcer_ = new Announcer(area_);
  // Where the focus waits when the player's card has left the hand: a blank a reader says
  // nothing of, so the robots' cards are heard before the next card of the hand.
  rest_ = new QWidget(area_);
  rest_->setObjectName("ReaderRest");
  rest_->setAttribute(Qt::WA_TransparentForMouseEvents);
  rest_->setFocusPolicy(Qt::NoFocus);
  rest_->setGeometry(0, 0, 1, 1);
  SetAccessibleRole(rest_, QAccessible::Whitespace);
  rest_->lower();
  mark_ = new KeyMarkOverlay(area_);
  area_->setMouseTracking(true);  // a mouse moved over the table takes the keyboard's mark away
  syncs_.push_back([status] { status->Sync(FrmMain.StatusBar1); });
}

// The timers of a resize: a re-lay a frame, and the crisp pictures once the size has settled.
void MainWindow::StartResizeTimers() {
  relayout_ = new QTimer(this);
  relayout_->setObjectName("RelayoutTimer");
  relayout_->setSingleShot(true);
  relayout_->setInterval(16);  // a frame: a dragged resize re-lays the board at most once a frame
  // While a resize goes on, the board is drawn from the pictures of the nearest scale already
  // made; once the size has rested for a moment it is drawn afresh, crisp.
  settle_ = new QTimer(this);
  settle_->setObjectName("PictureSettle");
  settle_->setSingleShot(true);
  settle_->setInterval(150);
  connect(settle_, &QTimer::timeout, this, [this] {
    SetPicturesInterim(false);
    update();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isWindow() && w->isVisible()) w->update();  // the message dialog scales with the board
  });
  connect(relayout_, &QTimer::timeout, this, [this] { RelayoutFrame(); });
}

MainWindow::~MainWindow() {
  // The scale belongs to this window's board: a window made later starts at the design size.
  SetBoardScale(1.0);
  SetBoardOrigin(QPoint());
  SetPicturesInterim(false);
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  // The choices of one menu that exclude each other show radio marks, not ticks.
  std::map<QMenu*, QActionGroup*> groups;
  std::function<void(QMenu*, const MenuEntry&)> addEntry = [&](QMenu* menu, const MenuEntry& e) {
    if (!e.Children.empty()) {
      QMenu* sub = menu->addMenu(ToQString(e.Caption));
      sub->setObjectName(ToQString(e.Name));
      actions_.emplace_back(e.Name, sub->menuAction());
      for (const MenuEntry& c : e.Children) addEntry(sub, c);
      return;
    }
    QAction* a = menu->addAction(ToQString(e.Caption));
    a->setObjectName(ToQString(e.Name));
    if (!e.Shortcut.empty()) a->setShortcut(QKeySequence(ToQString(e.Shortcut), QKeySequence::PortableText));
    if (e.Exclusive) {
      QActionGroup*& group = groups[menu];
      if (!group) {
        group = new QActionGroup(menu);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
      }
      a->setCheckable(true);
      group->addAction(a);
    }
    if (e.HasCommand)
      connect(a, &QAction::triggered, this, [cmd = e.Command] { Post(Simple(EventKind::Menu, cmd)); });
    actions_.emplace_back(e.Name, a);
  };
  for (const MenuEntry& top : FrmMain.Menus) {
    if (top.Children.empty()) {
      // An entry of the menu bar itself: a click on it is the command.
      QAction* a = bar->addAction(ToQString(top.Caption));
      a->setObjectName(ToQString(top.Name));
      if (!top.Shortcut.empty()) a->setShortcut(QKeySequence(ToQString(top.Shortcut), QKeySequence::PortableText));
      if (top.HasCommand)
        connect(a, &QAction::triggered, this, [cmd = top.Command] { Post(Simple(EventKind::Menu, cmd)); });
      actions_.emplace_back(top.Name, a);
      continue;
    }
    QMenu* menu = bar->addMenu(ToQString(top.Caption));
    menu->setObjectName(ToQString(top.Name));
    actions_.emplace_back(top.Name, menu->menuAction());
    for (const MenuEntry& c : top.Children) addEntry(menu, c);
  }
}

QAction* MainWindow::MenuAction(const std::string& name) const {
  for (const auto& [n, a] : actions_)
    if (n == name) return a;
  return nullptr;
}

void MainWindow::SyncList() {
  const ListBox& m = FrmMain.LstCardsPlayed;
  if (!listStyled_ || !(m.ForeColor == listFore_) || !(m.BackColor == listBack_) || !SameFont(m.Font, listFont_) ||
      listScale_ != BoardScale()) {
    listStyled_ = true;
    listScale_ = BoardScale();
    listFore_ = m.ForeColor;
    listBack_ = m.BackColor;
    listFont_ = m.Font;
    QPalette pal = list_->palette();
    pal.setColor(QPalette::Base, ToQColor(listBack_));
    pal.setColor(QPalette::Text, ToQColor(listFore_));
    list_->setPalette(pal);
    list_->setFont(ToQFont(listFont_, listScale_));
  }
  if (m.Items != listItems_) {
    // The list mostly grows by a line at a time: add only what is new.
    const bool grows =
        m.Items.size() >= listItems_.size() && std::equal(listItems_.begin(), listItems_.end(), m.Items.begin());
    if (!grows) {
      list_->clear();
      listItems_.clear();
    }
    for (size_t i = listItems_.size(); i < m.Items.size(); ++i) list_->addItem(ToQString(m.Items[i]));
    listItems_ = m.Items;
    list_->scrollToBottom();
  }
  listState_->Apply(list_, m);
}

void MainWindow::SyncStacking() {
  std::vector<const Stacked*> sorted;
  sorted.reserve(stacked_.size());
  for (const Stacked& s : stacked_) sorted.push_back(&s);
  std::stable_sort(sorted.begin(), sorted.end(), [](const Stacked* a, const Stacked* b) {
    if (a->layer != b->layer) return a->layer < b->layer;
    if (a->over != b->over) return a->over < b->over;
    if (a->model->ZOrder != b->model->ZOrder) return a->model->ZOrder < b->model->ZOrder;
    return a->seq < b->seq;
  });
  bool same = order_.size() == sorted.size();
  for (size_t i = 0; same && i < sorted.size(); ++i) same = order_[i] == sorted[i]->widget;
  if (same) return;
  order_.clear();
  for (const Stacked* s : sorted) {
    s->widget->raise();
    order_.push_back(s->widget);
  }
}

void MainWindow::Centre() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect avail = s->availableGeometry();
  QRect frame = frameGeometry();
  frame.moveCenter(avail.center());
  move(frame.topLeft());
}

void MainWindow::ScheduleRelayout() {
  // The first resize of a burst is laid out at once, so that the paint the resize brings shows
  // the board in its new place; the rest wait for the frame's end: once a frame at most.
  if (relayout_->isActive()) return;
  RelayoutFrame();
  relayout_->start();
}

void MainWindow::RelayoutFrame() {
  SetPicturesInterim(true);
  Relayout();
  settle_->start();
}

void MainWindow::Relayout() {
  relayout_->stop();
  double s = 1.0;
  QPoint origin;
  if (fit_) {
    // The board is the form above the status bar; the bar grows with it, across the window's
    // bottom edge, so the two together are the whole form at one scale.
    const StatusBar& bar = FrmMain.StatusBar1;
    const double formWidth = FrmMain.Width / kTwipsPerPixel;
    const double formHeight = FrmMain.Height / kTwipsPerPixel;
    s = std::max(1.0, std::min(area_->width() / formWidth, area_->height() / formHeight));
    const int availHeight = area_->height() - TwipsToPx(bar.Height, s);
    origin = QPoint((area_->width() - TwipsToPx(FrmMain.Width, s)) / 2,
                    std::max(0, (availHeight - TwipsToPx(bar.Top, s)) / 2));
  }
  if (s == BoardScale() && origin == BoardOrigin()) return;
  SetBoardScale(s);
  SetBoardOrigin(origin);
  SyncViews();
}

QRect MainWindow::BoardOnScreen() const {
  const QRect board(BoardOrigin(), QSize(BoardPx(FrmMain.Width), BoardPx(FrmMain.StatusBar1.Top)));
  return QRect(area_->mapToGlobal(board.topLeft()), board.size());
}

void MainWindow::Sync() {
  if (FitTableChosen() != fit_) {
    fit_ = FitTableChosen();
    Relayout();
  }
  for (auto& s : syncs_) s();
  SyncMenuChecks(FrmMain.Menus, [this](const std::string& name) { return MenuAction(name); });
  SyncMenuNotes(FrmMain.Menus);
  SyncStacking();
  SyncSpoken();
  // What leads to the player's answer is heard before the reader follows the focus to it; but
  // as the bid panel opens, just after the deal, it is told after: a reader flooded by the
  // deal's events drops every line it was told before the next move of the focus.
  const bool answers = SpokenNewsAwaitsThePlayer();
  if (answers && !FrmMain.FramBids.Visible) announcer_->Flush();
  SyncKeyFocus();
  if (answers) announcer_->Flush();
  if (!captionSynced_ || FrmMain.Caption != caption_) {
    captionSynced_ = true;
    caption_ = FrmMain.Caption;
    setWindowTitle(ToQString(caption_));
  }
  if (FrmMain.Visible != visible_) {
    visible_ = FrmMain.Visible;
    if (visible_) {
      if (!shownOnce_) Centre();
      show();
      if (!shownOnce_) {
        Centre();          // the frame is known once shown
        activateWindow();  // a program just started takes the keys, even where no window manager gives them
      }
      shownOnce_ = true;
    } else {
      hide();
    }
  }
}

void MainWindow::SyncMenuNotes(const std::vector<MenuEntry>& entries) {
  for (const MenuEntry& e : entries) {
    if (e.Children.empty() && e.Exclusive)
      if (QAction* a = MenuAction(e.Name)) {
        const QString text = ToQString(e.Caption + RobotLevelNote(e));
        if (a->text() != text) a->setText(text);
      }
    SyncMenuNotes(e.Children);
  }
}

void MainWindow::SyncSpoken() {
  for (int16_t i = 1; i <= kDeckSize; ++i) {
    SetSpokenName(cards_[i], ToQString(CardSpokenName(i)));
    SetSpokenDescription(cards_[i], ToQString(CardSpokenDescription(i)));
  }
  SetSpokenName(trumps_, ToQString(TrumpsSpokenName()));
  for (int row = 0; row < 6; ++row) {
    SetSpokenName(scoreNames_[row], ToQString(ScoreSpokenName(row, ScoreCell::Name)));
    SetSpokenName(scoreBids_[row], ToQString(ScoreSpokenName(row, ScoreCell::Bid)));
    SetSpokenName(scoreMade_[row], ToQString(ScoreSpokenName(row, ScoreCell::Made)));
  }
  for (auto [w, seat] : markers_) SetSpokenName(w, ToQString("Trick won by " + Spoken(SeatName(seat))));
  const StatusBar& bar = FrmMain.StatusBar1;
  SetSpokenName(status_, ToQString(Spoken(bar.Panels[1].Text) + "; " + Spoken(bar.Panels[2].Text) + "; " +
                                   Spoken(bar.Panels[3].Text)));

  // Each fact of the game is read out once, as it happens.
  for (const std::string& line : TakeSpokenNews()) announcer_->Announce(ToQString(line));
}

void MainWindow::SpeakNow() {
  SyncSpoken();
  announcer_->Flush();
}

void MainWindow::SyncKeyFocus() {
  QWidget* target = nullptr;
  const KeyboardFocus& k = KeyFocus;
  switch (k.where) {
    case KeyboardFocus::Where::Hand:
      if (k.index >= 1 && k.index <= kDeckSize) target = cards_[k.index];
      break;
    case KeyboardFocus::Where::Bids:
      if (k.index >= 1 && k.index <= 13) target = bids_[k.index];
      break;
    case KeyboardFocus::Where::Welcome: target = dontShow_; break;
    default: break;
  }
  // The window system's focus follows the game's, so a screen reader reads the marked card.
  QWidget* focus = target && k.where == KeyboardFocus::Where::Hand && k.readerRests ? rest_ : target;
  if (focus && focus->isVisible() && (focus != focusTarget_ || (isActiveWindow() && !focus->hasFocus()))) {
    focusTarget_ = focus;
    focus->setFocus(Qt::OtherFocusReason);
  } else if (focus && focus->hasFocus() && k.turnsOpened != turnsOpened_) {
    // Already on the card: the reader is told of it again as the turn opens.
    QAccessibleEvent focused(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
  }
  turnsOpened_ = k.turnsOpened;
  mark_->Follow(k.markShown ? target : nullptr, BoardScale());
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (allowClose_ || sessionEnding_) {
    e->accept();
    return;
  }
  // The game asks its own question, on its own stack.
  e->ignore();
  Post(Simple(EventKind::CloseRequest));
}

}  // namespace larkspur
