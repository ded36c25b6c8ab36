// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of the field's tile and reef pictures (see FieldTiles.h).
#include "screens/FieldTiles.h"

#include "game/General.h"
#include "game/State.h"
#include "graphics/Frames.h"

namespace {

// First frame of a land-grid tile by its land level (0 sea, 1 coast, 2 land),
// to which the tile adds its corner mask (coast 1..14) and ripple phase.
// Higher levels come only from a saved file; 4 and 5 keep the frames they
// have always drawn.
// clang-format off
constexpr int TileBaseFrame[16] = {
  frSea,  frLand, frLand, frLand, frMine, frBorderLeftBoss, frLand, frLand,
  frLand, frLand, frLand, frLand, frLand, frLand,           frLand, frLand,
};
// clang-format on

// The words map generation writes for the four tiles of a shallow spot,
// top-left, top-right, bottom-left, bottom-right: coast with the corner mask
// that points to the cell's middle, not animated.
constexpr uint16_t ShoalWords[4] = {0x1100, 0x2100, 0x4100, 0x8100};
// What of a word tells a shallow spot: its corner mask, land level and
// phase count (the phase itself is left over from the sea it was).
constexpr uint16_t ShoalBits = 0xFF0F;

// A number from a place, the same every frame; salt keeps the choices of
// different pictures apart.
uint32_t PlaceHash(int a, int b, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(a) * 0x9E3779B1u ^ static_cast<uint32_t>(b) * 0x85EBCA77u ^ salt;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Which of looks + 1 pictures (0 the classic one) a place shows.
int LookAt(int a, int b, uint32_t salt, int looks) {
  return static_cast<int>(PlaceHash(a, b, salt) % static_cast<uint32_t>(looks + 1));
}

bool InGrid(int c, int r) { return c >= 0 && c < MaxKVCols && r >= 0 && r < MaxKVRows; }

// Whether the cell of tile (c, r) is a shallow spot: its four tiles hold the
// words map generation writes for one.
bool InShallowSpot(int c, int r) {
  const int c0 = c - c % 2, r0 = r - r % 2;
  if (!InGrid(c0, r0) || !InGrid(c0 + 1, r0 + 1)) return false;
  for (int q = 0; q < 4; ++q) {
    if ((KVGrid[c0 + q % 2][r0 + q / 2] & ShoalBits) != ShoalWords[q]) return false;
  }
  return true;
}

}  // namespace

int ClassicTileFrame(uint16_t word, int phase) {
  return TileBaseFrame[GetNibble(word, kvLandLevel)] + GetNibble(word, kvCoastMask) + phase;
}

int FieldTileFrame(int c, int r, int phase, int held) {
  if (!InGrid(c, r)) return -1;
  const uint16_t t = KVGrid[c][r];
  const int classic = ClassicTileFrame(t, phase);
  const auto own = [held, classic](int n) { return n < held ? n : classic; };
  const int level = GetNibble(t, kvLandLevel), mask = GetNibble(t, kvCoastMask);
  const int phases = GetNibble(t, kvWaterPhases);

  if (InShallowSpot(c, r)) {
    const int shape = LookAt(c / 2, r / 2, 1, frShoalShapes - 1);
    return own(ShoalFrame(shape, c % 2 + 2 * (r % 2)));
  }
  // Only the words map generation writes get other looks: whatever else a
  // saved file holds draws as it always has.
  if (level == 0 && mask == 0 && phases == frSeaPhases && phase < frSeaPhases) {
    const int look = LookAt(c, r, 2, frMoreSeaLooks);
    return look == 0 ? classic : own(MoreSeaFrame(look - 1, phase));
  }
  if (level == 1 && mask >= 1 && mask <= frCoastCount && phases == 0) {
    const int look = LookAt(c, r, 3, frMoreCoastLooks);
    return look == 0 ? classic : own(MoreCoastFrame(look - 1, mask));
  }
  if (t == 0x0200) {
    const int look = LookAt(c, r, 4, frMoreLandLooks);
    return look == 0 ? classic : own(frMoreLand + look - 1);
  }
  return classic;
}

int BackgroundSeaFrame(int i, int j, int held) {
  constexpr int phase = frBackgroundSea - frSea;
  const int look = LookAt(i, j, 2, frMoreSeaLooks);
  const int n = MoreSeaFrame(look - 1, phase);
  return look == 0 || n >= held ? frBackgroundSea : n;
}

int ReefFrame(int x, int y, int held) {
  const int look = LookAt(x, y, 5, frMoreReefLooks);
  const int n = frMoreReefs + look - 1;
  return look == 0 || n >= held ? frReef : n;
}
