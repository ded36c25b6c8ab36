// SPDX-License-Identifier: GPL-3.0-or-later
// The game's palette: the key, the named colours and the painters' ramps,
// laid out in entry order by one table (see Palette.h).
#include "Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace art::pal {
namespace {

constexpr int MaxStops = 5;

// One row per group of entries, in entry order. A named row is one entry of
// exactly its colour; a ramp row spreads its steps evenly over its stops
// (dark to light), interpolating between neighbouring stops.
struct TPaletteRow {
  bool Named;
  TRamp Ramp;  // RampCount for a named entry
  int Count;
  int StopCount;
  TRgb Stops[MaxStops];
};

// clang-format off
constexpr TPaletteRow PaletteTable[] = {
  //  named  ramp            steps stops  colours dark .. light
  {true,  RampCount,      1, 1, {{0, 0, 0}}},                 // entry 0: the key (never a visible pixel)
  {true,  RampCount,      1, 1, {{0, 0, 0}}},                 // 1 black
  {true,  RampCount,      1, 1, {{255, 255, 255}}},           // 2 white
  {true,  RampCount,      1, 1, {{255, 0, 0}}},               // 3 red, player 0
  {true,  RampCount,      1, 1, {{0, 0, 255}}},               // 4 blue, player 1
  {true,  RampCount,      1, 1, {{0, 255, 0}}},               // 5 lime, player 2
  {true,  RampCount,      1, 1, {{255, 0, 255}}},             // 6 fuchsia, player 3
  {true,  RampCount,      1, 1, {{192, 192, 192}}},           // 7 silver
  {true,  RampCount,      1, 1, {{128, 128, 128}}},           // 8 grey (title shadow)
  {true,  RampCount,      1, 1, {{100, 100, 100}}},           // 9 shadow grey
  {true,  RampCount,      1, 1, {{0, 0, 224}}},               // 10 InkBlue
  {true,  RampCount,      1, 1, {{180, 120, 80}}},            // 11 InkBrown
  {true,  RampCount,      1, 1, {{250, 220, 180}}},           // 12 InkSand
  {true,  RampCount,      1, 1, {{0, 0, 128}}},               // 13 navy
  {true,  RampCount,      1, 1, {{0, 128, 0}}},               // 14 green
  {true,  RampCount,      1, 1, {{128, 0, 0}}},               // 15 maroon
  {false, rmSea,         22, 4, {{4, 14, 34}, {12, 38, 76}, {28, 76, 122}, {72, 134, 172}}},
  {false, rmShallow,     16, 5, {{26, 92, 118}, {48, 136, 148}, {98, 188, 180}, {160, 214, 190}, {214, 226, 184}}},
  {false, rmFoam,         4, 2, {{198, 230, 228}, {250, 252, 250}}},
  {false, rmSand,        14, 4, {{92, 72, 44}, {168, 140, 92}, {222, 198, 142}, {250, 238, 200}}},
  {false, rmGrass,       18, 4, {{12, 32, 14}, {34, 70, 28}, {80, 120, 44}, {156, 180, 86}}},
  {false, rmEarth,        6, 2, {{58, 38, 22}, {134, 98, 62}}},
  {false, rmRock,        16, 4, {{20, 20, 24}, {68, 64, 62}, {130, 124, 116}, {210, 204, 192}}},
  {false, rmWood,        16, 4, {{32, 17, 8}, {90, 52, 25}, {150, 98, 52}, {216, 170, 112}}},
  {false, rmCanvas,      12, 3, {{108, 96, 76}, {190, 178, 150}, {252, 248, 236}}},
  {false, rmIron,        12, 4, {{16, 18, 24}, {56, 62, 74}, {112, 120, 134}, {198, 206, 218}}},
  {false, rmFire,        14, 5, {{70, 8, 4}, {190, 40, 10}, {250, 140, 20}, {255, 228, 110}, {255, 255, 230}}},
  {false, rmBrass,       10, 4, {{62, 38, 8}, {150, 104, 24}, {222, 178, 60}, {255, 238, 160}}},
  {false, rmParchment,   22, 4, {{136, 104, 64}, {194, 160, 108}, {232, 208, 160}, {252, 245, 224}}},
  {false, rmSepia,        6, 2, {{40, 24, 14}, {112, 78, 52}}},
  {false, rmGrey,        12, 2, {{22, 22, 22}, {236, 236, 236}}},
  {false, rmSky,         10, 3, {{58, 88, 140}, {128, 168, 204}, {222, 232, 236}}},
  {false, rmDusk,         6, 3, {{118, 58, 70}, {228, 146, 98}, {252, 212, 152}}},
  {false, rmSkin,         4, 2, {{118, 70, 42}, {242, 194, 154}}},
  {false, rmVerdigris,    4, 2, {{38, 88, 78}, {142, 202, 180}}},
  {false, rmRedShade,     4, 4, {{88, 0, 0}, {190, 22, 18}, {255, 112, 100}, {255, 192, 182}}},
  {false, rmBlueShade,    4, 4, {{0, 0, 78}, {40, 62, 200}, {112, 142, 255}, {192, 206, 255}}},
  {false, rmLimeShade,    4, 4, {{0, 88, 0}, {40, 190, 40}, {142, 255, 140}, {210, 255, 208}}},
  {false, rmFuchsiaShade, 4, 4, {{88, 0, 88}, {190, 22, 190}, {255, 122, 255}, {255, 200, 255}}},
};
// clang-format on

struct TBuilt {
  std::array<TRgb, 256> Entries{};
  int First[RampCount] = {};
  int Steps[RampCount] = {};
};

TRgb Interpolate(const TPaletteRow& row, int step) {
  if (row.StopCount == 1 || row.Count == 1) return row.Stops[0];
  const double t = double(step) / double(row.Count - 1) * double(row.StopCount - 1);
  const int k = std::min(int(t), row.StopCount - 2);
  const double f = t - k;
  const TRgb a = row.Stops[k], b = row.Stops[k + 1];
  auto mix = [f](int p, int q) { return uint8_t(std::lround(p + (q - p) * f)); };
  return {mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B)};
}

