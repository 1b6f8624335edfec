/*
 * Builds the starting state of the main window and the message dialog, and keeps the counter that
 * decides which control lies on top. DesignForms is the way in: it zeroes the counter, has one
 * helper per window fill that window's global struct, and puts the keyboard focus, the last trick
 * and the hand review back to their defaults. Each helper first assigns a fresh struct and then
 * sets what differs from the defaults, so nothing from earlier play survives.
 */
#include "forms/forms.h"

#include <string>

#include "forms/hand_review_form.h"
#include "forms/last_trick_form.h"

namespace larkspur {

FrmMainForm FrmMain;
MFormDeluxeForm MFormDeluxe;
KeyboardFocus KeyFocus;
LastTrickForm frmLastTrick;

namespace {
// The last rank handed out. BringToFront counts up before assigning, so the first control raised
// gets 1 and lies above those never raised, which keep 0.
uint64_t g_zorder = 0;

constexpr Rgb kDarkBlue{0, 0, 64};
constexpr Rgb kLightYellow{255, 255, 192};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kPeach{255, 224, 192};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kBrown{128, 64, 0};
constexpr Rgb kTeal{0, 64, 64};
constexpr Rgb kOlive{192, 192, 0};
constexpr Rgb kPink{255, 192, 192};
constexpr Rgb kDarkGreen{0, 64, 0};
constexpr Rgb kLightGrey{224, 224, 224};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// Returns a whole new label, so assigning it overwrites flags such as WordWrap, AutoSize and
// Visible; callers set those after the assignment.
Label MakeLabel(double left, double top, double width, double height, std::string caption, Rgb fore, Rgb back,
                FontSpec font, Align align = Align::Left) {
  Label l;
  Place(l, left, top, width, height);
  l.Caption = std::move(caption);
  l.ForeColor = fore;
  l.BackColor = back;
  l.Font = std::move(font);
  l.Alignment = align;
  return l;
}

const char* kIntro =
    "If this is your first time playing you may wish to look at the Help file, enter your name and change the "
    "robots names to those of your friends, or enemies.If not just press F2 , or go to the Play menu and New "
    "Game to deal the cards. Happy Playing.";

void DesignFrmMain(FrmMainForm& f) {
  // Clears everything, the Menus list too, so the menu bar has to be designed after this has run.
  f = FrmMainForm{};
  f.Font = MakeFont(11.25, true);
  const FontSpec windowFont = f.Font;

  f.lblTitle = MakeLabel(240, 2400, 11295, 3315, "Welcome to Larkspur", kLightYellow, kDarkBlue,
                         MakeFont(72, true, true, true), Align::Center);
  f.lblTitle.WordWrap = true;
  f.LblIntro =
      MakeLabel(360, 5880, 11295, 2355, kIntro, kLightYellow, kDarkBlue, MakeFont(18, true, true), Align::Center);
  f.LblIntro.WordWrap = true;
  Place(f.CmdDontShow, 2880, 8520, 5775, 375);
  f.CmdDontShow.Caption = "Click here for this  screen not show in future";
  f.CmdDontShow.BackColor = kPeach;
  f.CmdDontShow.Font = windowFont;

  f.LblInfo = MakeLabel(2760, 8400, 6855, 495, "", kYellow, kDarkBlue, windowFont, Align::Center);
  // Between the Player's hand and the information line, as wide as the line.
  f.LblNote = MakeLabel(2760, 8040, 6855, 360, "", kLightYellow, kDarkBlue, MakeFont(9.75, true), Align::Center);
  f.LblNote.Visible = false;

  const double nameLeft[4] = {960, 240, 2280, 8160};
  const double nameTop[4] = {8400, 2040, 720, 2160};
  for (int s = 0; s < 4; ++s) {
    const FontSpec font = (s == 1) ? windowFont : MakeFont(12, true, true);
    f.LblName[s] = MakeLabel(nameLeft[s], nameTop[s], 0, 0, "", kLightYellow, kDarkBlue, font);
    f.LblName[s].AutoSize = true;
  }

  Place(f.Shape1, 2880, 2640, 5535, 3855);
  f.Shape1.FillColor = kGreen;
  f.Shape1.BorderColor = kBrown;
  f.Shape1.BorderWidth = 5;
  f.Shape1.Visible = false;

  f.LblTrumps = MakeLabel(480, 240, 795, 285, "Trumps", kLightYellow, kDarkBlue, MakeFont(12, true, false, true));
  f.LblTrumps.AutoSize = true;
  f.LblTrumps.Visible = false;
  Place(f.imgtrumps, 480, 600, 615, 495);

  Place(f.FramBids, 3960, 3600, 2985, 1785);
  f.FramBids.Caption = "How many tricks can you make?";
  f.FramBids.ForeColor = kYellow;
  f.FramBids.BackColor = kTeal;
  f.FramBids.Font = MakeFont(9.75, true, false, true);
  f.FramBids.Visible = false;
  const double bidLeft[6] = {180, 630, 1080, 1530, 1980, 2430};
  // Bids 1 to 6 fill the first row, 7 to 12 the second, and 13 stands alone at the starting values
  // 1260, 1260. Bid 9, for example, takes bidLeft[2] and lies at 1080, 810, counted from the
  // corner of FramBids.
  for (int n = 1; n <= 13; ++n) {
    double left = 1260, top = 1260;
    if (n <= 6) {
      left = bidLeft[n - 1];
      top = 360;
    } else if (n <= 12) {
      left = bidLeft[n - 7];
      top = 810;
    }
    Label& l = f.LblBids[n];
    l = MakeLabel(left, top, 375, 375, std::to_string(n), kBlack, kOlive, MakeFont(9.75, true), Align::Center);
    l.BorderSingle = true;
    l.ToolTipText = (n == 1) ? "Click to make 1 trick" : "Click to make " + std::to_string(n) + " tricks";
  }

  Place(f.FramScores, 8880, 6240, 2895, 2895);
  f.FramScores.Caption = "Bidding Situation";
  f.FramScores.ForeColor = kPink;
  f.FramScores.BackColor = kDarkGreen;
  f.FramScores.Font = windowFont;
  const FontSpec small = MakeFont(9, true);
  const FontSpec smallU = MakeFont(9, true, false, true);
  f.LblBid = MakeLabel(1200, 240, 495, 255, "Bid", kYellow, kDarkGreen, smallU, Align::Center);
  f.LblMade = MakeLabel(1920, 240, 735, 255, "Made", kYellow, kTeal, smallU, Align::Center);
  struct Row {
    double top;
    Label* name;
    const char* caption;
    Label* bid;
    Label* made;
  };
  // Each row points at labels inside f, so one loop can fill all three columns. A pair's total
  // follows its two players: North and Player, then NSPartners; West and East, then WEPartners.
  const Row rows[] = {
      {600, &f.LblNameScoreN, "North", &f.LblNBid, &f.LblNTricks},
      {960, &f.LblNameScoreP, "Player", &f.LblPBid, &f.LblPTricks},
      {1320, &f.LblPartnersP, "NSPartners", &f.LblPNBid, &f.LblPNMade},
      {1680, &f.LblNameScoreW, "West", &f.LblWBid, &f.LblWTricks},
      {2040, &f.LblNameScoreE, "East", &f.LblEBid, &f.LblETricks},
      {2520, &f.LblPartnersW, "WEPartners", &f.LblWEBid, &f.LblWEMade},
  };
  for (const Row& r : rows) {
    *r.name = MakeLabel(120, r.top, 975, 255, r.caption, kLightGrey, kDarkGreen, small, Align::Center);
    *r.bid = MakeLabel(1200, r.top, 495, 255, "0", kYellow, kDarkGreen, small, Align::Center);
    *r.made = MakeLabel(2040, r.top, 495, 255, "0", kYellow, kDarkGreen, small, Align::Center);
  }
  // The rules at 1200 and 1560 set off the NSPartners row at 1320, those at 2400 and 2880 the
  // WEPartners row at 2520.
  const double ruleTops[4] = {1200, 1560, 2400, 2880};
  for (int i = 0; i < 4; ++i) f.ScoreRules[i] = RuleLine{0, ruleTops[i], 2880, ruleTops[i], kPeach, true};

  Place(f.LstCardsPlayed, 7680, 120, 3972, 1305);
  f.LstCardsPlayed.ForeColor = kWhite;
  f.LstCardsPlayed.BackColor = kDarkBlue;
  f.LstCardsPlayed.Font = windowFont;
  f.LstCardsPlayed.ToolTipText = "Cards  as played this round";

  PictureBox& first = f.Cds[1];
  // Only the place is set by hand: SetPicture supplies the size, 1065 by 1440 for a card face.
  first.Left = 3960;
  first.Top = 6840;
  SetPicture(first, 1);  // shown where it was put until the first deal takes it
  f.CdsLoaded = 1;
  for (int i = 2; i <= 52; ++i) f.Cds[i].Visible = false;  // not created until Form_Load

  // Entry 0 is filler, as k starts at 1. Two steps are 240 instead of 360 (4440 to 4680 and 7560
  // to 7800), so the formula used for the other sides would not give these places.
  const double pLeft[14] = {0, 3720, 4080, 4440, 4680, 5040, 5400, 5760, 6120, 6480, 6840, 7200, 7560, 7800};
  for (int k = 1; k <= 13; ++k) {
    auto marker = [](PictureBox& m, double left, double top) {
      Place(m, left, top, 540, 540);
      m.Visible = false;
    };
    // Marker 1 lies at 2640 and marker 13 at 6960; at 540 wide and 360 apart, neighbours overlap
    // by 180.
    marker(f.ImgBackNorth[k], 2280 + 360.0 * k, 0);
    marker(f.ImgBackWest[k], 0, 2280 + 360.0 * k);
    marker(f.ImgBackEast[k], 11160, 2280 + 360.0 * k);
    marker(f.ImgBackP[k], pLeft[k], 8520);
  }

  // 9150 plus 375 is 9525, the form's Height, so the bar sits on the bottom edge; changing one
  // means changing the other.
  Place(f.StatusBar1, 0, 9150, 11760, 375);
  f.StatusBar1.Panels[1] = {"Target Points:-  300", "The target points to win the game"};
  f.StatusBar1.Panels[2] = {"Your Team Points", "The points obtained by your team"};
  f.StatusBar1.Panels[3] = {"Their Team Points:-", "Number of points obtained by other team"};
}

void DesignMFormDeluxe(MFormDeluxeForm& d) {
  d = MFormDeluxeForm{};
  const Rgb black = kBlack;
  d.Label3 = MakeLabel(45, 60, 4410, 300, "", kYellow, black, MakeFont(9.75, true, true, true));
  d.Label2 = MakeLabel(90, 450, 3375, 255, "", kYellow, black, MakeFont(9.75, true));
  d.Label2.WordWrap = true;
  d.Label2.AutoSize = true;
  d.Picture1.Left = 3870;
  d.Picture1.Width = 510;
  d.Picture1.Height = 510;
  d.Picture1.BorderSingle = true;
  d.Picture1.BackColor = black;
  // All three faces start at 0, 0, one upon another. Each caption is inset by 1 twip on every side
  // (1 + 1273 + 1 = 1275) and is transparent, so the green face shows through.
  for (int i = 0; i < 3; ++i) {
    Place(d.Pic1[i], 0, 0, 1275, 300);
    d.Pic1[i].BackColor = kGreen;
    d.Label1[i] = MakeLabel(1, 1, 1273, 298, "", kYellow, kGreen, MakeFont(9.75, true), Align::Center);
    d.Label1[i].BackTransparent = true;
  }
}
}  // namespace

void BringToFront(Control& c) { c.ZOrder = ++g_zorder; }

// The counter goes back to 0 together with the controls' own ranks; resetting it alone would leave
// old ranks above newly raised controls. The forms are replaced in place, so references to the
// globals stay valid, but the ShowCount of the last trick and the hand review restarts at 0.
void DesignForms() {
  g_zorder = 0;
  DesignFrmMain(FrmMain);
  DesignMFormDeluxe(MFormDeluxe);
  KeyFocus = KeyboardFocus{};
  frmLastTrick = LastTrickForm{};
  frmHandReview = HandReviewForm{};
}

}  // namespace larkspur
