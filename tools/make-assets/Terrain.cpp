// Terrain: the land, coast and sea quarters of a map cell, and the pictures
// that stand on the sea (mine, reef, rock), the grid, the screen fill tile
// and the small map's sea.
//
// A coast quarter knows only which of its four corners touch land. Its
// picture is drawn from the distance to land inside the quarter: from a land
// corner it grows round, along a side whose two corners are land it runs
// straight, and with three land corners it is a round bay about the fourth.
// Along every edge this distance depends only on the edge's two corners, so
// quarters join seamlessly whatever their neighbours; at a land side it is
// zero, where the land quarter's grass begins. The shallow spots of the map
// (four quarters whose inner corners are land) thus become a round shoal
// about the cell's centre with a speck of sand awash in its middle.
#include <algorithm>
#include <cmath>

#include "Painters.h"

namespace art {
namespace {

using namespace pal;

constexpr int Q = 32;   // a quarter tile; every texture repeats with it
constexpr int Sub = 4;  // supersamples per pixel side

constexpr uint32_t SeedGrass = 11, SeedSand = 12, SeedSea = 13, SeedWobble = 14, SeedShoal = 15;

double Frac(double v, double p) { return v - std::floor(v / p) * p; }

// The shortest offset from a to b on a torus of period p.
double WrapDelta(double a, double b, double p) {
  double d = Frac(b - a, p);
  if (d > p / 2) d -= p;
  return d;
}

// ---- Textures (all repeat every Q pixels) ----

struct TBush {
  double X, Y, R;
};
// clang-format off
constexpr TBush Bushes[] = {
  // x     y     radius
  { 6.5,  7.0, 3.6},
  {21.0,  4.5, 2.8},
  {26.5, 18.0, 3.8},
  {12.0, 20.5, 3.0},
  { 3.5, 27.0, 2.6},
  {18.5, 28.5, 2.4},
};
// clang-format on

TColour GrassAt(double x, double y) {
  const double n = Fbm(x, y, 16, Q, 3, SeedGrass);
  double t = 0.56 + 0.10 * n;
  // Low bushes, lit from the upper left, with a shadow to the lower right.
  double shade = 0, body = -1;
  for (const TBush& b : Bushes) {
    const double dx = WrapDelta(b.X, x, Q), dy = WrapDelta(b.Y, y, Q);
    const double d = std::hypot(dx, dy);
    if (d < b.R) {
      body = std::max(body, -(dx + dy) / (1.6 * b.R));
    } else {
      const double sd = std::hypot(dx - 1.3, dy - 1.3);
      if (sd < b.R) shade = std::max(shade, 1.0);
    }
  }
  if (body > -1) {
    t = 0.36 + 0.20 * std::clamp(body, -1.0, 1.0) + 0.03 * n;
  } else if (shade > 0) {
    t -= 0.12;
  }
  return RampSmooth(rmGrass, t);
}

TColour SandAt(double x, double y, double wet) {
  const double n = Fbm(x, y, 8, Q, 2, SeedSand);
  return RampSmooth(rmSand, 0.80 - 0.30 * wet + 0.05 * n);
}

TColour SeaBaseAt(double x, double y) {
  const double n = Fbm(x, y, 16, Q, 3, SeedSea);
  const double swell = std::sin(2 * M_PI * (x + 2 * y) / Q + 1.3 * n);
  return RampSmooth(rmSea, 0.62 + 0.045 * n + 0.02 * swell);
}

// Water over sand at distance d from the beach: light near it, fading into
// the open sea, with faint ripple marks of the sand below.
TColour WaterAt(double x, double y, double d) {
  const TColour sea = SeaBaseAt(x, y);
  const double ripple = std::sin(d * 1.15 + 0.8 * Fbm(x, y, 8, Q, 2, SeedShoal));
  const double t = 0.74 - 0.026 * d + 0.03 * ripple;
  const TColour shoal = RampSmooth(rmShallow, t);
  return Mix(shoal, sea, Smoothstep(6.0, 29.0, d));
}

// ---- Coast ----

// Distance from (x, y) to land inside a quarter with this corner mask.
double LandDistance(double x, double y, int mask) {
  const bool tl = mask & 8, tr = mask & 4, bl = mask & 2, br = mask & 1;
  const int corners = tl + tr + bl + br;
  if (corners == 4) return 0;
  if (corners == 3) {
    // A round bay about the one corner that is not land.
    const double cx = (!tl || !bl) ? 0 : Q;
    const double cy = (!tl || !tr) ? 0 : Q;
    return std::max(0.0, Q - std::hypot(x - cx, y - cy));
  }
  double d = 1e9;
  // Sides whose two corners are land.
  if (tl && tr) d = std::min(d, y);
  if (bl && br) d = std::min(d, Q - y);
  if (tl && bl) d = std::min(d, x);
  if (tr && br) d = std::min(d, Q - x);
  // Single corners.
  if (tl) d = std::min(d, std::hypot(x, y));
  if (tr) d = std::min(d, std::hypot(Q - x, y));
  if (bl) d = std::min(d, std::hypot(x, Q - y));
  if (br) d = std::min(d, std::hypot(Q - x, Q - y));
  return d;
}

constexpr double Beach = 2.6;  // sand from the land's edge
constexpr double Surf = 1.6;   // then a line of surf

TColour CoastAt(double x, double y, int mask) {
  const double d = LandDistance(x, y, mask);
  if (d <= 0) return GrassAt(x, y);
  // Wobble the beach and the shoal, but not at the land's edge nor out at
  // sea, where the neighbours' pictures are fixed.
  const double keep = Smoothstep(0.0, 2.5, d) * (1 - Smoothstep(22.0, 31.0, d));
  const double w = d + 1.3 * Fbm(x, y, 8, Q, 2, SeedWobble) * keep;
  if (w < Beach) return SandAt(x, y, w / Beach);
  if (w < Beach + Surf) return Mix(Ramp(rmFoam, 3), Ramp(rmFoam, 1), (w - Beach) / Surf);
  return WaterAt(x, y, w - Beach - Surf);
}

template <class F>
void Supersample(TPaint& p, F colourAt) {
  for (int y = 0; y < p.H(); ++y) {
    for (int x = 0; x < p.W(); ++x) {
      TColour sum{};
      for (int j = 0; j < Sub; ++j) {
        for (int i = 0; i < Sub; ++i) {
          const TColour c = colourAt(x + (i + 0.5) / Sub, y + (j + 0.5) / Sub);
          sum.R += c.R, sum.G += c.G, sum.B += c.B;
        }
      }
      const double n = Sub * Sub;
      p.Put(x, y, {sum.R / n, sum.G / n, sum.B / n});
    }
  }
}

// ---- Sea phases ----

// Glints of light on the waves. Each sits well inside the quarter, so the
// edges are the same in every phase; in each phase every glint shows a
// different stage of its life, so the sea as a whole keeps its brightness.
struct TGlint {
  double X, Y, Len;
};
// clang-format off
constexpr TGlint Glints[] = {
  //  x      y    length
  { 10.0,  9.0,  6.0},
  { 23.0, 15.5,  5.0},
  { 12.5, 24.0,  5.5},
};
// clang-format on

void PaintGlint(cairo_t* cr, const TGlint& g, int stage) {
  const TColour crest = Ramp(rmSea, 18), lit = Ramp(rmSea, 16), trough = Ramp(rmSea, 11);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double half = g.Len / 2;
  switch (stage) {
    case 0:  // a small ripple rising
      SetSource(cr, lit);
      cairo_set_line_width(cr, 1.0);
      cairo_move_to(cr, g.X - half * 0.45, g.Y + 0.5);
      cairo_line_to(cr, g.X + half * 0.45, g.Y + 0.5);
      cairo_stroke(cr);
      break;
    case 1:  // the crest, lit, with its shadow below
      SetSource(cr, trough);
      cairo_set_line_width(cr, 1.0);
      cairo_move_to(cr, g.X - half + 0.5, g.Y + 2.0);
      cairo_curve_to(cr, g.X - half * 0.3, g.Y + 1.0, g.X + half * 0.3, g.Y + 1.0, g.X + half - 0.5, g.Y + 2.0);
      cairo_stroke(cr);
      SetSource(cr, crest);
      cairo_set_line_width(cr, 1.2);
      cairo_move_to(cr, g.X - half, g.Y + 1.0);
      cairo_curve_to(cr, g.X - half * 0.4, g.Y - 0.8, g.X + half * 0.4, g.Y - 0.8, g.X + half, g.Y + 1.0);
      cairo_stroke(cr);
      break;
    default:  // breaking up
      SetSource(cr, lit);
      cairo_set_line_width(cr, 1.0);
      cairo_move_to(cr, g.X - half, g.Y + 1.5);
      cairo_line_to(cr, g.X - half * 0.4, g.Y + 1.5);
      cairo_move_to(cr, g.X + half * 0.5, g.Y + 1.0);
      cairo_line_to(cr, g.X + half, g.Y + 1.0);
      cairo_stroke(cr);
      break;
  }
}

// ---- Shapes standing on the sea ----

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

}  // namespace

void PaintLand(TPaint& p) {
  Supersample(p, [](double x, double y) { return GrassAt(x, y); });
}

void PaintCoast(TPaint& p, int mask) {
  Supersample(p, [mask](double x, double y) { return CoastAt(x, y, mask); });
}

void PaintSea(TPaint& p, int phase) {
  Supersample(p, [](double x, double y) { return SeaBaseAt(x, y); });
  cairo_t* cr = p.Cr();
  const int n = int(std::size(Glints));
  for (int i = 0; i < n; ++i) PaintGlint(cr, Glints[i], (phase + i) % 3);
}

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

void PaintReef(TPaint& p) {
  // A low coral reef awash: patches of coral, pink and ochre, between pools
  // of pale water, the whole ringed by breaking surf. It lies flat on the
  // sea, unlike the rock, which stands out of it.
  constexpr int S = 3;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      TColour sum{};
      int inside = 0;
      for (int j = 0; j < S; ++j) {
        for (int i = 0; i < S; ++i) {
          const double fx = x + (i + 0.5) / S, fy = y + (j + 0.5) / S;
          const double dx = fx - 32, dy = fy - 33;
          const double edge = 22.5 + 9.0 * Fbm(fx, fy, 16, 64, 3, 421) - std::hypot(dx * 0.92, dy * 1.08);
          if (edge < 0) continue;
          ++inside;
          TColour c;
          const double coral = Fbm(fx, fy, 8, 64, 3, 422) + 0.10 * Smoothstep(4, 16, edge);
          if (edge < 2.2) {
            c = Mix(Ramp(rmFoam, 3), Ramp(rmShallow, 12), Smoothstep(0.5, 2.2, edge));
          } else if (coral < -0.02) {
            c = RampSmooth(rmShallow,
                           0.40 + 0.08 * Fbm(fx, fy, 4, 64, 1, 423) + 0.12 * Smoothstep(-0.3, -0.02, coral));  // a pool
          } else if (coral < 0.06) {
            c = Ramp(rmFoam, 2);  // surf where the coral breaks the surface
          } else {
            // Coral: mottled pink, ochre and brown, lit from the upper left.
            const double hx = Fbm(fx + 0.7, fy, 8, 64, 3, 422) - Fbm(fx - 0.7, fy, 8, 64, 3, 422);
            const double hy = Fbm(fx, fy + 0.7, 8, 64, 3, 422) - Fbm(fx, fy - 0.7, 8, 64, 3, 422);
            const double lit = std::clamp(-(hx + hy) * 6.0, -1.0, 1.0);
            const double kind = Fbm(fx, fy, 4, 64, 2, 424);
            const TColour base = kind > 0.15   ? RampSmooth(rmDusk, 0.45 + 0.3 * lit)
                                 : kind > -0.2 ? RampSmooth(rmSand, 0.45 + 0.3 * lit)
                                               : RampSmooth(rmEarth, 0.55 + 0.4 * lit);
            c = Mix(base, Ramp(rmShallow, 8), 0.25 * (1 - Smoothstep(0.04, 0.2, coral)));
          }
          sum.R += c.R, sum.G += c.G, sum.B += c.B;
        }
      }
      if (inside == 0) continue;
      p.Put(x, y, {sum.R / inside, sum.G / inside, sum.B / inside}, double(inside) / (S * S));
    }
  }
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
  // together make a grid of single lines.
  const TColour dot = Ramp(rmSky, 8), dark = Ramp(rmSea, 4);
  for (int k = 0; k < 64; ++k) {
    const bool on = (k % 4) < 2;
    p.Put(k, 0, on ? dot : dark);
    p.Put(0, k, on ? dot : dark);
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

}  // namespace art
