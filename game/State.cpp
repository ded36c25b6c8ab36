// Defaults of the game state that are not plain constants.
#include "game/State.h"

#include <algorithm>

TGameState::TGameState() { std::copy(std::begin(ButtonTable), std::end(ButtonTable), std::begin(Buttons)); }

void ResetGameState() { GameState = TGameState{}; }
