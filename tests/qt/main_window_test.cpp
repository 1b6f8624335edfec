// The main window as the player sees it: places, captions, the two opening states, menus.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <string_view>

#include "app/menu_commands.h"
#include "app/table_fit.h"
#include "core/driver.h"
#include "ui/qt/model_widgets.h"
#include "ui/qt/view_sync.h"
#include "window_fixture.h"

namespace larkspur::testing {
namespace {

struct PlaceCase {
  const char* name;
  QRect px;  // twips / 15
};

class ControlPlaceTest : public WindowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ControlPlaceTest, SitsAtItsModelPlaceInPixels) {
  StartUp(/*dontShowWelcome=*/true);
  const PlaceCase& c = GetParam();
  QWidget* w = Find(c.name);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->geometry(), c.px);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlPlaceTest,
    ::testing::Values(PlaceCase{"lblTitle", {16, 160, 753, 221}}, PlaceCase{"LblIntro", {24, 392, 753, 157}},
                      PlaceCase{"CmdDontShow", {192, 568, 385, 25}}, PlaceCase{"LblInfo", {184, 560, 457, 33}},
                      PlaceCase{"Shape1", {192, 176, 369, 257}}, PlaceCase{"imgtrumps", {32, 40, 41, 33}},
                      PlaceCase{"FramBids", {264, 240, 199, 119}}, PlaceCase{"LblBids(1)", {12, 24, 25, 25}},
                      PlaceCase{"LblBids(12)", {162, 54, 25, 25}}, PlaceCase{"LblBids(13)", {84, 84, 25, 25}},
                      PlaceCase{"FramScores", {592, 416, 193, 193}}, PlaceCase{"LblMade", {128, 16, 49, 17}},
                      PlaceCase{"LblWEMade", {136, 168, 33, 17}}, PlaceCase{"LstCardsPlayed", {512, 8, 265, 87}},
                      PlaceCase{"Cds(1)", {264, 456, 71, 96}}, PlaceCase{"ImgBackNorth(1)", {176, 0, 36, 36}},
                      PlaceCase{"ImgBackWest(13)", {0, 464, 36, 36}},
                      PlaceCase{"ImgBackEast(2)", {744, 200, 36, 36}}, PlaceCase{"ImgBackP(4)", {312, 568, 36, 36}},
                      PlaceCase{"ImgBackP(13)", {520, 568, 36, 36}}, PlaceCase{"StatusBar1", {0, 610, 784, 25}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// A view that is gone takes its sync with it: windows made and dropped leave nothing behind.
TEST_F(WindowTest, ViewsUnregisterTheirSyncsWhenTheyGo) {
  const int before = RegisteredViewSyncs();
  {
    MainWindow other;
    MessageDialogView dialog(&other);
    EXPECT_EQ(RegisteredViewSyncs(), before + 2);
    SyncViews();
  }
  EXPECT_EQ(RegisteredViewSyncs(), before);
  SyncViews();
}

TEST_F(WindowTest, ClientAreaIs784By635OnDarkBlueUnderTheMenuBar) {
  StartUp();
  EXPECT_EQ(window_->ClientArea()->size(), QSize(784, 635));
  EXPECT_EQ(window_->windowTitle(), "Larkspur");
  const QImage img = window_->ClientArea()->grab().toImage();
  EXPECT_EQ(img.pixelColor(img.width() / 2, 140), QColor(0, 0, 64));
  EXPECT_GE(window_->ClientArea()->y(), window_->menuBar()->height());
}

// A larger window shows more of the dark-blue table, never a grey band, and the status bar
// stays at its bottom edge across its width; the controls keep their places.
TEST_F(WindowTest, AnEnlargedWindowIsDarkBlueToItsEdgesWithTheStatusBarAtTheBottom) {
  StartUp();
  const QRect cardsPlayed = Find("LstCardsPlayed")->geometry();
  const int menu = window_->menuBar()->sizeHint().height();
  window_->resize(1100, 900 + menu);
  QCoreApplication::processEvents();
  QWidget* area = window_->ClientArea();
  EXPECT_EQ(area->size(), QSize(1100, 900));
  const QImage img = area->grab().toImage();
  for (QPoint p : {QPoint(1000, 100), QPoint(900, 700), QPoint(100, 800), QPoint(1095, 870)})
    EXPECT_EQ(img.pixelColor(p), QColor(0, 0, 64)) << p.x() << "," << p.y();
  EXPECT_EQ(Find("StatusBar1")->geometry(), QRect(0, 875, 1100, 25));
  EXPECT_EQ(Find("LstCardsPlayed")->geometry(), cardsPlayed);
  // and back to the design size: the bar is at its model place again
  window_->resize(784, 635 + menu);
  QCoreApplication::processEvents();
  EXPECT_EQ(area->size(), QSize(784, 635));
  EXPECT_EQ(Find("StatusBar1")->geometry(), QRect(0, 610, 784, 25));
}

struct OpeningCase {
  const char* name;
  bool dontShowWelcome;
  bool welcomeShown;  // lblTitle, LblIntro, CmdDontShow
  bool tableShown;    // Shape1, FramScores
  const char* info;
};

class OpeningTest : public WindowTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTest, ShowsTheWelcomePanelOrTheEmptyTable) {
  const OpeningCase& c = GetParam();
  StartUp(c.dontShowWelcome);
  for (const char* name : {"lblTitle", "LblIntro", "CmdDontShow"})
    EXPECT_EQ(Find(name)->isVisible(), c.welcomeShown) << name;
  for (const char* name : {"Shape1", "FramScores"}) EXPECT_EQ(Find(name)->isVisible(), c.tableShown) << name;
  EXPECT_FALSE(Find("FramBids")->isVisible());
  EXPECT_FALSE(Find("LblTrumps")->isVisible());
  EXPECT_FALSE(Find("ImgBackP(1)")->isVisible());
  EXPECT_EQ(Find<QLabel>("LblInfo")->text(), c.info);
  // the one card picture of the design stands at its place until the first deal; its copies
  // are hidden
  QWidget* first = Find("Cds(1)");
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->geometry(), QRect(264, 456, 71, 96));
  for (int i = 2; i <= 52; ++i) EXPECT_FALSE(Find("Cds(" + std::to_string(i) + ")")->isVisible()) << i;
}

INSTANTIATE_TEST_SUITE_P(Welcome, OpeningTest,
                         ::testing::Values(OpeningCase{"WelcomeDatFalse", false, true, false, ""},
                                           OpeningCase{"WelcomeDatTrue", true, false, true,
                                                       " Press F2 for new game"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, CaptionsAreTheGamesOwnTexts) {
  StartUp();
  const std::pair<const char*, const char*> labels[] = {
      {"lblTitle", "Welcome to Larkspur"},
      {"LblName(0)", "Player"},
      {"LblName(1)", "West Bot- Welcome Player"},
      {"LblName(2)", "North Bot - Hello and Welcome Player"},
      {"LblName(3)", "East Bot - Hi "},
      {"LblBid", "Bid"},
      {"LblMade", "Made"},
      {"LblNameScoreN", "North"},
      {"LblPartnersP", "NSPartners"},
      {"LblPartnersW", "WEPartners"},
      {"LblWEMade", "0"},
      {"LblBids(13)", "13"},
  };
  for (auto [name, text] : labels) EXPECT_EQ(Find<QLabel>(name)->text(), text) << name;
  EXPECT_EQ(Find<QPushButton>("CmdDontShow")->text(), "Click here for this  screen not show in future");
  EXPECT_TRUE(Find<QLabel>("LblIntro")->text().startsWith("If this is your first time playing"));
  // the two moved name labels
  EXPECT_EQ(Find("LblName(1)")->pos(), QPoint(121, 160));
  EXPECT_EQ(Find("LblName(3)")->pos(), QPoint(567, 160));

  auto* status = Find<StatusBarView>("StatusBar1");
  EXPECT_EQ(status->PanelText(1), "Target Points:-  300");
  EXPECT_EQ(status->PanelText(2), "Your Team Points");
  EXPECT_EQ(status->PanelText(3), "Their Team Points:-");
  EXPECT_EQ(Find("LstCardsPlayed")->toolTip(), "Cards  as played this round");
}

TEST_F(WindowTest, NamesFromTheDataFileAreNeverMarkup) {
  WriteData("Names2.dat", "\"<b>Bob</b>\",\"West Bot\",\"North Bot\",\"East Bot\"\r\n");
  StartUp();
  auto* label = Find<QLabel>("LblName(0)");
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text(), "<b>Bob</b>");
  FrmMain.LstCardsPlayed.AddItem("<i>Bob</i> played Ace  of  Spades");
  window_->Sync();
  auto* list = Find<QListWidget>("LstCardsPlayed");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "<i>Bob</i> played Ace  of  Spades");
}

TEST_F(WindowTest, BidLabelsCarryTheirHoverTexts) {
  StartUp();
  const std::pair<int, const char*> cases[] = {
      {1, "Click to make 1 trick"}, {2, "Click to make 2 tricks"}, {13, "Click to make 13 tricks"}};
  for (auto [n, tip] : cases) EXPECT_EQ(Find("LblBids(" + std::to_string(n) + ")")->toolTip(), tip) << n;
}

// The trick's separator is wider than the list: the list clips it at its edge, as a list box
// does, and never puts "…" in place of its end.
TEST_F(WindowTest, ALineWiderThanTheListIsClippedNotElided) {
  StartUp(true);
  auto* list = Find<QListWidget>("LstCardsPlayed");
  FrmMain.LstCardsPlayed.AddItem(std::string(39, '='));
  window_->Sync();
  QCoreApplication::processEvents();
  ASSERT_GT(list->fontMetrics().horizontalAdvance(list->item(0)->text()), list->viewport()->width());
  EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
  const QImage clipped = list->viewport()->grab().toImage();
  list->setTextElideMode(Qt::ElideRight);
  const QImage elided = list->viewport()->grab().toImage();
  EXPECT_NE(clipped, elided) << "the line would have been drawn the same with an ellipsis";
}

// The list's border is drawn over the list in whole pixels, so nothing of the list's own can
// paint over a side of it (at a device pixel ratio of 1.5 the style's frame lost sides).
TEST_F(WindowTest, TheCardsPlayedListHasItsWholeBorderOnTop) {
  StartUp(true);
  auto* list = Find<QListWidget>("LstCardsPlayed");
  FrmMain.LstCardsPlayed.AddItem(std::string(39, '='));
  window_->Sync();
  QCoreApplication::processEvents();
  QWidget* border = list->findChild<QWidget*>("LstCardsPlayedBorder");
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->geometry(), list->rect());
  EXPECT_EQ(list->children().last(), border) << "drawn after the viewport and the scroll bars";
  const QImage img = list->grab().toImage();
  const int w = img.width(), h = img.height();
  for (QPoint p :
       {QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w - 1, 1)})
    EXPECT_EQ(img.pixelColor(p), QColor(184, 184, 184)) << p.x() << "," << p.y();
}

