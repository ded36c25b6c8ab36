// SPDX-License-Identifier: GPL-3.0-or-later
// A new game: the random sea map with its islands, shallows, reefs, rocks and
// mines, both as cell terrain for the rules and as the half-cell land grid
// that the field drawing reads.
#include "game/MapGen.h"

#include "game/Classes.h"
#include "game/Form1.h"
#include "game/General.h"
#include "game/Random.h"

namespace {

constexpr uint16_t kvLand = 0x0200;
constexpr int PlaceTries = 2000;
// New maps drawn for one new game before its fleets are given up on.
constexpr int MapDraws = 20;

// A sea tile with a random first frame of its three-frame animation.
uint16_t SeaTile() { return static_cast<uint16_t>((Random(3) << 4) + 3); }

}  // namespace

void TForm1::NewGame() {
  SetNewSize();
  CurPlayer = -1;
  int total = 0;
  for (int c = 1; c <= 14; ++c) total += StartCounts[c];
  for (int p = 0; p < MaxPlayers; ++p) {
    ShotCount[p] = 0;
    HitCount[p] = 0;
    PlayerObjs[p] = static_cast<uint8_t>(total);
  }
  Randomize();
  if (!CreateIsland()) {
    Events().Refused(rfNoMap, "Can`t generate maps. Change count Islads,Calm,Rocks or Riffes!");
    return;
  }
  // A fleet that misses one random map may well fit the next, so only a
  // setup that fails on every draw is the player's to change. The redraws
  // go on from the same dice: a game placed on the first map is unchanged.
  bool placed = SetRaceShip();
  for (int draw = 1; draw < MapDraws && !placed; ++draw) placed = CreateIsland() && SetRaceShip();
  if (!placed) {
    Events().Refused(rfNoRoom, "Can`t set all ships. Change count Islads or Ships!");
    return;
  }
  for (int p = 0; p < MaxPlayers; ++p) {
    if (PlayerKind[p] != pkNone) {
      CurPlayer = p;
      break;
    }
  }
  FilmLen = 0;
  CompBusy = 0;
  // The first turn has neither a storm nor a breeze towards the north.
  do {
    RndDirectionWind();
  } while (Wind <= 0);
  if (Wind == WindCalm) MoveAllInCalm();
  RashViewAttak();
  Events().GameStarted();
}

bool TForm1::CreateIsland() {
  for (int x = 0; x < MapWidth; ++x)
    for (int y = 0; y < MapHeight; ++y) MapCells[x][y] = TCell{0, terSea};
  for (int i = 0; i <= 2 * MapWidth; ++i)
    for (int j = 0; j <= 2 * MapHeight; ++j) KVGrid[i][j] = SeaTile();

  for (int n = 0; n < IslandCount; ++n) {
    const int bx = Random(2 * MapWidth - 13) + 2;
    const int by = Random(2 * MapHeight - 13) + 2;
    const int w = Random(9) + 3;
    const int h = Random(9) + 3;
    for (int k = 0; k < (w * h) / 2; ++k) {
      const int i = bx + Random(w);
      const int j = by + Random(h);
      SetLand(i, j);
    }
  }

  for (int x = 0; x < MapWidth; ++x) {
    for (int y = 0; y < MapHeight; ++y) {
      const int s = CntLand(x, y);
      if (s >= 4)
        MapCells[x][y].Ter = terLand;
      else if (s >= 2)
        MapCells[x][y].Ter = terShallow;
    }
  }

  bool ok = true;
  // Shallow spots: a small round patch in the middle of an open-sea cell.
  for (int n = 0; n < CalmCount; ++n) {
    bool placed = false;
    for (int t = 0; t < PlaceTries && !placed; ++t) {
      const int x = Random(MapWidth - 3) + 1;
      const int y = Random(MapHeight - 3) + 1;
      if (SumLand(x, y, 1, terSea) != 9) continue;
      KVGrid[2 * x][2 * y] = 0x1100;
      KVGrid[2 * x + 1][2 * y] = 0x2100;
      KVGrid[2 * x][2 * y + 1] = 0x4100;
      KVGrid[2 * x + 1][2 * y + 1] = 0x8100;
      MapCells[x][y].Ter = terShallow;
      placed = true;
    }
    ok = ok && placed;
  }

  // Reefs, rocks and mines each take an open-sea cell; after one give-up the
  // rest is not tried.
  const struct {
    int32_t count;
    uint8_t ter;
  } scatter[] = {{ReefCount, terReef}, {RockCount, terRock}, {MineCount, terMine}};
  for (const auto& s : scatter) {
    for (int n = 0; n < s.count && ok; ++n) {
      bool placed = false;
      for (int t = 0; t < PlaceTries && !placed; ++t) {
        const int x = Random(MapWidth - 3) + 1;
        const int y = Random(MapHeight - 3) + 1;
        if (MapCells[x][y].Ter != terSea) continue;
        MapCells[x][y].Ter = s.ter;
        placed = true;
      }
      ok = placed;
    }
  }
  return ok;
}

void TForm1::SetLand(int i, int j) {
  KVGrid[i][j] = kvLand;
  // Each neighbour learns which of its corners now touch this land tile.
  static const struct {
    int di, dj;
    uint8_t bits;
  } around[8] = {{-1, -1, 1}, {0, -1, 3}, {1, -1, 2}, {-1, 0, 5}, {1, 0, 10}, {-1, 1, 4}, {0, 1, 12}, {1, 1, 8}};
  for (const auto& n : around) {
    const int ni = i + n.di, nj = j + n.dj;
    if (ni >= 0 && ni <= 2 * MapWidth && nj >= 0 && nj <= 2 * MapHeight) AddInKV(ni, nj, n.bits);
  }
}

void TForm1::AddInKV(int i, int j, uint8_t bits) {
  uint16_t w = SetNibble(KVGrid[i][j], 0, kvWaterPhases);
  if (GetNibble(w, kvLandLevel) < 2) {
    w = SetNibble(w, GetNibble(w, kvCoastMask) | bits, kvCoastMask);
    w = SetNibble(w, 1, kvLandLevel);
    if (GetNibble(w, kvCoastMask) == 15) w = kvLand;
  }
  KVGrid[i][j] = w;
}

int CntLand(int x, int y) {
  return GetNibble(KVGrid[2 * x][2 * y], kvLandLevel) + GetNibble(KVGrid[2 * x + 1][2 * y], kvLandLevel) +
         GetNibble(KVGrid[2 * x][2 * y + 1], kvLandLevel) + GetNibble(KVGrid[2 * x + 1][2 * y + 1], kvLandLevel);
}

int SumLand(int x, int y, int r, uint8_t t) {
  int count = 0;
  ForSquare(x, y, r, true, [&](int cx, int cy) {
    if (MapCells[cx][cy].Ter == t) ++count;
    return false;
  });
  return count;
}
