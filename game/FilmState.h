// SPDX-License-Identifier: GPL-3.0-or-later
// The film's companion as records: the match at the film's first record, the
// orders written outside DoWhat, and the games loaded while it ran
// (game/FilmCompanion.h keeps it up and writes it).
#pragma once

#include <cstdint>
#include <vector>

#include "game/Match.h"

// The match as the companion keeps it (the rows of game/MatchFields.h that
// take fuCompanion), and one mark of the screen's.
struct TFilmState : TMatch {
  // A citadel has fallen (rjGameOver): the computer may go on acting after
  // it, far enough for the fall to leave the film.
  uint8_t GameOver = 0;

  // The running game's values, and back into it.
  static TFilmState Capture();
  void Apply() const;
};

// An object's order fields as something outside DoWhat wrote them, after
// film record At (0 before the first).
struct TFilmOrder {
  int32_t At = 0;
  uint8_t Obj = 0;
  uint8_t Task = 0, MoveState = 0, AiTask = 0;
  bool operator==(const TFilmOrder&) const = default;
};

// A saved game that replaced the running one after film record At.
struct TFilmLoad {
  int32_t At = 0;
  TFilmState State;
};

struct TFilmCompanion {
  bool HasStart = false;  // false until the film's first record
  TFilmState Start;
  std::vector<TFilmOrder> Orders;  // by At, in the order given
  std::vector<TFilmLoad> Loads;    // by At

  void Clear();
};