TEST_F(WindowTest, ListGrowsLineByLineAndScrollsToTheNewest) {
  StartUp(true);
  auto* list = Find<QListWidget>("LstCardsPlayed");
  for (int i = 0; i < 20; ++i) {
    FrmMain.LstCardsPlayed.AddItem("line " + std::to_string(i));
    window_->Sync();
  }
  ASSERT_EQ(list->count(), 20);
  EXPECT_EQ(list->item(19)->text(), "line 19");
  const QRect last = list->visualItemRect(list->item(19));
  EXPECT_TRUE(list->viewport()->rect().contains(last.center()));
  FrmMain.LstCardsPlayed.Clear();
  window_->Sync();
  EXPECT_EQ(list->count(), 0);
}

TEST_F(WindowTest, StackingFollowsTheModelsZOrder) {
  StartUp(true);
  FrmMainForm& f = FrmMain;
  for (int i : {1, 2}) {
    f.Cds[i].Visible = true;
    f.Cds[i].Left = 4000;
    f.Cds[i].Top = 4000;
  }
  BringToFront(f.Cds[2]);
  BringToFront(f.Cds[1]);
  window_->Sync();
  const QObjectList& kids = window_->ClientArea()->children();
  EXPECT_GT(kids.indexOf(Find("Cds(1)")), kids.indexOf(Find("Cds(2)")));
  // a label brought to the front still lies under every card
  BringToFront(f.LblInfo);
  window_->Sync();
  EXPECT_LT(kids.indexOf(Find("LblInfo")), kids.indexOf(Find("Cds(2)")));
  EXPECT_GT(kids.indexOf(Find("LblInfo")), kids.indexOf(Find("ImgBackP(13)")));
}

