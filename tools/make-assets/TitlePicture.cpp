// SPDX-License-Identifier: GPL-3.0-or-later
// The picture beside the title menu (frames 154 to 156). The menu window's
// left frame runs 20 pixels left of the window; the picture stands left of
// it in two parts:
// - a lighthouse on its rock, 160 x 384, cut at row 141 into frame 154 (the
//   top, at X0 - 180, Y0) and frame 156 (the rest, at X0 - 180, Y0 + 141);
// - a full-rigged ship under sail, frame 155 (142 x 243, at X0 - 322,
//   Y0 + 141), which only wide screens show.
// Each part stands free with a margin of its own, so the lighthouse looks
// finished whether the ship is shown or not. Lit from the upper left.
#include <cmath>
#include <initializer_list>

#include "Painters.h"

namespace art {
namespace {

using namespace pal;

void Path(cairo_t* cr, std::initializer_list<double> xy) {
  const double* v = xy.begin();
  cairo_move_to(cr, v[0], v[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
  cairo_close_path(cr);
}

void Fill(cairo_t* cr, TColour c) {
  SetSource(cr, c);
  cairo_fill(cr);
}

void FillEdged(cairo_t* cr, TColour c, TColour edge, double width = 1.0) {
  SetSource(cr, edge);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  SetSource(cr, c);
  cairo_fill(cr);
}

// A horizontal gradient across [x0, x1] from lit to shaded, as the source.
void Cylinder(cairo_t* cr, double x0, double x1, TColour lit, TColour mid, TColour dark) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgb(g, 0.0, mid.R, mid.G, mid.B);
  cairo_pattern_add_color_stop_rgb(g, 0.3, lit.R, lit.G, lit.B);
  cairo_pattern_add_color_stop_rgb(g, 0.65, mid.R, mid.G, mid.B);
  cairo_pattern_add_color_stop_rgb(g, 1.0, dark.R, dark.G, dark.B);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

// Surf: a row of foam bubbles along a line, bigger in the middle.
void Surf(cairo_t* cr, double x0, double x1, double y, double size, uint32_t seed) {
  TDice dice(seed);
  for (double x = x0; x < x1; x += dice.Range(2.5, 5.0)) {
    const double t = (x - x0) / (x1 - x0), s = size * (0.45 + 0.55 * std::sin(M_PI * t));
    const double yy = y - dice.Range(0, s * 0.8);
    SetSource(cr, dice.Next() < 0.3 ? Ramp(rmFoam, 1) : Ramp(rmFoam, 3));
    cairo_arc(cr, x, yy, dice.Range(0.6, 1.0) * s * 0.5 + 0.8, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// A band of waves seen from the side, from x0 to x1 with its crests at y,
// tapering at both ends.
void Waves(cairo_t* cr, double x0, double x1, double y, double depth, uint32_t seed) {
  TDice dice(seed);
  const int n = 48;
  auto crest = [&](double t) {
    const double taper = std::sin(M_PI * t);
    return y - taper * (2.0 + 2.2 * std::sin(t * 19.0 + 0.7) + 1.2 * std::sin(t * 41.0));
  };
  cairo_move_to(cr, x0, y + 2);
  for (int k = 0; k <= n; ++k) {
    const double t = double(k) / n;
    cairo_line_to(cr, x0 + (x1 - x0) * t, crest(t));
  }
  for (int k = n; k >= 0; --k) {
    const double t = double(k) / n, taper = std::sin(M_PI * t);
    cairo_line_to(cr, x0 + (x1 - x0) * t, y + depth * (0.35 + 0.65 * std::sqrt(taper)));
  }
  cairo_close_path(cr);
  // The water the hull and the rock stand in is the open sea's own tone
  // (the title's sea tiles lie at 0.62 of the ramp), a shade lighter only
  // along the crests, so no pale patch shows round them.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 4, 0, y + depth);
  const TColour top = RampSmooth(rmSea, 0.66), low = RampSmooth(rmSea, 0.62);
  cairo_pattern_add_color_stop_rgb(g, 0, top.R, top.G, top.B);
  cairo_pattern_add_color_stop_rgb(g, 0.25, low.R, low.G, low.B);
  cairo_pattern_add_color_stop_rgb(g, 1, low.R, low.G, low.B);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Wave lines and foam on the crests.
  cairo_set_line_width(cr, 1.0);
  for (int row = 1; row <= 3; ++row) {
    SetSource(cr, Ramp(rmSea, 15 - row));
    for (double x = x0 + dice.Range(4, 10); x < x1 - 8; x += dice.Range(10, 18)) {
      const double yy = y + row * depth / 4.5;
      cairo_move_to(cr, x, yy);
      cairo_curve_to(cr, x + 3, yy - 2, x + 6, yy - 2, x + 9, yy);
    }
    cairo_stroke(cr);
  }
  for (int k = 1; k < n; ++k) {
    const double t = double(k) / n;
    if (dice.Next() < 0.55) continue;
    const double x = x0 + (x1 - x0) * t;
    SetSource(cr, Ramp(rmFoam, 3));
    cairo_arc(cr, x, crest(t) + 0.8, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// ---- The lighthouse ----

void Rocks(cairo_t* cr) {
  // The islet: a dark mass, then lit and shaded faces.
  Path(cr, {8,   372, 14,  348, 24,  336, 34,  322, 46,  314, 60,  300, 78,  296,
            104, 298, 118, 290, 132, 296, 142, 310, 150, 330, 154, 352, 152, 372});
  Fill(cr, Ramp(rmRock, 1));
  Path(cr, {14, 350, 26, 336, 36, 324, 48, 316, 60, 304, 70, 320, 56, 338, 40, 350, 24, 358});
  Fill(cr, Ramp(rmRock, 10));
  Path(cr, {60, 304, 78, 298, 96, 300, 88, 322, 70, 320});
  Fill(cr, Ramp(rmRock, 12));
  Path(cr, {96, 300, 118, 292, 124, 312, 104, 326, 88, 322});
  Fill(cr, Ramp(rmRock, 8));
  Path(cr, {118, 292, 132, 297, 142, 311, 136, 326, 124, 312});
  Fill(cr, Ramp(rmRock, 5));
  Path(cr, {70, 320, 88, 322, 104, 326, 96, 348, 72, 350, 56, 338});
  Fill(cr, Ramp(rmRock, 6));
  Path(cr, {104, 326, 124, 312, 136, 326, 150, 332, 152, 356, 126, 360, 96, 348});
  Fill(cr, Ramp(rmRock, 3));
  Path(cr, {24, 358, 40, 350, 56, 338, 72, 350, 64, 366, 34, 368});
  Fill(cr, Ramp(rmRock, 7));
  // Weed and wet rock at the waterline.
  Path(cr, {10, 366, 40, 362, 80, 360, 120, 362, 153, 360, 152, 372, 8, 372});
  Fill(cr, Ramp(rmGrass, 3));
  Path(cr, {8, 369, 60, 366, 110, 368, 153, 366, 152, 374, 8, 374});
  Fill(cr, Ramp(rmRock, 2));
}

void Cottage(cairo_t* cr) {
  // The keeper's house on the rock, right of the tower.
  Path(cr, {104, 270, 140, 270, 140, 298, 104, 298});
  FillEdged(cr, Ramp(rmRock, 12), Ramp(rmRock, 2));
  Path(cr, {124, 270, 140, 270, 140, 298, 124, 298});
  Fill(cr, Ramp(rmRock, 8));
  // Stone courses.
  SetSource(cr, Ramp(rmRock, 6));
  cairo_set_line_width(cr, 0.7);
  for (double y = 276; y < 298; y += 6) {
    cairo_move_to(cr, 105, y), cairo_line_to(cr, 139, y);
  }
  cairo_stroke(cr);
  // Roof.
  Path(cr, {100, 272, 114, 256, 130, 256, 144, 272});
  FillEdged(cr, Ramp(rmRedShade, 1), Ramp(rmWood, 0));
  Path(cr, {114, 256, 122, 256, 108, 272, 100, 272});
  Fill(cr, Ramp(rmRedShade, 2));
  // Chimney and smoke.
  Path(cr, {132, 250, 137, 250, 137, 262, 132, 262});
  FillEdged(cr, Ramp(rmRock, 9), Ramp(rmRock, 2));
  SetSource(cr, Ramp(rmGrey, 9));
  cairo_arc(cr, 136, 244, 3.2, 0, 2 * M_PI), cairo_fill(cr);
  SetSource(cr, Ramp(rmGrey, 10));
  cairo_arc(cr, 140, 238, 4.0, 0, 2 * M_PI), cairo_fill(cr);
  SetSource(cr, Ramp(rmGrey, 11));
  cairo_arc(cr, 146, 233, 3.4, 0, 2 * M_PI), cairo_fill(cr);
  // Door and a lit window.
  Path(cr, {110, 284, 117, 284, 117, 298, 110, 298});
  Fill(cr, Ramp(rmWood, 2));
  Path(cr, {127, 280, 135, 280, 135, 288, 127, 288});
  FillEdged(cr, Ramp(rmFire, 11), Ramp(rmWood, 1));
}

void Tower(cairo_t* cr) {
  const double cx = 80, top = 100, base = 304, wTop = 15, wBase = 25;
  auto halfAt = [&](double y) { return wTop + (wBase - wTop) * (y - top) / (base - top); };
  // The tower in red and white bands.
  const int bands = 6;
  for (int b = 0; b < bands; ++b) {
    const double y0 = top + (base - top) * b / bands, y1 = top + (base - top) * (b + 1) / bands;
    const double h0 = halfAt(y0), h1 = halfAt(y1);
    Path(cr, {cx - h0, y0, cx + h0, y0, cx + h1, y1, cx - h1, y1});
    if (b % 2 == 0) {
      Cylinder(cr, cx - h1, cx + h1, Ramp(rmCanvas, 11), Ramp(rmCanvas, 8), Ramp(rmCanvas, 4));
    } else {
      Cylinder(cr, cx - h1, cx + h1, Ramp(rmRedShade, 2), Ramp(rmRedShade, 1), Ramp(rmRedShade, 0));
    }
    cairo_fill(cr);
  }
  Path(cr, {cx - wTop, top, cx + wTop, top, cx + wBase, base, cx - wBase, base});
  SetSource(cr, Ramp(rmWood, 0));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // Small windows up the tower.
  for (int k = 0; k < 4; ++k) {
    const double y = 126 + k * 46;
    Path(cr, {cx - 2.5, y, cx + 2.5, y, cx + 2.5, y + 8, cx - 2.5, y + 8});
    FillEdged(cr, Ramp(rmIron, 1), Ramp(rmWood, 0));
  }
  // The door at the foot.
  Path(cr, {cx - 5, base - 14, cx + 5, base - 14, cx + 5, base, cx - 5, base});
  FillEdged(cr, Ramp(rmWood, 3), Ramp(rmWood, 0));
  cairo_arc(cr, cx, base - 14, 5, M_PI, 2 * M_PI);
  Fill(cr, Ramp(rmWood, 3));
  // Gallery and railing.
  Path(cr, {cx - 24, top - 6, cx + 24, top - 6, cx + 20, top + 1, cx - 20, top + 1});
  FillEdged(cr, Ramp(rmIron, 4), Ramp(rmIron, 0));
  SetSource(cr, Ramp(rmIron, 1));
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, cx - 23, top - 16), cairo_line_to(cr, cx + 23, top - 16);
  for (double x = cx - 22; x <= cx + 22; x += 4) cairo_move_to(cr, x, top - 16), cairo_line_to(cr, x, top - 6);
  cairo_stroke(cr);
  // The lantern: panes aglow between dark mullions.
  const double ly0 = top - 38, ly1 = top - 8;
  Path(cr, {cx - 13, ly0, cx + 13, ly0, cx + 13, ly1, cx - 13, ly1});
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 2, (ly0 + ly1) / 2, 2, cx, (ly0 + ly1) / 2, 16);
  const TColour core = Ramp(rmFire, 13), glow = Ramp(rmFire, 10);
  cairo_pattern_add_color_stop_rgb(g, 0, core.R, core.G, core.B);
  cairo_pattern_add_color_stop_rgb(g, 1, glow.R, glow.G, glow.B);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SetSource(cr, Ramp(rmIron, 0));
  cairo_set_line_width(cr, 1.4);
  for (double x = cx - 13; x <= cx + 13.1; x += 6.5) cairo_move_to(cr, x, ly0), cairo_line_to(cr, x, ly1);
  cairo_move_to(cr, cx - 13, ly1), cairo_line_to(cr, cx + 13, ly1);
  cairo_stroke(cr);
  // The dome, the ball and the vane.
  cairo_move_to(cr, cx - 16, ly0);
  cairo_curve_to(cr, cx - 14, ly0 - 16, cx + 14, ly0 - 16, cx + 16, ly0);
  cairo_close_path(cr);
  Cylinder(cr, cx - 16, cx + 16, Ramp(rmVerdigris, 3), Ramp(rmVerdigris, 1), Ramp(rmVerdigris, 0));
  cairo_fill_preserve(cr);
  SetSource(cr, Ramp(rmIron, 0));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  SetSource(cr, Ramp(rmBrass, 7));
  cairo_arc(cr, cx, ly0 - 13, 2.4, 0, 2 * M_PI);
  cairo_fill(cr);
  SetSource(cr, Ramp(rmIron, 0));
  cairo_move_to(cr, cx, ly0 - 15), cairo_line_to(cr, cx, ly0 - 28);
  cairo_move_to(cr, cx - 6, ly0 - 22), cairo_line_to(cr, cx + 6, ly0 - 22);
  cairo_stroke(cr);
  Path(cr, {cx, ly0 - 28, cx + 9, ly0 - 26, cx, ly0 - 24});
  Fill(cr, Ramp(rmIron, 2));
}

// Short rays of light from the lantern.
void Rays(cairo_t* cr, double cx, double cy) {
  for (int k = 0; k < 12; ++k) {
    const double a = 2 * M_PI * k / 12 + 0.13;
    if (std::sin(a) > 0.5) continue;  // none down into the tower
    const double r0 = 18, r1 = k % 2 ? 30 : 42, w = 0.05;
    Path(cr, {cx + r0 * std::cos(a - w), cy + r0 * std::sin(a - w), cx + r1 * std::cos(a), cy + r1 * std::sin(a),
              cx + r0 * std::cos(a + w), cy + r0 * std::sin(a + w)});
    Fill(cr, Ramp(rmFire, k % 2 ? 11 : 12));
  }
}

void Gull(cairo_t* cr, double x, double y, double s) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x - 7 * s, y - 2 * s);
  cairo_curve_to(cr, x - 4 * s, y - 5 * s, x - 1.5 * s, y - 3 * s, x, y);
  cairo_curve_to(cr, x + 1.5 * s, y - 3 * s, x + 4 * s, y - 5 * s, x + 7 * s, y - 2 * s);
  SetSource(cr, Ramp(rmGrey, 2));
  cairo_set_line_width(cr, 2.6 * s);
  cairo_stroke_preserve(cr);
  SetSource(cr, Ramp(rmFoam, 3));
  cairo_set_line_width(cr, 1.3 * s);
  cairo_stroke(cr);
}

void PaintLighthouse(cairo_t* cr) {
  Rays(cr, 80, 77);
  Gull(cr, 26, 56, 1.0);
  Gull(cr, 138, 132, 0.8);
  Gull(cr, 40, 190, 0.7);
  Rocks(cr);
  Cottage(cr);
  Tower(cr);
  Waves(cr, 2, 158, 366, 16, 611);
  Surf(cr, 6, 154, 368, 5, 612);
}

// ---- The ship ----

void SquareSail(cairo_t* cr, double xl, double xr, double y, double h, double belly) {
  // Cloth hung from a yard, bellied forward (to the right), lit from the left.
  SquareSailPath(cr, xl, xr, y, h, belly);
  Cylinder(cr, xl, xr + belly, Ramp(rmCanvas, 11), Ramp(rmCanvas, 8), Ramp(rmCanvas, 3));
  cairo_fill_preserve(cr);
  SetSource(cr, Ramp(rmCanvas, 1));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Seams.
  SetSource(cr, Ramp(rmCanvas, 6));
  cairo_set_line_width(cr, 0.5);
  for (int k = 1; k < 4; ++k) {
    const double x = xl + (xr - xl) * k / 4;
    cairo_move_to(cr, x + belly * 0.2, y + 1), cairo_line_to(cr, x + belly * 0.5, y + h - 2);
  }
  cairo_stroke(cr);
  // The yard.
  SetSource(cr, Ramp(rmWood, 2));
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, xl - 2, y), cairo_line_to(cr, xr + 2, y);
  cairo_stroke(cr);
}

void PaintShip(cairo_t* cr) {
  // Rigging first, behind the sails.
  SetSource(cr, Ramp(rmWood, 1));
  cairo_set_line_width(cr, 0.6);
  cairo_move_to(cr, 70, 14), cairo_line_to(cr, 134, 168);
  cairo_move_to(cr, 96, 30), cairo_line_to(cr, 136, 172);
  cairo_move_to(cr, 42, 46), cairo_line_to(cr, 14, 190);
  cairo_move_to(cr, 70, 14), cairo_line_to(cr, 42, 46);
  cairo_stroke(cr);
  // Masts.
  struct TMast {
    double X, Top;
  };
  const TMast masts[3] = {{42, 44}, {70, 12}, {97, 28}};
  for (const TMast& m : masts) {
    Path(cr, {m.X - 1.6, m.Top, m.X + 1.6, m.Top, m.X + 2.2, 196, m.X - 2.2, 196});
    FillEdged(cr, Ramp(rmWood, 6), Ramp(rmWood, 1), 0.8);
  }
  // Sails, three to a mast, the lower ones wider.
  const double scale[3] = {0.78, 1.0, 0.86};
  for (int i = 0; i < 3; ++i) {
    const TMast& m = masts[i];
    const double s = scale[i], span = 196 - 40 - m.Top;
    const double h1 = span * 0.25, h2 = span * 0.31, h3 = span * 0.34;
    double y = m.Top + 6;
    SquareSail(cr, m.X - 11 * s, m.X + 11 * s, y, h1, 3 * s);
    y += h1 + 2;
    SquareSail(cr, m.X - 15 * s, m.X + 15 * s, y, h2, 4.5 * s);
    y += h2 + 2;
    SquareSail(cr, m.X - 19 * s, m.X + 19 * s, y, h3, 6 * s);
  }
  // Jibs from the foremast to the bowsprit.
  for (int k = 0; k < 2; ++k) {
    const double top = 40 + 22 * k;
    cairo_move_to(cr, 99, top);
    cairo_curve_to(cr, 112, top + 40, 122, top + 70, 132 - 6 * k, 170 - 2 * k);
    cairo_line_to(cr, 101, 160 - 6 * k);
    cairo_close_path(cr);
    Cylinder(cr, 99, 132, Ramp(rmCanvas, 10), Ramp(rmCanvas, 8), Ramp(rmCanvas, 4));
    cairo_fill_preserve(cr);
    SetSource(cr, Ramp(rmCanvas, 1));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  // The spanker aft.
  cairo_move_to(cr, 40, 120), cairo_line_to(cr, 40, 178), cairo_line_to(cr, 14, 180), cairo_line_to(cr, 20, 128);
  cairo_close_path(cr);
  Cylinder(cr, 14, 40, Ramp(rmCanvas, 9), Ramp(rmCanvas, 7), Ramp(rmCanvas, 3));
  cairo_fill_preserve(cr);
  SetSource(cr, Ramp(rmCanvas, 1));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Pennant at the main top.
  cairo_move_to(cr, 70, 13), cairo_curve_to(cr, 58, 10, 50, 14, 38, 11), cairo_line_to(cr, 70, 17);
  cairo_close_path(cr);
  FillEdged(cr, Ramp(rmBlueShade, 1), Ramp(rmWood, 0), 0.6);
  // Bowsprit.
  SetSource(cr, Ramp(rmWood, 4));
  cairo_set_line_width(cr, 2.4);
  cairo_move_to(cr, 112, 186), cairo_line_to(cr, 138, 170);
  cairo_stroke(cr);
  // The hull: a high stern on the left, a sheer rising to the bow.
  cairo_move_to(cr, 8, 176);
  cairo_line_to(cr, 26, 178);
  cairo_curve_to(cr, 60, 186, 96, 186, 122, 176);
  cairo_curve_to(cr, 120, 190, 114, 202, 100, 210);
  cairo_line_to(cr, 30, 210);
  cairo_curve_to(cr, 20, 204, 14, 196, 8, 176);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 176, 0, 210);
  const TColour wTop = Ramp(rmWood, 7), wLow = Ramp(rmWood, 1);
  cairo_pattern_add_color_stop_rgb(g, 0, wTop.R, wTop.G, wTop.B);
  cairo_pattern_add_color_stop_rgb(g, 1, wLow.R, wLow.G, wLow.B);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetSource(cr, Ramp(rmWood, 0));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // The ochre band with its gun ports, and the stern windows.
  cairo_move_to(cr, 14, 186), cairo_curve_to(cr, 50, 194, 90, 194, 118, 185);
  cairo_line_to(cr, 117, 190), cairo_curve_to(cr, 90, 199, 50, 199, 16, 191);
  cairo_close_path(cr);
  Fill(cr, Ramp(rmBrass, 5));
  SetSource(cr, Ramp(rmWood, 0));
  for (double x = 28; x < 112; x += 9) {
    const double t = (x - 14) / 104, yy = 189 + 5.5 * std::sin(M_PI * t) * 0.9 - 2;
    cairo_rectangle(cr, x, yy, 3, 3);
  }
  cairo_fill(cr);
  Path(cr, {10, 178, 18, 179, 18, 184, 11, 183});
  Fill(cr, Ramp(rmFire, 11));
  // The sea: a band of waves with a bow wave.
  Waves(cr, 0, 142, 206, 30, 621);
  Surf(cr, 96, 128, 204, 6, 622);
  Surf(cr, 6, 40, 207, 4, 623);
}

void CopyPiece(TPaint& to, cairo_surface_t* from, double dy) {
  cairo_t* cr = to.Cr();
  cairo_save(cr);
  cairo_set_source_surface(cr, from, 0, -dy);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

void PaintTitlePiece(TPaint& p, int piece) {
  if (piece == 1) {
    PaintShip(p.Cr());
    return;
  }
  TPaint column(160, 384);
  PaintLighthouse(column.Cr());
  cairo_surface_flush(column.Surface());
  CopyPiece(p, column.Surface(), piece == 0 ? 0 : 141);
}

}  // namespace art
