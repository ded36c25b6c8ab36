// SPDX-License-Identifier: GPL-3.0-or-later
// What sailing asks of the map without changing it: the wind's odds, where
// each class may stop and what it may sail over, how far it may sail in the
// wind (a harbour's creep in a storm included), directions, whether a move is
// legal, and who stands where. The Admiral's chart and the field's range
// marks ask the same questions here.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/Classes.h"
#include "game/State.h"

// ---- The wind's odds ---------------------------------------------------------
// Each turn's wind is one of six draws: a calm two of them, a breeze three, a
// storm one; a breeze or a storm blows from any of the eight directions alike.
enum TWeather : uint8_t { weCalm, weBreeze, weStorm };
constexpr int WindDraws = 6;
constexpr int WindShare(TWeather w) { return w == weCalm ? 2 : (w == weBreeze ? 3 : 1); }
// The weather draw r (0..WindDraws - 1) brings.
constexpr TWeather WeatherOfDraw(int r) {
  return r < WindShare(weCalm) ? weCalm : (r < WindShare(weCalm) + WindShare(weBreeze) ? weBreeze : weStorm);
}
// The chance that a turn's wind is of weather w.
constexpr float WindChance(TWeather w) { return static_cast<float>(WindShare(w)) / WindDraws; }

// ---- Where a class may sail ------------------------------------------------------
// Ships sail the water: open sea, and shallows and reefs as their class
// allows; a mine, a ship and a wreck mark are sailed over but not stopped on.
// Land, rock and any code no map holds stop them. Cannons keep to land.
// ter is a cell's whole Ter byte: a wreck mark makes it no berth.
constexpr bool MayStopOn(int c, uint8_t ter) {
  if (!IsShip(c)) return ter == terLand;
  return ter == terSea || (ter == terShallow && GoesShallow(c)) || (ter == terReef && GoesReef(c));
}
// May class c sail over a cell with Ter byte ter on to the next one?
constexpr bool MayPassOver(int c, uint8_t ter) {
  const uint8_t low = TerrainOf(ter);
  if (!IsShip(c)) return low == terLand;
  if (low != terSea && low != terShallow && low != terReef && low != terMine) return false;
  return (ter != terShallow || GoesShallow(c)) && (ter != terReef || GoesReef(c));
}

// The same two answers for every class and Ter byte, for the walks that ask
// them cell after cell: bit 0 MayStopOn, bit 1 MayPassOver.
constexpr uint8_t reachStop = 1, reachPass = 2;
inline constexpr auto ReachBits = [] {
  std::array<std::array<uint8_t, 256>, clsCitadel + 1> bits{};
  for (int c = 0; c <= clsCitadel; ++c)
    for (int ter = 0; ter < 256; ++ter)
      bits[c][ter] = static_cast<uint8_t>((MayStopOn(c, static_cast<uint8_t>(ter)) ? reachStop : 0) |
                                          (MayPassOver(c, static_cast<uint8_t>(ter)) ? reachPass : 0));
  return bits;
}();

// ---- How far, in the wind ----------------------------------------------------------
// Cells class c may sail from a cell with Ter byte ter in wind `wind` (Wind's
// values): its column of the class table, or one cell when it lies stranded
// on a shallow it is not fast on.
inline int RangeInWind(int c, uint8_t ter, int wind) {
  if (ter == terShallow && !FastOnShallow(c)) return 1;
  if (wind < 0) return TShip[c].Storm;
  if (wind == WindCalm) return TShip[c].Calm;
  return TShip[c].Breeze;
}
// Cells wind `wind` takes off class c's range sailing in direction d: a storm
// three every way but the one it blows towards, a breeze one for each 45
// degrees off it, a calm none; nothing off a cannon's march.
// The direction storm wind `wind` (-1..-8) drives ships towards.
constexpr int StormDirOf(int wind) { return -wind - 1; }
constexpr int WindCost(int c, int d, int wind) {
  if (!IsShip(c) || wind == WindCalm) return 0;
  if (wind < 0) return d != StormDirOf(wind) ? 3 : 0;
  const int k = wind > d ? wind - d : d - wind;
  return k <= 4 ? k : 8 - k;
}

// A harbour: the cells within two of a stronghold of anyone in the game. A
// storm drives no ship off it, and a ship in it creeps two cells any way in
// place of what the storm would allow it.
constexpr int HarbourReach = 2;
constexpr int HarbourCreep = 2;
// The cells class c may creep any way in a storm, 0 when it may not; inHarbour()
// is asked only of a ship, since looking round a cell costs.
template <class THarbour>
constexpr int StormCreep(int c, THarbour&& inHarbour) {
  return IsShip(c) && inHarbour() ? HarbourCreep : 0;
}
// Is (x, y) in a harbour?
bool InHarbour(int x, int y);

// ---- Sailing now, on the map ------------------------------------------------------
// The direction 0..7 from cell 1 towards cell 2, counted the short way round
// the map.
int GetDirection(int x1, int y1, int x2, int y2);
// Cells class c may sail from (x, y) in the current wind.
inline int GetMaxMove(int c, int x, int y) { return RangeInWind(c, MapCells[x][y].Ter, Wind); }
// Cells the wind takes off class c's range when sailing in direction d.
inline int UntiMove(int d, int c) { return WindCost(c, d, Wind); }
// Cells class c may sail from (x, y) in direction d now: GetMaxMove less
// UntiMove, or a harbour's creep in a storm.
inline int SailLength(int c, int x, int y, int d) {
  if (Wind < 0) {
    if (const int creep = StormCreep(c, [&] { return InHarbour(x, y); })) return creep;
  }
  return GetMaxMove(c, x, y) - UntiMove(d, c);
}
// May class c sail from cell 1 to the empty cell 2 now?
bool CanMoveTo(int x1, int y1, int x2, int y2, int c);
// The cells object i may sail or march to now, its own cell not among them,
// direction 0..7 and nearer cells first: every one passes CanMoveTo.
std::vector<std::pair<int, int>> ReachableCells(int i);
// The lowest-numbered present object on (x, y), 0 when none.
int SeekSHIP(int x, int y);
// Object i has just been put on (x, y): should SeekSHIP's hint for the cell
// name a higher-numbered object, it names i from now on.
void NoteObjectOn(int i, int x, int y);
