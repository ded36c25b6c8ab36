// SPDX-License-Identifier: GPL-3.0-or-later
// The race between two fleets for each other's citadels: how many turns the
// Admiral's hunters need to bring down the quarry, and how many the nearest
// enemy fleet needs to bring down its own citadel; and what it does about it.
#pragma once

#include <vector>

#include "game/AdmiralMoves.h"

// One ship's part in a race: the turns it needs to come within range of the
// citadel, and the hits it brings each turn once there.
struct TRacer {
  float Arrives = 0.0f;
  float Hits = 0.0f;
};

// Turns until racers bring down `armor` points: each fires from its arrival
// on; RaceNever when they never do.
constexpr float RaceNever = 1e9f;
float TurnsToSink(std::vector<TRacer> racers, int armor);

// The cells a ship of class cls may expect to sail in a turn, over the winds.
float ExpectedSail(int cls);

// The race as the chart's player sees it this turn.
struct TRace {
  float Strike = RaceNever;  // own turns to take the quarry
  float Defend = RaceNever;  // the fastest enemy's turns to take the own citadel
  int Raider = -1;           // that enemy, -1 for none
};
TRace ReckonRace(const TAdmiralChart& chart, const TFleetPlan& plan);

// Acts on the race: a fleet that wins it goes in at once, heedless of the
// danger; one that loses it calls home, nearest first and from no further
// than the style's GuardReach, ships enough to meet the raiders that come
// before its own strike would land.
void PlanRace(const TAdmiralChart& chart, TFleetPlan& plan);
