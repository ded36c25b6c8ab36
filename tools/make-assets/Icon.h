// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon for the desktop: a ship under sail on a round badge of
// sky and sea, in the palette's colours, as PNG files at the sizes the
// desktop asks for and as one scalable SVG; and as the C++ source of the
// window's icon built into the program (resources/WindowIcon.h).
#pragma once

#include <string>

#include "resources/WindowIcon.h"

namespace art {

// The pixel sizes of the PNG icons, smallest first.
inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Writes tidereach-N.png for every size N of IconSizes and tidereach.svg into
// folder. Returns an empty string or what went wrong.
std::string WriteIcons(const std::string& folder);

// Writes the icon at WindowIconSize pixels as the C++ source at path that
// defines WindowIconPixels. Returns an empty string or what went wrong.
std::string WriteWindowIconSource(const std::string& path);

}  // namespace art
