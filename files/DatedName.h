// SPDX-License-Identifier: GPL-3.0-or-later
// Names by the local time for the player's files that are kept side by side
// (screenshots, kept films), so that a new one never replaces an older one.
#pragma once

#include <ctime>
#include <string>
#include <vector>

// The first free name in folder for a file made at when: the local time as
// stampFormat gives it (strftime), then "", "-2", "-3" ... up to most. A name
// is free when folder holds nothing of it with any of extensions (not even
// a dangling link or an entry it may not look at), so that files which go
// together (a film and its companion) share their name. The name without an
// extension; "" when none is free.
std::string FreeDatedName(const std::string& folder, const char* stampFormat, std::time_t when,
                          const std::vector<std::string>& extensions, int most = 999);
