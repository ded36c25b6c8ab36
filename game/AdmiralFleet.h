// SPDX-License-Identifier: GPL-3.0-or-later
// The Admiral's plan for a turn: which citadel to hunt, how far the fleet may
// run ahead of itself, which damaged ships go home to be repaired, and the
// orders of its strongholds and monitors.
#pragma once

#include "game/AdmiralMoves.h"

class TForm1;

// Marks badly damaged ships near a repair berth for repair (aiRepair), and
// frees the repaired and those wanted for the kill.
void AssignRepairs(const TFleetPlan& plan);
// The quarry and its sailing distances, the fleet's line and whether it goes in.
void PlanHunt(const TAdmiralChart& chart, TFleetPlan& plan);
// The berths beside own strongholds that repair.
void PlanHome(const TAdmiralChart& chart, TFleetPlan& plan);
// Calls the nearest ships home when raiders close in on the own citadel.
void PlanGuard(const TAdmiralChart& chart, TFleetPlan& plan);

// A monitor's fort or mine order where the rules allow and it serves; true
// when one was given (the monitor then keeps still).
bool OrderMonitorWork(TForm1& form, const TAdmiralChart& chart, const TFleetPlan& plan, int i);
// A stronghold fires, unless it keeps still to finish a build or to be repaired.
void StrongholdFire(TForm1& form, TAdmiralChart& chart, int i);
// Build orders for strongholds that fired nothing and have time to finish.
void OrderBuilds(TForm1& form, const TAdmiralChart& chart);
// Monitor i has a fort or mine order under way.
bool HoldsOrder(const TObjRec& o);
