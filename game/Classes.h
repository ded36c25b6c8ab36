// SPDX-License-Identifier: GPL-3.0-or-later
// The fourteen object classes, the eight directions, the player colours, the
// class groups the rules test, and the two map walks every rule shares: the
// wrap-around of coordinates and the scan along the eight lines of a cell.
#pragma once

#include <cstdint>

#include "game/State.h"

struct TShipRow {
  const char* Name;
  uint8_t MaxArmor;    // full persistence
  uint8_t Fire;        // rounds per turn
  uint8_t HitPct;      // starting hit percentage
  uint8_t Range;       // fire range along a line
  uint8_t Calm;        // sail range in a calm
  uint8_t Breeze;      // sail range in a breeze
  uint8_t Storm;       // sail range in a storm
  uint8_t BuildTurns;  // own turns a fort or citadel needs to build it
};

// TShip[1..14]; row 0 is a blank that no object carries.
extern const TShipRow TShip[15];

constexpr int DirDX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int DirDY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

extern const TColor PlayerColors[MaxPlayers];

// Class numbers of the classes the rules name.
enum : uint8_t {
  clsCutter = 1,
  clsBrig = 2,
  clsFrigate = 3,
  clsBattleship = 4,
  clsFlagship = 5,
  clsCorvette = 6,
  clsSteamship = 7,
  clsDreadnought = 8,
  clsMonitor = 9,
  clsCannon = 10,
  clsBigCannon = 11,
  clsKingCannon = 12,
  clsFort = 13,
  clsCitadel = 14,
};

// ---- Class groups --------------------------------------------------------
constexpr bool IsShip(int c) { return c < clsCannon; }
constexpr bool IsCannon(int c) { return c >= clsCannon && c <= clsKingCannon; }
constexpr bool IsStronghold(int c) { return c >= clsFort; }
// May enter and stop on shallows.
constexpr bool GoesShallow(int c) {
  return c == clsCutter || c == clsBrig || c == clsCorvette || c == clsSteamship || c == clsMonitor;
}
// Keeps its full sail range on a shallow (every other class has range 1 there).
constexpr bool FastOnShallow(int c) {
  return c == clsCutter || c == clsCorvette || c == clsSteamship || c == clsMonitor;
}
// May enter and stop on reefs, and drifts onto them unharmed.
constexpr bool GoesReef(int c) { return c == clsCutter || c == clsMonitor; }
// Held beside an own stronghold in a calm.
constexpr bool IsCalmBound(int c) { return c == clsFrigate || c == clsBattleship || c == clsFlagship; }

// ---- Map walks -----------------------------------------------------------
// Wraps (x, y) round the map when RuleCycling is on; true when the cell then
// lies on the map.
inline bool WrapCell(int& x, int& y) {
  // (size + v) % size, without dividing in the usual cases: on the map, or
  // less than one map's length off it.
  auto wrap = [](int v, int size) {
    if (v >= 0 && v < size) return v;
    if (v < 0 && v >= -size) return v + size;
    return (size + v) % size;
  };
  if (RuleCycling == 1) {
    x = wrap(x, MapWidth);
    y = wrap(y, MapHeight);
  }
  return x >= 0 && x < MapWidth && y >= 0 && y < MapHeight;
}

// Cells from one cell of the map to another along the longer axis, counted
// the short way round when RuleCycling is on.
inline int CellDistance(int x1, int y1, int x2, int y2) {
  auto along = [](int a, int b, int size) {
    int d = a < b ? b - a : a - b;
    if (RuleCycling == 1 && size > 0) {
      if (d >= size) d %= size;
      if (2 * d > size) d = size - d;
    }
    return d;
  };
  const int dx = along(x1, x2, MapWidth), dy = along(y1, y2, MapHeight);
  return dx > dy ? dx : dy;
}

// Looks along the eight lines of cell (x, y) of the map, direction 0 first,
// up to limit cells: visit(cx, cy, k) for each cell on the map; a line ends
// at the map edge (or wraps round it when RuleCycling is on) and after a cell
// whose whole Ter byte is land or rock.
// A line of fire or sight ends after a cell whose whole Ter byte is land
// or rock.
constexpr bool EndsLine(uint8_t ter) { return ter == terLand || ter == terRock; }

template <class TVisit>
void LineScan(int x, int y, int limit, TVisit&& visit) {
  // Read once: a visit may write to memory the compiler cannot tell from the
  // map's size, and a step leaves the map by one cell at most, so adding
  // wraps it back.
  const int W = MapWidth, H = MapHeight;
  const bool wrap = RuleCycling == 1;
  for (int d = 0; d < 8; ++d) {
    int cx = x, cy = y;
    for (int k = 1; k <= limit; ++k) {
      cx += DirDX[d];
      cy += DirDY[d];
      if (cx < 0 || cx >= W || cy < 0 || cy >= H) {
        if (!wrap) break;
        cx = cx < 0 ? cx + W : (cx >= W ? cx - W : cx);
        cy = cy < 0 ? cy + H : (cy >= H ? cy - H : cy);
      }
      visit(cx, cy, k);
      if (EndsLine(MapCells[cx][cy].Ter)) break;
    }
  }
}

// Walks the square of radius r around (x, y) row by row, top to bottom and
// left to right: visit(cx, cy) for every cell on the map, wrapped when wrap is
// true and RuleCycling is on. visit returns true to stop the walk; the result
// tells whether it stopped.
template <class TVisit>
bool ForSquare(int x, int y, int r, bool wrap, TVisit&& visit) {
  for (int sy = y - r; sy <= y + r; ++sy) {
    for (int sx = x - r; sx <= x + r; ++sx) {
      int cx = sx, cy = sy;
      const bool inside = wrap ? WrapCell(cx, cy) : (cx >= 0 && cx < MapWidth && cy >= 0 && cy < MapHeight);
      if (inside && visit(cx, cy)) return true;
    }
  }
  return false;
}
