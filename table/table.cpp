#include "table/table.h"

#include <algorithm>
#include <vector>

#include "base/game_state.h"
#include "base/platform.h"
#include "base/timings.h"
#include "forms/forms.h"

namespace larkspur {

std::string AppFile(const std::string& name) { return JoinPath(platform().AppPath(), name); }

void PlayAppSound(std::string_view name) {
  // Sounds start many times a hand; their full names are built once per folder.
  struct Known {
    std::string name, full;
  };
  static std::string knownFolder;
  static std::vector<Known> known;
  Platform& p = platform();
  const std::string& folder = p.AppPath();
  if (folder != knownFolder) {
    knownFolder = folder;
    known.clear();
  }
  for (const Known& k : known)
    if (k.name == name) return p.PlaySound(k.full);
  if (known.size() >= 16) known.clear();
  std::string file(name);
  std::string full = JoinPath(folder, file);
  known.push_back({std::move(file), std::move(full)});
  p.PlaySound(known.back().full);
}

void ClearTable() {
  FrmMainForm& f = FrmMain;
  for (Label* l : {&f.LblPNMade, &f.LblPNBid, &f.LblWEMade, &f.LblWEBid, &f.LblWBid, &f.LblNBid, &f.LblEBid,
                   &f.LblPBid, &f.LblNTricks, &f.LblWTricks, &f.LblETricks, &f.LblPTricks})
    l->Caption = "0";
  for (int k = 1; k <= 13; ++k) {
    f.ImgBackNorth[k].Visible = false;
    f.ImgBackWest[k].Visible = false;
    f.ImgBackEast[k].Visible = false;
    f.ImgBackP[k].Visible = false;
  }
  f.LblInfo.Caption.clear();
  f.LblInfo.Visible = true;  // a flash cut short by a new deal leaves it hidden
  f.LstCardsPlayed.Clear();
  game.TrickCount = 0;
  for (int s = 0; s < 4; ++s) {
    game.TricksWon[s] = 0;
    game.Bids[s] = 0;
  }
  for (int i = 1; i <= kDeckSize; ++i) {
    game.Cards[i].Place = kNoHand;
    f.Cds[i].Visible = true;
  }
  f.LblTrumps.Caption = "Trumps";
  f.imgtrumps.Visible = false;
  game.TrickWinner = -1;
}

namespace {
// The shared measurement: a wait started by a handler inside another wait restarts it, so
// the outer wait ends with the inner one. The deadline is re-read after every event pass.
// The elapsed time is taken as an unsigned difference so a wait across the tick count's
// wrap (after 24.8 days) still ends.
void WaitFromNow() {
  Platform& p = platform();
  int64_t now = p.Clock();  // one reading serves the start, the test and the deadline
  game.PauseStart = static_cast<int32_t>(static_cast<uint32_t>(now));  // the tick count
  // Time already waited for a robot's thinking counts towards this pause.
  const int16_t paced = timing::Paced(game.PauseTime);
  const int64_t credit =
      paced > timing::kFrame ? std::min<int64_t>(timing::thinkingWaited, paced - timing::kFrame) : 0;
  timing::thinkingWaited -= credit;
  for (;;) {
    const uint32_t elapsed = static_cast<uint32_t>(now) - static_cast<uint32_t>(game.PauseStart);
    // PauseTime keeps the game's own length; the pace chosen only changes how long it lasts.
    const int16_t length = static_cast<int16_t>(timing::Paced(game.PauseTime) - credit);
    if (length <= 0 || elapsed >= static_cast<uint32_t>(length)) return;
    p.ProcessEvents(now + (length - static_cast<int64_t>(elapsed)));
    now = p.Clock();
  }
}
}  // namespace

void Pause() { WaitFromNow(); }

void PlayCardSound() {
  PlayAppSound("Card.wav");
  WaitFromNow();
}

void FlashInfo(std::string_view text, int16_t ms) { FlashInfo(text, {}, ms); }

void FlashInfo(std::string_view text, std::string_view more, int16_t ms) {
  game.PauseTime = ms;
  FrmMain.LblInfo.Visible = true;
  BringToFront(FrmMain.LblInfo);
  SetCaption(FrmMain.LblInfo, text, more);
  Pause();
  FrmMain.LblInfo.Visible = false;
}

}  // namespace larkspur
