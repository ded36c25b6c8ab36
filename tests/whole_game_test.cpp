// SPDX-License-Identifier: GPL-3.0-or-later
// A whole hot-seat game between two persons on a generated map, played
// through the same operations the mouse uses, with the cell/object invariant
// checked after every action.
#include <algorithm>
#include <cstdlib>

#include "game/FrameStep.h"
#include "game/Sailing.h"
#include "game/Turns.h"
#include "support/GameFixture.h"

namespace {

// Cells apart along one axis, round the map when it wraps.
int AxisGap(int a, int b, int size) {
  const int d = std::abs(a - b);
  return RuleCycling == 1 ? std::min(d, size - d) : d;
}

int Gap(int x1, int y1, int x2, int y2) { return std::max(AxisGap(x1, x2, MapWidth), AxisGap(y1, y2, MapHeight)); }

}  // namespace

class WholeGameTest : public GameTest {
protected:
  // Things the game must have shown before it ends.
  int Moves = 0, JointSalvoes = 0, Misses = 0, Hits = 0, Sinkings = 0, StormTurns = 0;
  bool WreckSeenInPause = false, ShipBuilt = false, MineLaid = false;
  int MineX = -1, MineY = -1;
  int Actions = 0;

  void AfterAction(const char* what) {
    ++Actions;
    const std::string cells = CheckCellInvariant();
    ASSERT_EQ(cells, "") << "after action " << Actions << " (" << what << ")";
    const std::string counts = CheckObjectCounts();
    ASSERT_EQ(counts, "") << "after action " << Actions << " (" << what << ")";
  }

  int CitadelOf(int p) {
    for (int i = 1; i <= MaxObjects; ++i)
      if (ObjTable[i].Owner == p && ObjTable[i].Cls == clsCitadel) return i;
    return 0;
  }

  // Sails every free ship of the player as close to (tx, ty) as one legal
  // move brings it; keep is an object that stays where it is.
  void SailTowards(int tx, int ty, int keep) {
    for (int i = 1; i <= MaxObjects; ++i) {
      const TObjRec& o = ObjTable[i];
      if (o.Owner != CurPlayer || i == keep || o.MoveState == 1 || IsStronghold(o.Cls)) continue;
      int bestX = -1, bestY = -1, best = Gap(o.X, o.Y, tx, ty);
      for (int d = 0; d < 8; ++d) {
        for (int k = 1; k <= 6; ++k) {
          int x = o.X + k * DirDX[d], y = o.Y + k * DirDY[d];
          if (!WrapCell(x, y) || !CanMoveTo(o.X, o.Y, x, y, o.Cls)) continue;
          const int gap = Gap(x, y, tx, ty);
          if (gap < best && gap >= 1) best = gap, bestX = x, bestY = y;
        }
      }
      if (bestX < 0) continue;
      Form.DoWhat(acMove, i, bestX, bestY);
      ++Moves;
      AfterAction("move");
      if (Rejim == rjGameOver) return;
    }
  }

  // Assigns every round of every own object that can reach (tx, ty), then
  // fires; keep holds its fire.
  void FireAt(int tx, int ty, int keep) {
    std::vector<int> shooters;
    LineScan(tx, ty, 6, [&](int x, int y, int k) {
      const int i = SeekSHIP(x, y);
      if (i != 0 && i != keep && ObjTable[i].Owner == CurPlayer && k <= TShip[ObjTable[i].Cls].Range)
        shooters.push_back(i);
    });
    int rounds = 0;
    for (int i : shooters) {
      while (ObjTable[i].Shots > 0) {
        Form.DoWhat(acSalvo, i, 0, 2);
        ++rounds;
        AfterAction("salvo");
      }
    }
    if (rounds == 0) return;
    if (shooters.size() >= 2) ++JointSalvoes;
    const int hitsBefore = HitCount[CurPlayer];
    const int enemyBefore = PlayerObjs[1 - CurPlayer];
    ASSERT_TRUE(Form.FireAtCell(tx, ty));
    AfterAction("fire");
    if (HitCount[CurPlayer] > hitsBefore) {
      ++Hits;
      if (PlayerObjs[1 - CurPlayer] < enemyBefore) ++Sinkings;
    } else {
      ++Misses;
    }
  }

  // The nearest enemy object that some own object can reach right now,
  // the enemy citadel first.
  bool PickTarget(int& tx, int& ty, int keep) {
    const int enemy = 1 - CurPlayer;
    std::vector<int> order;
    if (const int c = CitadelOf(enemy)) order.push_back(c);
    for (int i = 1; i <= MaxObjects; ++i)
      if (ObjTable[i].Owner == enemy && ObjTable[i].Cls != clsCitadel) order.push_back(i);
    for (int t : order) {
      bool reachable = false;
      LineScan(ObjTable[t].X, ObjTable[t].Y, 6, [&](int x, int y, int k) {
        const int i = SeekSHIP(x, y);
        if (i != 0 && i != keep && ObjTable[i].Owner == CurPlayer && ObjTable[i].Shots > 0 &&
            k <= TShip[ObjTable[i].Cls].Range)
          reachable = true;
      });
      if (reachable) {
        tx = ObjTable[t].X;
        ty = ObjTable[t].Y;
        return true;
      }
    }
    return false;
  }

