// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures that stand on the sea (mine, reef, rock) or over a cell (the
// grid, the splash of a missed salvo), the screen fill tile and the small
// map's sea.
#include <algorithm>
#include <cmath>
#include <optional>

#include "Painters.h"
#include "TerrainKit.h"

namespace art {
namespace {

using namespace pal;
using namespace terrain;

// A blob of radius r about (cx, cy) with a ragged edge.
void RaggedBlob(cairo_t* cr, double cx, double cy, double r, double rag, uint32_t seed, int points = 24) {
  for (int k = 0; k < points; ++k) {
    const double a = 2 * M_PI * k / points;
    const double rr = r * (1 + rag * (Hash01(seed, uint32_t(k)) * 2 - 1));
    const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
    if (k == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

// ---- The reef: a line of coral heads awash, the surf breaking on them ----

struct TPoint2 {
  double X, Y;
};

// The lines of the reef's looks, each a curve from end to end; the surf
// breaks on the side the waves come from (up the screen).
// clang-format off
constexpr TPoint2 ReefCurves[1 + frMoreReefLooks][4] = {
  // start          control        control        end
  {{ 4.0, 48.0}, {18.0, 20.0}, {42.0, 18.0}, {60.0, 30.0}},
  {{ 4.0, 20.0}, {26.0, 12.0}, {36.0, 54.0}, {60.0, 44.0}},
  {{10.0, 56.0}, {10.0, 24.0}, {44.0,  6.0}, {58.0, 22.0}},
};
// clang-format on
constexpr int ReefSamples = 64;
constexpr int ReefHeads = 24;

class TReefLine {
public:
  explicit TReefLine(int look) : Seed(700u + 17u * uint32_t(look)), Look(look) {
    const TPoint2* c = ReefCurves[std::clamp(look, 0, frMoreReefLooks)];
    for (int k = 0; k <= ReefSamples; ++k) {
      const double s = double(k) / ReefSamples, r = 1 - s;
      const double a = r * r * r, b = 3 * r * r * s, cc = 3 * r * s * s, d = s * s * s;
      Line[k] = {a * c[0].X + b * c[1].X + cc * c[2].X + d * c[3].X,
                 a * c[0].Y + b * c[1].Y + cc * c[2].Y + d * c[3].Y};
    }
    // The coral heads, spread along the line, some off its middle.
    TDice dice(Seed);
    for (int k = 0; k < ReefHeads; ++k) {
      const double s = (k + 0.5 + dice.Range(-0.3, 0.3)) / ReefHeads;
      const TPoint2 at = PointAt(s), n = NormalAt(s);
      const double off = dice.Range(-3.2, 3.2) * Taper(s);
      Heads[k] = {at.X + n.X * off, at.Y + n.Y * off, (1.3 + dice.Range(0.0, 1.5)) * (0.6 + 0.4 * Taper(s)),
                  dice.Int(4)};
    }
  }

  std::optional<TColour> At(double x, double y) const {
    // The nearest point of the line, and which side of it (x, y) lies on.
    int best = 0;
    double bestD = 1e9;
    for (int k = 0; k <= ReefSamples; ++k) {
      const double d = std::hypot(x - Line[k].X, y - Line[k].Y);
      if (d < bestD) bestD = d, best = k;
    }
    const double s = double(best) / ReefSamples;
    const TPoint2 n = NormalAt(s);
    const bool windward = (x - Line[best].X) * n.X + (y - Line[best].Y) * n.Y > 0;
    const double rag = Fbm(x, y, 8, 64, 2, Seed + 1);
    // The line breaks up where the coral sinks below the surface.
    const double breaks =
        0.5 + 0.5 * std::sin(2 * M_PI * (2.6 * s + 0.3 * Look) + 2.5 * Fbm(s * 64, 0, 16, 64, 1, Seed + 5));
    const double half = (5.6 + 2.2 * rag) * Taper(s) * (0.35 + 0.65 * breaks) + 0.4;

    // Coral heads, lit from the upper left, each with its shadow below.
    bool shadow = false;
    for (const THead& h : Heads) {
      const double dx = x - h.X, dy = y - h.Y;
      const double r = std::hypot(dx, dy) + 0.5 * Fbm(x, y, 4, 64, 1, Seed + 2);
      if (r < h.R) {
        const double lit = std::clamp(-(dx + dy) / (1.5 * h.R), -1.0, 1.0);
        switch (h.Kind) {
          case 0:
            return RampSmooth(rmDusk, 0.35 + 0.35 * lit);
          case 1:
            return RampSmooth(rmSand, 0.38 + 0.30 * lit);
          case 2:
            return RampSmooth(rmEarth, 0.45 + 0.5 * lit);
          default:
            return RampSmooth(rmCanvas, 0.55 + 0.3 * lit);  // bleached
        }
      }
      // Surf breaking round the head's side to the waves.
      if (r < h.R + 0.9 && dx * n.X + dy * n.Y > 0.45 * h.R) return Ramp(rmFoam, 3);
      if (std::hypot(dx - 0.9, dy - 1.0) < h.R) shadow = true;
    }
    // The surf along the line's side to the waves, broken, and a second
    // line of it further out.
    const double broken = Fbm(x, y, 4, 64, 2, Seed + 3);
    if (windward && bestD > half - 1.2 && bestD < half + 0.5 && broken > 0.0)
      return Mix(Ramp(rmFoam, 3), Ramp(rmFoam, 1), Smoothstep(0.2, 0.6, broken));
    if (windward && bestD > half + 2.4 && bestD < half + 3.3 && broken > 0.05 && Taper(s) > 0.5) return Ramp(rmFoam, 1);
    if (bestD >= half) return std::nullopt;
    // Pale water over the coral between the heads.
    const double t = 0.50 + 0.10 * Fbm(x, y, 4, 64, 2, Seed + 4) + 0.12 * (1 - bestD / half);
    return RampSmooth(rmShallow, shadow ? t - 0.22 : t);
  }

private:
  struct THead {
    double X, Y, R;
    int Kind;  // pink, ochre, brown or bleached coral
  };

  // Thin at the ends, full in the middle.
  static double Taper(double s) { return std::sqrt(std::max(0.0, std::sin(M_PI * s))); }
  TPoint2 PointAt(double s) const {
    const double k = std::clamp(s, 0.0, 1.0) * ReefSamples;
    const int i = std::min(int(k), ReefSamples - 1);
    const double f = k - i;
    return {Line[i].X + (Line[i + 1].X - Line[i].X) * f, Line[i].Y + (Line[i + 1].Y - Line[i].Y) * f};
  }
  // The unit normal at s that points to the waves (up the screen).
  TPoint2 NormalAt(double s) const {
    const int i = std::clamp(int(s * ReefSamples), 0, ReefSamples - 1);
    const double tx = Line[i + 1].X - Line[i].X, ty = Line[i + 1].Y - Line[i].Y, len = std::hypot(tx, ty);
    TPoint2 n{ty / len, -tx / len};
    if (n.Y > 0 || (n.Y == 0 && n.X > 0)) n = {-n.X, -n.Y};
    return n;
  }

  uint32_t Seed;
  int Look;
  TPoint2 Line[ReefSamples + 1];
  THead Heads[ReefHeads];
};

}  // namespace

void PaintMine(TPaint& p) {
  cairo_t* cr = p.Cr();
  const double cx = 16, cy = 16.5;
  // The ring of disturbed water it floats in.
  cairo_set_line_width(cr, 1.4);
  SetSource(cr, Ramp(rmFoam, 2));
  for (int k = 0; k < 4; ++k) {
    const double a0 = k * M_PI / 2 + 0.25, a1 = a0 + M_PI / 2 - 0.5;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + 1, 12.2, a0, a1);
  }
  cairo_stroke(cr);
  // Horns first, so the sphere overlaps their roots.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 8; ++k) {
    const double a = k * M_PI / 4 + M_PI / 8;
    const double x0 = cx + 6 * std::cos(a), y0 = cy + 6 * std::sin(a);
    const double x1 = cx + 9.6 * std::cos(a), y1 = cy + 9.6 * std::sin(a);
    SetSource(cr, Ramp(rmIron, 1));
    cairo_set_line_width(cr, 2.6);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    SetSource(cr, Ramp(rmFire, 6));  // the brass caps of the horns catch the light
    cairo_arc(cr, x1, y1, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The iron sphere, lit from the upper left.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 2.5, cy - 2.5, 0.5, cx, cy, 7.5);
  const TColour hi = Ramp(rmIron, 8), mid = Ramp(rmIron, 3), lo = Ramp(rmIron, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.R, hi.G, hi.B);
  cairo_pattern_add_color_stop_rgb(g, 0.45, mid.R, mid.G, mid.B);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.R, lo.G, lo.B);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, 7.2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A red warning band round its middle.
  SetSource(cr, Ramp(rmRedShade, 1));
  cairo_set_line_width(cr, 1.6);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, 7.2, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_move_to(cr, cx - 8, cy + 0.6);
  cairo_curve_to(cr, cx - 3, cy + 2.6, cx + 3, cy + 2.6, cx + 8, cy + 0.6);
  cairo_stroke(cr);
  cairo_restore(cr);
  SetSource(cr, Ramp(rmIron, 11));
  cairo_arc(cr, cx - 2.8, cy - 3.0, 1.4, 0, 2 * M_PI);
  cairo_fill(cr);
}

void PaintReef(TPaint& p, int look) {
  const TReefLine line(look);
  SupersampleCover(p, [&line](double x, double y) { return line.At(x, y); });
}

void PaintRock(TPaint& p) {
  cairo_t* cr = p.Cr();
  // Surf round the foot.
  RaggedBlob(cr, 32, 38, 24, 0.12, 501, 26);
  SetSource(cr, Ramp(rmFoam, 1));
  cairo_fill(cr);
  RaggedBlob(cr, 32, 38, 21, 0.12, 502, 26);
  SetSource(cr, Ramp(rmShallow, 3));
  cairo_fill(cr);
  // The main crag and a smaller one, faceted, lit from the upper left.
  auto poly = [cr](std::initializer_list<double> pts, TColour c) {
    const double* v = pts.begin();
    cairo_move_to(cr, v[0], v[1]);
    for (size_t i = 2; i + 1 < pts.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
    cairo_close_path(cr);
    SetSource(cr, c);
    cairo_fill(cr);
  };
  // Outline of the crag in its darkest tone, then the faces.
  poly({12, 44, 16, 30, 22, 20, 29, 10, 35, 13, 40, 9, 46, 20, 50, 30, 54, 44, 44, 50, 30, 51, 18, 49},
       Ramp(rmRock, 0));
  poly({14, 43, 18, 30, 23, 21, 29, 12, 31, 28, 24, 38}, Ramp(rmRock, 11));
  poly({29, 12, 35, 14, 40, 11, 37, 26, 31, 28}, Ramp(rmRock, 13));
  poly({40, 11, 45, 21, 49, 31, 41, 30, 37, 26}, Ramp(rmRock, 7));
  poly({31, 28, 37, 26, 41, 30, 49, 31, 52, 43, 43, 48, 33, 47}, Ramp(rmRock, 4));
  poly({14, 43, 24, 38, 31, 28, 33, 47, 28, 49, 18, 48}, Ramp(rmRock, 8));
  poly({43, 48, 52, 43, 53, 45, 45, 49}, Ramp(rmRock, 2));
  // Cracks and a streak of guano on top.
  SetSource(cr, Ramp(rmRock, 1));
  cairo_set_line_width(cr, 0.9);
  cairo_move_to(cr, 24, 30);
  cairo_line_to(cr, 27, 36);
  cairo_move_to(cr, 44, 36);
  cairo_line_to(cr, 47, 41);
  cairo_stroke(cr);
  SetSource(cr, Ramp(rmCanvas, 11));
  cairo_arc(cr, 30.5, 13.5, 1.2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 33, 15.5, 0.8, 0, 2 * M_PI);
  cairo_fill(cr);
  // A second, low rock to the left.
  poly({6, 47, 9, 40, 14, 38, 17, 44, 15, 50, 8, 50}, Ramp(rmRock, 0));
  poly({7, 46, 10, 41, 14, 39, 13, 45}, Ramp(rmRock, 10));
  poly({13, 45, 14, 39, 16, 44, 14, 49}, Ramp(rmRock, 5));
  // Surf breaking at the foot.
  SetSource(cr, Ramp(rmFoam, 3));
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 13, 50);
  cairo_curve_to(cr, 22, 53, 36, 54, 45, 51);
  cairo_move_to(cr, 48, 49);
  cairo_line_to(cr, 54, 46);
  cairo_move_to(cr, 5, 50);
  cairo_line_to(cr, 10, 51);
  cairo_stroke(cr);
}

void PaintGrid(TPaint& p) {
  // Dotted lines along the top and left edges of the cell, so that the cells
  // together make a grid of single lines: a darker tone of the sea, one dot
  // in four, the rest clear, so the grid guides the eye without fencing
  // the field in.
  const TColour dot = RampSmooth(rmSea, 0.40);
  for (int k = 0; k < 64; k += 4) {
    p.Put(k, 0, dot);
    p.Put(0, k, dot);
  }
}

void PaintFill(TPaint& p) {
  // Deep water at night: the plain ground the other screens are laid on.
  Supersample(p, [](double x, double y) {
    const double n = Fbm(x, y, 32, 64, 3, 31);
    const double swell = std::sin(2 * M_PI * (x + 2 * y) / 64 + 1.5 * n);
    return RampSmooth(rmSea, 0.22 + 0.05 * n + 0.012 * swell);
  });
}

void PaintMapSea(TPaint& p) {
  // The small map's sea: a quiet chart blue with faint wave hatching, dark
  // enough for white and silver text, light enough for the blue player.
  Supersample(p, [](double x, double y) {
    const double n = Fbm(x, y, 16, 32, 2, 79);
    const double hatch = std::sin(2 * M_PI * (y + 1.2 * std::sin(2 * M_PI * x / 32)) / 8);
    return Mix(RampSmooth(rmSea, 0.70 + 0.03 * n), Ramp(rmShallow, 4), 0.62 + 0.14 * Smoothstep(0.6, 1.0, hatch));
  });
}

void PaintSplash(TPaint& p) {
  // A column of white water thrown up where the salvo fell: a tall plume
  // with a ragged crown, two lower jets leaning out, spray flying off them,
  // and the ring of churned water at its foot. The side away from the light
  // (lower right) is in shade, and a rim of dark water sets it off the sea.
  cairo_t* cr = p.Cr();
  const TColour lit = Ramp(rmFoam, 3), mid = Ramp(rmFoam, 1), shade = Ramp(rmSky, 6), deep = Ramp(rmSea, 6);
  auto disc = [cr](double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  };
  // The churned water at the foot.
  cairo_save(cr);
  cairo_translate(cr, 32, 52);
  cairo_scale(cr, 1, 0.32);
  disc(0, 0, 22);
  cairo_restore(cr);
  SetSource(cr, Ramp(rmShallow, 6));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 32, 52);
  cairo_scale(cr, 1, 0.32);
  cairo_set_line_width(cr, 5);
  for (int k = 0; k < 9; ++k) {
    const double a0 = 2 * M_PI * k / 9 + 0.2, a1 = a0 + 2 * M_PI / 9 - 0.35;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 18.5, a0, a1);
  }
  cairo_restore(cr);
  SetSource(cr, mid);
  cairo_stroke(cr);

