// SPDX-License-Identifier: GPL-3.0-or-later
// The object constructor, the searches for strongholds, and the placing of
// every present player's citadel, forts and fleet at the start of a game.
#include "game/Placement.h"

#include "game/Classes.h"
#include "game/Form1.h"
#include "game/Random.h"
#include "game/Sailing.h"

namespace {

constexpr int PlaceTries = 2000;

}  // namespace

void TForm1::SetShip(int x, int y, int c, int owner, int i) {
  TObjRec& o = ObjTable[i];
  o.Owner = static_cast<uint8_t>(owner);
  o.Cls = static_cast<uint8_t>(c);
  o.X = static_cast<uint8_t>(x);
  o.Y = static_cast<uint8_t>(y);
  o.Armor = TShip[c].MaxArmor;
  o.Shots = TShip[c].Fire;
  o.MoveState = 0;
  o.Salvo = 0;
  o.CanFire = 0;
  o.Hit = static_cast<uint8_t>(TShip[c].HitPct - (RuleWeakStart == 1 ? 10 : 0));
  o.Task = taskNone;
  o.AiTask = 0;
  MapCells[x][y].Obj = static_cast<uint8_t>(CellCode(c, owner));
  NoteObjectOn(i, x, y);
  if (IsStronghold(c)) {
    // A stronghold clears the shallows of its harbour.
    for (int d = 0; d < 8; ++d) {
      int nx = x + DirDX[d], ny = y + DirDY[d];
      if (WrapCell(nx, ny) && MapCells[nx][ny].Ter == terShallow) MapCells[nx][ny].Ter = terSea;
    }
  }
}

bool CanSetFort(int x, int y) {
  if (MapCells[x][y].Ter != terLand) return false;
  if (SumTip(x, y, 5) != 0) return false;
  int shallows = 0;  // this count never wraps round the map
  for (int d = 0; d < 8; ++d) {
    const int nx = x + DirDX[d], ny = y + DirDY[d];
    if (nx >= 0 && nx < MapWidth && ny >= 0 && ny < MapHeight && MapCells[nx][ny].Ter == terShallow) ++shallows;
  }
  return shallows >= 3;
}

int SumTip(int x, int y, int r) {
  int sum = 0;
  ForSquare(x, y, r, true, [&](int cx, int cy) {
    sum += MapCells[cx][cy].Obj;
    return false;
  });
  return sum;
}

bool SeekArrFort(int x, int y, int owner, int r, int& idx) {
  return ForSquare(x, y, r, true, [&](int cx, int cy) {
    const uint8_t code = MapCells[cx][cy].Obj;
    if (code == 0 || CellOwner(code) != owner || CellClass(code) < clsFort) return false;
    idx = SeekSHIP(cx, cy);
    return true;
  });
}

bool ArrAnyFort(int x, int y, int r) {
  // One walk for all players: a stronghold of anyone in the game will do.
  return ForSquare(x, y, r, true, [](int cx, int cy) {
    const uint8_t code = MapCells[cx][cy].Obj;
    const int owner = CellOwner(code);
    return code != 0 && CellClass(code) >= clsFort && owner < MaxPlayers && PlayerKind[owner] != pkNone;
  });
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): placing the starting fleet; to be split along its steps
bool TForm1::SetRaceShip() {
  for (int i = 1; i <= MaxObjects; ++i) ObjTable[i].Owner = ownFree;
  int n = 0;

  // Citadels: each in its own region, scanned column by column.
  for (int p = 0; p < MaxPlayers; ++p) {
    if (PlayerKind[p] == pkNone) continue;
    const int third = MapWidth / 3;
    const bool west = (p == 0 || p == 3);
    const bool fromSouth = (p == 1 || p == 3);
    const int cx = west ? third : 2 * third;
    bool found = false;
    for (int x = cx; west ? x >= 1 : x <= MapWidth - 1; x += west ? -1 : 1) {
      for (int k = 1; k <= MapHeight - 1; ++k) {
        const int y = fromSouth ? MapHeight - k : k;
        if (CanSetFort(x, y)) {
          SetShip(x, y, clsCitadel, p, ++n);
          found = true;
          break;
        }
      }
      if (found) break;
    }
  }
  if (n < PlayerCount) return false;

  // Forts anywhere on the coast.
  for (int p = 0; p < MaxPlayers; ++p) {
    if (PlayerKind[p] == pkNone) continue;
    for (int f = 0; f < FortCount; ++f) {
      bool placed = false;
      for (int t = 0; t < PlaceTries && !placed; ++t) {
        const int x = Random(MapWidth - 1) + 1;
        const int y = Random(MapHeight - 1) + 1;
        if (!CanSetFort(x, y)) continue;
        SetShip(x, y, clsFort, p, ++n);
        placed = true;
      }
      if (!placed) return false;
    }
  }

  // Fleets on open sea, near their own strongholds when the rule asks for it.
  for (int p = 0; p < MaxPlayers; ++p) {
    if (PlayerKind[p] == pkNone) continue;
    for (int c = clsCutter; c <= clsMonitor; ++c) {
      for (int s = 0; s < StartCounts[c]; ++s) {
        ++n;
        if (n > MaxObjects) return false;  // more ships asked for than the table holds
        bool placed = false;
        for (int t = 0; t < PlaceTries && !placed; ++t) {
          const int x = Random(MapWidth);
          const int y = Random(MapHeight);
          if (MapCells[x][y].Ter != terSea || MapCells[x][y].Obj != 0) continue;
          int idx = 0;
          if (RuleAroundForts == 1 && !SeekArrFort(x, y, p, 3, idx)) continue;
          SetShip(x, y, c, p, n);
          placed = true;
        }
        if (!placed) return false;
      }
    }
  }

  SelObj = 1;
  return true;
}
