// SPDX-License-Identifier: GPL-3.0-or-later
// Consistency checks of the game state that tests and the simulator run
// after every action.
#pragma once

#include <string>

// Every value of the match is in its field table's range (game/MatchFields.h),
// every present object stands on its own cell of the map, and a cell's Obj
// code is non-zero exactly there and equals class + 16 * owner. Returns ""
// when all holds, otherwise the first fault found.
std::string CheckCellInvariant();

// PlayerObjs of every present player equals its live objects.
std::string CheckObjectCounts();