// Pixels of one exact colour inside a rectangle of a picture.
int CountColour(const QImage& image, const QRect& r, QRgb colour) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

QImage GrabArea(MainWindow& window) {
  window.Sync();
  return window.ClientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Saves a picture when LARKSPUR_SCREENSHOTS names a folder.
void SaveShot(const QImage& picture, const QString& name) {
  const QString dir = qEnvironmentVariable("LARKSPUR_SCREENSHOTS");
  if (!dir.isEmpty()) {
    EXPECT_TRUE(picture.save(dir + "/" + name)) << name.toStdString();
  }
}

// The information line overlaps the Player's trick markers at their design places. Whichever
// was brought to the front last, at the design size and fitted to a large window, the markers
// show whole under the line, but where its letters cross them, and its letters whole.
TEST_F(WindowTest, TheInformationLineAndThePlayersMarkersBothShowWhole) {
  StartUp(true);
  FrmMainForm& f = FrmMain;
  f.LblInfo.Caption = "Player please play a card.";
  for (QSize area : {QSize(), QSize(1900, 1524)}) {
    if (area.isValid()) {
      ChooseFitTable(true);
      window_->Sync();
      window_->resize(area + QSize(0, window_->height() - window_->ClientArea()->height()));
      QTest::qWait(1);
      window_->Relayout();
    }
    for (bool markersLast : {false, true}) {
      const std::string at =
          (area.isValid() ? "fitted, " : "design size, ") + std::string(markersLast ? "markers last" : "line last");
      SCOPED_TRACE(at);
      auto show = [&](bool line, bool markers) {
        f.LblInfo.Visible = line;
        if (!markersLast) BringToFront(f.LblInfo);
        for (int k = 1; k <= 13; ++k) {
          f.ImgBackP[k].Visible = markers;
          BringToFront(f.ImgBackP[k]);
        }
        if (markersLast) return;
        BringToFront(f.LblInfo);
      };
      show(true, true);
      const QImage both = GrabArea(*window_);
      show(false, true);
      const QImage markersAlone = GrabArea(*window_);
      show(true, false);
      const QImage lineAlone = GrabArea(*window_);
      SaveShot(both, QString("info_over_markers_%1_%2.png")
                         .arg(area.isValid() ? "fit" : "design")
                         .arg(markersLast ? "markers_last" : "line_last"));

      QLabel* line = Find<QLabel>("LblInfo");
      const QRect lineRect = line->geometry();
      const QRgb yellow = qRgb(255, 255, 0);
      const int letters = CountColour(lineAlone, lineRect, yellow);
      ASSERT_GT(letters, 100);
      EXPECT_EQ(CountColour(both, lineRect, yellow), letters) << "letters hidden";
      // Below the letters and their ring every marker row is the marker's own.
      const int below = lineRect.top() + QFontMetrics(line->font()).height() + 2 * std::max(1, int(BoardScale()));
      for (int k = 1; k <= 13; ++k) {
        const QRect m = Find("ImgBackP(" + std::to_string(k) + ")")->geometry();
        ASSERT_LT(below, m.bottom());
        const QRect under(m.left(), std::max(m.top(), below), m.width(), m.bottom() - std::max(m.top(), below) + 1);
        EXPECT_EQ(both.copy(under), markersAlone.copy(under)) << "marker " << k;
      }
    }
  }
}

// On the welcome screen the pack's first card (the Two of Diamonds, at its design place) lies
// under the introduction: the text is drawn above it, every letter whole, and the card stays.
TEST_F(WindowTest, TheWelcomeTextIsWholeOverTheFirstCard) {
  StartUp(false);
  FrmMainForm& f = FrmMain;
  ASSERT_TRUE(f.LblIntro.Visible);
  ASSERT_TRUE(f.Cds[1].Visible);
  const QRect intro = Find("LblIntro")->geometry();
  const QRect card = Find("Cds(1)")->geometry();
  ASSERT_TRUE(intro.intersects(card));
  const QImage withCard = GrabArea(*window_);
  f.Cds[1].Visible = false;
  const QImage withoutCard = GrabArea(*window_);
  SaveShot(withCard, "welcome_over_card.png");
  const QRgb lightYellow = qRgb(255, 255, 192);
  const int letters = CountColour(withoutCard, intro, lightYellow);
  ASSERT_GT(letters, 1000);
  EXPECT_EQ(CountColour(withCard, intro, lightYellow), letters);
  // the card is still there: its white face shows round the letters
  EXPECT_GT(CountColour(withCard, card, qRgb(255, 255, 255)), card.width() * card.height() / 3);
}

// ---------------------------------------------------------------------------------------------
// Menus

// The captions from the menu bar down to the row, as the table places it.
QString TablePath(const MenuCommand& row) {
  QStringList parts{QString::fromUtf8(row.caption)};
  for (std::string_view place = row.place; !place.empty();) {
    const MenuCommand* menu = nullptr;
    for (const MenuCommand& r : MenuCommands())
      if (r.name == place) menu = &r;
    if (!menu) return "(no menu " + QString::fromUtf8(place.data(), static_cast<qsizetype>(place.size())) + ")";
    parts.prepend(QString::fromUtf8(menu->caption));
    place = menu->place;
  }
  return parts.join('/');
}

QString PathOf(QAction* a, QMenuBar* bar) {
  QStringList parts{a->text()};
  for (QWidget* w = a->associatedObjects().isEmpty() ? nullptr : qobject_cast<QWidget*>(a->associatedObjects()[0]);
       w && w != bar;) {
    auto* menu = qobject_cast<QMenu*>(w);
    if (!menu) break;
    parts.prepend(menu->title());
    const QList<QObject*> owners = menu->menuAction()->associatedObjects();
    w = owners.isEmpty() ? nullptr : qobject_cast<QWidget*>(owners[0]);
  }
  return parts.join('/');
}

// The names of the entries the table places in `place`, in its order.
QStringList NamesIn(std::string_view place) {
  QStringList names;
  for (const MenuCommand& r : MenuCommands())
    if (r.place == place) names << QString::fromUtf8(r.name);
  return names;
}

// A menu's entries by name (a menu in it by the menu's own).
QStringList NamesOf(const QList<QAction*>& actions) {
  QStringList names;
  for (const QAction* a : actions)
    if (!a->isSeparator()) names << (a->menu() ? a->menu()->objectName() : a->objectName());
  return names;
}

// The window's menus are the table's: each menu holds its rows in the table's order, and each
// command sits under its menus' captions with its shortcut.
TEST_F(WindowTest, MenuBarHoldsTheGamesMenusInOrder) {
  StartUp();
  EXPECT_EQ(NamesOf(window_->menuBar()->actions()).join(' ').toStdString(), NamesIn("").join(' ').toStdString());
  for (const MenuCommand& row : MenuCommands()) {
    QAction* a = window_->MenuAction(row.name);
    ASSERT_NE(a, nullptr) << row.name;
    EXPECT_EQ(PathOf(a, window_->menuBar()), TablePath(row)) << row.name;
    if (row.kind == MenuCommand::Kind::Menu) {
      ASSERT_NE(a->menu(), nullptr) << row.name;
      EXPECT_EQ(NamesOf(a->menu()->actions()).join(' ').toStdString(), NamesIn(row.name).join(' ').toStdString())
          << row.name;
    } else {
      EXPECT_EQ(a->menu(), nullptr) << row.name;
      EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(row.shortcut)) << row.name;
    }
  }
}