  // The plume and its jets as one shape, drawn twice: once offset as its
  // dark rim, then itself, lit from the left.
  auto shape = [&]() {
    cairo_move_to(cr, 22.5, 53);
    cairo_curve_to(cr, 25, 44, 27.5, 34, 25.5, 22);
    cairo_curve_to(cr, 23, 16, 26, 9, 30.5, 8);
    cairo_curve_to(cr, 33, 4, 39, 6, 39.5, 11);
    cairo_curve_to(cr, 43, 14, 41, 21, 38.5, 25);
    cairo_curve_to(cr, 37, 35, 39, 45, 41.5, 53);
    cairo_close_path(cr);
    // The jets.
    cairo_move_to(cr, 23, 52);
    cairo_curve_to(cr, 20, 44, 16, 37, 12.5, 31);
    cairo_curve_to(cr, 11, 28.5, 14.5, 27, 16, 29.5);
    cairo_curve_to(cr, 20, 36, 24, 43, 27, 51);
    cairo_close_path(cr);
    cairo_move_to(cr, 37, 51);
    cairo_curve_to(cr, 40, 43, 44, 37, 48.5, 33);
    cairo_curve_to(cr, 50.5, 31, 53, 33.5, 51.5, 35.5);
    cairo_curve_to(cr, 47, 40, 43.5, 46, 41.5, 52.5);
    cairo_close_path(cr);
    // Lumps of the crown, spreading as it rises.
    disc(27.5, 12.5, 5.0);
    disc(36.5, 11.0, 5.2);
    disc(32.5, 6.5, 3.8);
    disc(24.0, 17.5, 3.2);
    disc(40.5, 17.0, 3.0);
  };
  cairo_save(cr);
  cairo_translate(cr, 1, 1);
  shape();
  SetSource(cr, deep);
  cairo_fill(cr);
  cairo_restore(cr);
  shape();
  cairo_pattern_t* g = cairo_pattern_create_linear(22, 0, 44, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, lit.R, lit.G, lit.B);
  cairo_pattern_add_color_stop_rgb(g, 0.45, lit.R, lit.G, lit.B);
  cairo_pattern_add_color_stop_rgb(g, 1, shade.R, shade.G, shade.B);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Streaks of water running down the column.
  SetSource(cr, shade);
  cairo_set_line_width(cr, 0.9);
  cairo_move_to(cr, 33.5, 18);
  cairo_curve_to(cr, 34.5, 30, 34, 40, 35.5, 50);
  cairo_move_to(cr, 29, 24);
  cairo_curve_to(cr, 30, 34, 29.5, 42, 30, 49);
  cairo_stroke(cr);
  // Spray flying off the crown and the jets.
  TDice dice(811);
  const double around[][2] = {{30, 8}, {14, 30}, {50, 33}};
  for (int k = 0; k < 24; ++k) {
    const double* c = around[k % 3];
    const double a = dice.Range(0, 2 * M_PI), r = dice.Range(5.5, 10.5);
    const double x = c[0] + r * std::cos(a), y = std::min(c[1] + r * std::sin(a) * 0.8, 46.0);
    SetSource(cr, dice.Next() < 0.5 ? lit : mid);
    disc(x, y, dice.Range(0.7, 1.4));
    cairo_fill(cr);
  }
}

}  // namespace art
