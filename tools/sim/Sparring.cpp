// SPDX-License-Identifier: GPL-3.0-or-later
// The sparring plans. Sailing distances come from the chart the Admiral
// draws (the plain breadth-first search over the cells a class may pass);
// every decision is the plan's own.
#include "tools/sim/Sparring.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/AdmiralChart.h"
#include "game/Classes.h"
#include "game/Form1.h"
#include "game/QuickFire.h"
#include "game/Sailing.h"
#include "tools/sim/Referee.h"

namespace {

// clang-format off
const struct { TSparring Plan; const char* Name; } Plans[] = {
  // plan       name
  {spRush,      "rush"},
  {spTurtle,    "turtle"},
  {spGreedy,    "greedy"},
  {spCareful,   "careful"},
};
// clang-format on

bool Over(const TForm1& form) { return form.Closing || GameEnd.Fallen >= 0; }

// The share of its rounds an object hits with, as an enemy sees it: the
// class's start under the rules.
float SeenHit(const TObjRec& o) {
  return static_cast<float>(TShip[o.Cls].HitPct - (RuleWeakStart == 1 ? 10 : 0)) / 100.0f;
}

// The enemy object or mine object i would best fire at from where it
// stands: a citadel first, then the least armour; false when none.
bool PickTarget(const TAdmiralChart& chart, int i, int& tx, int& ty) {
  const TObjRec& o = ObjTable[i];
  int best = -1;
  LineScan(o.X, o.Y, TShip[o.Cls].Range, [&](int cx, int cy, int) {
    const TCell& c = MapCells[cx][cy];
    const int j = chart.At(cx, cy);
    const bool enemy = c.Obj != 0 && CellOwner(c.Obj) != chart.Me() && j != 0;
    if (!enemy || QuickFireRefusal(i, cx, cy) != fnNone) return;
    const TObjRec& e = ObjTable[j];
    const int score = e.Cls == clsCitadel ? 1000 : 100 - e.Armor;
    if (score > best) best = score, tx = cx, ty = cy;
  });
  return best >= 0;
}

void FireAll(TForm1& form, TReferee& ref, TAdmiralChart& chart, int i) {
  const TObjRec& o = ObjTable[i];
  int tx = 0, ty = 0;
  while (!Over(form) && ref.Fault().empty() && o.Shots > 0 && PickTarget(chart, i, tx, ty)) {
    if (!ref.Fire(i, tx, ty)) return;
    chart.Restock();
  }
}

// Could object i hit anything from (x, y)? Its rounds by the chance of a hit.
float CanDeal(const TAdmiralChart& chart, int i, int x, int y) {
  const TObjRec& o = ObjTable[i];
  float best = 0.0f;
  LineScan(x, y, TShip[o.Cls].Range, [&](int cx, int cy, int) {
    const int j = chart.At(cx, cy);
    if (j == 0 || j == i || ObjTable[j].Owner == chart.Me()) return;
    best = std::max(best, ObjTable[j].Cls == clsCitadel ? 3.0f : 1.0f);
  });
  return best * o.Shots * std::min<int>(o.Hit, 100) / 100.0f;
}

// The hits enemies could bring on (x, y) from where they stand now.
float CanTake(const TAdmiralChart& chart, int x, int y) {
  float hits = 0.0f;
  LineScan(x, y, 4, [&](int cx, int cy, int k) {
    const int j = chart.At(cx, cy);
    if (j == 0 || ObjTable[j].Owner == chart.Me() || TShip[ObjTable[j].Cls].Range < k) return;
    hits += TShip[ObjTable[j].Cls].Fire * SeenHit(ObjTable[j]);
  });
  return hits;
}

// The enemy citadel nearest the own one (or the fleet's first ship), 0 for none.
int NearestEnemyCitadel(const TAdmiralChart& chart) {
  int fromX = -1, fromY = -1;
  for (int i = 1; i <= MaxObjects && fromX < 0; ++i) {
    const TObjRec& o = ObjTable[i];
    if (o.Owner == chart.Me() && (i == chart.Citadel() || chart.Citadel() == 0)) fromX = o.X, fromY = o.Y;
  }
  int best = 0, bestGap = 1 << 30;
  for (int c = 1; c <= MaxObjects; ++c) {
    const TObjRec& q = ObjTable[c];
    if (!IsPresent(q) || q.Cls != clsCitadel || q.Owner == chart.Me() || fromX < 0) continue;
    const int gap = CellDistance(fromX, fromY, q.X, q.Y);
    if (gap < bestGap) best = c, bestGap = gap;
  }
  return best;
}

std::vector<int> OwnSailers(const TAdmiralChart& chart) {
  std::vector<int> out;
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (IsPresent(o) && o.Owner == chart.Me() && (IsShip(o.Cls) || IsCannon(o.Cls))) out.push_back(i);
  }
  return out;
}

// The cells object i may end its sail on, its own first.
std::vector<std::pair<int, int>> Berths(int i) {
  const TObjRec& o = ObjTable[i];
  std::vector<std::pair<int, int>> cells = {{o.X, o.Y}};
  if (o.MoveState == 1) return cells;
  for (const auto& c : ReachableCells(i))
    if (c.first != o.X || c.second != o.Y) cells.push_back(c);
  return cells;
}