const TBuilt& Built() {
  static const TBuilt built = [] {
    TBuilt b;
    int index = 0;
    for (const TPaletteRow& row : PaletteTable) {
      if (!row.Named) {
        b.First[row.Ramp] = index;
        b.Steps[row.Ramp] = row.Count;
      }
      for (int s = 0; s < row.Count; ++s) b.Entries[index++] = Interpolate(row, s);
    }
    return b;
  }();
  return built;
}

constexpr int TableEntries() {
  int n = 0;
  for (const TPaletteRow& row : PaletteTable) n += row.Count;
  return n;
}
static_assert(TableEntries() == 256, "the palette table fills exactly 256 entries");

// A weighted distance that follows the eye better than plain RGB: red and
// blue count by how red the pair is, green counts most.
int Distance(int r1, int g1, int b1, const TRgb& c) {
  const int rmean = (r1 + c.R) / 2;
  const int dr = r1 - c.R, dg = g1 - c.G, db = b1 - c.B;
  return (((512 + rmean) * dr * dr) >> 8) + 4 * dg * dg + (((767 - rmean) * db * db) >> 8);
}

}  // namespace

int RampSteps(TRamp ramp) { return Built().Steps[ramp]; }

uint8_t RampIndex(TRamp ramp, int step) {
  const TBuilt& b = Built();
  return uint8_t(b.First[ramp] + std::clamp(step, 0, b.Steps[ramp] - 1));
}

TRgb RampColour(TRamp ramp, int step) { return Built().Entries[RampIndex(ramp, step)]; }

TRgb RampAt(TRamp ramp, double t) {
  const int steps = RampSteps(ramp);
  return RampColour(ramp, int(std::lround(std::clamp(t, 0.0, 1.0) * (steps - 1))));
}

TRamp PlayerShade(int player) { return TRamp(rmRedShade + (player & 3)); }

const TRgb& Entry(int index) { return Built().Entries[uint8_t(index)]; }

uint8_t Nearest(int r, int g, int b) {
  // One answer per 24-bit colour, found once; 0 (the key) marks "not yet".
  static std::vector<uint8_t> cache(size_t(1) << 24, 0);
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  uint8_t& slot = cache[(size_t(r) << 16) | (size_t(g) << 8) | size_t(b)];
  if (slot == ixKey) {
    const TBuilt& built = Built();
    int best = 1, bestD = Distance(r, g, b, built.Entries[1]);
    for (int i = 2; i < 256; ++i) {
      const int d = Distance(r, g, b, built.Entries[i]);
      if (d < bestD) best = i, bestD = d;
    }
    slot = uint8_t(best);
  }
  return slot;
}

}  // namespace art::pal
