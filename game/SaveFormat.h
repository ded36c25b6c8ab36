// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game's text (*.sav): a header line, one line per map cell row by
// row, one line per present object, all in fixed columns and ending in CR LF.
// One description of each line's columns drives both the writer and the
// reader, so the two cannot drift apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/State.h"

// The file of the game in s as it stands; the game saves at the start of a
// turn, with no salvo pending and no wreck marks. Free object slots are left
// out and the selected index is converted to match.
std::string SavedGameText(const TGameState& s);

// Reads a saved game (this version's or the previous one's) over s, which
// should start as a copy of the running game: what the file does not hold
// keeps its value. Returns "" when the whole text was read and checked;
// otherwise which line is wrong and why ("line 5: ..."), and s must then be
// thrown away.
std::string ReadSavedGame(std::string_view text, TGameState& s);

// No saved game is larger; a larger file is refused unread.
constexpr size_t MaxSavedGameBytes = size_t(4) << 20;

// The name a game is saved under: name itself when its extension is "sav" in
// any letter case, else name + ".sav".
std::string SavFileName(const std::string& name);
