// SPDX-License-Identifier: GPL-3.0-or-later
// The cell/object invariant and the per-player object counts.
#include "game/Invariant.h"

#include "game/MatchFields.h"
#include "game/State.h"

namespace {

std::string Where(int x, int y) { return '(' + std::to_string(x) + "," + std::to_string(y) + ")"; }

}  // namespace

// The range and contents checks come first because the loops below trust the match's map size and
// object positions as array indices.
std::string CheckCellInvariant() {
  // Every value within what a sound match holds, as the companion's reader
  // would take it.
  if (std::string fault = FieldRangeFault(GameState.Match, fuCompanion); !fault.empty()) return "the match: " + fault;
  if (std::string fault = MatchContentsFault(GameState.Match); !fault.empty()) return "the match: " + fault;
  // Static, so it keeps the last call's entries and has to be cleared over the current map first.
  // Zero can mean none because objects are numbered from 1.
  static int owners[MaxMapCols][MaxMapRows];  // index of the object on each cell, 0 = none
  for (int x = 0; x < MapWidth; ++x)
    for (int y = 0; y < MapHeight; ++y) owners[x][y] = 0;

  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (!IsPresent(o)) continue;
    // Must precede any use of owners at this position: only the map's own part of the array was
    // cleared.
    if (o.X >= MapWidth || o.Y >= MapHeight)
      return "object " + std::to_string(i) + " stands off the map at " + Where(o.X, o.Y);
    if (owners[o.X][o.Y] != 0)
      return "objects " + std::to_string(owners[o.X][o.Y]) + " and " + std::to_string(i) + " share cell " +
             Where(o.X, o.Y);
    owners[o.X][o.Y] = i;
    // By the header's rule, class 3 of owner 2 needs 3 + 16 * 2 = 35.
    const int code = CellCode(o.Cls, o.Owner);
    if (MapCells[o.X][o.Y].Obj != code)
      return "cell " + Where(o.X, o.Y) + " holds code " + std::to_string(MapCells[o.X][o.Y].Obj) + " but object " +
             std::to_string(i) + " needs " + std::to_string(code);
  }
  // The reverse direction: the loop above finds objects without their code, this one codes left
  // behind without an object.
  for (int x = 0; x < MapWidth; ++x)
    for (int y = 0; y < MapHeight; ++y)
      if (MapCells[x][y].Obj != 0 && owners[x][y] == 0)
        return "cell " + Where(x, y) + " holds code " + std::to_string(MapCells[x][y].Obj) + " but no object";
  return "";
}

std::string CheckObjectCounts() {
  int live[MaxPlayers] = {};
  // The owner test keeps the index inside live; objects with a higher owner count for nobody.
  for (int i = 1; i <= MaxObjects; ++i)
    if (IsPresent(ObjTable[i]) && ObjTable[i].Owner < MaxPlayers) ++live[ObjTable[i].Owner];
  // Empty seats are skipped, since NewGame writes the starting total to every seat whatever its
  // kind.
  for (int p = 0; p < MaxPlayers; ++p)
    if (PlayerKind[p] != pkNone && PlayerObjs[p] != live[p])
      return "player " + std::to_string(p) + " counts " + std::to_string(PlayerObjs[p]) + " objects but has " +
             std::to_string(live[p]);
  return "";
}
