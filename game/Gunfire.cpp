// SPDX-License-Identifier: GPL-3.0-or-later
// Joint salvoes: gathering the shooters on the lines through a target, the
// hit roll, damage and sinking, experience, and the CanFire flags.
#include "game/Classes.h"
#include "game/Form1.h"
#include "game/Random.h"
#include "game/Sailing.h"
#include "game/Salvo.h"

int TForm1::SumAllDamage(int x, int y, int& avg, int commit) {
  int rounds = 0, hitSum = 0, shooters = 0;
  const uint8_t mark = MapCells[x][y].Ter == terMine ? 11 : 10;
  ForEachSalvoShooter(x, y, [&](int, TObjRec& o) {
    rounds += o.Salvo;
    hitSum += o.Hit;
    ++shooters;
    if (commit == 1) o.Salvo = mark;
  });
  avg = shooters > 0 ? hitSum / shooters : 0;
  return rounds;
}

bool TForm1::VerAttak(int p) {
  // A window of p numbers at a random place in 0..99. A percentage of 100 or
  // more (only a damaged game holds one) always hits.
  const int a = p < 100 ? Random(100 - p) : 0;
  const int c = Random(100);
  return a <= c && c < a + p;
}

bool TForm1::FireAtCell(int x, int y) {
  int avg = 0;
  if (SumAllDamage(x, y, avg, 0) == 0) return false;
  DoWhat(VerAttak(avg) ? acHit : acMiss, x, y, 0);
  return true;
}

void TForm1::ResolveSalvo(int x, int y, bool hit) {
  int avg = 0;
  const int n = SumAllDamage(x, y, avg, 1);
  if (n > 0) ++ShotCount[CurPlayer];
  Events().SalvoFired(CurPlayer, x, y, n, hit);
  if (!hit && n > 0) Events().SalvoMissed(x, y, n);
  int damage = 0;
  if (hit) {
    Events().SalvoHit(x, y, n, SeekSHIP(x, y));
    ++HitCount[CurPlayer];
    damage = n;
  }
  AttakShip(x, y, damage);
  SetAllMedals(damage);
}

void TForm1::AttakShip(int x, int y, int damage, TSinkCause cause) {
  if (damage <= 0) return;
  if (MapCells[x][y].Ter == terMine) MapCells[x][y].Ter = terSea;
  const int i = SeekSHIP(x, y);
  if (i == 0) return;
  TObjRec& o = ObjTable[i];
  if (o.Armor > damage) {
    o.Armor = static_cast<uint8_t>(o.Armor - damage);
    return;
  }
  DelShipTo(i, o.Owner, x, y, cause);
  MapCells[x][y].Ter = TerrainOf(MapCells[x][y].Ter);  // the wreck was seen while the sinking was told
}

void TForm1::DelShipTo(int i, int owner, int x, int y, TSinkCause cause) {
  --PlayerObjs[owner];
  if (ListTop > 0 && ListTop + ListPage > PlayerObjs[owner]) --ListTop;
  MapCells[x][y].Obj = 0;
  TObjRec& o = ObjTable[i];
  const bool ship = IsShip(o.Cls);
  if (ship) MapCells[x][y].Ter = static_cast<uint8_t>(MapCells[x][y].Ter + WreckCode(owner));
  o.Owner = ownFree;
  if (o.Cls == clsCitadel) {
    GameEnd = {owner, CurPlayer, TurnNumber, TurnsFromLoad};
    // Told first, so that the game's end shows while the citadel goes down.
    Events().CitadelFell(owner, CurPlayer, TurnNumber);
  }
  Events().Sunk(i, o.Cls, owner, x, y, cause);
}

void TForm1::SetAllMedals(int damage) {
  for (int i = 1; i <= MaxObjects; ++i) {
    TObjRec& o = ObjTable[i];
    if (o.Owner != CurPlayer || o.Salvo < 10) continue;
    if (RuleExperience == 1 && damage > 0 && o.Salvo == 10 && o.Hit < 95) ++o.Hit;
    o.Task = taskNone;  // firing voids a build or a monitor order
    o.Salvo = 0;
  }
}

void TForm1::RashViewAttak() {
  for (int i = 1; i <= MaxObjects; ++i) {
    TObjRec& o = ObjTable[i];
    if (o.Owner != CurPlayer) continue;
    o.CanFire = 0;
    if (o.Shots + o.Salvo == 0) continue;
    LineScan(o.X, o.Y, TShip[o.Cls].Range, [&](int cx, int cy, int) {
      const uint8_t code = MapCells[cx][cy].Obj;
      if (code != 0 && CellOwner(code) != CurPlayer) o.CanFire = 1;
    });
  }
}
