// SPDX-License-Identifier: GPL-3.0-or-later
// The game's name beside the title menu: "TIDEREACH" in brass capitals with
// serifs, an engraved groove down every stroke, under a compass star and
// over a rule. The letters are our own shapes, drawn as strokes on a cap
// height of one, so the picture depends on no installed font.
#include <cmath>

#include "Painters.h"

namespace art {
namespace {

using namespace pal;

constexpr double CapHeight = 29, Stroke = 5.0, LetterGap = 0.2;
constexpr double LettersTop = 44;

// Adds the strokes of one capital to the path at (x, y), cap height h, and
// returns its advance in cap heights.
double Capital(cairo_t* cr, char ch, double x, double y, double h) {
  auto line = [&](double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x + h * x0, y + h * y0);
    cairo_line_to(cr, x + h * x1, y + h * y1);
  };
  auto serifs = [&](double sx, bool top, bool bottom) {
    if (top) line(sx - 0.1, 0, sx + 0.1, 0);
    if (bottom) line(sx - 0.1, 1, sx + 0.1, 1);
  };
  // A bowl from (x0, y0) to (x0, y1) bulging right to xr.
  auto bowl = [&](double x0, double y0, double y1, double xr) {
    cairo_move_to(cr, x + h * (x0 - 0.02), y + h * y0);
    cairo_line_to(cr, x + h * (x0 + 0.24), y + h * y0);
    cairo_curve_to(cr, x + h * xr, y + h * y0, x + h * xr, y + h * y1, x + h * (x0 + 0.24), y + h * y1);
    cairo_line_to(cr, x + h * (x0 - 0.02), y + h * y1);
  };
  switch (ch) {
    case 'T':
      line(0, 0, 0.72, 0);
      line(0, 0, 0, 0.14);
      line(0.72, 0, 0.72, 0.14);
      line(0.36, 0, 0.36, 1);
      serifs(0.36, false, true);
      return 0.72;
    case 'I':
      line(0.12, 0, 0.12, 1);
      serifs(0.12, true, true);
      return 0.24;
    case 'D':
      line(0.1, 0, 0.1, 1);
      serifs(0.1, true, true);
      bowl(0.1, 0, 1, 0.8);
      return 0.72;
    case 'E':
      line(0.1, 0, 0.1, 1);
      serifs(0.1, true, true);
      line(0.1, 0, 0.56, 0);
      line(0.56, 0, 0.56, 0.14);
      line(0.1, 0.5, 0.44, 0.5);
      line(0.1, 1, 0.58, 1);
      line(0.58, 1, 0.58, 0.86);
      return 0.6;
    case 'R':
      line(0.1, 0, 0.1, 1);
      serifs(0.1, true, true);
      bowl(0.1, 0, 0.5, 0.66);
      line(0.34, 0.5, 0.64, 1);
      line(0.56, 1, 0.74, 1);
      return 0.7;
    case 'A':
      cairo_move_to(cr, x, y + h);
      cairo_line_to(cr, x + h * 0.37, y);
      cairo_line_to(cr, x + h * 0.74, y + h);
      line(0.16, 0.64, 0.58, 0.64);
      line(-0.08, 1, 0.12, 1);
      line(0.62, 1, 0.82, 1);
      return 0.76;
    case 'C': {
      cairo_save(cr);
      cairo_translate(cr, x + h * 0.4, y + h * 0.5);
      cairo_scale(cr, h * 0.38, h * 0.5);
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, 0, 0, 1, -0.75, 0.75);
      cairo_restore(cr);
      line(0.68, 0.1, 0.68, 0.28);
      return 0.72;
    }
    case 'H':
      line(0.1, 0, 0.1, 1);
      line(0.64, 0, 0.64, 1);
      line(0.1, 0.5, 0.64, 0.5);
      serifs(0.1, true, true);
      serifs(0.64, true, true);
      return 0.74;
    default:
      return 0.5;
  }
}

// The whole name's path, starting at x, and its width.
double NamePath(cairo_t* cr, double x, double y) {
  const char* name = "TIDEREACH";
  double at = x;
  for (const char* c = name; *c != 0; ++c) {
    at += CapHeight * (Capital(cr, *c, at, y, CapHeight) + LetterGap);
  }
  return at - x - CapHeight * LetterGap;
}

