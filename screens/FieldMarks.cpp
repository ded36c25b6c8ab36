// SPDX-License-Identifier: GPL-3.0-or-later
// The marks over the field's cells: status bars of every object, the
// selection with its harbour, sailing range and targets, a monitor's work
// sites, and the coordinate labels.
#include "screens/FieldMarks.h"

#include <string>

#include "game/Classes.h"
#include "game/Sailing.h"
#include "graphics/Canvas.h"
#include "graphics/Frames.h"
#include "screens/Colors.h"
#include "screens/FieldTargets.h"
#include "screens/OwnerColours.h"
#include "screens/Screens.h"
#include "screens/TextFit.h"

namespace field {

namespace {

void Frame(TCanvas& canvas, int left, int top, int right, int bottom, TColor color) {
  canvas.SetBrushColor(color);
  canvas.FrameRect({left, top, right, bottom});
}

// The field's texts in the font's silver, outlined in black so that they
// read over a grey castle or white sails as well as over the sea.
void Text(TCanvas& canvas, int x, int y, const std::string& text) {
  OutlinedText(canvas, x, y, text, Black);  // clear brush: every box before made it solid
}

// The g-th small box of a row of boxes along a cell's bottom (g from 1).
void RowBox(const TForm1& form, int px, int top, int g, TColor color) {
  FillColor(form, px + 6 * g - 3, top, px + 6 * g + 1, top + 4, color);
}

// How many turns the work bar of o counts: a monitor's fort or mine, a
// stronghold's new ship (none while its order is 0).
int WorkTurns(const TObjRec& o) {
  int n = 0;
  if (o.Cls == clsMonitor && RuleBuildForts == 1 && TaskOrder(o.Task) == taskFort) n = FortTurns;
  if (o.Cls == clsMonitor && RuleLayMines == 1 && TaskOrder(o.Task) == taskMine) n = MineTurns;
  if (IsStronghold(o.Cls) && RuleBuildShips == 1 && o.Task != taskNone) n = TShip[TaskOrder(o.Task)].BuildTurns;
  return n;
}

// The bars along the bottom and right edges of o's cell: armour, rounds, the
// salvo assigned and the work under way.
void DrawBars(const TForm1& form, const TObjRec& o) {
  const int px = CellPX(o.X), py = CellPY(o.Y);
  const TShipRow& row = TShip[o.Cls];
  for (int j = 1; j <= row.MaxArmor; ++j) RowBox(form, px, py + 58, j, ArmorPipColor(j, o.Armor, row.MaxArmor));
  for (int k = 1; k <= row.Fire; ++k) RowBox(form, px, py + 58, row.MaxArmor + k, k <= o.Shots ? Red : Maroon);

  // 10 and 11 mark a salvo being resolved: no column then.
  if (o.Salvo >= 1 && o.Salvo <= 9) {
    for (int g = 1; g <= o.Salvo; ++g) FillColor(form, px + 57, py + 6 * g - 2, px + 61, py + 6 * g + 2, Red);
  }

  const int n = WorkTurns(o);
  for (int g = 1; g <= n; ++g) RowBox(form, px, py + 52, g, g <= TaskTurns(o.Task) ? White : Grey);
}

void DrawMarksOf(const TForm1& form, int i, const TObjRec& o) {
  TCanvas& canvas = form.Surface->GetCanvas();
  const int px = CellPX(o.X), py = CellPY(o.Y);
  if (i == SelObj && o.Owner < MaxPlayers) {
    const TColor own = ShownPlayerColor(o.Owner);
    Frame(canvas, px + 2, py + 2, px + 63, py + 63, own);
    // A stronghold's harbour: its cell and HarbourReach cells around it.
    constexpr int out = HarbourReach * CellSize;
    if (IsStronghold(o.Cls))
      Frame(canvas, px + 2 - out, py + 2 - out, px + CellSize - 1 + out, py + CellSize - 1 + out, own);
    if (RuleExperience == 1) Text(canvas, px + 4, py + 4, std::to_string(o.Hit) + "%");
  }
  DrawBars(form, o);
}

// The splash of the salvo that missed last, while it shows; only a sprite set
// that holds the picture draws it.
void DrawSplash(const TForm1& form) {
  if (form.SplashFrames <= 0 || !form.Sprite || form.Sprite->FrameCount <= frSplash) return;
  if (form.SplashX < 0 || form.SplashX >= MapWidth || form.SplashY < 0 || form.SplashY >= MapHeight) return;
  DrawFrame(form, frSplash, CellPX(form.SplashX), CellPY(form.SplashY));
}

// Every cell a click would sail the selected object to.
void DrawSailingRange(const TForm1& form) {
  TCanvas& canvas = form.Surface->GetCanvas();
  canvas.SetBrushColor(Silver);
  for (const auto& [x, y] : ReachableCells(SelObj)) {
    const int px = CellPX(x), py = CellPY(y);
    canvas.FrameRect({px + 2, py + 2, px + 62, py + 62});
  }
}

// Where a monitor with one round left may put the order BuildMode asks for.
void DrawMonitorSites(const TForm1& form, const TObjRec& o) {
  const bool fort = BuildMode == bmFort && RuleBuildForts == 1;
  const bool mine = BuildMode == bmMine && RuleLayMines == 1;
  if (!fort && !mine) return;
  for (int d = 0; d < 8; ++d) {
    int cx = o.X + DirDX[d], cy = o.Y + DirDY[d];
    if (!WrapCell(cx, cy)) continue;
    const TCell& cell = MapCells[cx][cy];
    if (cell.Obj != 0) continue;
    if (fort && cell.Ter == terLand && FortSiteFree(cx, cy)) DrawFrame(form, frFortSite, CellPX(cx), CellPY(cy));
    if (mine && cell.Ter == terSea) DrawFrame(form, frMineSite, CellPX(cx), CellPY(cy));
  }
}

}  // namespace

void DrawObjectMarks(const TForm1& form) {
  DrawSplash(form);  // under the bars of the object it missed
  const int farX = PosMod(ViewX + ViewCols, MapWidth), farY = PosMod(ViewY + ViewRows, MapHeight);
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (!HasMarks(o)) continue;
    // Left of or above the view and beyond its wrapped far edge.
    if ((o.X < ViewX && farX < o.X) || (o.Y < ViewY && farY < o.Y)) continue;
    DrawMarksOf(form, i, o);
  }
}

