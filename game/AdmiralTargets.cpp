// SPDX-License-Identifier: GPL-3.0-or-later
// The Admiral's gunnery: the worth of a target, the best target from a cell,
// firing round by round, clearing mines, and ranking the enemy citadels.
#include "game/AdmiralTargets.h"

#include <algorithm>

#include "game/Classes.h"
#include "game/Form1.h"

namespace {

// A citadel's fall ends the game: nothing else comes near it.
constexpr float CitadelWorth = 60.0f;

}  // namespace

// The base of 1 keeps even an object that hits nothing worth a shot, since BestTarget takes only
// values above zero. A frigate (Fire 2) at 25 percent comes to 1 + 3 * 0.5 = 2.5.
float KillWorth(const TAdmiralChart& chart, const TObjRec& o) {
  if (o.Cls == clsCitadel) return CitadelWorth;
  return 1.0f + 3.0f * (TShip[o.Cls].Fire * chart.HitPercent(o) / 100.0f);
}

// DamageWorth divides by the armour left, so a nearly sunk ship draws fire: worth 2.5 gives 0.5 a
// point at armour 5 but 2.5 at armour 1. Without a citadel of its own (c is 0) nothing is doubled.
float TargetWorth(const TAdmiralChart& chart, const TObjRec& o) {
  const float worth = DamageWorth(chart, o);
  const int c = chart.Citadel();
  return c != 0 && CellDistance(o.X, o.Y, ObjTable[c].X, ObjTable[c].Y) <= chart.Style().RaidReach ? 2.0f * worth
                                                                                                   : worth;
}

int BestTarget(const TAdmiralChart& chart, int i, int x, int y, float& value) {
  const TObjRec& me = ObjTable[i];
  const float hit = std::min<int>(me.Hit, 100) / 100.0f;
  int best = 0;
  value = 0.0f;
  LineScan(x, y, TShip[me.Cls].Range, [&](int cx, int cy, int) {
    const uint8_t code = MapCells[cx][cy].Obj;
    if (code == 0 || CellOwner(code) == chart.Me()) return;
    const int j = chart.At(cx, cy);
    // The map shows an object here but the chart has none to offer, so the cell is passed over.
    if (j == 0) return;
    const float v = hit * TargetWorth(chart, ObjTable[j]);
    // Strictly greater: on a tie the first cell scanned stays, by direction and then nearest
    // first.
    if (v > value) best = j, value = v;
  });
  return best;
}

void FireAway(TForm1& form, TAdmiralChart& chart, int i) {
  const TObjRec& o = ObjTable[i];
  float value = 0.0f;
  while (!form.Closing && GameEnd.Fallen < 0 && o.Shots > 0) {
    const int j = BestTarget(chart, i, o.X, o.Y, value);
    if (j == 0) return;
    // A copy, because the round may change the record, and Forget needs the object as it stood
    // before.
    const TObjRec before = ObjTable[j];
    form.View2Ship(before.X, before.Y);
    form.FireOneRound(i, before.X, before.Y);
    if (!IsPresent(ObjTable[j])) {
      chart.Forget(before);
      chart.Restock();
    }
  }
}

void ClearMines(TForm1& form, int i) {
  const TObjRec& o = ObjTable[i];
  while (!form.Closing && GameEnd.Fallen < 0 && o.Shots > 0) {
    int tx = -1, ty = -1;
    LineScan(o.X, o.Y, TShip[o.Cls].Range, [&](int cx, int cy, int) {
      // LineScan cannot be stopped from within, so a set tx makes the remaining cells pass unread
      // and the first suitable mine wins.
      if (tx >= 0 || MapCells[cx][cy].Ter != terMine) return;
      // Mines beside its own strongholds keep their attackers off: they stay.
      for (int s = 1; s <= MaxObjects; ++s) {
        // A mine exactly 6 cells off stays; one at 7 may be cleared.
        const TObjRec& f = ObjTable[s];
        if (f.Owner == o.Owner && IsStronghold(f.Cls) && CellDistance(f.X, f.Y, cx, cy) <= 6) return;
      }
      tx = cx;
      ty = cy;
    });
    if (tx < 0) return;
    form.View2Ship(tx, ty);
    form.FireOneRound(i, tx, ty);
  }
}

std::vector<int> RankQuarries(const TAdmiralChart& chart) {
  struct TRank {
    int Index;
    float Score;
  };
  std::vector<TRank> ranks;
  for (int c = 1; c <= MaxObjects; ++c) {
    const TObjRec& q = ObjTable[c];
    if (!IsPresent(q) || q.Cls != clsCitadel || q.Owner == chart.Me()) continue;
    // The fleet's mean distance, by its rounds.
    float far = 0.0f, power = 0.0f;
    for (int i = 1; i <= MaxObjects; ++i) {
      const TObjRec& o = ObjTable[i];
      if (o.Owner != chart.Me() || !IsShip(o.Cls)) continue;
      far += TShip[o.Cls].Fire * CellDistance(o.X, o.Y, q.X, q.Y);
      power += TShip[o.Cls].Fire;
    }
    // Weighted by Fire: a battleship (3) at 12 cells and a cutter (1) at 4 give 40 / 4 = 10 cells,
    // so 3.3 turns at 3 cells a turn. With no firepower afloat, distance drops out.
    const float turns = power > 0 ? far / power / 3.0f : 0.0f;
    ranks.push_back({c, turns + q.Armor + 2.0f * chart.Threat(q.X, q.Y)});
  }
  // The lowest score comes first; equal scores keep object order.
  std::stable_sort(ranks.begin(), ranks.end(), [](const TRank& a, const TRank& b) { return a.Score < b.Score; });
  std::vector<int> out;
  for (const TRank& r : ranks) out.push_back(r.Index);
  return out;
}
