/*
 * Lays out and shows a modal box with a prompt, a picture and up to three buttons, then processes
 * events until one is clicked. MsgBoxDeluxe fills the shared MFormDeluxe form and waits while it
 * is visible; Label1_Click ends the wait by hiding the form and leaves the button's number in
 * game.DialogAnswer. Both are shared state, so a caller must read the answer before another box is
 * shown.
 */
#include "table/message_dialog.h"

#include "base/errors.h"
#include "base/game_state.h"
#include "base/observer.h"
#include "base/platform.h"
#include "forms/forms.h"
#include "table/table.h"

namespace larkspur {

namespace {
constexpr Rgb kLight{240, 240, 240};
constexpr Rgb kGrey{128, 128, 128};
constexpr double kButtonWidth = 1275;
constexpr double kButtonHeight = 300;

DrawOp Box(double x1, double y1, double x2, double y2, Rgb c) { return {DrawOp::Box, x1, y1, x2, y2, c}; }
DrawOp Line(double x1, double y1, double x2, double y2, Rgb c) { return {DrawOp::Line, x1, y1, x2, y2, c}; }

void DrawButton(int i, bool pressed) {
  PictureBox& face = MFormDeluxe.Pic1[i];
  Label& caption = MFormDeluxe.Label1[i];
  const double w = face.Width, h = face.Height;
  // Pressing moves the caption one unit right and down but leaves its right edge in place: 1 + (w
  // - 2) and 2 + (w - 3) both give w - 1.
  const double inset = pressed ? 2 : 1;
  caption.Left = inset;
  caption.Top = inset;
  caption.Width = w - (pressed ? 3 : 2);
  caption.Height = h - (pressed ? 3 : 2);
  const Rgb edge = pressed ? kGrey : kLight;
  const Rgb shade = pressed ? kLight : kGrey;
  face.Drawing = {Box(0, 0, w - 1, h - 1, edge), Line(0, h - 1, w - 1, h - 1, shade),
                  Line(w - 1, h - 1, w - 1, 0, shade)};
}
}  // namespace

void MsgBoxDeluxe(const std::string& prompt, const std::string& button1, const std::string& button2,
                  const std::string& button3, int16_t icon, const std::string& title) {
  MFormDeluxeForm& d = MFormDeluxe;
  d.Loaded = true;
  // A button pressed in the last box is still drawn that way, since Label1_Click does not redraw
  // it.
  for (int i = 0; i < 3; ++i) DrawButton(i, false);
  d.Drawing.clear();

  d.Label2.Caption = prompt;
  d.Label2.Height = platform().WrappedTextHeight(prompt, d.Label2.Font, d.Label2.Width);

  d.Width = 4500;
  // The form grows with the wrapped prompt, so the prompt is measured first; the buttons and the
  // picture are then placed from this height.
  d.Height = d.Label2.Height + 1140;
  const double W = d.Width, H = d.Height;

  d.Label3.Left = 45;
  d.Label3.Top = 60;
  d.Label3.Width = W - 90;
  d.Label3.Height = 300;
  d.Label3.Caption = "   " + title;

  d.Label1[0].Caption = button1;
  d.Label1[1].Caption = button2;
  d.Label1[2].Caption = button3;

  for (PictureBox& face : d.Pic1) face.Top = H - kButtonHeight - 90;

  // A bad icon throws before Visible is set, so this call does not show a half-filled box.
  if (icon < dialog_pic::kSmilingFace || icon > dialog_pic::kCourtFigure)
    throw GameError(err::kIndexOutOfBounds, "Index out of bounds");
  d.Picture1.Top = (H - d.Picture1.Height) / 2;
  d.Picture1.Picture = icon;

  d.Pic1[1].Visible = false;
  d.Pic1[2].Visible = false;
  d.Pic1[0].Left = (W - kButtonWidth) / 2;
  if (!button2.empty()) d.Pic1[1].Visible = true;
  if (!button3.empty()) d.Pic1[2].Visible = true;

  // With W = 4500 the middle button stands at 1612.5, the first at 292.5 and the third at 2932.5,
  // with 45 between neighbours.
  if (!button2.empty() && !button3.empty()) {
    d.Pic1[1].Left = (W - kButtonWidth) / 2;
    d.Pic1[0].Left = d.Pic1[1].Left - 45 - kButtonWidth;
    d.Pic1[2].Left = d.Pic1[1].Left + kButtonWidth + 45;
  } else if (!button2.empty()) {
    // Two buttons stand either side of the middle, at 2250 - 23 - 1275 = 952 and at 2273, with 46
    // between them.
    d.Pic1[0].Left = W / 2 - 23 - kButtonWidth;
    d.Pic1[1].Left = W / 2 + 23;
  }

  d.Drawing = {Box(15, 15, W - 30, H - 30, kLight), Line(15, H - 30, W - 30, H - 30, kGrey),
               Line(W - 30, H - 30, W - 30, 30, kGrey)};

  PlayAppSound("ringout.wav");

  // The loop below waits on this flag: were it not set first, the call could return without a new
  // answer.
  d.Visible = true;
  platform().ShowModal(ModalForm::MessageDialog);
  while (d.Visible) platform().ProcessEvents(kNoDeadline);
  if (observer) observer->DialogAnswered(prompt, button1, button2, button3, icon, title);
}

// A button's number comes from outside (a click, a key, a queued event): only a shown
// button answers, as only a shown one can be clicked.
namespace {
// The range test comes first, so Pic1 is not indexed with a number outside 0..2.
bool IsShownButton(int16_t index) { return index >= 0 && index <= 2 && MFormDeluxe.Pic1[index].Visible; }
}  // namespace

void Label1_MouseDown(int16_t index) {
  if (!IsShownButton(index)) return;
  DrawButton(index, true);
}

void Label1_Click(int16_t index) {
  if (!IsShownButton(index)) return;
  MFormDeluxe.Visible = false;
  game.DialogAnswer = index;
}

}  // namespace larkspur
