// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's judgement of where to sail, worked out from the objects in
// sight, against the same judgement made the plain way: every cell the
// object may reach looked at along its own eight lines. Positions come from
// real games at several points, on maps that wrap and maps that do not.
#include <gtest/gtest.h>

#include <string>

#include "game/Classes.h"
#include "game/Computer.h"
#include "game/Sailing.h"
#include "game/State.h"
#include "game/Targets.h"
#include "tools/sim/Simulator.h"

namespace {

// Object i's own cell, then every cell it may sail to, in the computer's order.
template <class TVisit>
void ForEachReachableCell(int i, TVisit&& visit) {
  const TObjRec& o = ObjTable[i];
  visit(o.X, o.Y);
  for (int d = 0; d < 8; ++d) {
    const int L = GetMaxMove(o.Cls, o.X, o.Y) - UntiMove(d, o.Cls);
    for (int k = 1; k <= L; ++k) {
      int x = o.X + k * DirDX[d], y = o.Y + k * DirDY[d];
      if (!WrapCell(x, y)) break;
      if (CanMoveTo(o.X, o.Y, x, y, o.Cls)) visit(x, y);
    }
  }
}

int Score(const TObjRec& j) { return 3 * j.Armor - 2 * j.Shots - (j.Cls == clsCitadel ? 6 : 0); }

bool PlainMoveAndAttack(int i, int& mx, int& my) {
  bool any = false;
  int bestScore = 0;
  ForEachReachableCell(i, [&](int x, int y) {
    int tx = 0, ty = 0;
    if (!SelectTarget(i, x, y, tx, ty)) return;
    const int score = Score(ObjTable[SeekSHIP(tx, ty)]);
    if (!any || score < bestScore) any = true, bestScore = score, mx = x, my = y;
  });
  return any;
}

bool PlainSafestCell(int i, int& mx, int& my) {
  const TObjRec& o = ObjTable[i];
  int bestX = o.X, bestY = o.Y, bestDanger = SumBeDamage(o.X, o.Y), bestStones = SumAllStone(i, o.X, o.Y);
  ForEachReachableCell(i, [&](int x, int y) {
    const int danger = SumBeDamage(x, y), stones = SumAllStone(i, x, y);
    if (danger < bestDanger || (danger == bestDanger && stones < bestStones))
      bestX = x, bestY = y, bestDanger = danger, bestStones = stones;
  });
  mx = bestX;
  my = bestY;
  return bestX != o.X || bestY != o.Y;
}

struct TPositionCase {
  const char* name;
  int width, height, islands;
  bool cycling;
  uint8_t kinds[4];
};

TEST(ComputerReach, ChoosesTheCellsThePlainLookWouldChoose) {
  const TPositionCase cases[] = {
      {"default map, wrapping", 80, 40, 14, true, {2, 2, 0, 0}},
      {"default map, walled", 80, 40, 14, false, {2, 2, 0, 0}},
      {"smallest map, three players", 72, 24, 10, true, {2, 2, 2, 0}},
      {"largest map, four players", 120, 88, 48, false, {2, 2, 2, 2}},
  };
  long long judged = 0, attacking = 0, sailing = 0;
  for (const TPositionCase& c : cases) {
    for (int turns : {1, 12, 40, 90}) {
      TSimOptions o;
      o.Width = c.width;
      o.Height = c.height;
      o.Islands = c.islands;
      o.Rules[7] = c.cycling ? 1 : 0;
      o.Rules[4] = 1;  // mines, so that ships stand among them too
      o.Mines = 20;
      for (int p = 0; p < 4; ++p) o.Kinds[p] = c.kinds[p];
      o.TurnCap = turns;
      if (!PlaySimGame(o, 5 + turns).Refusal.empty()) continue;
      const int mover = CurPlayer;
      // Every player's view of the position, storms and calms included:
      // the wind is part of what a cell can be reached by.
      for (int p = 0; p < MaxPlayers; ++p) {
        if (PlayerKind[p] == pkNone) continue;
        CurPlayer = p;
        for (int wind : {Wind, 3, WindCalm, -5}) {
          Wind = wind;
          for (int i = 1; i <= MaxObjects; ++i) {
            if (ObjTable[i].Owner != p) continue;
            const std::string where = std::string(c.name) + ", turn " + std::to_string(turns) + ", player " +
                                      std::to_string(p) + ", wind " + std::to_string(wind) + ", object " +
                                      std::to_string(i);
            int ax = -1, ay = -1, px = -1, py = -1;
            const bool attack = CanMoveAndAttake(i, ax, ay);
            ASSERT_EQ(attack, PlainMoveAndAttack(i, px, py)) << where;
            if (attack) {
              ASSERT_TRUE(ax == px && ay == py) << where;
            }
            int sx = -1, sy = -1, qx = -1, qy = -1;
            const bool sail = ShipBeToMove(i, sx, sy);
            ASSERT_EQ(sail, PlainSafestCell(i, qx, qy)) << where;
            ASSERT_TRUE(sx == qx && sy == qy) << where;
            ++judged;
            attacking += attack;
            sailing += sail;
          }
        }
      }
      CurPlayer = mover;
    }
  }
  // The positions held both kinds of answer, or the comparison proves little.
  EXPECT_GT(judged, 1000);
  EXPECT_GT(attacking, 50);
  EXPECT_GT(sailing, 50);
}

}  // namespace
