// SPDX-License-Identifier: GPL-3.0-or-later
// The one road for every game action (DoWhat), the turn change with its
// repairs, refilled rounds and finished constructions, and the construction
// orders themselves.
#include "game/Turns.h"

#include <cstdlib>

#include "game/Classes.h"
#include "game/Form1.h"
#include "game/MapGen.h"
#include "game/Placement.h"
#include "game/Sailing.h"

namespace {

bool OnMap(int x, int y) { return x >= 0 && x < MapWidth && y >= 0 && y < MapHeight; }

// The first unused ObjTable slot, 0 when all 255 are taken (and says so).
int FreeSlot(TRuleEvents& events) {
  for (int j = 1; j <= MaxObjects; ++j)
    if (ObjTable[j].Owner == ownFree) return j;
  events.Refused(rfMaxObjects, "Max Objects = " + std::to_string(MaxObjects));
  return 0;
}

// The cell a monitor's order points at: direction MoveState div 10 - 1.
bool OrderTarget(const TObjRec& o, int& x, int& y) {
  const int d = o.MoveState / 10 - 1;
  if (d < 0 || d > 7) return false;
  x = o.X + DirDX[d];
  y = o.Y + DirDY[d];
  return WrapCell(x, y);
}

}  // namespace

void TForm1::DoWhat(uint8_t What, int A, int B, int C) {
  const TFilmRec rec{What, static_cast<uint8_t>(A), static_cast<uint8_t>(B), static_cast<uint8_t>(C)};
  if (BeforeAction && !BeforeAction(rec)) return;
  if (Rejim != rjReplay) RecordAction(What, A, B, C);
  ++Acting;
  CarryOut(What, A, B, C);
  --Acting;
  if (OnAction) OnAction(rec);
}

void TForm1::CarryOut(uint8_t What, int A, int B, int C) {
  // Arguments come from the rules, the mouse or a film: refuse any that would
  // reach outside the tables rather than trust them blindly.
  const bool objectOk = A >= 1 && A <= MaxObjects;
  switch (What) {
    case acSalvo:
      if (!objectOk) return;
      ObjTable[A].Shots = static_cast<uint8_t>(ObjTable[A].Shots - (C - 1));
      ObjTable[A].Salvo = static_cast<uint8_t>(ObjTable[A].Salvo + (C - 1));
      SelObj = A;
      break;
    case acHit:
    case acMiss:
      if (OnMap(A, B) && CurPlayer >= 0) ResolveSalvo(A, B, What == acHit);
      break;
    case acMove:
      if (!objectOk || !OnMap(B, C) || !IsPresent(ObjTable[A])) return;
      SelObj = A;
      {
        const int fromX = ObjTable[A].X, fromY = ObjTable[A].Y;
        MoveShipTo(A, B, C);
        Events().ShipMoved(A, fromX, fromY, B, C);
      }
      break;
    case acEndTurn:
      Wind = B - 100;
      NextXod();
      break;
    default:
      break;  // recorded, and nothing more
  }
}

void TForm1::EndTurn() {
  RndDirectionWind();
  DoWhat(acEndTurn, 0, Wind + 100, 0);
}

void TForm1::NextXod() {
  for (int x = 0; x < MapWidth; ++x)
    for (int y = 0; y < MapHeight; ++y) MapCells[x][y].Ter = TerrainOf(MapCells[x][y].Ter);  // wreck marks go

  // The next present player; with nobody present the turn stays where it is.
  const int prev = CurPlayer;
  for (int step = 1; step <= MaxPlayers; ++step) {
    const int p = ((prev + step) % MaxPlayers + MaxPlayers) % MaxPlayers;
    if (PlayerKind[p] != pkNone) {
      CurPlayer = p;
      break;
    }
  }

  for (int i = 1; i <= MaxObjects; ++i) {
    TObjRec& o = ObjTable[i];
    if (o.Owner == ownFree) continue;
    const TShipRow& cls = TShip[o.Cls];

    // A harbour repairs what neither moved nor fired beside an idle stronghold.
    int fort = 0;
    if (o.Owner == prev && o.Armor < cls.MaxArmor && o.Shots + o.Salvo == cls.Fire && o.MoveState != 1 &&
        SeekArrFort(o.X, o.Y, prev, 1, fort) && ObjTable[fort].Task == taskNone && o.Task == taskNone)
      ++o.Armor;

    if (o.Owner == CurPlayer) SelObj = i;
    o.Shots = cls.Fire;
    o.Salvo = 0;

    if (o.Cls < clsFort) {
      if (o.MoveState == 1) o.MoveState = 0;
      if (o.Owner == prev && o.Task != taskNone) o.Task = MakeTask(TaskOrder(o.Task), TaskTurns(o.Task) + 1);
      if (o.Owner == prev) {
        if (TaskOrder(o.Task) == taskFort && TaskTurns(o.Task) >= FortTurns) BildNewFort(i, prev);
        if (TaskOrder(o.Task) == taskMine && TaskTurns(o.Task) >= MineTurns) {
          int mx = 0, my = 0;
          if (OrderTarget(o, mx, my)) {
            MapCells[mx][my].Ter = terMine;
            Events().MineLaid(i, mx, my);
          }
          o.MoveState = 0;
          o.Task = taskNone;
        }
      }
    } else {
      if (o.Owner == prev && o.Task != taskNone) o.Task = MakeTask(TaskOrder(o.Task), TaskTurns(o.Task) + 1);
      if (o.Task != taskNone && TShip[TaskOrder(o.Task)].BuildTurns == TaskTurns(o.Task))
        BildNewShip(i, prev, TaskOrder(o.Task));
    }
  }

  ListTop = 0;
  if (Wind < 0) MoveAllInStorm();
  if (Wind == WindCalm) MoveAllInCalm();
  RashViewAttak();
  ++TurnNumber;
  Events().TurnPassed(prev, CurPlayer);
}

