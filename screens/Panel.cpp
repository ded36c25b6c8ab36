// SPDX-License-Identifier: GPL-3.0-or-later
// The panel window at the bottom of the game screen: its title bar with the
// buttons and the clock, the sides and bottom bar, and, while it is open, one
// of its three views: the small map of the whole sea, the list of the current
// player's objects, or the selected class's data with the firing statistics.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "game/Classes.h"
#include "game/FrameStep.h"
#include "game/General.h"
#include "game/Layout.h"
#include "graphics/Canvas.h"
#include "graphics/Frames.h"
#include "platform/Platform.h"
#include "screens/Colors.h"
#include "screens/OwnerColours.h"
#include "screens/PanelText.h"
#include "screens/Screens.h"
#include "screens/TextFit.h"

namespace {

constexpr uint8_t Flag(bool b) { return b ? 1 : 0; }

// The coast pixels of one land-grid word on the small map, by its coast mask.
// Each quarter is 2 x 2 pixels; the bits say which of them to set.
enum : uint8_t {
  qpUpperLeft = 1,
  qpUpperRight = 2,
  qpLowerLeft = 4,
  qpLowerRight = 8,
  qpWhole = 15,
};
// clang-format off
constexpr uint8_t CoastPixels[16] = {
  // pixels set                    mask
  0,                            //  0
  qpLowerRight,                 //  1
  qpLowerLeft,                  //  2
  qpWhole,                      //  3
  qpUpperRight,                 //  4
  qpWhole,                      //  5
  qpLowerLeft,                  //  6
  qpWhole,                      //  7
  qpUpperLeft,                  //  8
  qpLowerRight | qpUpperLeft,   //  9
  qpWhole,                      // 10
  qpWhole,                      // 11
  qpWhole,                      // 12
  qpWhole,                      // 13
  qpUpperRight | qpUpperLeft,   // 14
  0,                            // 15
};
// clang-format on

// The one-pixel outline of r in the brush colour, only where it lies within
// clip: a view that runs past the map's edge is outlined up to the edge.
void FrameWithin(TCanvas& canvas, const TRect& r, const TRect& clip) {
  const int left = std::max(r.Left, clip.Left), right = std::min(r.Right, clip.Right);
  const int top = std::max(r.Top, clip.Top), bottom = std::min(r.Bottom, clip.Bottom);
  if (left >= right || top >= bottom) return;
  const auto rowIn = [&](int y) { return clip.Top <= y && y < clip.Bottom; };
  const auto columnIn = [&](int x) { return clip.Left <= x && x < clip.Right; };
  if (rowIn(r.Top)) canvas.FillRect({left, r.Top, right, r.Top + 1});
  if (rowIn(r.Bottom - 1)) canvas.FillRect({left, r.Bottom - 1, right, r.Bottom});
  if (columnIn(r.Left)) canvas.FillRect({r.Left, top, r.Left + 1, bottom});
  if (columnIn(r.Right - 1)) canvas.FillRect({r.Right - 1, top, r.Right, bottom});
}

// The small map: land and coast in brown over the background tiles, every
// object as a dot in its owner's colour, the part the screen shows outlined.
void DrawSeaChart(TCanvas& canvas, int cx, int cy) {
  canvas.SetBrushColor(InkBrown);
  for (int r = 0; r <= 2 * MapHeight; ++r) {
    for (int c = 0; c <= 2 * MapWidth; ++c) {
      const uint16_t t = KVGrid[c][r];
      const int level = GetNibble(t, kvLandLevel), mask = GetNibble(t, kvCoastMask);
      const int px = cx + 2 * c, py = cy + 2 * r;
      const uint8_t pixels = level == 2 ? qpWhole : level == 1 ? CoastPixels[mask] : 0;
      if (pixels == qpWhole) {
        canvas.FillRect({px, py, px + 2, py + 2});
        continue;
      }
      if (pixels & qpUpperLeft) canvas.SetPixel(px, py, InkBrown);
      if (pixels & qpUpperRight) canvas.SetPixel(px + 1, py, InkBrown);
      if (pixels & qpLowerLeft) canvas.SetPixel(px, py + 1, InkBrown);
      if (pixels & qpLowerRight) canvas.SetPixel(px + 1, py + 1, InkBrown);
    }
  }

  for (int y = 0; y < MapHeight; ++y) {
    for (int x = 0; x < MapWidth; ++x) {
      const uint8_t obj = MapCells[x][y].Obj;
      if (obj == 0) continue;
      canvas.SetBrushColor(ShownPlayerColor(CellOwner(obj)));
      const int left = cx + ChartCell * x, top = cy + ChartCell * y;
      canvas.FillRect({left + 1, top + 1, left + 4, top + 4});
    }
  }

  canvas.SetBrushColor(White);
  const int c = ChartCell;
  FrameWithin(canvas,
              {cx + c * ViewX, cy + c * ViewY, cx + c * (ViewX + ViewCols - 1), cy + c * (ViewY + ViewRows - 1)},
              {cx, cy, cx + c * MapWidth, cy + c * MapHeight});
}

// The list's columns from the view's left edge: the cell's text ends just
// before the "+" at 122, and two pixels part it from the name (the letters'
// own side bearings widen the gap that shows).
constexpr int ListPlaceRight = 121, ListTextGap = 2;

// One line of the list: class, cell, whether it can still fire, its state,
// then a box per armour point and per round.
void DrawListLine(TCanvas& canvas, int i, int cx, int y) {
  const TObjRec& o = ObjTable[i];
  const TShipRow& cls = TShip[o.Cls];
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontColor(ChooseInt(Flag(i == SelObj), White, Silver));
  // The cell stands right-aligned before the "+"; a name too long for the
  // room left of it loses its last letters rather than run into it.
  const std::string place = ListPlaceText(o.X, o.Y);
  const int placeLeft = cx + ListPlaceRight - canvas.TextWidth(place);
  canvas.TextOut(cx + 8, y, FitToWidth(canvas, cls.Name, placeLeft - ListTextGap - (cx + 8)));
  canvas.TextOut(placeLeft, y, place);
  const int rounds = o.Shots + o.Salvo;
  if (CanFireShown(i) == 1 && rounds > 0) canvas.TextOut(cx + 122, y, "+");
  if (o.MoveState == 1) canvas.TextOut(cx + 192, y, "moved");
  if (o.Task != taskNone) canvas.TextOut(cx + 192, y, "building");

  canvas.SetBrushStyle(bsSolid);
  const int x0 = cx + 128;
  for (int j = 1; j <= cls.MaxArmor; ++j) {
    canvas.SetBrushColor(ArmorPipColor(j, o.Armor, cls.MaxArmor));
    canvas.FillRect({x0 + 6 * j - 3, y + 5, x0 + 6 * j + 1, y + 9});
  }
  for (int j = 1; j <= cls.Fire; ++j) {
    const int m = cls.MaxArmor + j;
    canvas.SetBrushColor(ChooseInt(Flag(j <= rounds), Red, Maroon));
    canvas.FillRect({x0 + 6 * m - 3, y + 5, x0 + 6 * m + 1, y + 9});
  }
}

// The list of the current player's objects, one page from ListTop, and the
// two paging arrows at the right edge of the window, whose top is at top.
void DrawObjectList(TCanvas& canvas, int cx, int cy, int top) {
  canvas.SetFontSize(9);
  if (CurPlayer >= 0 && CurPlayer < MaxPlayers) {
    int k = 0;
    for (int i = 1; i <= MaxObjects; ++i) {
      if (ObjTable[i].Owner != CurPlayer) continue;
      ++k;
      if (k > ListTop && k <= ListTop + ListPage) DrawListLine(canvas, i, cx, cy + ListLine * (k - ListTop - 1));
    }
  }

  canvas.SetBrushColor(InkSand);
  const TBox up = ListUpArrow().Moved(PanelX, top), down = ListDownArrow().Moved(PanelX, top);
  canvas.Polygon({{up.Left + 5, up.Top}, {up.Right, up.Bottom}, {up.Left, up.Bottom}});
  canvas.Polygon({{down.Left + 5, down.Bottom}, {down.Right, down.Top}, {down.Left, down.Top}});
}

// The selected object's class and the current player's firing statistics.
// With nothing selected only the statistics are shown; with no player to move
// only the class.
void DrawObjectInfo(TCanvas& canvas, int cx, int cy) {
  const int c = SelObj >= 1 && SelObj <= MaxObjects ? ObjTable[SelObj].Cls : 0;
  const bool hasClass = c >= clsCutter && c <= clsCitadel;
  const int p = CurPlayer;

  // The wind rose leaves the font at 9 points; set it here as well so that the
  // view does not depend on what was drawn before it.
  canvas.SetFontSize(9);
  canvas.SetFontColor(White);
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontStyle(fsUnderline);
  if (hasClass) canvas.TextOut(cx + 10, cy + 4, TShip[c].Name);
  canvas.TextOut(cx + 140, cy + 4, "Global Statistic");
  canvas.SetFontStyle(0);

  if (hasClass) {
    const std::array<std::string, 5> lines = ClassInfoLines(c);
    for (int k = 0; k < 5; ++k) canvas.TextOut(cx + 10, cy + 24 + 14 * k, lines[k]);
  }
  if (p >= 0 && p < MaxPlayers) {
    canvas.TextOut(cx + 140, cy + 24, FireCountText(ShotCount[p]));
    canvas.TextOut(cx + 140, cy + 38, HitCountText(HitCount[p], ShotCount[p]));
  }
}

}  // namespace

