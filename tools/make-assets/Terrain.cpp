// SPDX-License-Identifier: GPL-3.0-or-later
// Terrain: the land, coast and sea quarters of a map cell in their looks,
// and the shoal a shallow spot is drawn with.
//
// A coast quarter knows only which of its four corners touch land. Its
// picture comes from a land field that is 1 at a land corner and 0 at a sea
// corner, blended smoothly between them: the coast is where the field
// crosses a level a little below 1, so the land reaches about a third of a
// quarter past the land quarters, a lone corner becomes a rounded point, a
// side of land a straight shore and three corners a bay. Inside the quarter
// the field wobbles by the look's own noise, so no two coasts look alike;
// along every edge it depends on the edge's two corners only, so quarters
// of any mask and look join seamlessly.
//
// Land and sea quarters come in looks too: the same textures on their edges,
// their own noise, bushes and wavelets inside, so the field breaks its
// 32-pixel repeat. The sea's ripple phases differ only by a faint glint
// running along each wavelet, so the sea moves calmly.
#include <algorithm>
#include <cmath>

#include "Painters.h"
#include "TerrainKit.h"

namespace art {

namespace terrain {

using namespace pal;

namespace {

double Frac(double v, double p) { return v - std::floor(v / p) * p; }

// The shortest offset from a to b on a torus of period p.
double WrapDelta(double a, double b, double p) {
  double d = Frac(b - a, p);
  if (d > p / 2) d -= p;
  return d;
}

double SideFreedom(double d) { return Smoothstep(2.0, 7.0, d); }

}  // namespace

double Freedom(double x, double y, double side) {
  return SideFreedom(x) * SideFreedom(side - x) * SideFreedom(y) * SideFreedom(side - y);
}

// ---- Textures (all repeat every Q pixels) ----

namespace {

struct TBush {
  double X, Y, R;
};
constexpr int MaxBushes = 8;
struct TBushes {
  int Count;
  TBush Bush[MaxBushes];
};

// Bushes every look shares: they lie across the edges (wrapping round), so
// the edges are never a bare lane.
// clang-format off
constexpr TBush EdgeBushes[] = {
  // x     y     radius
  { 0.0, 11.5, 3.0},
  {19.5,  0.0, 2.6},
};
// The bushes of each look: well inside, so that with their shadows they keep
// off the edges.
constexpr TBushes LookBushes[1 + frMoreLandLooks] = {
  {5, {{ 8.0,  7.5, 3.4}, {24.0, 17.5, 3.6}, {12.5, 21.0, 3.0}, { 6.0, 26.0, 2.4}, {18.5, 26.0, 2.4}}},
  {4, {{10.5, 10.5, 4.2}, {21.0,  7.5, 2.4}, {22.5, 22.0, 3.2}, { 7.5, 23.5, 2.2}}},
  {6, {{ 6.5,  6.5, 2.2}, {14.0,  8.5, 2.6}, {24.5, 10.5, 2.8}, {10.0, 18.0, 2.4},
       {19.5, 20.5, 4.0}, { 7.0, 26.0, 2.6}}},
  {3, {{15.5, 14.5, 5.0}, { 6.5, 24.5, 2.4}, {25.5, 25.0, 2.2}}},
};
// clang-format on

// The grass's noise: the classic one on the edges, the look's own inside.
double GrassNoise(double x, double y, int look) {
  const double classic = Fbm(x, y, 16, Q, 3, SeedGrass);
  if (look == 0) return classic;
  const double own = Fbm(x, y, 16, Q, 3, SeedGrass + SeedLook + uint32_t(look));
  return classic + (own - classic) * Freedom(x, y);
}

// How a bush lights the grass at offset (dx, dy) from its centre: its body
// lit from the upper left (-1 .. 1), or its shadow to the lower right (2),
// or nothing (3). A bush's edge is ragged, by the angle round it, so that a
// clump of leaves shows and not a dot.
double BushLight(double dx, double dy, double r, double turn) {
  auto reach = [r, turn](double ax, double ay) {
    const double a = std::atan2(ay, ax) + turn;
    return r * (1 + 0.16 * std::sin(3 * a) + 0.10 * std::sin(5 * a + 1.7) + 0.06 * std::sin(8 * a));
  };
  if (std::hypot(dx, dy) < reach(dx, dy)) return std::clamp(-(dx + dy) / (1.6 * r), -1.0, 1.0);
  if (std::hypot(dx - 1.3, dy - 1.3) < reach(dx - 1.3, dy - 1.3)) return 2;
  return 3;
}

// The lie of the land: low hummocks lit from the upper left, their faces
// towards the light brighter, those away from it darker (-1 .. 1 about).
// The classic hummocks on the edges, the look's own inside, each lit on its
// own, like the grass's noise.
double HummockLight(double x, double y, uint32_t seed) {
  constexpr double h = 0.75;
  const double gx = Fbm(x + h, y, 16, Q, 2, seed) - Fbm(x - h, y, 16, Q, 2, seed);
  const double gy = Fbm(x, y + h, 16, Q, 2, seed) - Fbm(x, y - h, 16, Q, 2, seed);
  return std::clamp(-(gx + gy) * 5.0, -1.0, 1.0);
}

double ReliefLight(double x, double y, int look) {
  const double classic = HummockLight(x, y, SeedRelief);
  if (look == 0) return classic;
  return classic + (HummockLight(x, y, SeedRelief + SeedLook + uint32_t(look)) - classic) * Freedom(x, y);
}

}  // namespace

TColour GrassAt(double x, double y, int look) {
  look = std::clamp(look, 0, frMoreLandLooks);
  const double n = GrassNoise(x, y, look) * (0.5 + 0.5 * Freedom(x, y));
  const double relief = ReliefLight(x, y, look);
  // Meadow and thicket: light open grass where the noise is high, darker
  // scrub where it is low, and the hummocks' light over both.
  double t = 0.56 + 0.12 * n + 0.07 * relief;
  double body = -2;
  bool shade = false;
  auto consider = [&](const TBush& b, double turn) {
    const double l = BushLight(WrapDelta(b.X, x, Q), WrapDelta(b.Y, y, Q), b.R, turn);
    if (l <= 1) body = std::max(body, l);
    if (l == 2) shade = true;
  };
  for (const TBush& b : EdgeBushes) consider(b, 0.4);
  const TBushes& own = LookBushes[look];
  for (int k = 0; k < own.Count; ++k) consider(own.Bush[k], 1.1 * k + 0.3 * look);
  if (body > -2) {
    t = 0.40 + 0.17 * body + 0.03 * n + 0.02 * relief;
  } else if (shade) {
    t -= 0.09;
  }
  const TColour grass = RampSmooth(rmGrass, t);
  // Dry, sunlit tops of the hummocks turn towards straw.
  const double dry = body > -2 ? 0 : 0.22 * Smoothstep(0.25, 0.9, relief) * Smoothstep(-0.1, 0.5, n);
  return Mix(grass, RampSmooth(rmSand, 0.62), dry);
}

TColour SandAt(double x, double y, double wet) {
  const double n = Fbm(x, y, 8, Q, 2, SeedSand);
  return RampSmooth(rmSand, 0.80 - 0.30 * wet + 0.05 * n);
}

namespace {

// Where on the sea's ramp the water at (x, y) lies.
double SeaTone(double x, double y, int look) {
  const double free = Freedom(x, y);
  double n = Fbm(x, y, 16, Q, 3, SeedSea);
  if (look > 0) n += (Fbm(x, y, 16, Q, 3, SeedSea + SeedLook + uint32_t(look)) - n) * free;
  const double swell = std::sin(2 * M_PI * (x + 2 * y) / Q + 1.3 * n);
  // Quieter along the edges, which every look shares: what stood out there
  // would repeat every quarter.
  return 0.62 + (0.4 + 0.6 * free) * (0.035 * n + 0.01 * swell);
}

}  // namespace

TColour SeaBaseAt(double x, double y, int look) { return RampSmooth(rmSea, SeaTone(x, y, look)); }

namespace {

// ---- Coast ----

constexpr double Shore = 0.72;  // the land field's level at the water's edge
constexpr double Wobble = 0.2;
constexpr double Beach = 2.4;  // sand from the land's edge
constexpr double Surf = 1.4;   // then a line of surf

double LandField(double x, double y, int mask, int look) {
  const double tl = (mask & 8) ? 1 : 0, tr = (mask & 4) ? 1 : 0, bl = (mask & 2) ? 1 : 0, br = (mask & 1) ? 1 : 0;
  // The blend starts two pixels in from each edge, so that along an edge the
  // field, and how it falls, comes from that edge's corners alone.
  const double sx = Smoothstep(2, Q - 2, x), sy = Smoothstep(2, Q - 2, y);
  const double f = (tl * (1 - sx) + tr * sx) * (1 - sy) + (bl * (1 - sx) + br * sx) * sy;
  return f + Wobble * Freedom(x, y) * Fbm(x, y, 16, Q, 2, SeedWobble + 7u * uint32_t(look) + 31u * uint32_t(mask));
}

// Water over sand at distance d from the beach: light near it, soon the
// open sea, with faint ripple marks of the sand below.
TColour WaterAt(double x, double y, double d) {
  const TColour sea = SeaBaseAt(x, y);
  const double ripple = std::sin(d * 1.15 + 0.8 * Fbm(x, y, 8, Q, 2, SeedShoal));
  const double t = 0.66 - 0.03 * d + 0.03 * ripple;
  const TColour shoal = RampSmooth(rmShallow, t);
  return Mix(shoal, sea, Smoothstep(2.0, 15.0, d));
}

TColour CoastAt(double x, double y, int mask, int look) {
  const double f = LandField(x, y, mask, look);
  if (f >= Shore) return GrassAt(x, y);
  // How far the coast is, from the field's fall: good near the coast, and
  // beyond reach where the field lies flat at sea.
  constexpr double h = 0.2;
  const double gx = (LandField(x + h, y, mask, look) - LandField(x - h, y, mask, look)) / (2 * h);
  const double gy = (LandField(x, y + h, mask, look) - LandField(x, y - h, mask, look)) / (2 * h);
  const double d = (Shore - f) / std::max(std::hypot(gx, gy), 1e-4);
  if (d < Beach) return SandAt(x, y, d / Beach);
  if (d < Beach + Surf) return Mix(Ramp(rmFoam, 3), Ramp(rmFoam, 1), (d - Beach) / Surf);
  return WaterAt(x, y, d - Beach - Surf);
}

// ---- Sea phases ----

// A wavelet: a short crest of light with its trough below, at (X, Y), Len
// long, tilted by Tilt radians and curved by Bend. In each phase a glint sits
// at another place along it.
struct TWavelet {
  double X, Y, Len, Tilt, Bend;
};
constexpr int WaveletsPerLook = 4;
// clang-format off
constexpr TWavelet Wavelets[1 + frMoreSeaLooks][WaveletsPerLook] = {
  //  x      y    length  tilt   bend
  {{ 11.0,  8.5, 11.0, -0.10,  0.02}, {21.5, 15.0, 10.0,  0.08, 0.025}, {11.5, 22.5, 12.0, -0.05, 0.02}, {22.5, 26.0,  8.0, 0.0,  0.03}},
  {{  9.5, 12.5, 10.0,  0.06,  0.03}, {20.5,  7.5, 12.0, -0.08, 0.02},  {21.5, 20.5, 11.0,  0.04, 0.025}, {10.5, 25.5,  9.0, 0.1,  0.03}},
  {{ 15.5,  8.5, 14.0, -0.04,  0.02}, { 9.5, 17.5,  8.0,  0.10, 0.03},  {22.5, 17.5,  9.0, -0.06, 0.03}, {16.0, 25.5, 12.0, 0.0,  0.02}},
  {{ 10.0,  7.5,  9.0,  0.00,  0.03}, {21.0, 11.5, 11.0,  0.05, 0.025}, {14.0, 19.0, 13.0, -0.07, 0.02}, {22.0, 25.5,  9.0, 0.08, 0.03}},
};
// clang-format on

TColour SeaPhaseAt(double x, double y, int look, int phase) {
  double t = SeaTone(x, y, look);
  for (int k = 0; k < WaveletsPerLook; ++k) {
    const TWavelet& w = Wavelets[look][k];
    const double c = std::cos(w.Tilt), s = std::sin(w.Tilt);
    const double u = (x - w.X) * c + (y - w.Y) * s;
    const double v = -(x - w.X) * s + (y - w.Y) * c - w.Bend * u * u;
    const double half = w.Len / 2;
    const double along = Smoothstep(-half, -half + 2, u) * (1 - Smoothstep(half - 2, half, u));
    const double crest = std::exp(-(v * v) / 0.6) * along;
    // The glint runs along the crest, a third of it a phase, each wavelet at
    // its own point of the round.
    const double g = half * 0.5 * (((phase + k) % frSeaPhases) - 1);
    const double glint = std::exp(-((u - g) * (u - g)) / 2.5 - (v * v) / 0.5) * along;
    t += 0.04 * crest + 0.05 * glint;
  }
  return RampSmooth(rmSea, t);
}

// ---- The shoal of a shallow spot ----

// A bank of sand over the whole cell (64 x 64), in two or three lumps: pale
// water over its crest with ripple marks of the sand, turquoise down its
// slopes with patches of weed, the sea closing over it well before the
// cell's edges.
struct TLump {
  double X, Y;    // its crest
  double Rx, Ry;  // its reach
  double Turn;    // radians
};
struct TShoalShape {
  int Count;
  TLump Lumps[3];
  uint32_t Seed;
};
// clang-format off
constexpr TShoalShape ShoalShapes[frShoalShapes] = {
  //      x     y     reach        turn
  {3, {{24.0, 37.0, 17.0, 12.0,  -0.5}, {35.0, 29.0, 19.0, 12.5, -0.6}, {44.0, 24.0, 12.0, 9.0, -0.3}}, 601},
  {2, {{27.0, 26.0, 17.0, 14.0,   0.7}, {38.0, 38.0, 17.0, 12.5,  0.5}, {}}, 613},
};
// clang-format on

TColour ShoalAt(double x, double y, int shape) {
  const TShoalShape& s = ShoalShapes[shape];
  // 0 on a lump's crest, 1 where the bank drops to the sea bed.
  double depth = 9;
  for (int k = 0; k < s.Count; ++k) {
    const TLump& l = s.Lumps[k];
    const double c = std::cos(l.Turn), sn = std::sin(l.Turn);
    const double dx = x - l.X, dy = y - l.Y;
    depth = std::min(depth, std::hypot((dx * c + dy * sn) / l.Rx, (-dx * sn + dy * c) / l.Ry));
  }
  depth += 0.22 * Fbm(x, y, 16, 64, 3, s.Seed);
  const TColour sea = SeaBaseAt(Frac(x, Q), Frac(y, Q));
  // A flat top and a short slope down to the sea.
  const double top = 1 - Smoothstep(0.62, 0.98, depth);
  const double ripple = std::sin(2 * M_PI * (0.55 * x - 0.83 * y) / 3.8 + 2.4 * Fbm(x, y, 8, 64, 2, s.Seed + 1));
  double t = 0.30 + 0.40 * top + 0.05 * Fbm(x, y, 8, 64, 2, s.Seed + 3);
  // Ripple marks in the sand of the top.
  t += 0.06 * ripple * Smoothstep(0.5, 0.9, top);
  // Weed in patches.
  const double weed = Fbm(x, y, 8, 64, 2, s.Seed + 2);
  if (top > 0.4 && weed > 0.3) t -= 0.10;
  TColour water = RampSmooth(rmShallow, t);
  const double fade = Smoothstep(0.94, 1.06, depth);
  return Mix(water, sea, 1 - (1 - fade) * Freedom(x, y, 64));
}

}  // namespace

}  // namespace terrain

using namespace terrain;

void PaintLand(TPaint& p, int look) {
  Supersample(p, [look](double x, double y) { return GrassAt(x, y, look); });
}

void PaintCoast(TPaint& p, int mask, int look) {
  Supersample(p, [mask, look](double x, double y) { return CoastAt(x, y, mask, look); });
}

void PaintSea(TPaint& p, int phase, int look) {
  look = std::clamp(look, 0, frMoreSeaLooks);
  Supersample(p, [look, phase](double x, double y) { return SeaPhaseAt(x, y, look, phase); });
}

void PaintShoal(TPaint& p, int quarter, int shape) {
  const double ox = Q * (quarter % 2), oy = Q * (quarter / 2);
  shape = std::clamp(shape, 0, frShoalShapes - 1);
  Supersample(p, [=](double x, double y) { return ShoalAt(x + ox, y + oy, shape); });
}

}  // namespace art