// What each command visibly does when its key is pressed: the key goes through the queue and
// the game's handler runs on the game's stack.
TEST_F(WindowTest, ShortcutKeysReachTheGamesHandlers) {
  StartUp(true);
  const std::pair<QKeySequence, const char*> prompts[] = {
      {QKeySequence("Ctrl+A"), "Replace name Player?"},
      {QKeySequence("Ctrl+B"), "Replace West Robot with name of your choice?"},
      {QKeySequence("Ctrl+C"), "Replace North Robot with name of your choice?"},
      {QKeySequence("Ctrl+D"), "Replace East Robot with name of your choice?"},
  };
  for (auto [key, prompt] : prompts) {
    prompts_.clear();
    PressKey(key);
    Pump();
    ASSERT_EQ(prompts_.size(), 1u) << key.toString().toStdString();
    EXPECT_EQ(prompts_[0], prompt);
  }
  const std::pair<QKeySequence, const char*> dialogs[] = {
      {QKeySequence("Ctrl+E"), "   Delete statistics?"},
      {QKeySequence("Ctrl+V"), "   They are Winning"},
  };
  for (auto [key, title] : dialogs) {
    dialogTitles_.clear();
    PressKey(key);
    Pump();
    ASSERT_EQ(dialogTitles_.size(), 1u) << key.toString().toStdString();
    EXPECT_EQ(dialogTitles_[0], title);
    EXPECT_FALSE(dialog_->isVisible());
  }
  // F2 deals: the handler unwinds to the driver.
  PressKey(QKeySequence("F2"));
  EXPECT_THROW(Pump(), HandAbandoned);
  // Ctrl+S does nothing at all.
  PressKey(QKeySequence("Ctrl+S"));
  EXPECT_NO_THROW(Pump());
}

