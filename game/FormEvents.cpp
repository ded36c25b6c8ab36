// SPDX-License-Identifier: GPL-3.0-or-later
// How the form presents what the rules report: the pauses that let a person
// follow a salvo, a sinking and the computer's turn, the sounds, the
// immediate redraws, the miss's splash, the message boxes, the mode changes
// at a game's start and end, the turn's notices and the autosave. Each call
// comes at the point of the rule where it happened, so a pause shows the
// game as it stands then.
#include <algorithm>

#include "game/Autosave.h"
#include "game/Classes.h"
#include "game/Form1.h"
#include "platform/Platform.h"

// ---- Gunfire ----

void TForm1::SalvoFired(int player, int /*x*/, int /*y*/, int rounds, bool /*hit*/) {
  if (rounds > 0) PlayNewWav(rounds >= 4 ? wvSalvo4 : wvSalvo1 + rounds - 1);  // the louder, the more rounds
  // The guns that fired flash: the shooters still carry their salvo's mark.
  if (rounds > 0 && AnimFire != 0)
    for (int i = 1; i <= MaxObjects; ++i)
      if (ObjTable[i].Owner == player && ObjTable[i].Salvo >= 10)
        Effects.StartMuzzleFlash(ObjTable[i].X, ObjTable[i].Y);
  // A new salvo takes the last splash away; a miss shows its own.
  SplashFrames = 0;
}

void TForm1::SalvoMissed(int x, int y, int rounds) {
  NoteInLog({.Kind = lkMissed, .X = x, .Y = y, .Amount = rounds});
  SplashX = x;
  SplashY = y;
  SplashFrames = SplashShownFrames;
}

void TForm1::SalvoHit(int x, int y, int damage, int target) {
  NoteHit(x, y, damage, target);
  // The shooters' marks and the hit's fireball show through the pause; the
  // hit sounds after it.
  Effects.StartHitEffect(x, y);
  WaitSec(10);
  PlayNewWav(wvHit);
}

void TForm1::Sunk(int obj, int cls, int owner, int x, int y, TSinkCause cause) {
  NoteInLog({.Kind = lkSunk, .X = x, .Y = y, .Obj = obj, .Cls = cls, .Owner = owner, .Cause = cause});
  // A ship goes down at once, in the frames of the pause; after the pause the
  // sinking sounds, and then the rules clear the wreck mark again. A
  // stronghold leaves its ruin.
  if (IsShip(cls)) Effects.StartSinkingEffect(x, y, cls, owner);
  if (cls == clsFort || cls == clsCitadel) Effects.MarkRuin(x, y);
  if (IsShip(cls)) Platform().RedrawNow();
  if (cause == skRock) return;  // wrecked in a storm's drift: the wreck stays all turn, unpaused
  WaitSec(20);
  PlayNewWav(wvSunk);
}

void TForm1::CitadelFell(int fallen, int by, int /*turn*/) {
  NoteInLog({.Kind = lkCitadelFell, .Owner = fallen, .By = by});
  SetREJIM(rjGameOver);
}

// ---- Storms and construction ----

void TForm1::Drifted(int obj, int fromX, int fromY, int toX, int toY) { NoteDrift(obj, fromX, fromY, toX, toY); }

void TForm1::Built(int obj, int cls, int owner, int x, int y, int builder) {
  NoteInLog({.Kind = lkBuilt, .X = x, .Y = y, .Obj = obj, .Cls = cls, .Owner = owner, .By = builder});
}

void TForm1::MineLaid(int obj, int x, int y) {
  NoteInLog({.Kind = lkMineLaid, .X = x, .Y = y, .Obj = obj, .Cls = ObjTable[obj].Cls, .Owner = ObjTable[obj].Owner});
}

// ---- Turns ----

void TForm1::TurnPassed(int prev, int /*next*/) {
  NoteTurnChange(prev);
  // The new turn stands as Save would write it, before anyone acts.
  AutosaveAtTurnStart(prev);
}