void StrokeWith(cairo_t* cr, double width, TColour c) {
  SetSource(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
}

// Brass lit from above: bright along the upper third, dark at the foot.
void BrassSource(cairo_t* cr, double top, double bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  const TColour hi = Ramp(rmBrass, 9), lit = Ramp(rmBrass, 7), mid = Ramp(rmBrass, 5), low = Ramp(rmBrass, 3);
  cairo_pattern_add_color_stop_rgb(g, 0.0, lit.R, lit.G, lit.B);
  cairo_pattern_add_color_stop_rgb(g, 0.3, hi.R, hi.G, hi.B);
  cairo_pattern_add_color_stop_rgb(g, 0.55, mid.R, mid.G, mid.B);
  cairo_pattern_add_color_stop_rgb(g, 1.0, low.R, low.G, low.B);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

// A compass star of eight points at (cx, cy): the four long ones halved into
// a lit and a shaded face.
void CompassStar(cairo_t* cr, double cx, double cy, double r) {
  for (int k = 0; k < 8; ++k) {
    const double a = k * M_PI / 4 - M_PI / 2, len = k % 2 == 0 ? r : r * 0.55, w = k % 2 == 0 ? r * 0.2 : r * 0.14;
    const double tx = cx + len * std::cos(a), ty = cy + len * std::sin(a);
    for (int side = 0; side < 2; ++side) {
      const double sa = a + (side == 0 ? -M_PI / 2 : M_PI / 2);
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, tx, ty);
      cairo_line_to(cr, cx + w * std::cos(sa), cy + w * std::sin(sa));
      cairo_close_path(cr);
      SetSource(cr, Ramp(rmWood, 1));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke_preserve(cr);
      SetSource(cr, Ramp(rmBrass, side == 0 ? 8 : 3));
      cairo_fill(cr);
    }
  }
  cairo_arc(cr, cx, cy, r * 0.16, 0, 2 * M_PI);
  SetSource(cr, Ramp(rmWood, 1));
  cairo_fill_preserve(cr);
  cairo_arc(cr, cx, cy, r * 0.09, 0, 2 * M_PI);
  SetSource(cr, Ramp(rmBrass, 9));
  cairo_fill(cr);
}

// A rule of two brass lines with a lozenge in the middle, from x0 to x1.
void Rule(cairo_t* cr, double x0, double x1, double y) {
  const double cx = (x0 + x1) / 2;
  for (double d : {0.0, 4.0}) {
    cairo_move_to(cr, x0 + 2 * d, y + d);
    cairo_line_to(cr, cx - 12, y + d);
    cairo_move_to(cr, cx + 12, y + d);
    cairo_line_to(cr, x1 - 2 * d, y + d);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  StrokeWith(cr, 3.6, Ramp(rmWood, 1));
  StrokeWith(cr, 1.6, Ramp(rmBrass, 6));
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 9, y + 2);
  cairo_line_to(cr, cx, y - 4);
  cairo_line_to(cr, cx + 9, y + 2);
  cairo_line_to(cr, cx, y + 8);
  cairo_close_path(cr);
  StrokeWith(cr, 1.4, Ramp(rmWood, 1));
  SetSource(cr, Ramp(rmBrass, 7));
  cairo_fill(cr);
}

}  // namespace

void PaintTitleLogo(cairo_t* cr, int w, int /*h*/) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  // Measure once, then centre.
  cairo_new_path(cr);
  const double width = NamePath(cr, 0, LettersTop);
  cairo_new_path(cr);
  const double x = std::round((w - width) / 2);

  // A shadow cast down-right on the sea, the dark edge, the brass, and the
  // engraver's groove along the middle of every stroke.
  cairo_save(cr);
  cairo_translate(cr, 2, 2.5);
  NamePath(cr, x, LettersTop);
  StrokeWith(cr, Stroke + 2.5, RampSmooth(rmSea, 0.25));
  cairo_new_path(cr);
  cairo_restore(cr);
  NamePath(cr, x, LettersTop);
  StrokeWith(cr, Stroke + 2.5, Ramp(rmWood, 0));
  BrassSource(cr, LettersTop - Stroke / 2, LettersTop + CapHeight + Stroke / 2);
  cairo_set_line_width(cr, Stroke);
  cairo_stroke_preserve(cr);
  StrokeWith(cr, 1.0, Ramp(rmBrass, 2));
  cairo_new_path(cr);

  CompassStar(cr, w / 2.0, 21, 20);
  Rule(cr, x + 4, x + width - 4, LettersTop + CapHeight + 16);
}

}  // namespace art
