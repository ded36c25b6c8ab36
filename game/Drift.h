// SPDX-License-Identifier: GPL-3.0-or-later
// What the weather's drift asks of the map.
#pragma once

// The last stronghold of owner among the eight cells around (x, y), 0 when none.
int ArrondFort(int x, int y, int owner);
