// SPDX-License-Identifier: GPL-3.0-or-later
// Defaults of the game state that are not plain constants.
#include "game/State.h"

#include <algorithm>

TScreen::TScreen() { std::copy(std::begin(ButtonTable), std::end(ButtonTable), std::begin(Buttons)); }

void ResetGameState() { GameState = TGameState{}; }

int32_t& RuleToggle(int index) {
  int32_t* const rules[8] = {&RuleExperience, &RuleAroundForts, &RuleBuildForts,   &RuleBuildShips,
                             &RuleLayMines,   &RuleWeakStart,   &RuleBuildCannons, &RuleCycling};
  return *rules[index & 7];
}
