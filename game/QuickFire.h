// SPDX-License-Identifier: GPL-3.0-or-later
// What a person's plain click on a target may fire, and why not: the
// selected object's own salvo, the joint salvo laid already, the builds a
// salvo would cancel. Only questions: the click itself (game/Input.cpp) acts.
#pragma once

#include <string>
#include <vector>

#include "game/State.h"
#include "graphics/Canvas.h"  // TPoint

// Why a click on a target cell fires nothing, fnNone when it fires.
enum TFireRefusal : uint8_t {
  fnNone = 0,
  fnNoShooter,   // no object of the player to move is selected
  fnNoRounds,    // the selected object has fired all its rounds this turn
  fnNotInLine,   // not on one of the eight lines through the shooter
  fnOutOfRange,  // on a line, beyond the guns' range
  fnLandInWay,   // on a line in range, with land or rock between
  fnNotReached,  // rounds are laid, and none of them reaches the target
};

// The hint a refusal shows at the pointer; "" for fnNone.
const char* RefusalHint(TFireRefusal why);

// Has the player to move laid rounds for a joint salvo that is not fired yet?
bool SalvoPending();

// May object i of the player to move fire a salvo of its own at the target
// cell (x, y) now?
TFireRefusal QuickFireRefusal(int i, int x, int y);

// The rounds object i fires on a plain click at (x, y): all it has left this
// turn, but no more than the target can take (its armour; a mine one), since
// a round more would go down with the wreck.
int QuickFireRounds(int i, int x, int y);

// The objects whose laid rounds a salvo at (x, y) would fire: those of the
// player to move within range along the target's lines, as the salvo
// gathers them.
std::vector<int> PendingShooters(int x, int y);

// The cells a plain click would fire at now, with object i selected: those
// the pending salvo reaches, or without one those i may fire at alone.
std::vector<TPoint> ClickTargets(int i);

// What a salvo of these shooters would cancel, as a question ("Firing now
// cancels the Brig being built. Fire anyway?"); "" when it cancels nothing.
std::string BuildLossQuestion(const std::vector<int>& shooters);

// Whether a person is asked before a salvo cancels a build; the settings
// keep it between runs.
inline bool AskBeforeLosingBuild = true;