namespace {

bool IsPerson(int p) { return p >= 0 && p < MaxPlayers && PlayerKind[p] == pkHuman; }

int PersonCount() {
  int n = 0;
  for (uint8_t kind : PlayerKind) n += kind == pkHuman ? 1 : 0;
  return n;
}

}  // namespace

void TForm1::StartTelling(bool loaded) {
  BannerPlayer = BannerDue = -1;
  for (bool& has : HasOwnView) has = false;
  TurnNumber = 1;
  TurnsFromLoad = loaded;
  GameEnd = {};
  ViewingEnd = false;
  SplashFrames = 0;
  Effects.Clear();                // no fireball or ruin of the last game
  if (loaded) Stats.Start(true);  // a new game starts them at GameStarted
  ClearTheLog();
}

void TForm1::GreetFirstTurn() {
  // Whoever moves first in a game of persons is told so too, once the field
  // shows after the fly-in or the menu.
  TurnHolder = CurPlayer;
  if (Rejim != rjReplay && !Movie && PersonCount() >= 2 && IsPerson(CurPlayer)) BannerDue = CurPlayer;
}

void TForm1::NoteTurnChange(int prev) {
  BannerPlayer = BannerDue = -1;
  LogShown = false;
  BannerSummary.clear();
  // A film shows the turns as they went.
  if (Rejim == rjReplay || Movie) return;
  // The summary of this turn's person starts after what the turn's passing did.
  TurnHolder = CurPlayer;
  const uint64_t lastTurn = TurnFrom[CurPlayer];
  TurnFrom[CurPlayer] = BattleLog.Noted();
  if (IsPerson(prev)) {
    OwnViewX[prev] = ViewX;
    OwnViewY[prev] = ViewY;
    HasOwnView[prev] = true;
  }
  // A person is greeted after any other player's turn, with what happened
  // since their own last one began; one person alone between turns of the
  // computer is told too, and so can follow them.
  if (CurPlayer == prev || !IsPerson(CurPlayer)) return;
  BannerDue = CurPlayer;
  BannerSummary = TurnSummary(BattleLog, CurPlayer, lastTurn);
}

void TForm1::BildNewFort(int i, int owner) {
  TObjRec& o = ObjTable[i];
  int x = 0, y = 0;
  if (o.MoveState >= 10 && OrderTarget(o, x, y) && MapCells[x][y].Obj == 0 && FortSiteFree(x, y)) {
    if (const int j = FreeSlot(Events())) {
      SetShip(x, y, clsFort, owner, j);
      ++PlayerObjs[owner];
      Events().Built(j, clsFort, owner, x, y, i);
    }
  }
  o.MoveState = 0;
  o.Task = taskNone;
}

void TForm1::BildNewShip(int i, int owner, int c) {
  TObjRec& builder = ObjTable[i];
  const uint8_t wanted = builder.Cls == clsCitadel ? terSea : terLand;
  builder.Task = taskNone;
  int bx = -1, by = -1;
  for (int r = 1; r <= 3 && bx < 0; ++r) {
    ForSquare(builder.X, builder.Y, r, false, [&](int x, int y) {
      if (MapCells[x][y].Obj != 0 || MapCells[x][y].Ter != wanted) return false;
      if (wanted == terSea && SumLand(x, y, 1, terSea) < 3) return false;
      bx = x;
      by = y;
      return true;
    });
  }
  if (bx < 0) return;  // no room: the order is spent
  if (const int j = FreeSlot(Events())) {
    SetShip(bx, by, c, owner, j);
    ++PlayerObjs[owner];
    Events().Built(j, c, owner, bx, by, i);
  }
}

bool TForm1::OrderBuild(int i, int c) {
  if (i < 1 || i > MaxObjects) return false;
  TObjRec& o = ObjTable[i];
  if (o.Owner != CurPlayer || o.Shots + o.Salvo != TShip[o.Cls].Fire) return false;
  const bool ship = o.Cls == clsCitadel && RuleBuildShips == 1 && c >= clsCutter && IsShip(c);
  const bool cannon = o.Cls == clsFort && RuleBuildCannons == 1 && IsCannon(c);
  if (!ship && !cannon) return false;
  o.Task = MakeTask(c, 0);  // a new order starts the count again
  return true;
}

bool MonitorCanTakeOrder(int i) {
  if (i < 1 || i > MaxObjects) return false;
  const TObjRec& o = ObjTable[i];
  return RuleLayMines + RuleBuildForts > 0 && o.Cls == clsMonitor && o.Owner == CurPlayer && o.MoveState != 1 &&
         o.Shots + o.Salvo == 1;
}

bool TForm1::OrderMonitor(int i, int x, int y, uint8_t mode) {
  if (i < 1 || i > MaxObjects || !OnMap(x, y)) return false;
  TObjRec& o = ObjTable[i];
  if (o.Cls != clsMonitor || o.Owner != CurPlayer || o.MoveState == 1 || o.Shots + o.Salvo != 1) return false;
  // One of the eight cells around the monitor, not counted round the map.
  if (std::abs(x - o.X) > 1 || std::abs(y - o.Y) > 1 || MapCells[x][y].Obj != 0) return false;
  uint8_t task = taskNone;
  if (mode == bmFort && MapCells[x][y].Ter == terLand && FortSiteFree(x, y)) task = taskFort;
  if (mode == bmMine && MapCells[x][y].Ter == terSea) task = taskMine;
  if (task == taskNone) return false;
  o.MoveState = static_cast<uint8_t>(10 * (GetDirection(o.X, o.Y, x, y) + 1));
  o.Task = task;
  return true;
}
