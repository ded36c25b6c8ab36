// SPDX-License-Identifier: GPL-3.0-or-later
// The marks over the field (frames 80 to 84), one cell each: what the
// selected object can hit, and where a monitor builds or may build a fort and
// lays or may lay a mine. They are drawn over sea, shallows and land and
// over the object on the cell, so they keep to the cell's rim or stay small,
// in light colours with a dark edge that read on any ground.
#include <cmath>
#include <functional>

#include "Painters.h"

namespace art {
namespace {

using namespace pal;

// Strokes the path that make() lays, first wide and dark, then in colour.
void EdgedStroke(cairo_t* cr, const std::function<void()>& make, double width, TColour colour) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  make();
  SetSource(cr, Ramp(rmGrey, 0));
  cairo_set_line_width(cr, width + 2);
  cairo_stroke(cr);
  make();
  SetSource(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// An L-shaped bracket at each corner of the square inset from the cell.
void CornerBrackets(cairo_t* cr, double inset, double arm, double width, TColour colour) {
  EdgedStroke(
      cr,
      [&] {
        const double a = inset, b = 64 - inset;
        cairo_move_to(cr, a, a + arm), cairo_line_to(cr, a, a), cairo_line_to(cr, a + arm, a);
        cairo_move_to(cr, b - arm, a), cairo_line_to(cr, b, a), cairo_line_to(cr, b, a + arm);
        cairo_move_to(cr, b, b - arm), cairo_line_to(cr, b, b), cairo_line_to(cr, b - arm, b);
        cairo_move_to(cr, a + arm, b), cairo_line_to(cr, a, b), cairo_line_to(cr, a, b - arm);
      },
      width, colour);
}

// A ring of dashes, alternating two colours, on a dark edge.
void DashedRing(cairo_t* cr, double r, int dashes, TColour a, TColour b) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  SetSource(cr, Ramp(rmGrey, 0));
  cairo_set_line_width(cr, 4.5);
  cairo_arc(cr, 32, 32, r, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2.5);
  for (int k = 0; k < dashes; ++k) {
    const double a0 = 2 * M_PI * k / dashes, a1 = 2 * M_PI * (k + 1) / dashes;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 32, 32, r, a0, a1);
    SetSource(cr, k % 2 ? b : a);
    cairo_stroke(cr);
  }
}

void Target(cairo_t* cr) {
  const TColour gold = Ramp(rmFire, 10);
  CornerBrackets(cr, 4.5, 13, 3, gold);
  // Ticks at the middle of each side pointing in, like a gun sight.
  EdgedStroke(
      cr,
      [&] {
        cairo_move_to(cr, 32, 3.5), cairo_line_to(cr, 32, 11);
        cairo_move_to(cr, 32, 60.5), cairo_line_to(cr, 32, 53);
        cairo_move_to(cr, 3.5, 32), cairo_line_to(cr, 11, 32);
        cairo_move_to(cr, 60.5, 32), cairo_line_to(cr, 53, 32);
      },
      2, gold);
}

void Stake(cairo_t* cr, double x, double y) {
  cairo_rectangle(cr, x - 2, y - 6, 4, 9);
  SetSource(cr, Ramp(rmGrey, 0));
  cairo_fill(cr);
  cairo_rectangle(cr, x - 1, y - 5, 2, 7);
  SetSource(cr, Ramp(rmWood, 9));
  cairo_fill(cr);
  cairo_rectangle(cr, x - 1, y - 5, 2, 2);
  SetSource(cr, Ramp(rmWood, 14));
  cairo_fill(cr);
}

void Stone(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x - 0.5, y - 0.5, w + 1, h + 1);
  SetSource(cr, Ramp(rmGrey, 0));
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, w, h);
  SetSource(cr, Ramp(rmRock, 11));
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, w, 1);
  SetSource(cr, Ramp(rmRock, 14));
  cairo_fill(cr);
  cairo_rectangle(cr, x, y + h - 1, w, 1);
  SetSource(cr, Ramp(rmRock, 6));
  cairo_fill(cr);
}

// A fort being built: a roped-off square on stakes with cut stones inside.
void FortSite(cairo_t* cr) {
  const TColour rope = Ramp(rmCanvas, 10);
  EdgedStroke(
      cr, [&] { cairo_rectangle(cr, 12.5, 14.5, 39, 37); }, 1.5, rope);
  Stake(cr, 12.5, 14.5), Stake(cr, 51.5, 14.5), Stake(cr, 12.5, 51.5), Stake(cr, 51.5, 51.5);
  Stone(cr, 24, 38, 9, 6), Stone(cr, 33, 38, 8, 6), Stone(cr, 28, 32, 9, 6);
  // A surveyor's pennant.
  cairo_rectangle(cr, 42, 22, 1.5, 18);
  SetSource(cr, Ramp(rmWood, 3));
  cairo_fill(cr);
  cairo_move_to(cr, 43.5, 22), cairo_line_to(cr, 51, 25), cairo_line_to(cr, 43.5, 28), cairo_close_path(cr);
  SetSource(cr, Ramp(rmGrey, 0));
  cairo_set_line_width(cr, 1);
  cairo_stroke_preserve(cr);
  SetSource(cr, Ramp(rmFire, 11));
  cairo_fill(cr);
}

