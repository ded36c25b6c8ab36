// SPDX-License-Identifier: GPL-3.0-or-later
// What the Admiral shoots at, what a shot is worth, and which enemy citadel
// its fleet hunts.
#pragma once

#include "game/AdmiralChart.h"

class TForm1;

// What sinking object o is worth to the chart's player: its rounds to come,
// and a citadel the game.
float KillWorth(const TAdmiralChart& chart, const TObjRec& o);
// What one point of damage to o is worth.
inline float DamageWorth(const TAdmiralChart& chart, const TObjRec& o) {
  return KillWorth(chart, o) / (o.Armor > 0 ? o.Armor : 1);
}
// The same for an enemy as the chart's player sees it: a raider close to
// its citadel counts double.
float TargetWorth(const TAdmiralChart& chart, const TObjRec& o);

// The enemy object that object i, standing on (x, y), would best fire one
// round at; 0 when none is within its range. value: what the round is worth.
int BestTarget(const TAdmiralChart& chart, int i, int x, int y, float& value);

// Fires object i's rounds one at a time, each at the best target it has then,
// and keeps the chart up to date when one sinks.
void FireAway(TForm1& form, TAdmiralChart& chart, int i);

// Fires object i's spare rounds at mines in its range that lie far enough
// from its own strongholds not to be its own defence.
void ClearMines(TForm1& form, int i);

// The enemy citadels, the one to hunt first: the weakest and nearest to the
// fleet, weighed by distance, armour and the guns that cover it.
std::vector<int> RankQuarries(const TAdmiralChart& chart);