TEST_F(WindowTest, HelpKeyAndAboutEntryReachTheirHandlers) {
  StartUp(true);
  // no help file in this folder: the handler says so
  PressKey(QKeySequence("F1"));
  Pump();
  EXPECT_EQ(boxes_, std::vector<std::string>{"Helpfile is not available"});
  QMenuBar* bar = window_->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window_->MenuAction("MnuAbout")).center());
  Pump();
  EXPECT_TRUE(frmAbout.Visible);
}

TEST_F(WindowTest, ClosingTheWindowIsAskedOnTheGamesStack) {
  StartUp(true);
  EXPECT_FALSE(window_->close());  // refused: the game asks first
  EXPECT_TRUE(window_->isVisible());
  dialogTitles_.clear();
  qt_->modal_shown_hook = [this](ModalForm, QWidget*) {
    dialogTitles_.push_back(MFormDeluxe.Label3.Caption);
    QTest::mouseClick(dialog_->Caption(1), Qt::LeftButton);  // "Carry On"
  };
  Pump();
  ASSERT_EQ(dialogTitles_.size(), 1u);
  EXPECT_EQ(dialogTitles_[0], "   Really Exit?");
  EXPECT_TRUE(window_->isVisible());
  window_->AllowClose();
  EXPECT_TRUE(window_->close());
}

TEST_F(WindowTest, WelcomeButtonReachesItsHandler) {
  StartUp();
  QTest::mouseClick(Find("CmdDontShow"), Qt::LeftButton);
  Pump();
  std::ifstream in(std::filesystem::path(folder_) / "Welcome.dat");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line.substr(0, 6), "#TRUE#");
}

}  // namespace
}  // namespace larkspur::testing
