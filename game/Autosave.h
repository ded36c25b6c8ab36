// SPDX-License-Identifier: GPL-3.0-or-later
// The autosaves: the game as Save writes it, taken at the start of every
// person's turn (of every round when only computers play) and kept three deep
// in autosave/ of the player's files folder, the newest as autosave-1.sav;
// the film so far is written with each (game/Film.h). Nothing of it goes
// into the film, and a failure never stops the game.
#pragma once

#include <string>

#include "game/State.h"

// Autosaves kept; the oldest goes when a new one comes.
constexpr int AutosaveKeep = 3;

// autosave/ in the player's files folder (PlayerFilesFolder of HomeDir:
// beside the saved games), ending in '/'; "" when there is none.
std::string AutosaveFolder();

// The file of autosave n (1 the newest .. AutosaveKeep) in folder.
std::string AutosaveFile(const std::string& folder, int n);

// Is the turn that has just begun, after player prev's, one to autosave at?
// A person's turn is; a game of computers only is saved as a round begins.
bool AutosaveDue(int prev);

// Writes s as the newest autosave, the older ones moved down one. Returns ""
// when done, else what went wrong; the autosaves there were stay as they were.
std::string WriteAutosave(const TGameState& s);

// The turn change's hook, once the next player's turn has begun: writes the
// autosave and the film so far when one is due, and on failure says so on
// standard error only.
void AutosaveAtTurnStart(int prev);

// A new game has been made, its first turn about to begin: written as the
// newest autosave when autosaving is on.
void AutosaveAtGameStart();

// Off until turned on: the program does, for the player's games; the
// simulator, the benchmarks and the tests play no one's game and keep off the
// player's own autosaves and kept films.
void SetAutosaving(bool on);
bool AutosavingOn();
