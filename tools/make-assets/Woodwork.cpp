// SPDX-License-Identifier: GPL-3.0-or-later
// The joinery of the framed windows and the panel (see Woodwork.h).
#include "Woodwork.h"

#include <cmath>

namespace art::wood {
namespace {

using namespace pal;

// Light falls from the upper left.
constexpr double LightX = -0.7071, LightY = -0.7071;

double Frac(double v) { return v - std::floor(v); }

TColour Moulding(double t, double s, double a, double facing) {
  // A rounded moulding: its outer half faces out, its inner half in.
  const double slope = std::cos(M_PI * t);
  const double lit = 0.5 + 0.42 * slope * facing;
  const double grain = 0.035 * std::sin(a * 2.1 + 1.7 * Noise(s, a, 4, RopePeriod, 71));
  return RampSmooth(rmWood, 0.10 + 0.42 * lit + grain);
}

TColour Rope(double t, double s, double a, double facing) {
  // Strands wound at forty-five degrees; each strand is lit on its rise and
  // dark in the lay between strands; the rope as a whole is round.
  const double q = Frac((s + a) / RopePeriod);
  const double strand = q < 0.78 ? std::sin(M_PI * q / 0.78) : 0.0;
  const double round = std::sin(M_PI * t);
  const double side = 0.12 * std::cos(M_PI * t) * facing;
  const double v = 0.08 + 0.78 * round * (0.35 + 0.65 * strand) + side;
  return RampSmooth(rmBrass, v);
}

}  // namespace

TColour BandColour(const TProfile& profile, double a, double s, double ox, double oy) {
  const double facing = ox * LightX + oy * LightY;  // +0.71 when the outer edge faces the light
  for (int k = 0; k < profile.Count; ++k) {
    const TZoneSpan& z = profile.Spans[k];
    if (a < z.From || a >= z.To) continue;
    const double t = (a - z.From) / (z.To - z.From);
    switch (z.Zone) {
      case znOutline:
        return Ramp(rmWood, 0);
      case znMoulding:
        return Moulding(t, s, a, facing);
      case znRope:
        return Rope(t, s, a, facing);
      case znFillet:
        return Ramp(rmBrass, facing > 0 ? 7 : 5);
      case znGroove:
        return Mix(Ramp(rmWood, 1), Ramp(rmWood, 0), t);
      case znPlank: {
        const double grain = 0.05 * Noise(s * 0.5, a * 2.0, 4, 16, 73) + 0.03 * std::sin(a * 1.3 + s * 0.05);
        return RampSmooth(rmWood, 0.62 + grain);
      }
    }
  }
  return Ramp(rmWood, 0);
}

void BrassPlate(cairo_t* cr, double x, double y, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + w, y + h);
  const TColour hi = Ramp(rmBrass, 8), mid = Ramp(rmBrass, 5), lo = Ramp(rmBrass, 2);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.R, hi.G, hi.B);
  cairo_pattern_add_color_stop_rgb(g, 0.5, mid.R, mid.G, mid.B);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.R, lo.G, lo.B);
  cairo_rectangle(cr, x, y, w, h);
  SetSource(cr, Ramp(rmBrass, 0));
  cairo_fill(cr);
  cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Bevel: light on the upper and left edges, dark on the lower and right.
  SetSource(cr, Ramp(rmBrass, 9));
  cairo_rectangle(cr, x + 1, y + 1, w - 2, 1);
  cairo_rectangle(cr, x + 1, y + 1, 1, h - 2);
  cairo_fill(cr);
  SetSource(cr, Ramp(rmBrass, 1));
  cairo_rectangle(cr, x + 1, y + h - 2, w - 2, 1);
  cairo_rectangle(cr, x + w - 2, y + 1, 1, h - 2);
  cairo_fill(cr);
}

void BrassBoss(cairo_t* cr, double cx, double cy, double r) {
  SetSource(cr, Ramp(rmBrass, 0));
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
  const TColour hi = Ramp(rmBrass, 9), mid = Ramp(rmBrass, 6), lo = Ramp(rmBrass, 2);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.R, hi.G, hi.B);
  cairo_pattern_add_color_stop_rgb(g, 0.5, mid.R, mid.G, mid.B);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.R, lo.G, lo.B);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Rivet(cairo_t* cr, double cx, double cy, double r) {
  SetSource(cr, Ramp(rmBrass, 1));
  cairo_arc(cr, cx + 0.4, cy + 0.4, r, 0, 2 * M_PI);
  cairo_fill(cr);
  SetSource(cr, Ramp(rmBrass, 7));
  cairo_arc(cr, cx - 0.2, cy - 0.2, r * 0.8, 0, 2 * M_PI);
  cairo_fill(cr);
  SetSource(cr, Ramp(rmBrass, 9));
  cairo_arc(cr, cx - r * 0.35, cy - r * 0.35, r * 0.35, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace art::wood
