// SPDX-License-Identifier: GPL-3.0-or-later
// Where the Admiral sails each ship and cannon: the cells it may reach now,
// weighed by the target they offer, the danger they draw, the storm's rocks
// and the way to the quarry or to a repair berth.
#pragma once

#include <vector>

#include "game/AdmiralChart.h"

// The fleet's orders for this turn.
struct TFleetPlan {
  int Quarry = 0;              // the enemy citadel hunted, 0 for none
  TAdmiralChart::TField Hunt;  // sailing distance to the quarry
  TAdmiralChart::TField Home;  // sailing distance to a berth beside an own stronghold that repairs
  bool HasHome = false;
  int Line = 0;                 // hunters close to this distance from the quarry, then wait for the rest
  bool Assault = false;         // the fleet is gathered: in for the kill
  bool Strike = false;          // it wins the race for the citadels: straight in, whatever the danger
  TAdmiralChart::TField Guard;  // sailing distance to the own citadel's waters, when raiders are there
  std::vector<uint8_t> Guards = std::vector<uint8_t>(MaxObjects + 1, 0);  // 1: a ship called home to fight them
};

// A cell for one object: where to go, and whether it fires from where it
// stands before it sails.
struct TBerth {
  int X = 0, Y = 0;
  bool FireFirst = false;
};

// Where object i should go this turn, and whether it should fire first.
TBerth ChooseBerth(const TAdmiralChart& chart, const TFleetPlan& plan, int i);
