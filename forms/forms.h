#pragma once
// The windows as the game sees them: plain structs of their controls. Positions and sizes are
// twips (15 to a pixel at 96 dpi), kept exact; pictures are numbers into the picture lists.
// The Qt view draws what these say; the game never touches a widget.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/events.h"
#include "base/platform.h"

namespace larkspur {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class Align : int16_t { Left, Center, Right };

struct Control {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  uint64_t ZOrder = 0;  // higher lies above; see BringToFront
  Rgb ForeColor{0, 0, 0};
  Rgb BackColor{255, 255, 255};
  FontSpec Font;
  std::string ToolTipText;
};

// Raises a control above every control raised before it.
void BringToFront(Control& c);

// Sets a control's place and size, in twips.
template <class C>
void Place(C& c, double left, double top, double width, double height) {
  c.Left = left;
  c.Top = top;
  c.Width = width;
  c.Height = height;
}

struct Label : Control {
  std::string Caption;
  Align Alignment = Align::Left;
  bool AutoSize = false;  // the label sizes itself to its text
  bool WordWrap = false;
  bool BorderSingle = false;
  bool BackTransparent = false;
};

// Sets a caption to the parts (texts, none of them the caption itself) end to end, in the
// caption's own storage.
template <class... Parts>
void SetCaption(Label& label, const Parts&... parts) {
  label.Caption.clear();
  (label.Caption.append(parts), ...);
}

struct CommandButton : Control {
  std::string Caption;
};

// A line or a rectangle outline drawn on a surface, in the surface's twips.
struct DrawOp {
  enum Kind : int16_t { Line, Box } kind = Line;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  Rgb Color;
};

// A picture box or image: shows picture `Picture` of its picture list (0: none). A picture
// box that sizes itself takes its picture's size when the picture is set (SetPicture).
struct PictureBox : Control {
  int16_t Picture = 0;
  int16_t MouseIcon = 0;  // cursor picture shown over it (0: the normal pointer)
  bool BorderSingle = false;
  std::vector<DrawOp> Drawing;  // lines and boxes drawn on it by the code
};

struct Frame : Control {
  std::string Caption;
};

struct ShapeRect : Control {
  Rgb FillColor;
  Rgb BorderColor;
  int16_t BorderWidth = 1;
};

struct RuleLine {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  Rgb Color;
  bool Visible = true;
};

struct ListBox : Control {
  std::vector<std::string> Items;
  // Adds a line: the parts (texts) end to end.
  template <class... Parts>
  void AddItem(const Parts&... parts) {
    std::string& line = NewItem();
    (line.append(parts), ...);
  }
  void Clear() {
    for (std::string& line : Items) cleared_.push_back(std::move(line));
    Items.clear();
  }

 private:
  // An empty new last line. The played-cards list is refilled every hand: the lines cleared
  // before lend their storage, so a hand's lines cost no allocations.
  std::string& NewItem() {
    if (cleared_.empty()) return Items.emplace_back();
    std::string& line = Items.emplace_back(std::move(cleared_.back()));
    cleared_.pop_back();
    line.clear();
    return line;
  }
  std::vector<std::string> cleared_;
};

struct StatusPanel {
  std::string Text;
  std::string ToolTipText;
};

struct StatusBar : Control {
  std::array<StatusPanel, 4> Panels{};  // 1..3
};

struct MenuEntry {
  std::string Name;      // the control's name, e.g. "MnuNew"
  std::string Caption;   // with "&" before the access key
  std::string Shortcut;  // "F2", "Ctrl+L", ... or empty
  bool HasCommand = false;
  int16_t Command = 0;  // the command's row in the shell's table of menu commands
  bool Checkable = false;
  bool Checked = false;    // shown as a tick when Checkable
  bool Exclusive = false;  // one choice of several: the entries so marked under one parent
  bool Enabled = true;     // false: shown greyed, its command refused
  std::vector<MenuEntry> Children;
};

// ImgPics picture numbers: the one picture list, which the view draws from
namespace pic {
inline constexpr int16_t kFirstFace = 1;  // the faces in deck order, 1..52
inline constexpr int16_t kLastFace = 52;
inline constexpr int16_t kBack = 53;
inline constexpr int16_t kCursorPlay = 54;
inline constexpr int16_t kCursorWait = 56;
inline constexpr int16_t kBackSideways = 57;
inline constexpr int16_t kTrumpHearts = 60;
inline constexpr int16_t kTrumpClubs = 61;
inline constexpr int16_t kTrumpDiamonds = 62;
inline constexpr int16_t kTrumpSpades = 63;
}  // namespace pic

// The message dialog's ImageList1: the picture beside its message
namespace dialog_pic {
inline constexpr int16_t kSmilingFace = 1;   // good news: a game won, the statistics ahead
inline constexpr int16_t kFrowningFace = 2;  // bad news: a game lost, the statistics behind
inline constexpr int16_t kCourtFigure = 3;   // a question or a notice
}  // namespace dialog_pic

struct PictureExtent {
  double Width = 0, Height = 0;
};
// Picture sizes in twips, by picture number of ImgPics (0 for none and unknown numbers): the
// faces and the back, the sideways back, the cursors and the trump signs.
inline constexpr PictureExtent PictureSizeOf(int16_t picture) {
  if (picture >= pic::kFirstFace && picture <= pic::kBack) return {1065, 1440};
  if (picture == pic::kBackSideways) return {1440, 1065};
  if (picture == pic::kCursorPlay || picture == pic::kCursorWait) return {480, 480};
  if (picture >= pic::kTrumpHearts && picture <= pic::kTrumpSpades) return {480, 480};
  return {};
}
// Gives a self-sizing picture box its picture and the picture's size.
inline void SetPicture(PictureBox& box, int16_t picture) {
  const PictureExtent size = PictureSizeOf(picture);
  box.Picture = picture;
  box.Width = size.Width;
  box.Height = size.Height;
}

struct FrmMainForm {
  std::string Caption = "Larkspur";
  double Width = 11760, Height = 9525;  // client area
  bool Visible = false;
  Rgb BackColor{0, 0, 64};
  FontSpec Font;

