// SPDX-License-Identifier: GPL-3.0-or-later
// The frame step: everything one frame of the screen changes in the game,
// whether the frame is drawn or not. The drawing only reads the state; after
// it the step records what the frame showed and moves the flight on.
#include "game/FrameStep.h"

#include <string>
#include <vector>

#include "game/Form1.h"
#include "game/Layout.h"

namespace {

// Every land-grid tile of the view moves one ripple phase on for each time
// the frame showed it.
void StepRipples() {
  for (int r = 0; r < ViewRows; ++r) {
    for (int c = 0; c < ViewCols; ++c) {
      const int cx = PosMod(ViewX + c, MapWidth), cy = PosMod(ViewY + r, MapHeight);
      for (int q = 0; q < 4; ++q) {
        const int kc = 2 * cx + q % 2, kr = 2 * cy + q / 2;
        if (kc >= MaxKVCols || kr >= MaxKVRows) continue;
        uint16_t& t = KVGrid[kc][kr];
        if (GetNibble(t, kvWaterPhases) == 0) continue;
        t = SetNibble(t, static_cast<uint8_t>(RipplePhase(t, 1)), kvWaterPicture);
      }
    }
  }
}

// The trails the field shows, as text: each drift's cells and fade.
std::string TrailsShown(const std::vector<TForm1::TDriftTrail>& trails) {
  std::string shown;
  for (const TForm1::TDriftTrail& t : trails)
    shown += std::to_string(t.FromX) + "," + std::to_string(t.FromY) + ">" + std::to_string(t.ToX) + "," +
             std::to_string(t.ToY) + ":" + std::to_string(t.Frames) + " ";
  return shown;
}

// A drift's trail fades frame by frame while the field shows it; a banner
// over the field holds it until the person can see it.
void StepDriftTrails(std::vector<TForm1::TDriftTrail>& trails, bool seen) {
  if (!seen) return;
  for (TForm1::TDriftTrail& t : trails) --t.Frames;
  std::erase_if(trails, [](const TForm1::TDriftTrail& t) { return t.Frames <= 0; });
}

}  // namespace

int TargetsCountedFor() {
  if (!PlayShown() || !MapDrawable() || SelObj < 1 || SelObj > MaxObjects) return 0;
  const TObjRec& o = ObjTable[SelObj];
  if (!HasMarks(o) || o.X >= MapWidth || o.Y >= MapHeight) return 0;
  return SelObj;
}

uint8_t CanFireShown(int i) {
  const TObjRec& o = ObjTable[i];
  if (i != TargetsCountedFor()) return o.CanFire;
  if (o.Shots + o.Salvo == 0) return 0;
  bool any = false;
  ForEachTarget(o, [&](int, int) { any = true; });
  return any ? 1 : 0;
}

std::string TForm1::NoticesShown() const {
  const int splash = SplashFrames > 0 ? SplashX * 1000 + SplashY : -1;
  return std::to_string(BannerPlayer) + " " + std::to_string(splash) + " " + std::to_string(GameEnd.Fallen) + " " +
         std::to_string(GameEnd.By) + " " + std::to_string(GameEnd.Turn) + (GameEnd.FromLoad ? " loaded" : "") +
         (ViewingEnd ? " viewing" : "") +
         (FieldHintText.empty()
              ? ""
              : " " + std::to_string(FieldHintX) + "," + std::to_string(FieldHintY) + " " + FieldHintText) +
         " " + Effects.Shown() + " " + TrailsShown(DriftTrails) + (LogShown ? " log " + std::to_string(LogTop) : "") +
         " " + std::to_string(BattleLog.Noted()) + " " + std::to_string(BannerSummary.size()) +
         (StatsShown ? " statistics " + StatsSaved : "");
}

void TForm1::PaintFrame() {
  if (OnRepaint) OnRepaint();
  StepFrame();
}

void TForm1::StepFrame() {
  if (FieldShown()) {
    if (MapDrawable()) StepRipples();
    if (const int i = TargetsCountedFor(); i != 0) ObjTable[i].CanFire = CanFireShown(i);
    if (Rejim == rjGame) PanelY = PanelTop();
    // The flight counts every frame of the field; after its last step the
    // mode switches, so the next tick already plays (or the window closes).
    if (++FlyStep >= FlySteps + 1) {
      FlyStep = 0;
      if (Rejim == rjFlyIn) {
        SetREJIM(rjGame);
      } else if (Rejim == rjFlyOut) {
        Close();
      }
    }
  }
  if (SplashFrames > 0) --SplashFrames;  // a missed salvo's splash fades after its frames
  Effects.StepFrame(FieldShown());
  StepDriftTrails(DriftTrails, PlayShown() && BannerPlayer < 0 && BannerDue < 0);
  PollMusic();
}
