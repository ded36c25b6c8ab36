// SPDX-License-Identifier: GPL-3.0-or-later
// The game field: the sea map cell by cell with its land tiles, terrain
// pictures and objects on their owners' bases, the flames of the badly
// damaged and the ruins of fallen strongholds; the battle's passing effects,
// the marks over it, the wind rose and the panel; and the fly-in and fly-out
// of the cells that open and close a game, drawn at the step the flight has
// reached (the frame step moves it on).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/FrameStep.h"
#include "graphics/Canvas.h"
#include "graphics/Frames.h"
#include "screens/Colors.h"
#include "screens/FieldMarks.h"
#include "screens/FieldTargets.h"
#include "screens/FieldTiles.h"
#include "screens/OwnerColours.h"
#include "screens/Screens.h"

namespace {

// Round((to - from) * s / 30) + from, halves to even, as the animation has
// always stepped.
int FlyCoord(int64_t from, int64_t to, int s) {
  const double part = std::nearbyint(static_cast<double>((to - from) * s) / FlySteps);
  const double v = std::clamp(part + static_cast<double>(from), -1e7, 1e7);  // far outside any screen
  return static_cast<int>(v);
}

// Moves the view cell (c, r), drawn at its place (px, py), to where the fly
// animation has it now. A cell without a start point (the view has grown
// since the animation began) flies from and to its own place.
void FlyPlace(int c, int r, int& px, int& py) {
  int64_t fx = px, fy = py;
  const size_t uc = static_cast<size_t>(c), ur = static_cast<size_t>(r);
  if (uc < FlyX.size() && uc < FlyY.size() && ur < FlyX[uc].size() && ur < FlyY[uc].size()) {
    fx = FlyX[uc][ur];
    fy = FlyY[uc][ur];
  }
  if (Rejim == rjFlyIn) {
    px = FlyCoord(fx, px, FlyStep);
    py = FlyCoord(fy, py, FlyStep);
  } else {
    px = FlyCoord(px, fx, FlyStep);
    py = FlyCoord(py, fy, FlyStep);
  }
}

// How many frames the sprite set holds: the pictures after the classic set's
// are drawn only when it holds them.
int HeldFrames(const TForm1& form) { return form.Sprite ? form.Sprite->FrameCount : 0; }

// Land-grid tile (c, r) at (x, y) in the ripple phase this copy shows, in
// the look the field gives it.
void DrawTile(const TForm1& form, int c, int r, int x, int y, int copies) {
  if (c < 0 || c >= MaxKVCols || r < 0 || r >= MaxKVRows) return;
  DrawFrame(form, FieldTileFrame(c, r, RipplePhase(KVGrid[c][r], copies + 1), HeldFrames(form)), x, y);
}

// A picture of our own after the classic set's: drawn only when the set
// holds it, a set without it shows nothing in its place.
void DrawOwnFrame(const TForm1& form, int n, int x, int y) {
  if (form.Sprite && form.Sprite->FrameOr(n, -1) >= 0) DrawFrame(form, n, x, y);
}

// The object on a cell, on its owner's base, in its owner's colours as the
// options show them, in flames at half its armour or less.
void DrawObject(const TForm1& form, int cx, int cy, uint8_t u, int px, int py) {
  const int owner = CellOwner(u);
  const int frame = ObjectFrame(owner, CellClass(u));
  // A picture that does not fit the surface whole is not drawn (the cell
  // the screen's edge cuts): then neither is its base, which would stand
  // there alone.
  if (form.Sprite && form.Surface) {
    form.Sprite->SelectFrame(frame);
    const bool fits = px + 8 + form.Sprite->FrameWidth() <= form.Surface->Width &&
                      py + 4 + form.Sprite->FrameHeight() <= form.Surface->Height;
    if (fits) DrawOwnerBase(form, owner, px, py);
  }
  DrawOwnedFrame(form, frame, owner, owner, px + 8, py + 4);
  if (const int i = SeekSHIP(cx, cy); i != 0 && ShowsFire(ObjTable[i])) {
    DrawOwnFrame(form, frFire + form.Effects.FireFlicker(), px + 8, py + 4);
  }
}

// One map cell at (px, py): four land tiles, then rock, wreck, reef, mine and
// grid, then the object on it or the ruin where one fell. copies: how often
// the frame drew it before.
void DrawCell(const TForm1& form, int cx, int cy, int px, int py, int copies) {
  DrawTile(form, 2 * cx, 2 * cy, px, py, copies);
  DrawTile(form, 2 * cx + 1, 2 * cy, px + 32, py, copies);
  DrawTile(form, 2 * cx, 2 * cy + 1, px, py + 32, copies);
  DrawTile(form, 2 * cx + 1, 2 * cy + 1, px + 32, py + 32, copies);

  const TCell& cell = MapCells[cx][cy];
  const uint8_t t = cell.Ter;
  if (TerrainOf(t) == terRock) DrawFrame(form, frRock, px, py);
  // A ship going down shows itself sinking, not yet its wreck.
  const bool sinking = form.Effects.SinkingAt(cx, cy) != nullptr && HeldFrames(form) > frRuin;
  if (const int mark = WreckMark(t); mark != 0 && !sinking) {
    DrawOwnedFrame(form, WreckFrame(mark - 1), mark - 1, mark - 1, px + 10, py + 12);
  }
  // A reef or mine under a wreck stays hidden until the wreck mark clears.
  if (t == terReef) DrawFrame(form, ReefFrame(cx, cy, HeldFrames(form)), px, py);
  if (t == terMine) DrawFrame(form, frMine, px + 16, py + 16);
  if (ShowGrid != 0) DrawFrame(form, frGrid, px, py);

  const uint8_t u = cell.Obj;
  if (u != 0) {
    DrawObject(form, cx, cy, u, px, py);
  } else if (form.Effects.RuinAt(cx, cy)) {
    DrawOwnFrame(form, frRuin, px + 8, py + 4);
  }
}

// Where map cell (x, y) lies in the view, if it does.
bool InView(int x, int y, int& px, int& py) {
  if (x < 0 || x >= MapWidth || y < 0 || y >= MapHeight) return false;
  const int c = PosMod(x - ViewX, MapWidth), r = PosMod(y - ViewY, MapHeight);
  if (c >= ViewCols || r >= ViewRows) return false;
  px = CellSize * c;
  py = CellSize * r;
  return true;
}

// The battle's passing effects over the cells: a ship going down in its
// owner's colours, the fireball of a hit, a gun's flash.
void DrawBattleEffects(const TForm1& form) {
  const TBattleEffects& fx = form.Effects;
  int px = 0, py = 0;
  for (const TBattleEffects::TEffect& e : fx.Sinkings) {
    const int hull = HullSizeOf(e.Cls);
    if (hull < 0 || !InView(e.X, e.Y, px, py) || HeldFrames(form) <= frRuin) continue;
    const int step = TBattleEffects::PictureOf(e, TBattleEffects::SinkingFrames, frSinkingSteps);
    DrawOwnedFrame(form, SinkingFrame(hull, step), 0, e.Owner, px + 8, py + 4);
  }
  for (const TBattleEffects::TEffect& e : fx.Hits) {
    const int step = TBattleEffects::PictureOf(e, TBattleEffects::HitFrames, frExplosionSteps);
    if (InView(e.X, e.Y, px, py)) DrawOwnFrame(form, frExplosion + step, px, py);
  }
  for (const TBattleEffects::TEffect& e : fx.Flashes) {
    const int step = TBattleEffects::PictureOf(e, TBattleEffects::FlashFrames, frMuzzleFlashSteps);
    if (InView(e.X, e.Y, px, py)) DrawOwnFrame(form, frMuzzleFlash + step, px + 8, py + 4);
  }
}

// Cell by cell, left to right and top to bottom, so a picture reaching past
// its cell is overdrawn by the cells to its right and below.
void DrawCells(const TForm1& form) {
  for (int r = 0; r < ViewRows; ++r) {
    for (int c = 0; c < ViewCols; ++c) {
      const int cx = PosMod(ViewX + c, MapWidth), cy = PosMod(ViewY + r, MapHeight);
      int px = CellSize * c, py = CellSize * r;
      if (FlyShown()) FlyPlace(c, r, px, py);
      DrawCell(form, cx, cy, px, py, EarlierCopies(c, r));
    }
  }
}

}  // namespace

void DrawField(const TForm1& form) {
  TCanvas& canvas = form.Surface->GetCanvas();
  if (FlyShown()) FillColor(form, 0, 0, ScreenW, ScreenH, Black);
  canvas.SetFontSize(9);
  canvas.SetFontColor(Silver);
  canvas.SetFontStyle(0);
  canvas.SetBrushStyle(bsClear);

  const bool playing = PlayShown();
  // The map's cells are read by index: a map size the storage cannot hold
  // draws no map at all.
  if (MapDrawable()) {
    DrawCells(form);
    if (playing) DrawBattleEffects(form);
    if (playing) DrawDriftTrails(form);
    if (playing) {
      field::DrawObjectMarks(form);
      field::DrawSelectedMarks(form);
      field::DrawLaidRounds(form);
    }
    field::DrawWorkSites(form);
    if (playing && ShowGrid != 0) field::DrawCoordLabels(form);
  }

  if (playing) DrawWIND(form);
  if (Rejim == rjGame) DrawSmallMap(form);
  field::DrawFieldHint(form);  // over the panel too, where the pointer is
}
