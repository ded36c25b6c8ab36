// SPDX-License-Identifier: GPL-3.0-or-later
// The Admiral's turn: chart the sea, plan the hunt, then sail and fire ship
// by ship from the front of the fleet back, let the strongholds fire or keep
// still, give the construction orders, and end the turn. Every change goes
// through DoWhat, the hit roll and the construction orders a person has.
#include "game/Admiral.h"

#include <algorithm>

#include "game/AdmiralFleet.h"
#include "game/AdmiralRace.h"
#include "game/AdmiralTargets.h"
#include "game/Classes.h"
#include "game/Form1.h"

namespace {

bool Over(const TForm1& form) { return form.Closing || GameEnd.Fallen >= 0; }

// Own ships and cannons in the order they act: the nearest the quarry first,
// so that the front takes its places before the rest come up.
std::vector<int> ActingOrder(const TFleetPlan& plan) {
  std::vector<std::pair<int, int>> order;
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (o.Owner != CurPlayer || IsStronghold(o.Cls)) continue;
    const int d = plan.Quarry && IsShip(o.Cls) ? plan.Hunt.Get(PassageOf(o.Cls), o.X, o.Y) : TAdmiralChart::Far;
    order.emplace_back(d, i);
  }
  std::stable_sort(order.begin(), order.end());
  std::vector<int> out;
  for (const auto& [d, i] : order) out.push_back(i);
  return out;
}

void Sail(TForm1& form, TAdmiralChart& chart, int i, int x, int y) {
  form.Events().ComputerWillSail(i, x, y);
  form.DoWhat(acMove, i, x, y);
  form.Events().ComputerActed();
  chart.Restock();
}

// A monitor keeps still for its order unless enemies close in on it.
constexpr float OrderPeril = 1.0f;

void ActShipOrCannon(TForm1& form, TAdmiralChart& chart, const TFleetPlan& plan, int i) {
  const TObjRec& o = ObjTable[i];
  if (!IsPresent(o) || o.Owner != CurPlayer) return;
  if (HoldsOrder(o) && chart.Threat(o.X, o.Y) <= OrderPeril) return;
  if (o.Cls == clsMonitor && OrderMonitorWork(form, chart, plan, i)) return;
  const bool repairing = o.AiTask == aiRepair;
  TBerth berth = ChooseBerth(chart, plan, i);
  const bool moves = berth.X != o.X || berth.Y != o.Y;
  if (!moves && (repairing || o.Shots == 0)) return;
  SelObj = i;
  form.ShowObject(i);
  if (berth.FireFirst) {
    FireAway(form, chart, i);
    if (Over(form)) return;
    berth = ChooseBerth(chart, plan, i);  // a target may have sunk: look again
  }
  if (berth.X != o.X || berth.Y != o.Y) Sail(form, chart, i, berth.X, berth.Y);
  if (!repairing && !Over(form)) FireAway(form, chart, i);
}

}  // namespace

void PlayAdmiralTurn(TForm1& form) {
  CompBusy = 1;
  form.Events().ComputerTurnBegins(CurPlayer);
  TAdmiralChart chart(CurPlayer, StyleOf(ComputerLevel[CurPlayer]));
  TFleetPlan plan;
  PlanHome(chart, plan);
  PlanGuard(chart, plan);
  PlanHunt(chart, plan);
  if (chart.Style().Races) PlanRace(chart, plan);
  AssignRepairs(plan);

  for (int i : ActingOrder(plan)) {
    if (Over(form)) break;
    ActShipOrCannon(form, chart, plan, i);
  }
  for (int i = 1; i <= MaxObjects && !Over(form); ++i)
    if (ObjTable[i].Owner == CurPlayer && IsStronghold(ObjTable[i].Cls)) StrongholdFire(form, chart, i);
  for (int i = 1; i <= MaxObjects && !Over(form); ++i) {
    const TObjRec& o = ObjTable[i];
    if (o.Owner == CurPlayer && !IsStronghold(o.Cls) && o.AiTask != aiRepair && !HoldsOrder(o)) ClearMines(form, i);
  }
  if (!Over(form)) OrderBuilds(form, chart);

  if (!form.Closing) form.EndTurn();
  CompBusy = 0;
}
