// SPDX-License-Identifier: GPL-3.0-or-later
// Sparring partners for measuring the computer levels: simple players of
// set plans, written apart from the Admiral. They act only through the
// referee (the moves, rounds and build orders a person has) and draw no
// dice of their own. Offered by the simulator only.
#pragma once

#include <cstdint>

class TForm1;
class TReferee;

enum TSparring : uint8_t {
  spNone = 0,  // the seat plays at its computer level
  spRush,      // every ship straight at the nearest enemy citadel
  spTurtle,    // the fleet keeps to its own citadel, which builds
  spGreedy,    // each ship to the cell that deals most less what it may take
  spCareful,   // keeps out of enemy reach and closes in as a gathered fleet
};

// The simulator's name of a sparring plan, and the plan of a name (spNone
// when none has it).
const char* SparringName(TSparring plan);
TSparring SparringByName(const char* name);

// Plays CurPlayer's whole turn by the plan and ends it; stops at the
// referee's first fault without ending the turn.
void PlaySparringTurn(TForm1& form, TReferee& referee, TSparring plan);
