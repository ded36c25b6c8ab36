// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's referee: the sparring players act through it, and it
// checks every move and round against the rules a person plays by before it
// is carried out; the built-in levels' actions it checks as DoWhat is asked
// to carry them out (Allows). An illegal one is not carried out: the referee
// keeps the fault, refuses everything after it, and the simulator stops the
// game.
#pragma once

#include <string>

#include "game/State.h"  // TFilmRec

class TForm1;

class TReferee {
public:
  explicit TReferee(TForm1& form) : Form(form) {}

  // Sails object i to (x, y): it must be the player's to move, free to sail
  // this turn, and the move one CanMoveTo allows. False when refused.
  bool Sail(int i, int x, int y);
  // Fires one round of object i at (x, y): it must have a round left, and
  // the cell be on its lines, in its range, with no land between, and hold
  // an enemy or a mine. False when refused.
  bool Fire(int i, int x, int y);
  // Citadel or fort i starts building class c, as the popup menu orders it.
  bool Build(int i, int c);

  // May DoWhat carry out action a of the player to move? A move as Sail
  // asks it; a salvo's rounds no more than the object has left; a hit or a
  // miss where the selected object's salvo may land, as Fire asks it.
  bool Allows(const TFilmRec& a);

  // The first refused action, "" while every one was legal.
  const std::string& Fault() const { return First; }

private:
  bool Refuse(const std::string& what);

  TForm1& Form;
  std::string First;
};
