// SPDX-License-Identifier: GPL-3.0-or-later
// The wind rose at the field's top right corner: the bezel, the player's rose
// with its four letters, the arrow of the wind across it and the wind's name
// on a plate under it.
#include "screens/WindRose.h"

#include <cmath>
#include <vector>

#include "game/Classes.h"
#include "game/FrameStep.h"
#include "graphics/Canvas.h"
#include "graphics/Frames.h"
#include "screens/Colors.h"
#include "screens/Screens.h"

namespace {

// The compass points by direction (DirDX, DirDY), as the labels name them.
constexpr const char* PointNames[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// The rose's letters: where each stands, from the screen's right edge.
struct TRoseLetter {
  const char* Text;
  int FromRight, Y;
};
// clang-format off
constexpr TRoseLetter RoseLetters[4] = {
  // text  from right  y
  {"N",     69,        12},
  {"S",     69,        99},
  {"W",    118,        55},
  {"E",     24,        55},
};
// clang-format on

// The rose's centre, from the screen's right edge and its top: the middle of
// its 79-pixel frame at (right - 103, 25).
constexpr double RoseCentreFromRight = 63.5, RoseCentreY = 64.5;

// The arrow's outline: (along, across) in pixels from the rose's centre, with
// "along" towards where the wind blows. A head reaching near the rim and a
// forked tail at the side the wind comes from, so that it reads at a glance.
struct TArrowPoint {
  double Along, Across;
};
// clang-format off
constexpr TArrowPoint ArrowOutline[] = {
  // along  across
  { 29,      0},   // the tip
  {  9,     11},
  {  9,      4},
  {-22,      4},
  {-29,      8},   // the fork of the tail
  {-25,      0},
  {-29,     -8},
  {-22,     -4},
  {  9,     -4},
  {  9,    -11},
};
// clang-format on

void DrawArrow(TCanvas& canvas, int towards, TColor color) {
  const double len = std::hypot(DirDX[towards], DirDY[towards]);
  const double ux = DirDX[towards] / len, uy = DirDY[towards] / len;
  const double cx = ScreenW - RoseCentreFromRight, cy = RoseCentreY;
  std::vector<TPoint> points;
  for (const TArrowPoint& p : ArrowOutline) {
    const double x = cx + p.Along * ux - p.Across * uy, y = cy + p.Along * uy + p.Across * ux;
    points.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
  }
  canvas.SetPenStyle(psSolid);  // outlined in black, to stand out over the rose's star
  canvas.SetBrushColor(color);
  canvas.Polygon(points);
}

// The wind's name on a dark plate that hangs under the bezel, framed in the
// arrow's colour.
void DrawLabel(TCanvas& canvas, const TWindReading& reading) {
  canvas.SetFontSize(9);
  canvas.SetFontStyle(fsBold);
  const int w = canvas.TextWidth(reading.Label) + 12, h = canvas.TextHeight(reading.Label) + 2;
  const int left = ScreenW - 64 - w / 2, top = 118;
  canvas.SetBrushColor(Black);
  canvas.FillRect({left, top, left + w, top + h});
  canvas.SetBrushColor(reading.Towards < 0 ? Silver : reading.Arrow);
  canvas.FrameRect({left, top, left + w, top + h});
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontColor(White);
  canvas.TextOut(left + 6, top + 1, reading.Label);
}

}  // namespace

TWindReading ReadWind(int32_t wind) {
  if (wind == WindCalm) return {"CALM", -1, White};
  if (wind >= 0 && wind < 8) return {std::string("BREEZE ") + PointNames[(wind + 4) % 8], int(wind), White};
  if (wind < 0 && wind >= -8) {
    const int towards = -wind - 1;
    return {std::string("STORM ") + PointNames[(towards + 4) % 8], towards, Red};
  }
  return {"WIND", -1, White};
}

void DrawWIND(const TForm1& form) {
  const int SW = ScreenW;
  // The bezel lies under the letters and the arrow; a set without it shows
  // the rose alone.
  if (form.Sprite && frRoseBezel < form.Sprite->FrameCount) DrawFrame(form, frRoseBezel, SW - 122, 6);
  DrawFrame(form, frWindRoses + CurPlayer, SW - 103, 25);
  TCanvas& canvas = form.Surface->GetCanvas();
  canvas.SetFontSize(12);
  canvas.SetFontStyle(fsBold);
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontColor(Silver);
  for (const TRoseLetter& letter : RoseLetters) canvas.TextOut(SW - letter.FromRight, letter.Y, letter.Text);

  const TWindReading reading = ReadWind(Wind);
  if (reading.Towards >= 0) DrawArrow(canvas, reading.Towards, reading.Arrow);
  DrawLabel(canvas, reading);
  // The panel's texts that follow expect the field's plain small font.
  canvas.SetFontSize(9);
  canvas.SetFontStyle(0);
  canvas.SetBrushColor(White);
}