void DrawSelectedMarks(const TForm1& form) {
  if (TargetsCountedFor() == 0) return;
  const TObjRec& o = ObjTable[SelObj];
  if (o.MoveState != 1 && BuildMode == bmNone) DrawSailingRange(form);
  // The target's own bars go over the mark's corners again, so that both
  // read: the mark round the cell, the armour left along its bottom.
  const auto mark = [&](int cx, int cy) {
    DrawFrame(form, frTargetMark, CellPX(cx), CellPY(cy));
    if (const int t = SeekSHIP(cx, cy); t != 0 && HasMarks(ObjTable[t])) DrawBars(form, ObjTable[t]);
  };
  if (o.Shots + o.Salvo > 0) ForEachTarget(o, mark);
  if (o.Cls == clsMonitor && o.Salvo + o.Shots == 1 && o.MoveState != 1) DrawMonitorSites(form, o);
  DrawTargetReticles(form);
}

void DrawWorkSites(const TForm1& form) {
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (!IsPresent(o) || o.Cls != clsMonitor || o.Task == taskNone) continue;
    // The tens digit of MoveState holds the order's direction + 1.
    const int k = o.MoveState / 10;
    if (k < 1 || k > 8) continue;
    int cx = o.X + DirDX[k - 1], cy = o.Y + DirDY[k - 1];
    if (!WrapCell(cx, cy)) continue;
    DrawFrame(form, TaskOrder(o.Task) == taskFort ? frFortWork : frMineWork, CellPX(cx), CellPY(cy));
  }
}

void DrawCoordLabels(const TForm1& form) {
  TCanvas& canvas = form.Surface->GetCanvas();
  for (int c = 0; c < ViewCols; ++c) Text(canvas, CellSize * c + 26, 3, std::to_string(PosMod(ViewX + c, MapWidth)));
  for (int r = 0; r < ViewRows; ++r) Text(canvas, 4, CellSize * r + 26, std::to_string(PosMod(ViewY + r, MapHeight)));
}

}  // namespace field