// How far a cell lies by a field, counting a cell with no way as far off.
float Gap(const TAdmiralChart::TField& field, int cls, int x, int y) {
  const uint16_t d = field.Get(PassageOf(cls), x, y);
  return d == TAdmiralChart::Far ? 200.0f : static_cast<float>(d);
}

// Sails object i to the berth that scores best (the first of equals, its
// own cell first), fires before or after as it may, and keeps the chart.
template <class TScore>
void SailBest(TForm1& form, TReferee& ref, TAdmiralChart& chart, int i, TScore score) {
  FireAll(form, ref, chart, i);
  if (Over(form) || !ref.Fault().empty()) return;
  const TObjRec& o = ObjTable[i];
  std::pair<int, int> best{o.X, o.Y};
  float bestScore = score(o.X, o.Y);
  for (const auto& [x, y] : Berths(i)) {
    const float s = score(x, y);
    if (s > bestScore) best = {x, y}, bestScore = s;
  }
  if (best.first != o.X || best.second != o.Y) {
    if (!ref.Sail(i, best.first, best.second)) return;
    chart.Restock();
  }
  FireAll(form, ref, chart, i);
}

void StrongholdsFire(TForm1& form, TReferee& ref, TAdmiralChart& chart, bool spareBuilds) {
  for (int i = 1; i <= MaxObjects && !Over(form) && ref.Fault().empty(); ++i) {
    const TObjRec& f = ObjTable[i];
    if (f.Owner != chart.Me() || !IsStronghold(f.Cls) || (spareBuilds && f.Task != 0)) continue;
    FireAll(form, ref, chart, i);
  }
}

void PlayPlan(TForm1& form, TReferee& ref, TAdmiralChart& chart, TSparring plan) {
  const int quarry = NearestEnemyCitadel(chart);
  std::vector<int> sailers = OwnSailers(chart);
  TAdmiralChart::TField hunt;
  if (quarry != 0) hunt = chart.FieldTo(chart.FiringCells(ObjTable[quarry].X, ObjTable[quarry].Y), sailers);
  TAdmiralChart::TField home;
  if (chart.Citadel() != 0)
    home = chart.FieldTo(chart.Around(ObjTable[chart.Citadel()].X, ObjTable[chart.Citadel()].Y, 3), sailers);

  // The careful fleet's front: no ship closes nearer than the median less
  // two, so that it comes up together.
  std::vector<float> gaps;
  for (int i : sailers)
    if (IsShip(ObjTable[i].Cls)) gaps.push_back(Gap(hunt, ObjTable[i].Cls, ObjTable[i].X, ObjTable[i].Y));
  std::sort(gaps.begin(), gaps.end());
  const float front = gaps.empty() ? 0.0f : gaps[gaps.size() / 2] - 2.0f;

  for (int i : sailers) {
    if (Over(form) || !ref.Fault().empty()) return;
    const TObjRec& o = ObjTable[i];
    if (!IsPresent(o) || o.Owner != chart.Me()) continue;
    if (IsCannon(o.Cls) || quarry == 0) {
      FireAll(form, ref, chart, i);
      continue;
    }
    switch (plan) {
      case spRush:
        SailBest(form, ref, chart, i, [&](int x, int y) { return -Gap(hunt, o.Cls, x, y); });
        break;
      case spTurtle:
        SailBest(form, ref, chart, i, [&](int x, int y) {
          return -std::max(0.0f, Gap(home, o.Cls, x, y)) + 0.5f * CanDeal(chart, i, x, y);
        });
        break;
      case spGreedy:
        SailBest(form, ref, chart, i, [&](int x, int y) {
          return CanDeal(chart, i, x, y) - CanTake(chart, x, y) - 0.05f * Gap(hunt, o.Cls, x, y);
        });
        break;
      case spCareful:
        SailBest(form, ref, chart, i, [&](int x, int y) {
          const float d = Gap(hunt, o.Cls, x, y);
          return -std::max(d, front) - 4.0f * chart.Threat(x, y) + CanDeal(chart, i, x, y);
        });
        break;
      default:
        break;
    }
  }
  StrongholdsFire(form, ref, chart, plan == spTurtle);
  if (plan != spTurtle || Over(form)) return;
  for (int i = 1; i <= MaxObjects && ref.Fault().empty(); ++i) {
    const TObjRec& f = ObjTable[i];
    if (f.Owner != chart.Me() || !IsStronghold(f.Cls) || f.Task != 0) continue;
    if (f.Cls == clsCitadel && RuleBuildShips == 1) ref.Build(i, clsDreadnought);
    if (f.Cls == clsFort && RuleBuildCannons == 1) ref.Build(i, clsKingCannon);
  }
}

}  // namespace

const char* SparringName(TSparring plan) {
  for (const auto& p : Plans)
    if (p.Plan == plan) return p.Name;
  return "";
}

TSparring SparringByName(const char* name) {
  for (const auto& p : Plans)
    if (std::strcmp(p.Name, name) == 0) return p.Plan;
  return spNone;
}

void PlaySparringTurn(TForm1& form, TReferee& referee, TSparring plan) {
  CompBusy = 1;
  form.Events().ComputerTurnBegins(CurPlayer);
  TAdmiralChart chart(CurPlayer, TAdmiralStyle{true, false});
  PlayPlan(form, referee, chart, plan);
  if (!form.Closing && referee.Fault().empty()) form.EndTurn();
  CompBusy = 0;
}
