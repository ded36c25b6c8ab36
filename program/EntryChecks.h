// SPDX-License-Identifier: GPL-3.0-or-later
// What the program checks before it opens its window: a screen wide enough
// and the two data files in the program's own folder.
#pragma once

#include <string>

// The caption of the program's window and of its start-up messages.
inline constexpr const char* kProgramTitle = "Tidereach v" TIDEREACH_VERSION;

// The narrowest screen the game accepts (it is laid out for 800 x 600).
inline constexpr int kMinScreenWidth = 780;

// The message that refuses the start on a screen screenWidth pixels wide with
// the data files looked for in folder (ending in a separator, or empty for the
// current folder); "" when the game may start.
std::string StartRefusal(int screenWidth, const std::string& folder);
