// SPDX-License-Identifier: GPL-3.0-or-later
// What the weather does to the player whose turn begins: a storm drives every
// ship outside a harbour downwind, a calm holds the heavy sailing ships that
// lie beside their own strongholds.
#include "game/Drift.h"

#include "game/Classes.h"
#include "game/Form1.h"
#include "game/Sailing.h"

void TForm1::MoveAllInStorm() {
  // Cells downwind are visited first, so a ship that drifts lands on a cell
  // already passed and drifts only once.
  const int s = StormDir();
  const bool colsDown = (s == 1 || s == 2 || s == 3);
  const bool rowsDown = (s == 2 || s == 3 || s == 4 || s == 5);
  for (int cx = 0; cx < MapWidth; ++cx) {
    const int x = colsDown ? MapWidth - 1 - cx : cx;
    for (int cy = 0; cy < MapHeight; ++cy) {
      const int y = rowsDown ? MapHeight - 1 - cy : cy;
      MoveInStorm(x, y);
    }
  }
}

void TForm1::MoveInStorm(int x, int y) {
  const uint8_t code = MapCells[x][y].Obj;
  if (code == 0 || CellOwner(code) != CurPlayer || !IsShip(CellClass(code))) return;
  if (InHarbour(x, y)) return;  // sheltered
  const int i = SeekSHIP(x, y);
  const int s = StormDir();
  const int cls = ObjTable[i].Cls;

  int cx = x, cy = y;
  for (int step = 0; step < 2; ++step) {
    int nx = cx + DirDX[s], ny = cy + DirDY[s];
    if (!WrapCell(nx, ny) || MapCells[nx][ny].Obj != 0 || MapCells[nx][ny].Ter == terLand) break;
    MoveShipTo(i, nx, ny);
    Events().Drifted(i, cx, cy, nx, ny);
    cx = nx;
    cy = ny;
    const uint8_t ter = MapCells[cx][cy].Ter;
    if (ter == terReef) {
      if (!GoesReef(cls)) AttakShip(cx, cy, 1, skReef);
    } else if (ter == terMine) {
      AttakShip(cx, cy, 2, skMine);  // the mine goes and the ship takes two points
    } else if (ter == terRock) {
      DelShipTo(i, CurPlayer, cx, cy, skRock);
      MapCells[cx][cy].Ter = static_cast<uint8_t>(WreckCode(CurPlayer) + terRock);
    }
    // Only open sea (a cleared mine included) lets the ship drift on.
    if (MapCells[cx][cy].Ter != terSea || !IsPresent(ObjTable[i])) break;
  }
  if (IsPresent(ObjTable[i])) {
    ObjTable[i].MoveState = 1;
    ObjTable[i].Task = taskNone;
  }
}

void TForm1::MoveAllInCalm() {
  for (int i = 1; i <= MaxObjects; ++i) {
    TObjRec& o = ObjTable[i];
    if (o.Owner == CurPlayer && IsCalmBound(o.Cls) && ArrondFort(o.X, o.Y, CurPlayer) > 0) {
      o.MoveState = 1;
      Events().Becalmed(i, o.X, o.Y);
    }
  }
}

int ArrondFort(int x, int y, int owner) {
  int found = 0;
  for (int d = 0; d < 8; ++d) {
    int nx = x + DirDX[d], ny = y + DirDY[d];
    if (!WrapCell(nx, ny)) continue;
    const uint8_t code = MapCells[nx][ny].Obj;
    if (code != 0 && CellOwner(code) == owner && CellClass(code) >= clsFort) found = SeekSHIP(nx, ny);
  }
  return found;
}