// Where a fort may go: white corners and the outline of a tower.
void FortFree(cairo_t* cr) {
  const TColour white = Ramp(rmFoam, 3);
  CornerBrackets(cr, 8.5, 9, 2, white);
  EdgedStroke(
      cr,
      [&] {
        // A tower with three merlons.
        cairo_move_to(cr, 25, 44), cairo_line_to(cr, 25, 26), cairo_line_to(cr, 28, 26), cairo_line_to(cr, 28, 29);
        cairo_line_to(cr, 30.5, 29), cairo_line_to(cr, 30.5, 26), cairo_line_to(cr, 33.5, 26);
        cairo_line_to(cr, 33.5, 29), cairo_line_to(cr, 36, 29), cairo_line_to(cr, 36, 26);
        cairo_line_to(cr, 39, 26), cairo_line_to(cr, 39, 44), cairo_close_path(cr);
        cairo_move_to(cr, 30, 44), cairo_line_to(cr, 30, 38), cairo_curve_to(cr, 30, 35, 34, 35, 34, 38);
        cairo_line_to(cr, 34, 44);
      },
      1.6, white);
}

// A small sea mine, for the mine marks.
void SmallMine(cairo_t* cr, double cx, double cy, bool outline) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    SetSource(cr, pass == 0 ? Ramp(rmGrey, 0) : (outline ? Ramp(rmFoam, 3) : Ramp(rmIron, 2)));
    cairo_set_line_width(cr, pass == 0 ? 3.4 : 1.6);
    for (int k = 0; k < 4; ++k) {
      const double a = k * M_PI / 4;
      cairo_move_to(cr, cx - 7 * std::cos(a), cy - 7 * std::sin(a));
      cairo_line_to(cr, cx + 7 * std::cos(a), cy + 7 * std::sin(a));
    }
    cairo_stroke(cr);
  }
  SetSource(cr, Ramp(rmGrey, 0));
  cairo_arc(cr, cx, cy, 5.2, 0, 2 * M_PI);
  cairo_fill(cr);
  SetSource(cr, outline ? Ramp(rmFoam, 3) : Ramp(rmIron, 3));
  cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
  cairo_fill(cr);
  SetSource(cr, outline ? Ramp(rmIron, 4) : Ramp(rmIron, 9));
  cairo_arc(cr, cx - 1.3, cy - 1.3, 1.3, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A mine being laid: a red and white warning ring and a marker buoy.
void MineLaid(cairo_t* cr) {
  DashedRing(cr, 23, 16, Ramp(rmRedShade, 1), Ramp(rmFoam, 3));
  // The buoy: a red float with a pole and a little flag.
  cairo_rectangle(cr, 31.5, 22, 1.5, 12);
  SetSource(cr, Ramp(rmGrey, 0));
  cairo_fill(cr);
  cairo_move_to(cr, 33, 22), cairo_line_to(cr, 40, 24.5), cairo_line_to(cr, 33, 27), cairo_close_path(cr);
  SetSource(cr, Ramp(rmGrey, 0));
  cairo_set_line_width(cr, 1);
  cairo_stroke_preserve(cr);
  SetSource(cr, Ramp(rmFoam, 3));
  cairo_fill(cr);
  cairo_move_to(cr, 25, 40), cairo_curve_to(cr, 26, 32, 38, 32, 39, 40), cairo_close_path(cr);
  SetSource(cr, Ramp(rmGrey, 0));
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  SetSource(cr, Ramp(rmRedShade, 1));
  cairo_fill(cr);
  cairo_move_to(cr, 28, 35.5), cairo_line_to(cr, 32, 34.5);
  SetSource(cr, Ramp(rmRedShade, 3));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Ripples at the waterline.
  SetSource(cr, Ramp(rmFoam, 2));
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, 21, 42), cairo_curve_to(cr, 27, 44.5, 37, 44.5, 43, 42);
  cairo_stroke(cr);
}

// Where a mine may be laid: a white ring with a mine in outline.
void MineFree(cairo_t* cr) {
  DashedRing(cr, 23, 16, Ramp(rmFoam, 3), Ramp(rmSky, 6));
  SmallMine(cr, 32, 32, true);
}

}  // namespace

void PaintMark(TPaint& p, int mark) {
  cairo_t* cr = p.Cr();
  switch (mark) {
    case 0:
      Target(cr);
      break;
    case 1:
      FortSite(cr);
      break;
    case 2:
      FortFree(cr);
      break;
    case 3:
      MineLaid(cr);
      break;
    default:
      MineFree(cr);
      break;
  }
}

}  // namespace art
