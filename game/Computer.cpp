// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's whole turn: fixed phases over the object table, played
// through the same actions a person uses, with pauses the person can follow.
#include "game/Computer.h"

#include <algorithm>
#include <vector>

#include "game/Admiral.h"
#include "game/Classes.h"
#include "game/Drift.h"
#include "game/FilmCompanion.h"
#include "game/Form1.h"
#include "game/Placement.h"
#include "game/Random.h"
#include "game/Reach.h"
#include "game/Sailing.h"
#include "game/Targets.h"

void TForm1::DoCompXod() {
  // The level is read once, as the turn starts.
  if (CurPlayer >= 0 && CurPlayer < MaxPlayers && ComputerLevel[CurPlayer] != clClassic) {
    PlayAdmiralTurn(*this);
    return;
  }
  CompBusy = 1;
  Events().ComputerTurnBegins(CurPlayer);
  SetTasks();
  // Once the window closes the turn stops where it is: nothing more is played.
  auto own = [this](const TObjRec& o) { return !Closing && o.Owner == CurPlayer; };
  // Sails object i to (mx, my) as a person would, dropping a monitor order.
  auto sail = [&](int i, int mx, int my) {
    Events().ComputerWillSail(i, mx, my);
    if (ObjTable[i].MoveState >= 10) ObjTable[i].MoveState = 0;
    NoteFilmOrder(i);
    DoWhat(acMove, i, mx, my);
    Events().ComputerActed();
  };

  // Fire first with what can no longer move.
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (own(o) && o.CanFire > 0 && o.MoveState == 1 && o.Cls < clsFort) {
      ShowObject(i);
      FireAllBy1(i);
    }
  }

  // Advance to where the weakest target can be hit, and fire.
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 1; i <= MaxObjects; ++i) {
      const TObjRec& o = ObjTable[i];
      int mx = 0, my = 0;
      if (!own(o) || o.Cls >= clsFort || o.MoveState == 1 || o.Shots == 0 || !CanMoveAndAttake(i, mx, my)) continue;
      SelObj = i;
      ShowObject(i);
      if ((mx != o.X || my != o.Y) && o.AiTask != aiRetreat) sail(i, mx, my);
      FireAllBy1(i);
    }
  }

  // Strongholds that may spoil nothing by firing.
  for (int i = 1; i <= MaxObjects; ++i) {
    if (own(ObjTable[i]) && ObjTable[i].Cls >= clsFort && FortBeFire(i)) {
      ShowObject(i);
      FireAllBy1(i);
    }
  }

  FireAllByMine();

  // Constructions, and the rest of the fleet to the safest cells.
  for (int i = 1; i <= MaxObjects; ++i) {
    TObjRec& o = ObjTable[i];
    if (!own(o) || o.MoveState == 1) continue;
    {
      const TOrderWatch watch(i);
      if (RuleBuildShips == 1 && o.Cls == clsCitadel && o.Task == taskNone && o.Shots == 1 && FortBeFire(i))
        o.Task = MakeTask(Random(3) + clsSteamship, 0);  // steamship, dreadnought or monitor
      if (RuleBuildCannons == 1 && o.Cls == clsFort && o.Task == taskNone && o.Shots == 3 && FortBeFire(i))
        o.Task = MakeTask(Random(3) + clsCannon, 0);  // one of the cannons
    }
    int mx = 0, my = 0;
    if (o.Task == taskNone && ShipBeToMove(i, mx, my)) {
      SelObj = i;
      ShowObject(i);
      sail(i, mx, my);
    }
  }

  // Everything that still can fires.
  for (int i = 1; i <= MaxObjects; ++i)
    if (own(ObjTable[i])) FireAllBy1(i);
  FireAllByMine();

  if (!Closing) EndTurn();
  CompBusy = 0;
}

void TForm1::SetTasks() {
  for (int i = 1; i <= MaxObjects; ++i) {
    TObjRec& o = ObjTable[i];
    if (o.Owner != CurPlayer) continue;
    const TOrderWatch watch(i);
    const TShipRow& cls = TShip[o.Cls];
    // Cutters and brigs never retreat.
    if (o.MoveState != 1 && o.Cls > clsBrig && cls.Fire >= o.Armor) o.AiTask = aiRetreat;
    if ((o.AiTask == aiRetreat || o.AiTask == aiRepair) && o.Armor == cls.MaxArmor) o.AiTask = aiNone;
    // A construction that needs more than three further turns is given up.
    if (o.Cls >= clsFort && o.Task != taskNone && TShip[TaskOrder(o.Task)].BuildTurns - TaskTurns(o.Task) > 3)
      o.Task = taskNone;
    if (o.AiTask == aiRetreat) {
      const int f = ArrondFort(o.X, o.Y, o.Owner);
      if (f > 0 && !FortBeFire(f)) o.AiTask = aiRepair;
    }
  }
}

bool ShipBeToMove(int i, int& mx, int& my) {
  const TObjRec& o = ObjTable[i];
  const TReachableCells cells(i);
  // Each cell's danger as SumBeDamage counts it there: the rounds of every
  // other player's object on its lines, within DangerRange and the
  // object's own range.
  std::vector<int> danger(cells.Count(), 0);
  for (int j = 1; j <= MaxObjects; ++j) {
    const TObjRec& e = ObjTable[j];
    if (!IsPresent(e) || e.Owner == CurPlayer || e.Shots == 0) continue;
    if (MapCells[e.X][e.Y].Obj == 0 || SeekSHIP(e.X, e.Y) != j) continue;
    const int range = std::min<int>(TShip[e.Cls].Range, DangerRange);
    if (CellDistance(o.X, o.Y, e.X, e.Y) > cells.Reach() + range) continue;
    LineScan(e.X, e.Y, range, [&](int cx, int cy, int) {
      const int n = cells.NumberOf(cx, cy);
      if (n >= 0) danger[n] += e.Shots;
    });
  }
  // The least danger wins, then the fewest rocks nearby, then the earlier cell.
  int best = 0, bestStones = SumAllStone(i, o.X, o.Y);
  for (int n = 1; n < cells.Count(); ++n) {
    if (danger[n] > danger[best]) continue;
    const int stones = SumAllStone(i, cells.X(n), cells.Y(n));
    if (danger[n] < danger[best] || stones < bestStones) best = n, bestStones = stones;
  }
  mx = cells.X(best);
  my = cells.Y(best);
  return best != 0;
}

int SumBeDamage(int x, int y) {
  int rounds = 0;
  LineScan(x, y, DangerRange, [&](int cx, int cy, int k) {
    if (MapCells[cx][cy].Obj == 0) return;
    const TObjRec& o = ObjTable[SeekSHIP(cx, cy)];
    if (o.Owner != CurPlayer && TShip[o.Cls].Range >= k) rounds += o.Shots;
  });
  return rounds;
}

int SumAllStone(int i, int x, int y) {
  const int cls = ObjTable[i].Cls;
  if (!IsShip(cls) || InHarbour(x, y)) return 0;  // a harbour keeps the storm off
  int stones = 0;
  for (int d = 0; d < 8; ++d) {
    for (int k = 1; k <= 2; ++k) {
      int cx = x + k * DirDX[d], cy = y + k * DirDY[d];
      if (!WrapCell(cx, cy)) break;
      const uint8_t ter = MapCells[cx][cy].Ter;
      if (ter == terRock) {
        ++stones;
        break;
      }
      if (ter == terLand || (ter == terShallow && !GoesShallow(cls))) break;
    }
  }
  return stones;
}