  void EndTurn() {
    Form.EndTurn();
    AfterAction("end of turn");
    if (Wind < 0) ++StormTurns;
  }
};

TEST_F(WholeGameTest, TwoPersonsPlayUntilACitadelFalls) {
  PlayerKind[0] = pkHuman;
  PlayerKind[1] = pkHuman;
  PlayerKind[2] = pkNone;
  PlayerKind[3] = pkNone;
  PlayerCount = 2;
  RuleLayMines = 1;
  IslandCount = 10;
  MapWidth = 72;
  MapHeight = 32;
  Plat.Seed = 4;
  Form.NewGame();
  ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
  ASSERT_EQ(Rejim, rjFlyIn);
  for (int f = 0; f <= FlySteps && Rejim == rjFlyIn; ++f) Form.GameTick();  // the fly-in, undrawn
  ASSERT_EQ(Rejim, rjGame);
  ASSERT_EQ(CurPlayer, 0);
  ExpectConsistent();

  // During every pause a ship sunk by gunfire shows its wreck.
  Plat.OnPump = [&] {
    for (int x = 0; x < MapWidth; ++x)
      for (int y = 0; y < MapHeight; ++y)
        if (MapCells[x][y].Ter >= 16) WreckSeenInPause = true;
  };

  int monitor = 0;
  for (int i = 1; i <= MaxObjects; ++i)
    if (ObjTable[i].Owner == 0 && ObjTable[i].Cls == clsMonitor) monitor = i;
  ASSERT_NE(monitor, 0);
  const int buildingCitadel = CitadelOf(1);
  bool buildOrdered = false;

  int turns = 0;
  for (; turns < 600 && Rejim != rjGameOver; ++turns) {
    if (CurPlayer == 0) {
      // The monitor lays one mine on a free sea cell beside it, and keeps
      // still until it is down (a storm outside a harbour spoils the order).
      if (!MineLaid && ObjTable[monitor].Owner == 0) {
        TObjRec& m = ObjTable[monitor];
        if (MineX >= 0 && MapCells[MineX][MineY].Ter == terMine) {
          MineLaid = true;
        } else if (m.Task == 0 && MonitorCanTakeOrder(monitor)) {
          for (int d = 0; d < 8 && m.Task == 0; ++d) {
            const int x = m.X + DirDX[d], y = m.Y + DirDY[d];
            if (x < 0 || x >= MapWidth || y < 0 || y >= MapHeight) continue;
            if (Form.OrderMonitor(monitor, x, y, bmMine)) MineX = x, MineY = y;
          }
        }
      }
      const int keep = MineLaid ? 0 : monitor;
      const int citadel = CitadelOf(1);
      ASSERT_NE(citadel, 0);
      int tx = 0, ty = 0;
      while (Rejim != rjGameOver && PickTarget(tx, ty, keep)) FireAt(tx, ty, keep);
      if (Rejim != rjGameOver) SailTowards(ObjTable[citadel].X, ObjTable[citadel].Y, keep);
      while (Rejim != rjGameOver && PickTarget(tx, ty, keep)) FireAt(tx, ty, keep);
    } else if (!buildOrdered) {
      // The defender's citadel builds a cutter and otherwise holds still.
      ASSERT_TRUE(Form.OrderBuild(buildingCitadel, clsCutter));
      buildOrdered = true;
    }
    if (Rejim == rjGameOver) break;
    // Only a build can add to the defender's objects as its turn ends.
    const bool defenderEnds = CurPlayer == 1;
    const int defenderObjs = PlayerObjs[1];
    EndTurn();
    if (defenderEnds && PlayerObjs[1] == defenderObjs + 1) {
      const TObjRec& c = ObjTable[buildingCitadel];
      for (int i = 1; i <= MaxObjects; ++i) {
        const TObjRec& o = ObjTable[i];
        if (o.Owner == 1 && o.Cls == clsCutter && o.Armor == TShip[clsCutter].MaxArmor && Gap(o.X, o.Y, c.X, c.Y) <= 3)
          ShipBuilt = true;
      }
    }
  }

  EXPECT_EQ(Rejim, rjGameOver) << "no citadel fell in " << turns << " turns";
  EXPECT_EQ(CitadelOf(1), 0);
  EXPECT_NE(CitadelOf(0), 0);
  EXPECT_GT(Moves, 0);
  EXPECT_GT(JointSalvoes, 0);
  EXPECT_GT(Misses, 0);
  EXPECT_GT(Hits, 0);
  EXPECT_GT(Sinkings, 0);
  EXPECT_TRUE(WreckSeenInPause);
  EXPECT_GT(StormTurns, 0);
  EXPECT_TRUE(ShipBuilt);
  EXPECT_TRUE(MineLaid);
  EXPECT_EQ(ShotCount[0], Hits + Misses);
  EXPECT_EQ(HitCount[0], Hits);
  // The film holds every action since the game began (well under the ring's size here).
  if (Actions < FilmSlots - 1) {
    EXPECT_EQ(FilmLen, Actions);
  }
}
