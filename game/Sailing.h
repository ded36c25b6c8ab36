// SPDX-License-Identifier: GPL-3.0-or-later
// What sailing asks of the map without changing it: directions, how far a
// class may sail in the wind, whether a move is legal, and who stands where.
#pragma once

// The direction 0..7 from cell 1 towards cell 2, counted the short way round
// the map.
int GetDirection(int x1, int y1, int x2, int y2);
// Cells class c may sail from (x, y) in the current wind.
int GetMaxMove(int c, int x, int y);
// Cells the wind takes off class c's range when sailing in direction d.
int UntiMove(int d, int c);
// May class c sail from cell 1 to the empty cell 2 now?
bool CanMoveTo(int x1, int y1, int x2, int y2, int c);
// The lowest-numbered present object on (x, y), 0 when none.
int SeekSHIP(int x, int y);
// Object i has just been put on (x, y): should SeekSHIP's hint for the cell
// name a higher-numbered object, it names i from now on.
void NoteObjectOn(int i, int x, int y);
