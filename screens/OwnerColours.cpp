// SPDX-License-Identifier: GPL-3.0-or-later
// The owners' colours, pictures and bases on the field (see OwnerColours.h).
#include "screens/OwnerColours.h"

#include <vector>

#include "graphics/Canvas.h"
#include "screens/Colors.h"
#include "screens/Screens.h"

namespace {

TColor Scaled(TColor c, double f) { return RGB(int(RedOf(c) * f), int(GreenOf(c) * f), int(BlueOf(c) * f)); }

TColor TowardWhite(TColor c, double f) {
  const auto up = [f](int v) { return int(v + (255 - v) * f); };
  return RGB(up(RedOf(c)), up(GreenOf(c)), up(BlueOf(c)));
}

const TColor* InkList(const TOwnerInks& inks) { return &inks.Own; }
static_assert(sizeof(TOwnerInks) == InkCount * sizeof(TColor), "the inks lie in a row");

bool ValidPlayer(int p) { return p >= 0 && p < MaxPlayers; }

}  // namespace

TColor ShownPlayerColor(int p) {
  if (!ValidPlayer(p)) return Black;
  return ColourBlind != 0 ? ColourBlindColors[p] : ClassicInks[p].Own;
}

TBaseShape ShownBaseShape(int p) {
  if (ColourBlind == 0 || !ValidPlayer(p)) return bsRound;
  return static_cast<TBaseShape>(p);
}

TOwnerInks ShownInks(int p) {
  if (ColourBlind == 0 || !ValidPlayer(p)) return ClassicInks[ValidPlayer(p) ? p : 0];
  // Shades of the colour as the palette's own player ramps run, darkest and
  // dark; these colours are light already, so what the classic ones paint
  // lit (the blue's flags) shows the colour itself.
  const TColor c = ColourBlindColors[p];
  return {c, Scaled(c, 0.35), Scaled(c, 0.7), c, TowardWhite(c, 0.4)};
}

bool OwnerInkMap(TDrawSurface& surface, int painted, int owner, uint8_t (&map)[256]) {
  if (!ValidPlayer(painted) || !ValidPlayer(owner)) return false;
  if (painted == owner && ColourBlind == 0) return false;
  const TPaletteHandle palette = surface.GetPalette();
  if (!palette) return false;
  TCanvas& canvas = surface.GetCanvas();
  for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i);
  const TColor* from = InkList(ClassicInks[painted]);
  const TOwnerInks shown = ShownInks(owner);
  const TColor* to = InkList(shown);
  // Entry 0 is the sprites' key, never a painted pixel.
  for (int i = 1; i < 256; ++i) {
    const TPaletteEntry& e = palette->Entries[i];
    const TColor c = RGB(e.Red, e.Green, e.Blue);
    for (int k = 0; k < InkCount; ++k) {
      if (c == from[k]) map[i] = canvas.NearestIndex(to[k]);
    }
  }
  return true;
}

void DrawOwnedFrame(const TForm1& form, int n, int painted, int owner, int x, int y) {
  if (!form.Sprite || !form.Surface) return;
  uint8_t map[256];
  if (!OwnerInkMap(*form.Surface, painted, owner, map)) {
    DrawFrame(form, n, x, y);
    return;
  }
  form.Sprite->SelectFrame(n);
  form.Sprite->DrawMapped(*form.Surface, x, y, map);
}

void DrawOwnerBase(const TForm1& form, int owner, int px, int py) {
  if (!ValidPlayer(owner) || !form.Surface) return;
  TCanvas& canvas = form.Surface->GetCanvas();
  const TPenStyle pen = canvas.PenStyle();
  const TBrushStyle brush = canvas.BrushStyle();
  canvas.SetPenStyle(psSolid);
  canvas.SetBrushColor(ShownPlayerColor(owner));
  // Under the object's foot, as wide as its picture, so that it shows at
  // both ends and below the hull.
  const int l = px + 8, r = px + 56, t = py + 45, b = py + 55, m = (t + b) / 2;
  switch (ShownBaseShape(owner)) {
    case bsRound:
      canvas.Ellipse({l, t, r, b});
      break;
    case bsDiamond:
      canvas.Polygon({{l, m}, {px + 32, t - 2}, {r, m}, {px + 32, b + 2}});
      break;
    case bsSquare:
      canvas.Polygon({{l + 2, t}, {r - 2, t}, {r - 2, b}, {l + 2, b}});
      break;
    case bsSwallowtail:
      canvas.Polygon({{l, t}, {r, t}, {r - 6, m}, {r, b}, {l, b}, {l + 6, m}});
      break;
  }
  canvas.SetPenStyle(pen);
  canvas.SetBrushStyle(brush);
}
