// SPDX-License-Identifier: GPL-3.0-or-later
// The race between the fleets, reckoned from sailing distances to the cells
// that fire on a citadel, each class's expected sail over the winds, its
// rounds and hit chance, and the citadel's armour.
#include "game/AdmiralRace.h"

#include <algorithm>

#include "game/AdmiralFleet.h"
#include "game/Classes.h"
#include "game/Sailing.h"

namespace {

// A strike has to land this many turns before the raiders' to be worth the
// citadel left open.
constexpr float StrikeMargin = 1.0f;
// The Admiral calls ships home only against raiders due within this many turns.
constexpr float DefendHorizon = 14.0f;
// Defenders called home bring this many times the racing raiders' rounds.
constexpr float DefendOdds = 2.0f;
// The enemies' way to the own citadel is searched this many cells out (some
// sixteen turns' sail); one further off counts as that far, not as never.
constexpr int RaceReach = 48;

TRacer RacerOf(const TAdmiralChart& chart, const TAdmiralChart::TField& field, const TObjRec& o,
               uint16_t unreached = TAdmiralChart::Far) {
  uint16_t d = field.Get(PassageOf(o.Cls), o.X, o.Y);
  if (d == TAdmiralChart::Far) d = unreached;
  if (d == TAdmiralChart::Far) return {RaceNever, 0.0f};
  return {static_cast<float>(d) / ExpectedSail(o.Cls), TShip[o.Cls].Fire * chart.HitPercent(o) / 100.0f};
}

}  // namespace

float ExpectedSail(int cls) {
  const TShipRow& row = TShip[cls];
  // A breeze costs a cell or so on the way it blows against.
  const float sail = WindChance(weCalm) * row.Calm + WindChance(weBreeze) * std::max(0, row.Breeze - 1) +
                     WindChance(weStorm) * row.Storm;
  return std::max(sail, 0.5f);
}

float TurnsToSink(std::vector<TRacer> racers, int armor) {
  std::sort(racers.begin(), racers.end(), [](const TRacer& a, const TRacer& b) { return a.Arrives < b.Arrives; });
  // Between arrivals the damage grows by the rate of those that came:
  // rate * t - late, where late sums each one's hits times its arrival.
  float rate = 0.0f, late = 0.0f;
  for (size_t k = 0; k < racers.size(); ++k) {
    if (racers[k].Arrives >= RaceNever || racers[k].Hits <= 0.0f) continue;
    rate += racers[k].Hits;
    late += racers[k].Hits * racers[k].Arrives;
    const float t = (static_cast<float>(armor) + late) / rate;
    const float next = k + 1 < racers.size() ? racers[k + 1].Arrives : RaceNever;
    if (t <= next) return t;
  }
  return RaceNever;
}

TRace ReckonRace(const TAdmiralChart& chart, const TFleetPlan& plan) {
  TRace race;
  if (plan.Quarry != 0) {
    std::vector<TRacer> own;
    for (int i = 1; i <= MaxObjects; ++i) {
      const TObjRec& o = ObjTable[i];
      if (o.Owner == chart.Me() && IsShip(o.Cls) && o.AiTask != aiRepair) own.push_back(RacerOf(chart, plan.Hunt, o));
    }
    race.Strike = TurnsToSink(own, ObjTable[plan.Quarry].Armor);
  }
  const int c = chart.Citadel();
  if (c == 0) return race;
  const TObjRec& cit = ObjTable[c];
  std::vector<int> enemies;
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (IsPresent(o) && o.Owner != chart.Me() && o.Owner < MaxPlayers && IsShip(o.Cls)) enemies.push_back(i);
  }
  if (enemies.empty()) return race;
  const TAdmiralChart::TField field = chart.FieldTo(chart.FiringCells(cit.X, cit.Y), enemies, RaceReach);
  for (int p = 0; p < MaxPlayers; ++p) {
    std::vector<TRacer> theirs;
    for (int i : enemies)
      if (ObjTable[i].Owner == p) theirs.push_back(RacerOf(chart, field, ObjTable[i], RaceReach));
    const float t = theirs.empty() ? RaceNever : TurnsToSink(theirs, cit.Armor);
    if (t < race.Defend) race.Defend = t, race.Raider = p;
  }
  return race;
}

void PlanRace(const TAdmiralChart& chart, TFleetPlan& plan) {
  const TRace race = ReckonRace(chart, plan);
  if (race.Strike + StrikeMargin <= race.Defend) {
    // Ours lands first: everything goes in, nothing waits at home.
    plan.Assault = plan.Quarry != 0;
    plan.Strike = plan.Assault;
    plan.Line = 0;
    std::fill(plan.Guards.begin(), plan.Guards.end(), uint8_t{0});
    return;
  }
  if (race.Raider < 0 || race.Defend > DefendHorizon) return;
  // The raiders that come before the strike could land, by their rounds.
  const int c = chart.Citadel();
  const TObjRec& cit = ObjTable[c];
  std::vector<int> fleet;
  for (int i = 1; i <= MaxObjects; ++i)
    if (ObjTable[i].Owner == chart.Me() && IsShip(ObjTable[i].Cls)) fleet.push_back(i);
  if (fleet.empty()) return;
  float raiders = 0.0f;
  const float horizon = std::min(race.Strike, DefendHorizon) + StrikeMargin;
  for (int j = 1; j <= MaxObjects; ++j) {
    const TObjRec& e = ObjTable[j];
    if (!IsPresent(e) || e.Owner != race.Raider || !IsShip(e.Cls)) continue;
    const float turns = static_cast<float>(CellDistance(e.X, e.Y, cit.X, cit.Y)) / ExpectedSail(e.Cls);
    if (turns <= horizon) raiders += TShip[e.Cls].Fire;
  }
  if (raiders <= 0.0f) return;
  // Only ships near home turn back: one from afar comes too late and
  // leaves the strike short.
  const int reach = chart.Style().GuardReach;
  plan.Guard = chart.FieldTo(chart.Around(cit.X, cit.Y, 3), fleet, reach + 7);
  std::vector<std::pair<int, int>> near;  // distance, ship
  float rounds = 0.0f;
  for (int i : fleet) {
    const TObjRec& o = ObjTable[i];
    if (plan.Guards[i] != 0) rounds += TShip[o.Cls].Fire;
    const uint16_t d = plan.Guard.Get(PassageOf(o.Cls), o.X, o.Y);
    if (d <= reach && plan.Guards[i] == 0 && o.AiTask != aiRepair && !HoldsOrder(o)) near.emplace_back(d, i);
  }
  std::sort(near.begin(), near.end());
  for (const auto& [d, i] : near) {
    if (rounds >= DefendOdds * raiders) break;
    plan.Guards[i] = 1;
    rounds += TShip[ObjTable[i].Cls].Fire;
  }
}
