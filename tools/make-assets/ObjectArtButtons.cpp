// SPDX-License-Identifier: GPL-3.0-or-later
// The thirteen panel buttons in their three looks: normal, hovered (lighter,
// with a glowing rim) and pressed (darker, the icon pushed in by a pixel).
// Each face fills exactly the button's quadrilateral, the pixels the click
// test counts as the button, and leaves the rest of the frame transparent.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "ObjectArt.h"
#include "ObjectArtCommon.h"

namespace art {
namespace {

using paint::Box;
using paint::Disc;
using paint::FillPoly;
using paint::Line;
using paint::Mix;
using paint::Pal;
using paint::Rgb;
using paint::Rgb8;
using paint::Set;
using paint::Stroke;

// A button's quadrilateral and the point its picture is drawn at, relative
// to the panel window. Buttons 10..13 move with the panel's size; they are
// listed for a panel of kPanelW x kPanelH, which leaves their shape relative
// to the draw point as it always is.
struct ButtonRec {
  int x[4], y[4];
  int drawX, drawY;
};
constexpr int kPanelW = 200, kPanelH = 100;
constexpr ButtonRec kButtons[13] = {
    //  corners x                                    corners y                                draw at
    {{12, 33, 32, 11}, {5, 6, 28, 27}, 12, 6},                                                       // 1 exit
    {{35, 59, 58, 34}, {5, 6, 28, 27}, 37, 6},                                                       // 2 new game
    {{61, 82, 81, 60}, {5, 6, 28, 27}, 62, 6},                                                       // 3 save
    {{84, 105, 104, 83}, {5, 6, 28, 27}, 85, 6},                                                     // 4 load
    {{107, 128, 127, 106}, {5, 6, 28, 27}, 108, 6},                                                  // 5 rules
    {{129, 150, 149, 128}, {5, 6, 28, 27}, 130, 6},                                                  // 6 options
    {{167, 177, 176, 166}, {8, 9, 28, 27}, 168, 10},                                                 // 7 window left
    {{178, 189, 188, 177}, {8, 9, 28, 27}, 179, 10},                                                 // 8 window centre
    {{187, 198, 197, 186}, {8, 9, 28, 27}, 190, 10},                                                 // 9 window right
    {{kPanelW - 35, kPanelW - 15, kPanelW - 16, kPanelW - 36}, {5, 6, 28, 27}, kPanelW - 35, 6},     // 10 map
    {{30, 36, 65, 64}, {kPanelH - 7, kPanelH - 16, kPanelH - 15, kPanelH - 6}, 37, kPanelH - 15},    // 11 small map
    {{70, 123, 130, 69}, {kPanelH - 16, kPanelH - 15, kPanelH - 6, kPanelH - 7}, 81, kPanelH - 15},  // 12 ship list
    {{120, 173, 180, 119}, {kPanelH - 16, kPanelH - 15, kPanelH - 6, kPanelH - 7}, 131, kPanelH - 15},  // 13 ship info
};

// The button's corners relative to its draw point.
struct Corners {
  double x[4], y[4];
};
Corners CornersOf(int button) {
  const ButtonRec& b = kButtons[button - 1];
  Corners c{};
  for (int i = 0; i < 4; ++i) {
    c.x[i] = b.x[i] - b.drawX;
    c.y[i] = b.y[i] - b.drawY;
  }
  return c;
}

// The click test of the game: the point lies on the same side of every edge
// as the corner opposite it, or on the edge.
bool Inside(const Corners& c, double x, double y) {
  for (int j = 0; j < 4; ++j) {
    const int q = (j + 1) % 4, r = (j + 2) % 4;
    const double dx = c.x[q] - c.x[j], dy = c.y[q] - c.y[j];
    const double u = (c.x[r] - c.x[j]) / dx - (c.y[r] - c.y[j]) / dy;
    const double v = (x - c.x[j]) / dx - (y - c.y[j]) / dy;
    if (u * v < 0) return false;
  }
  return true;
}

// Looks of the face.
struct Look {
  Rgb faceTop, faceBottom, lit, shade, rim, icon, iconShade;
  double shift, rimShade;
};
Look LookOf(int look) {
  const paint::Colours& p = Pal();
  switch (look) {
    case 1:  // hovered: lighter, the brass rim aglow
      return {Rgb8(96, 138, 192),
              Rgb8(52, 88, 140),
              Rgb8(190, 216, 246),
              Rgb8(22, 40, 74),
              p.brass[2],
              p.white,
              Rgb8(20, 36, 66),
              0,
              0.1};
    case 2:  // pressed: darker, the light from below, the icon pushed in
      return {Rgb8(16, 28, 56),
              Rgb8(30, 48, 84),
              Rgb8(8, 14, 30),
              Rgb8(70, 100, 146),
              p.brass[0],
              p.canvas[1],
              Rgb8(6, 10, 24),
              1,
              0.45};
    default:
      return {Rgb8(48, 78, 124),
              Rgb8(24, 44, 84),
              Rgb8(120, 150, 196),
              Rgb8(12, 24, 50),
              p.brass[1],
              p.canvas[3],
              Rgb8(12, 22, 46),
              0,
              0.45};
  }
}

// Icons, drawn in a box of w x h whose top-left is (0, 0), in colour c.
void IconExit(cairo_t* cr, Rgb c, Rgb s) {
  // An open door and an arrow leaving through it.
  FillPoly(cr, s, {3, 3, 11, 3, 11, 18, 3, 18});
  cairo_rectangle(cr, 3, 3, 8, 15);
  cairo_rectangle(cr, 5, 5, 4, 11);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Set(cr, c);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FillPoly(cr, c, {5, 5, 9, 6.5, 9, 17.5, 5, 16});
  Box(cr, s, 7, 10, 1, 2);
  FillPoly(cr, c, {10, 9.5, 14, 9.5, 14, 7, 18.5, 11, 14, 15, 14, 12.5, 10, 12.5});
}

void IconNew(cairo_t* cr, Rgb c, Rgb s) {
  // A fresh chart with a star of the new game.
  FillPoly(cr, c, {4, 3, 13, 3, 17, 7, 17, 19, 4, 19});
  FillPoly(cr, s, {13, 3, 13, 7, 17, 7});
  Line(cr, s, 6, 15.5, 9, 13.5);
  Line(cr, s, 9, 13.5, 12, 15.5);
  Line(cr, s, 12, 15.5, 15, 13.5);
  FillPoly(cr, s,
           {9.5, 5, 10.6, 8.3, 14, 8.5, 11.3, 10.5, 12.3, 13.8, 9.5, 11.8, 6.7, 13.8, 7.7, 10.5, 5, 8.5, 8.4, 8.3});
}

// A sea chest, its lid open, with an arrow going in (save) or coming out (load).
void IconChest(cairo_t* cr, Rgb c, Rgb s, bool in) {
  FillPoly(cr, c, {3, 12, 18, 12, 18, 19, 3, 19});
  Box(cr, s, 3, 14, 15, 1);
  Box(cr, s, 9, 14, 3, 3);
  FillPoly(cr, c, {3, 11, 5, 8, 8, 8, 6, 11});
  if (in) {
    FillPoly(cr, c, {9, 1, 12, 1, 12, 6, 15, 6, 10.5, 11, 6, 6, 9, 6});
  } else {
    FillPoly(cr, c, {10.5, 1, 15, 6, 12, 6, 12, 11, 9, 11, 9, 6, 6, 6});
  }
}

void IconRules(cairo_t* cr, Rgb c, Rgb s) {
  // An open book of rules.
  FillPoly(cr, c, {2, 5, 10, 7, 10, 19, 2, 17});
  FillPoly(cr, c, {11, 7, 19, 5, 19, 17, 11, 19});
  for (int i = 0; i < 3; ++i) {
    Line(cr, s, 4, 9.5 + 3 * i, 8, 10.5 + 3 * i);
    Line(cr, s, 13, 10.5 + 3 * i, 17, 9.5 + 3 * i);
  }
}

void IconOptions(cairo_t* cr, Rgb c, Rgb s) {
  // A ship's wheel: the game's settings.
  const double cx = 10.5, cy = 11, pi = 3.14159265358979;
  for (int i = 0; i < 8; ++i) {
    const double a = pi * i / 4 + pi / 8;
    Stroke(cr, c, cx, cy, cx + 8.3 * std::cos(a), cy + 8.3 * std::sin(a), 1.8);
  }
  paint::Ring(cr, c, cx, cy, 5.2, 2);
  Disc(cr, c, cx, cy, 2);
  Disc(cr, s, cx, cy, 0.9);
}

// An arrow and a bar: the window going to the left (dir -1), the centre (0)
// or the right (+1). The box is narrow: 8 x 17.
void IconMove(cairo_t* cr, Rgb c, int dir) {
  if (dir < 0) {
    Box(cr, c, 1, 3, 1.5, 12);
    FillPoly(cr, c, {3, 9, 6.5, 5.5, 6.5, 8, 8, 8, 8, 10, 6.5, 10, 6.5, 12.5});
  } else if (dir > 0) {
    Box(cr, c, 6.5, 3, 1.5, 12);
    FillPoly(cr, c, {6, 9, 2.5, 5.5, 2.5, 8, 1, 8, 1, 10, 2.5, 10, 2.5, 12.5});
  } else {
    Box(cr, c, 3.75, 3, 1.5, 12);
    FillPoly(cr, c, {0.5, 6, 3.5, 9, 0.5, 12});
    FillPoly(cr, c, {8.5, 6, 5.5, 9, 8.5, 12});
  }
}

void IconMap(cairo_t* cr, Rgb c, Rgb s) {
  // A folded chart between two chevrons: the map window opens and closes.
  FillPoly(cr, c, {3, 7, 8, 6, 13, 7, 18, 6, 18, 15, 13, 16, 8, 15, 3, 16});
  Line(cr, s, 8, 6.5, 8, 15);
  Line(cr, s, 13, 7.5, 13, 15.5);
  FillPoly(cr, s, {5, 12, 7, 9.5, 10, 10, 12, 9, 15, 11, 13, 13.5, 9, 13, 6, 13.5});
  FillPoly(cr, c, {7, 4, 10.5, 0.5, 14, 4});
  FillPoly(cr, c, {7, 18, 10.5, 21.5, 14, 18});
}

// The tabs are low: their icons fit in the five rows 2..6.
void IconSmallMap(cairo_t* cr, Rgb c, Rgb s) {
  // A tiny chart with an island.
  Box(cr, c, 0, 2, 13, 5);
  FillPoly(cr, s, {3, 5, 5, 3, 8, 3, 10, 4, 9, 6, 4, 6});
}

// A small ship, for the tabs of the ship list and the ship information.
void TinyShip(cairo_t* cr, Rgb c, double x) {
  Box(cr, c, x, 5, 8, 1);
  Box(cr, c, x + 1, 6, 6, 1);
  FillPoly(cr, c, {x + 4, 1.5, x + 4, 4.5, x + 1, 4.5});
  FillPoly(cr, c, {x + 5, 1.5, x + 5, 4.5, x + 7.5, 4.5});
}

void IconList(cairo_t* cr, Rgb c) {
  TinyShip(cr, c, 0);
  for (int i = 0; i < 3; ++i) Box(cr, c, 11, 2 + 2 * i, 12, 1);
}

void IconInfo(cairo_t* cr, Rgb c, Rgb s) {
  TinyShip(cr, c, 0);
  Disc(cr, c, 14.5, 4.5, 3);
  Box(cr, s, 14, 4, 1, 2.5);
  Box(cr, s, 14, 2.5, 1, 1);
}

}  // namespace

void ButtonFrameSize(int button, int& w, int& h) {
  const Corners c = CornersOf(std::clamp(button, 1, 13));
  double mx = 0, my = 0;
  for (int i = 0; i < 4; ++i) {
    mx = std::max(mx, c.x[i]);
    my = std::max(my, c.y[i]);
  }
  w = static_cast<int>(mx) + 1;
  h = static_cast<int>(my) + 1;
}

void PaintButton(cairo_t* cr, int button, int look) {
  button = std::clamp(button, 1, 13);
  const Corners c = CornersOf(button);
  const Look lk = LookOf(look % 3);
  int w = 0, h = 0;
  ButtonFrameSize(button, w, h);

  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // The face: exactly the pixels whose corner point the click test accepts.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Inside(c, x, y)) cairo_rectangle(cr, x, y, 1, 1);
  cairo_clip(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  paint::VGrad(cr, lk.faceTop, lk.faceBottom, 0, h);
  cairo_paint(cr);

  // Bevel, worked pixel by pixel so that it follows the face exactly where
  // the frame cuts it: the outermost ring is the brass rim, the next catches
  // the light on its upper and left sides and the shade on the others; a
  // pressed button has them the other way round.
  std::vector<int> ring(static_cast<std::size_t>(w * h), 0);  // 0 outside, 1 rim, 2 bevel, 3 face
  auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : ring[y * w + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ring[y * w + x] = Inside(c, x, y) ? 3 : 0;
  for (int pass = 1; pass <= 2; ++pass) {
    std::vector<int> next = ring;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (ring[y * w + x] == 3 && (at(x - 1, y) == pass - 1 || at(x, y - 1) == pass - 1 || at(x + 1, y) == pass - 1 ||
                                     at(x, y + 1) == pass - 1))
          next[y * w + x] = pass;
    ring = next;
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int r = ring[y * w + x];
      if (r == 0 || r == 3) continue;
      // Which side the edge is on: look for the nearer outside neighbour.
      const bool upperLeft = at(x - 1, y) < r || at(x, y - 1) < r || at(x - 1, y - 1) < r;
      const bool lowerRight = at(x + 1, y) < r || at(x, y + 1) < r || at(x + 1, y + 1) < r;
      Rgb col;
      if (r == 1) {
        col = upperLeft && !lowerRight ? lk.rim : Mix(lk.rim, Rgb8(0, 0, 0), lk.rimShade);
      } else {
        col = upperLeft && !lowerRight ? lk.lit : lk.shade;
      }
      Box(cr, col, x, y, 1, 1);
    }

  // The icon, centred in the visible part of the face.
  cairo_save(cr);
  cairo_translate(cr, lk.shift, lk.shift);
  auto icon = [&](Rgb col, Rgb shade) {
    switch (button) {
      case 1:
        IconExit(cr, col, shade);
        break;
      case 2:
        IconNew(cr, col, shade);
        break;
      case 3:
        IconChest(cr, col, shade, true);
        break;
      case 4:
        IconChest(cr, col, shade, false);
        break;
      case 5:
        IconRules(cr, col, shade);
        break;
      case 6:
        IconOptions(cr, col, shade);
        break;
      case 7:
        IconMove(cr, col, -1);
        break;
      case 8:
        IconMove(cr, col, 0);
        break;
      case 9:
        IconMove(cr, col, 1);
        break;
      case 10:
        IconMap(cr, col, shade);
        break;
      case 11:
        cairo_translate(cr, 8, 0);
        IconSmallMap(cr, col, shade);
        break;
      case 12:
        cairo_translate(cr, 11, 0);
        IconList(cr, col);
        break;
      default:
        cairo_translate(cr, 14, 0);
        IconInfo(cr, col, shade);
        break;
    }
  };
  // A drop shadow under the icon, then the icon.
  cairo_save(cr);
  cairo_translate(cr, 1, 1);
  icon(lk.iconShade, lk.iconShade);
  cairo_restore(cr);
  icon(lk.icon, lk.faceBottom);
  cairo_restore(cr);
  cairo_restore(cr);
}

}  // namespace art
