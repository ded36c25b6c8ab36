// SPDX-License-Identifier: GPL-3.0-or-later
// The battle log over the field: the window that lists the last events of
// the game with their turns, newest at the bottom, and the tab under the wind
// rose that opens it; and the trails a storm's drift leaves on the field for
// a moment, from the cell a ship left to the one it reached.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/FrameStep.h"
#include "game/Layout.h"
#include "graphics/Canvas.h"
#include "screens/Colors.h"
#include "screens/NoticeText.h"
#include "screens/OwnerColours.h"
#include "screens/ScreenText.h"
#include "screens/Screens.h"
#include "screens/TextFit.h"

namespace {

// A small arrow in the box, pointing up or down.
void DrawScrollArrow(TCanvas& canvas, const TBox& b, bool up, bool live) {
  canvas.SetPenStyle(psClear);
  canvas.SetBrushStyle(bsSolid);
  canvas.SetBrushColor(live ? InkBlue : RGB(128, 128, 128));
  const int mx = (b.Left + b.Right) / 2, top = b.Top + 8, bottom = b.Bottom - 8;
  if (up) {
    canvas.Polygon({{mx, top}, {b.Right - 6, bottom}, {b.Left + 6, bottom}});
  } else {
    canvas.Polygon({{b.Left + 6, top}, {b.Right - 6, top}, {mx, bottom}});
  }
  canvas.SetPenStyle(psSolid);
  canvas.SetBrushStyle(bsClear);
}

void DrawLogTab(const TForm1& form) {
  TCanvas& canvas = form.Surface->GetCanvas();
  const TKeepCanvas kept(canvas);
  const TBox tab = LogTabBox();
  canvas.SetBrushStyle(bsSolid);
  canvas.SetBrushColor(RGB(236, 220, 180));
  canvas.FillRect(tab.Rect());
  canvas.SetBrushColor(InkBlue);
  canvas.FrameRect(tab.Rect());
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(9);
  canvas.SetFontStyle(fsBold);
  canvas.SetFontColor(InkBlue);
  TextCentred(canvas, (tab.Left + tab.Right) / 2, tab.Top + 3, LogTabText);
}

}  // namespace

void DrawBattleLog(const TForm1& form) {
  if (Rejim != rjGame || form.BannerPlayer >= 0) return;
  if (!form.LogShown) {
    DrawLogTab(form);
    return;
  }
  const TWindowShape shape = LogWindowShape();
  const TPoint o = WindowOrigin(shape);
  DrawWINDOW(form, shape.Cols, shape.Rows);
  TCanvas& canvas = form.Surface->GetCanvas();
  const TKeepCanvas kept(canvas);
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(14);
  canvas.SetFontStyle(fsBold);
  ShadowedTitle(canvas, o.X + 32 * shape.Cols, o.Y + LogTitleTop, LogTitleText);

  canvas.SetFontSize(9);
  canvas.SetFontStyle(0);
  const std::vector<TLogEntry> lines = form.BattleLog.Last(TBattleLog::Shown);
  const int page = LogPageLines();
  const int width = LogLineBox(0).Right - LogLineBox(0).Left - 8;
  if (lines.empty()) {
    canvas.SetFontColor(Black);
    canvas.TextOut(o.X + LogIndent, o.Y + LogLinesTop + 1, LogEmptyText);
  }
  for (int k = 0; k < page && form.LogTop + k < static_cast<int>(lines.size()); ++k) {
    const TLogEntry& e = lines[size_t(form.LogTop + k)];
    const int top = o.Y + LogLineBox(k).Top;
    // A mark in the colour of the player whose turn it was, then the line.
    if (e.Player >= 0 && e.Player < MaxPlayers) {
      canvas.SetBrushStyle(bsSolid);
      canvas.SetBrushColor(Black);
      canvas.FillRect({o.X + LogIndent - 16, top + 3, o.X + LogIndent - 6, top + 13});
      canvas.SetBrushColor(ShownPlayerColor(e.Player));
      canvas.FillRect({o.X + LogIndent - 15, top + 4, o.X + LogIndent - 7, top + 12});
      canvas.SetBrushStyle(bsClear);
    }
    canvas.SetFontColor(Black);
    canvas.TextOut(o.X + LogIndent, top + 1, FitToWidth(canvas, LogLineText(e), width));
  }
  const int count = static_cast<int>(lines.size());
  if (count > page) {
    DrawScrollArrow(canvas, LogUpBox().Moved(o.X, o.Y), true, form.LogTop > 0);
    DrawScrollArrow(canvas, LogDownBox().Moved(o.X, o.Y), false, form.LogTop + page < count);
  }
  canvas.SetFontColor(Black);
  const TPoint hint = LogHintAt();
  TextCentred(canvas, o.X + hint.X, o.Y + hint.Y, LogHintText);
}

void DrawDriftTrails(const TForm1& form) {
  if (MapWidth <= 0 || MapHeight <= 0) return;
  TCanvas& canvas = form.Surface->GetCanvas();
  const TKeepCanvas kept(canvas);
  // The centre of cell (x, y) on the screen; false when the view misses it.
  const auto centre = [](int x, int y, int& px, int& py) {
    const int c = PosMod(x - ViewX, MapWidth), r = PosMod(y - ViewY, MapHeight);
    px = c * CellSize + CellSize / 2;
    py = r * CellSize + CellSize / 2;
    return c <= ViewCols && r <= ViewRows;
  };
  for (const TForm1::TDriftTrail& t : form.DriftTrails) {
    if (t.Frames <= 0) continue;
    int fx = 0, fy = 0, tx = 0, ty = 0;
    if (!centre(t.FromX, t.FromY, fx, fy) || !centre(t.ToX, t.ToY, tx, ty)) continue;
    const TColor colour = ShownPlayerColor(t.Owner);
    // The ghost: a ring in the owner's colour where the ship lay.
    canvas.SetBrushStyle(bsClear);
    canvas.SetPenStyle(psSolid);
    for (int ring = 0; ring < 5; ++ring) {
      canvas.SetBrushColor(ring == 0 || ring == 4 ? Black : colour);
      canvas.FrameRect({fx - 22 + ring, fy - 22 + ring, fx + 22 - ring, fy + 22 - ring});
    }
    // The trail: dots from there to the ship, fewer as it fades.
    const int steps = std::max(std::abs(tx - fx), std::abs(ty - fy)) / 8;
    const int shown = steps * t.Frames / TForm1::DriftShownFrames;
    canvas.SetBrushStyle(bsSolid);
    for (int s = 1; s < shown; ++s) {
      const int x = fx + (tx - fx) * s / steps, y = fy + (ty - fy) * s / steps;
      canvas.SetBrushColor(Black);
      canvas.FillRect({x - 2, y - 2, x + 3, y + 3});
      canvas.SetBrushColor(colour);
      canvas.FillRect({x - 1, y - 1, x + 2, y + 2});
    }
  }
}
