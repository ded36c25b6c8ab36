// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon for the desktop: a ship under sail on a round badge of
// sky and sea, in the palette's colours, as PNG files at the sizes the
// desktop asks for and as one scalable SVG.
#pragma once

#include <string>

namespace art {

// The pixel sizes of the PNG icons, smallest first.
inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Writes tidereach-N.png for every size N of IconSizes and tidereach.svg into
// folder. Returns an empty string or what went wrong.
std::string WriteIcons(const std::string& folder);

}  // namespace art
