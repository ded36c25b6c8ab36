// SPDX-License-Identifier: GPL-3.0-or-later
// The cells one of the computer's objects may sail to this turn, numbered in
// the order the computer judges them, with the number of any cell at hand.
// Judging a cell by what can be seen from it means looking along its eight
// lines; a ship has dozens of such cells but only a few objects in sight, and
// a line seen one way is the same line seen the other way. So the computer
// walks the lines out from each object in sight instead, and credits the
// cells it meets.
#pragma once

#include <cstdint>
#include <vector>

#include "game/State.h"

class TReachableCells {
public:
  // Object i's own cell first, then, direction 0..7 and nearer cells first,
  // every other cell CanMoveTo lets it sail to, each once.
  explicit TReachableCells(int i);
  ~TReachableCells();
  TReachableCells(const TReachableCells&) = delete;
  TReachableCells& operator=(const TReachableCells&) = delete;

  int Count() const { return static_cast<int>(Cells.size()); }
  int X(int n) const { return Cells[n].X; }
  int Y(int n) const { return Cells[n].Y; }
  // The farthest of them from the object's own cell, in CellDistance.
  int Reach() const { return Farthest; }
  // The number of cell (x, y) among them, -1 when it is not one of them.
  int NumberOf(int x, int y) const { return static_cast<int>(Numbers[x][y]) - 1; }

private:
  struct TCellAt {
    uint8_t X, Y;
  };
  std::vector<TCellAt> Cells;
  int Farthest = 0;
  const uint16_t (*Numbers)[MaxMapRows];  // number + 1 of each cell, 0 for the rest
};