std::string ListPlaceText(int x, int y) { return '(' + std::to_string(x) + "," + std::to_string(y) + ")"; }

std::array<std::string, 5> ClassInfoLines(int c) {
  const TShipRow& cls = TShip[c];
  return {
      "Fire range: " + std::to_string(cls.Range),
      "Move wind:    " + std::to_string(cls.Breeze),
      "Move no wind:  " + std::to_string(cls.Calm),
      "Move by mele:  " + ChooseStr(Flag(GoesShallow(c)), "Yes", "No"),
      "Move by reeves:   " + ChooseStr(Flag(GoesReef(c)), "Yes", "No"),
  };
}

std::string FireCountText(int32_t shots) { return "Count Fire:  " + std::to_string(shots); }

std::string HitCountText(int32_t hits, int32_t shots) {
  const float rate = shots == 0 ? 0.0f : static_cast<float>(hits) * 100.0f / static_cast<float>(shots);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%5.1f", static_cast<double>(rate));
  return "Hit Count:  " + std::to_string(hits) + "  /" + buf + "%";
}

std::string ClockText(const std::string& timeOfDay) {
  return timeOfDay.size() > 3 ? timeOfDay.substr(0, timeOfDay.size() - 3) : std::string();
}

void DrawSmallMap(const TForm1& form) {
  if (!form.Surface) return;
  // Where the rows put the window in this frame; the frame step then keeps
  // it in PanelY for the clicks.
  const int top = PanelTop();
  TCanvas& canvas = form.Surface->GetCanvas();
  const int cx = PanelX + PanelViewBox().Left, cy = top + PanelViewBox().Top;
  const int n = std::max(0, MapWidth / 8 - 8);  // middle pieces of the bars

  if (PanelRows > 2) {
    for (int r = 0; r <= MapHeight / 8; ++r)
      for (int c = 0; c <= MapWidth / 8 - 1; ++c) DrawFrame(form, frChartSea, cx + 32 * c, cy + 32 * r - 8);
    if (PanelView == pvSmallMap) DrawSeaChart(canvas, cx, cy);
    if (PanelView == pvShipList) DrawObjectList(canvas, cx, cy, top);
    if (PanelView == pvShipInfo) DrawObjectInfo(canvas, cx, cy);
  }

  DrawFrame(form, frPanelTitleLeft, PanelX, top);
  for (int i = 0; i < n; ++i) DrawFrame(form, frPanelTitleMiddle, PanelX + 224 + 32 * i, top);
  DrawFrame(form, frPanelTitleRight, PanelX + 224 + 32 * n, top);
  if (PanelRows > 2) {
    // While the window moves its sides run past the screen's bottom edge; once
    // open they stop where the bottom bar begins.
    const int R = PanelRows < PanelRowsOpen ? PanelRows - 3 : PanelRows - 5;
    for (int k = 0; k <= R; ++k) {
      DrawFrame(form, frPanelLeftSide, PanelX, top + 40 + 16 * k);
      DrawFrame(form, frPanelRightSide, PanelX + 262 + 32 * n, top + 40 + 16 * k);
    }
    if (PanelRows == PanelRowsOpen) {
      const int yb = top + 40 + 16 * (R + 1);
      DrawFrame(form, frPanelBottomLeft, PanelX, yb);
      for (int i = 0; i < n; ++i) DrawFrame(form, frPanelBottomMiddle, PanelX + 224 + 32 * i, yb);
      DrawFrame(form, frPanelBottomRight, PanelX + 224 + 32 * n, yb);
    }
  }

  for (int b = 1; b <= ButtonCount; ++b) ReDrawOBJ(form, b);

  if (ShowTime == 1) {
    canvas.SetBrushStyle(bsClear);
    canvas.SetFontSize(10);
    canvas.SetFontStyle(fsBold);
    const std::string text = ClockText(Platform().TimeText());
    const int bx = Buttons[btnOpenClose].Corner[0][0], by = Buttons[btnOpenClose].Corner[0][1];
    canvas.SetFontColor(InkSand);
    canvas.TextOut(PanelX + bx - 52, top + by + 4, text);
    canvas.SetFontColor(Black);
    canvas.TextOut(PanelX + bx - 53, top + by + 2, text);
    canvas.SetFontStyle(0);
  }
}
