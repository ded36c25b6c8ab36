// SPDX-License-Identifier: GPL-3.0-or-later
// What one frame of the screen shows and changes: the questions that the
// drawing and the frame step (TForm1::StepFrame) both ask, so that a frame
// shows exactly what the step then records.
#pragma once

#include <cstdint>

#include "game/Classes.h"
#include "game/General.h"
#include "game/State.h"

// The flight of the cells that opens and closes a game: steps 0 .. FlySteps,
// one a frame, the mode switching after the last.
constexpr int FlySteps = 30;

// a mod m, never negative (the view origin lies left of or above a map that
// is smaller than the screen).
inline int PosMod(int a, int m) {
  const int r = a % m;
  return r < 0 ? r + m : r;
}

// The modes that show the field: the game, a replay, the two flights, and the
// game's end, whose box lies over the last position as it stands.
inline bool FieldShown() {
  return Rejim == rjGame || Rejim == rjReplay || Rejim == rjFlyIn || Rejim == rjFlyOut || Rejim == rjGameOver;
}
// The modes of a game being played, with its marks and wind rose.
inline bool PlayShown() { return Rejim == rjGame || Rejim == rjReplay; }
inline bool FlyShown() { return Rejim == rjFlyIn || Rejim == rjFlyOut; }
// A map size the storage can hold: any other draws no map at all.
inline bool MapDrawable() {
  return MapWidth >= 1 && MapWidth <= MaxMapCols && MapHeight >= 1 && MapHeight <= MaxMapRows;
}

// The ripple phase a land-grid word shows frames frames after the one it
// holds: each frame moves it one on, round its phase count (the low four
// bits); a word without phases shows phase 0.
inline int RipplePhase(uint16_t word, int frames) {
  const int n = GetNibble(word, kvWaterPhases);
  return n > 0 ? (GetNibble(word, kvWaterPicture) + frames) % n : 0;
}

// How many times the frame has drawn the map cell of view cell (c, r) before
// it, going row by row: a map smaller than the view shows its cells more than
// once, and each copy ripples one phase further.
inline int EarlierCopies(int c, int r) {
  const int copiesInRow = (ViewCols - 1 - c % MapWidth) / MapWidth + 1;
  return (r / MapHeight) * copiesInRow + c / MapWidth;
}

// An entry the field draws marks for: on the map, of a class in the table.
inline bool HasMarks(const TObjRec& o) { return IsPresent(o) && o.Cls <= clsCitadel; }

// The selected object when the frame counts its targets, which sets its
// CanFire; 0 when it counts none.
int TargetsCountedFor();

// A cell a gun may fire at: a mine, or an object of another player than the
// one to move.
inline bool IsTargetCell(int cx, int cy) {
  const TCell& cell = MapCells[cx][cy];
  return cell.Ter == terMine || (cell.Obj != 0 && cell.Obj / 16 != CurPlayer);
}

// visit(cx, cy) for every target cell along object o's fire lines.
template <class TVisit>
void ForEachTarget(const TObjRec& o, TVisit&& visit) {
  LineScan(o.X, o.Y, TShip[o.Cls].Range, [&](int cx, int cy, int) {
    if (IsTargetCell(cx, cy)) visit(cx, cy);
  });
}

// Object i's CanFire as the frame shows it: recounted for the object whose
// targets the frame counts, as stored for every other.
uint8_t CanFireShown(int i);
