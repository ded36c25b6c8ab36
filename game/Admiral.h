// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's two levels of play, and the "Admiral": a computer player
// that hunts as a fleet, counts danger from where enemies can sail, repairs
// and builds, and plays to finish the game. It acts only through the moves,
// salvoes and orders a person has.
#pragma once

#include <cstdint>

#include "game/State.h"

class TForm1;

// The level each computer seat plays at is the match's ComputerLevel
// (game/Match.h). The computer reads it once as its turn starts, so a change
// during a turn counts from the next.

// Every seat at one level (the Options window's "Admiral at the Helm").
inline void SetComputerLevel(TComputerLevel level) {
  for (auto& l : ComputerLevel) l = level;
}
// True when every seat plays as the Admiral.
inline bool AdmiralAtTheHelm() {
  for (auto l : ComputerLevel)
    if (l != clAdmiral) return false;
  return true;
}

// Plays the whole turn of CurPlayer as the Admiral and ends it.
void PlayAdmiralTurn(TForm1& form);
