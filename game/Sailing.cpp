// SPDX-License-Identifier: GPL-3.0-or-later
// The wind, how far each class may sail in it, whether a move is legal, the
// move itself, and finding the object on a cell.
#include "game/Sailing.h"

#include "game/Classes.h"
#include "game/Form1.h"
#include "game/Placement.h"
#include "game/Random.h"

void TForm1::RndDirectionWind() {
  switch (WeatherOfDraw(Random(WindDraws))) {
    case weCalm:
      Wind = WindCalm;
      break;
    case weBreeze:
      Wind = Random(8);
      break;
    case weStorm:
      Wind = -Random(8) - 1;
      break;
  }
}

int GetDirection(int x1, int y1, int x2, int y2) {
  // More than 9 cells apart counts as the other way round the map; exactly 9
  // as neither way.
  const bool north = (y2 < y1 && y1 - y2 < 9) || (y2 > y1 && y2 - y1 > 9);
  const bool south = (y2 > y1 && y2 - y1 < 9) || (y2 < y1 && y1 - y2 > 9);
  const bool east = (x2 > x1 && x2 - x1 < 9) || (x2 < x1 && x1 - x2 > 9);
  const bool west = (x2 < x1 && x1 - x2 < 9) || (x2 > x1 && x2 - x1 > 9);
  if (north && east) return 1;
  if (south && east) return 3;
  if (south && west) return 5;
  if (north && west) return 7;
  if (east) return 2;
  if (south) return 4;
  if (west) return 6;
  return 0;  // north, or no difference at all
}

bool InHarbour(int x, int y) { return ArrAnyFort(x, y, HarbourReach); }

bool CanMoveTo(int x1, int y1, int x2, int y2, int c) {
  const int d = GetDirection(x1, y1, x2, y2);
  const int L = SailLength(c, x1, y1, d);
  const auto& reach = ReachBits[c];
  for (int k = 1; k <= L; ++k) {
    int cx = x1 + k * DirDX[d], cy = y1 + k * DirDY[d];
    if (!WrapCell(cx, cy)) return false;
    const TCell& cell = MapCells[cx][cy];
    const uint8_t bits = reach[cell.Ter];
    if (cx == x2 && cy == y2 && cell.Obj == 0 && (bits & reachStop) != 0) return true;
    if ((bits & reachPass) == 0) return false;
  }
  return false;
}

std::vector<std::pair<int, int>> ReachableCells(int i) {
  const TObjRec& o = ObjTable[i];
  std::vector<std::pair<int, int>> cells;
  if (IsStronghold(o.Cls)) return cells;
  for (int d = 0; d < 8; ++d) {
    const int L = SailLength(o.Cls, o.X, o.Y, d);
    for (int k = 1; k <= L; ++k) {
      int x = o.X + k * DirDX[d], y = o.Y + k * DirDY[d];
      if (!WrapCell(x, y)) break;
      if (CanMoveTo(o.X, o.Y, x, y, o.Cls)) cells.emplace_back(x, y);
    }
  }
  return cells;
}

void TForm1::MoveShipTo(int i, int x, int y) {
  TObjRec& o = ObjTable[i];
  const uint8_t code = MapCells[o.X][o.Y].Obj;
  MapCells[o.X][o.Y].Obj = 0;
  o.X = static_cast<uint8_t>(x);
  o.Y = static_cast<uint8_t>(y);
  MapCells[x][y].Obj = code;
  NoteObjectOn(i, x, y);
  o.MoveState = 1;
  o.Task = taskNone;
}

namespace {

// The object last found on each cell. The computer asks about the same few
// cells thousands of times a turn; a hint spares it a walk through the whole
// table each time. A hint is only trusted while its object is still present
// on that cell, so sinkings, a loaded game or a state set by hand need not
// tell it anything. The rules never put two present objects on one cell;
// should a hand-made state do so, an object the game itself puts beside a
// higher-numbered one takes the hint over (NoteObjectOn), so that the hint
// still names the lowest-numbered object there.
uint8_t CellObjectHint[MaxMapCols][MaxMapRows] = {};

bool OnGrid(int x, int y) { return static_cast<unsigned>(x) < MaxMapCols && static_cast<unsigned>(y) < MaxMapRows; }

// The hint for (x, y) when it still holds, else 0.
int HintFor(int x, int y) {
  const int hint = CellObjectHint[x][y];
  const TObjRec& h = ObjTable[hint];
  return hint != 0 && IsPresent(h) && h.X == x && h.Y == y ? hint : 0;
}

}  // namespace

void NoteObjectOn(int i, int x, int y) {
  if (!OnGrid(x, y)) return;
  // Without a hint the next SeekSHIP looks the cell up afresh.
  const int hint = HintFor(x, y);
  if (hint != 0 && i < hint) CellObjectHint[x][y] = static_cast<uint8_t>(i);
}

int SeekSHIP(int x, int y) {
  const bool onGrid = OnGrid(x, y);
  if (onGrid) {
    if (const int hint = HintFor(x, y)) return hint;
  }
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (IsPresent(o) && o.X == x && o.Y == y) {
      if (onGrid) CellObjectHint[x][y] = static_cast<uint8_t>(i);
      return i;
    }
  }
  return 0;
}
