// SPDX-License-Identifier: GPL-3.0-or-later
// The Admiral's fleet plan: the quarry, the line the hunters close to before
// the rest catch up, the assault once they have, and repairs.
#include "game/AdmiralFleet.h"

#include <algorithm>

#include "game/AdmiralTargets.h"
#include "game/Classes.h"
#include "game/FilmCompanion.h"

namespace {

// Hunters wait the style's StageRing cells out from the quarry's waters
// until most of the fleet has come up; the leaders keep no more than Slack
// cells ahead.
constexpr int Slack = 5;
// A damaged ship goes home only from this near; and not when the quarry
// has no more armour than FinishArmor and it lies within FinishReach.
constexpr int HomeReach = 16;
constexpr int FinishArmor = 4;
constexpr int FinishReach = 12;

bool Hunter(const TObjRec& o, const TFleetPlan& plan) {
  return IsShip(o.Cls) && o.AiTask != aiRepair && !HoldsOrder(o) && plan.Guards[&o - ObjTable] == 0;
}

}  // namespace

bool HoldsOrder(const TObjRec& o) {
  return o.Cls == clsMonitor && (TaskOrder(o.Task) == taskFort || TaskOrder(o.Task) == taskMine) && o.Task != 0;
}

void PlanHome(const TAdmiralChart& chart, TFleetPlan& plan) {
  plan.HasHome = false;
  TAdmiralChart::TSeeds berths;
  for (int s = 1; s <= MaxObjects; ++s) {
    const TObjRec& f = ObjTable[s];
    if (f.Owner != chart.Me() || !IsStronghold(f.Cls)) continue;
    // A stronghold repairs only while it builds nothing; one that finishes
    // soon is worth sailing to.
    if (f.Task != 0 && TShip[TaskOrder(f.Task)].BuildTurns - TaskTurns(f.Task) > 2) continue;
    const TAdmiralChart::TSeeds around = chart.Around(f.X, f.Y, 1);
    for (int kind = 0; kind < 3; ++kind)
      berths.Cells[kind].insert(berths.Cells[kind].end(), around.Cells[kind].begin(), around.Cells[kind].end());
    plan.HasHome = true;
  }
  // Only damaged ships ask the way home.
  std::vector<int> damaged;
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (o.Owner == chart.Me() && IsShip(o.Cls) && o.Armor < TShip[o.Cls].MaxArmor) damaged.push_back(i);
  }
  if (plan.HasHome) plan.Home = chart.FieldTo(berths, damaged, HomeReach + 8);
}

void AssignRepairs(const TFleetPlan& plan) {
  const int quarryArmor = plan.Quarry ? ObjTable[plan.Quarry].Armor : 99;
  for (int i = 1; i <= MaxObjects; ++i) {
    TObjRec& o = ObjTable[i];
    if (o.Owner != CurPlayer || !IsShip(o.Cls)) continue;
    const TOrderWatch watch(i);
    const int kind = PassageOf(o.Cls), max = TShip[o.Cls].MaxArmor;
    const uint16_t home = plan.HasHome ? plan.Home.Get(kind, o.X, o.Y) : TAdmiralChart::Far;
    // A ship near a quarry about to fall stays for the kill.
    const bool finishing = quarryArmor <= FinishArmor && plan.Hunt.Get(kind, o.X, o.Y) <= FinishReach;
    if (o.AiTask == aiRepair && (o.Armor >= max || home == TAdmiralChart::Far || finishing)) o.AiTask = aiNone;
    if (o.AiTask != aiRepair && max >= 3 && 2 * o.Armor <= max && home <= HomeReach && !finishing) o.AiTask = aiRepair;
  }
}

