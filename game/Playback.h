// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a film back without a screen: the companion's start state, then the
// records one by one through DoWhat, with the companion's orders and loads
// put in at the places they were given. Every record is checked against the
// game before it is carried out, so a film that does not fit its companion
// stops at the record that shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/FilmCompanion.h"
#include "game/State.h"

class TForm1;

class TPlayback {
public:
  // Sets the game to the companion's start. Refused (Fault says why) when the
  // companion has no start or goes with a film of another length.
  TPlayback(TForm1& form, const TFilmCompanion& companion, std::vector<TFilmRec> records, int32_t companionFilmLen);

  // Carries out the next record and what the companion holds after it; false
  // at the end or once stopped.
  bool Step();
  // Steps to the end; true when the whole film was played.
  bool PlayAll();
  // Whether the records' pauses (a hit, a sinking) are waited out, as in
  // the game itself; a film played without a screen runs straight through.
  void KeepPauses(bool on) { Pauses = on; }
  bool AtEnd() const { return !Why.empty() || Pos >= Total(); }
  int Position() const { return Pos; }  // records carried out
  int Total() const { return static_cast<int>(Records.size()); }
  // Why playback stopped early; "" while it runs or once it played through.
  const std::string& Fault() const { return Why; }
  // A citadel fell during playback. The film goes on with whatever the
  // computer did after it, so playback stays in rjReplay until its end,
  // and only then shows rjGameOver.
  bool GameOver() const { return Over; }

private:
  // Whether record n (1-based) can be carried out in the game as it stands;
  // "" when it can.
  std::string RecordFault(const TFilmRec& r) const;
  void PutInAfter(int n);

  TForm1& Form;
  const TFilmCompanion& Companion;
  std::vector<TFilmRec> Records;
  size_t NextOrder = 0, NextLoad = 0;
  int Pos = 0;
  bool Over = false;
  bool Pauses = false;
  std::string Why;
};

// Plays the running game's film back from scratch, from the bytes its film
// and companion files would hold if the program ended now, and compares the
// end with the game as it stands; the game is then put back as it was.
// Returns "" when they agree, else the first difference or why playback
// stopped. The running game's film, the view, the screen mode and the
// options are not compared; nor are the dice and the computer's own memory,
// which playback never consults.
std::string ReplayRunningGame();
