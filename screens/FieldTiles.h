// SPDX-License-Identifier: GPL-3.0-or-later
// Which picture the field shows for a land-grid tile and for a reef. The
// classic choice goes by the tile word alone (its land level, corner mask and
// ripple phase); our own sprite set has more pictures after the classic
// ones, and the field picks among them by what the cell holds and by a hash
// of the place, so that the map does not repeat every tile and a shallow spot
// is a shoal, not four corners of land. It only reads the game state, and
// uses an added picture only when the set holds it.
#pragma once

#include <cstdint>

// The classic frame of a land-grid word in a ripple phase.
int ClassicTileFrame(uint16_t word, int phase);

// The frame the field draws for land-grid tile (c, r) in a ripple phase,
// with a sprite set of held frames.
int FieldTileFrame(int c, int r, int phase, int held);

// The frame of the sea tile in column i, row j behind the title menu and the
// options, with a sprite set of held frames: the field's calm sea in its looks.
int BackgroundSeaFrame(int i, int j, int held);

// The frame of the reef on map cell (x, y), with a sprite set of held frames.
int ReefFrame(int x, int y, int held);