void TForm1::GameStarted() {
  // The game opens on the first citadel placed, and is saved with that view.
  CentreOn(ObjTable[1].X, ObjTable[1].Y);
  AutosaveAtGameStart();
  SetREJIM(rjFlyIn);
}

void TForm1::Refused(TRefusal why, const std::string& text) {
  Platform().MessageBox(why == rfMaxObjects ? "Sorry!" : "Attention!", text);
}

// ---- The computer's turn ----

namespace {

// How long each step of a computer's turn stands, in milliseconds: long
// enough to see the view go to the ship and the ship sail or the salvo
// fall, short enough that a turn of a dozen ships and two dozen rounds
// takes seconds. "Faster Computer Tour" keeps only the turn's opening.
struct TComputerPace {
  int Begins, Sails, Sailed, Laid, Fired, Looked;
};
// clang-format off
//                                   begins sails sailed laid fired looked
constexpr TComputerPace QuickPace   {250,    80,   50,    0,   50,   80};  // the default
constexpr TComputerPace FastestPace {250,    0,    0,     0,   0,    0};   // "Faster Computer Tour"
// clang-format on

int PaceMs(const TComputerPace& pace, TForm1::TComputerStep step) {
  const int ms[] = {pace.Begins, pace.Sails, pace.Sailed, pace.Laid, pace.Fired, pace.Looked};
  return ms[step];
}

}  // namespace

void TForm1::ComputerPause(TComputerStep step) {
  // The classic pace: the opening's 10 units, CompDelay for every other step.
  if (ClassicPace != 0) return WaitSec(step == csBegins ? 10 : CompDelay);
  WaitMs(PaceMs(CompDelay == 0 ? FastestPace : QuickPace, step));
}

void TForm1::ComputerTurnBegins(int /*player*/) {
  HurryComputer = false;  // a hurry was for the turn before
  ComputerStep = csSailed;
  ComputerPause(csBegins);
}

void TForm1::ComputerTakesUp(int obj) {
  CentreOn(ObjTable[obj].X, ObjTable[obj].Y);
  Platform().RedrawNow();
}

namespace {

// The view origin along one axis after bringing cell c into view when it
// lies at or just beyond the view's edge. On a map that wraps the view goes
// round the edge; on one that does not, it stays within 0 .. size - view + 1,
// the same bounds as scrolling at the screen edge and centring keep.
int ScrollTowards(int c, int origin, int view, int size, bool wrap) {
  auto norm = [size, wrap](int v) { return wrap ? ((v % size) + size) % size : v; };
  auto settle = [&](int v) { return wrap ? norm(v) : std::clamp(v, 0, std::max(0, size - view + 1)); };
  c = norm(c);
  for (int b = 1; b <= 6; ++b)
    if (c == norm(origin - b)) return settle(origin - b);
  for (int b = 1; b <= 6; ++b)
    if (c == norm(origin + view + b - 2)) return settle(origin + b);
  return origin;
}

}  // namespace

void TForm1::ComputerLooksAt(int x, int y) {
  ComputerStep = csLaid;  // every round the computer fires follows its look at the target
  const bool wrap = RuleCycling == 1;
  const int newX = ScrollTowards(x, ViewX, ViewCols, MapWidth, wrap);
  const int newY = ScrollTowards(y, ViewY, ViewRows, MapHeight, wrap);
  if (newX == ViewX && newY == ViewY) return;
  ViewX = newX;
  ViewY = newY;
  Platform().RedrawNow();
  ComputerPause(csLooked);
}

void TForm1::ComputerWillSail(int /*obj*/, int /*x*/, int /*y*/) {
  ComputerStep = csSailed;
  ComputerPause(csSails);
}

void TForm1::ComputerActed() {
  // A round is laid, then fired; anything else shown is a ship that sailed.
  const TComputerStep step = ComputerStep;
  ComputerStep = step == csLaid ? csFired : csSailed;
  Platform().RedrawNow();
  ComputerPause(step);
}
