// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's judgement of cells: danger, rocks nearby, and the safest
// cell a ship can reach. None of it changes the game.
#pragma once

// How far along each line SumBeDamage looks for enemy guns.
constexpr int DangerRange = 6;
// Enemy rounds that can reach cell (x, y).
int SumBeDamage(int x, int y);
// Directions around (x, y) with a rock within two cells that a storm could
// drive object i onto.
int SumAllStone(int i, int x, int y);
// The safest cell object i can reach now, into (mx, my); true when it is not
// the object's own cell.
bool ShipBeToMove(int i, int& mx, int& my);
