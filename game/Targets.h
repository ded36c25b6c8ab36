// SPDX-License-Identifier: GPL-3.0-or-later
// How the computer chooses what to shoot and from where, and when its
// strongholds hold their fire. None of it changes the game.
#pragma once

// The weakest enemy object on the lines of (x, y) within object i's range.
bool SelectTarget(int i, int x, int y, int& tx, int& ty);
// The first mine on the lines of (x, y) within object i's range.
bool SelectMine(int i, int x, int y, int& tx, int& ty);
// The cell object i reaches this turn from which it has the best target.
bool CanMoveAndAttake(int i, int& mx, int& my);
// May stronghold i fire without spoiling a build or a repair?
bool FortBeFire(int i);
// Damaged own objects of the current player around (x, y).
int ArrDamageShip(int x, int y);