void PlanHunt(const TAdmiralChart& chart, TFleetPlan& plan) {
  plan.Quarry = 0;
  const std::vector<int> quarries = RankQuarries(chart);
  std::vector<int> fleet;
  for (int i = 1; i <= MaxObjects; ++i)
    if (ObjTable[i].Owner == chart.Me() && IsShip(ObjTable[i].Cls)) fleet.push_back(i);
  for (int q : quarries) {
    TAdmiralChart::TField field = chart.FieldTo(chart.FiringCells(ObjTable[q].X, ObjTable[q].Y), fleet);
    float reach = 0.0f, all = 0.0f;
    for (int i = 1; i <= MaxObjects; ++i) {
      const TObjRec& o = ObjTable[i];
      if (o.Owner != chart.Me() || !Hunter(o, plan)) continue;
      all += TShip[o.Cls].Fire;
      if (field.Get(PassageOf(o.Cls), o.X, o.Y) != TAdmiralChart::Far) reach += TShip[o.Cls].Fire;
    }
    // A citadel most of the fleet cannot sail to is passed over for one it can.
    if (plan.Quarry == 0 || reach >= 0.25f * all) {
      plan.Quarry = q;
      plan.Hunt = std::move(field);
    }
    if (reach >= 0.25f * all) break;
  }
  if (plan.Quarry == 0) return;

  // How far out the fleet's rounds are: the distance within which the
  // gathered share of them sails.
  std::vector<std::pair<int, int>> out;  // distance, rounds
  int total = 0;
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (o.Owner != chart.Me() || !Hunter(o, plan)) continue;
    const uint16_t d = plan.Hunt.Get(PassageOf(o.Cls), o.X, o.Y);
    if (d == TAdmiralChart::Far) continue;
    out.emplace_back(d, TShip[o.Cls].Fire);
    total += TShip[o.Cls].Fire;
  }
  std::sort(out.begin(), out.end());
  const TAdmiralStyle& style = chart.Style();
  const TObjRec& q = ObjTable[plan.Quarry];
  const float gathered = chart.Threat(q.X, q.Y) >= style.DefendedAt ? 0.6f : style.Gathered;
  int front = 0, sum = 0;
  for (const auto& [d, rounds] : out) {
    front = d;
    sum += rounds;
    if (sum >= gathered * total) break;
  }
  plan.Assault = total > 0 && front <= chart.Style().StageRing + 2;
  plan.Line = plan.Assault ? 0 : std::max(chart.Style().StageRing, front - Slack);
}

void PlanGuard(const TAdmiralChart& chart, TFleetPlan& plan) {
  const int c = chart.Citadel();
  if (c == 0) return;
  const TObjRec& cit = ObjTable[c];
  int raiders = 0;
  for (int j = 1; j <= MaxObjects; ++j) {
    const TObjRec& e = ObjTable[j];
    if (IsPresent(e) && e.Owner != chart.Me() && !IsStronghold(e.Cls) &&
        CellDistance(e.X, e.Y, cit.X, cit.Y) <= chart.Style().RaidReach)
      raiders += TShip[e.Cls].Fire;
  }
  if (raiders == 0 || (chart.Threat(cit.X, cit.Y) < 0.5f && cit.Armor == TShip[cit.Cls].MaxArmor)) return;
  std::vector<int> fleet;
  for (int i = 1; i <= MaxObjects; ++i)
    if (ObjTable[i].Owner == chart.Me() && IsShip(ObjTable[i].Cls)) fleet.push_back(i);
  plan.Guard = chart.FieldTo(chart.Around(cit.X, cit.Y, 3), fleet, chart.Style().GuardReach + 7);
  std::vector<std::pair<int, int>> near;  // distance, ship
  for (int i : fleet) {
    const TObjRec& o = ObjTable[i];
    const uint16_t d = plan.Guard.Get(PassageOf(o.Cls), o.X, o.Y);
    if (d <= chart.Style().GuardReach && o.AiTask != aiRepair && !HoldsOrder(o)) near.emplace_back(d, i);
  }
  std::sort(near.begin(), near.end());
  int rounds = 0;
  for (const auto& [d, i] : near) {
    if (rounds >= chart.Style().GuardOdds * raiders) break;
    plan.Guards[i] = 1;
    rounds += TShip[ObjTable[i].Cls].Fire;
  }
}