  // welcome panel
  Label lblTitle;
  Label LblIntro;
  CommandButton CmdDontShow;

  Label LblInfo;
  // A line of the player's own just above the information line, hidden unless it has
  // something to say: the relaxed pace's "go on", a hint.
  Label LblNote;
  int16_t HintCard = 0;          // the card a hint marks (the view raises it), 0 for none
  std::array<Label, 4> LblName;  // by seat
  ShapeRect Shape1;              // the table
  Label LblTrumps;
  PictureBox imgtrumps;

  Frame FramBids;
  std::array<Label, 14> LblBids;  // 1..13, inside FramBids

  // "Bidding Situation", all inside FramScores
  Frame FramScores;
  Label LblBid, LblMade;
  Label LblNameScoreN, LblNameScoreP, LblPartnersP, LblNameScoreW, LblNameScoreE, LblPartnersW;
  Label LblNBid, LblPBid, LblPNBid, LblWBid, LblEBid, LblWEBid;
  Label LblNTricks, LblPTricks, LblPNMade, LblWTricks, LblETricks, LblWEMade;
  std::array<RuleLine, 4> ScoreRules;

  ListBox LstCardsPlayed;

  std::array<PictureBox, 53> Cds;  // 1..52, by card index
  int16_t CdsLoaded = 1;           // Cds(2..52) are created by Form_Load

  // trick markers, 1..13 each
  std::array<PictureBox, 14> ImgBackP, ImgBackWest, ImgBackNorth, ImgBackEast;

  StatusBar StatusBar1;
  std::vector<MenuEntry> Menus;  // the menu bar, left to right, designed by the shell
};

struct MFormDeluxeForm {
  bool Loaded = false;
  bool Visible = false;
  double Width = 4500, Height = 1440;  // centred on the screen by the view
  Rgb BackColor{0, 0, 0};
  Label Label3;                    // title strip
  Label Label2;                    // the message
  PictureBox Picture1;             // shows ImageList1 picture `Picture`
  std::array<PictureBox, 3> Pic1;  // button faces
  std::array<Label, 3> Label1;     // button captions, inside Pic1(i)
  std::vector<DrawOp> Drawing;     // the window's own frame
};

// Where the keyboard's focus lies. The view gives that control the window system's focus (so a
// screen reader follows it) and, once the player has used the keys, rings it.
struct KeyboardFocus {
  enum class Where : int16_t { None, Hand, Bids, Dialog, Welcome };
  Where where = Where::None;
  int16_t index = 0;  // the card 1..52, the bid 1..13 or the dialog's button 0..2
  bool markShown = false;
  uint16_t turnsOpened = 0;  // counts the human's turns, so the view can point a reader at each
  // The marked card has left the hand: the mark is on its neighbour, but a reader is told of it
  // only at the next turn or key, so the table's news is not talked over.
  bool readerRests = false;
};

extern FrmMainForm FrmMain;
extern MFormDeluxeForm MFormDeluxe;
extern KeyboardFocus KeyFocus;

// Puts the forms back to their design state (as the window designer left them), all but the
// menu bar: its entries are the shell's table of commands, and the shell's ResetForms
// (app/session.h) designs it from there.
void DesignForms();

}  // namespace larkspur
