// SPDX-License-Identifier: GPL-3.0-or-later
// Plays one game between computer players through the real rules on the
// scripted platform, and tells how it ended.
#pragma once

#include <cstdint>
#include <string>

#include "tools/sim/SimOptions.h"

struct TGameResult {
  uint64_t Seed = 0;
  std::string Refusal;   // the message when the setup could not start a game
  int Turns = 0;         // turns played, one per player's turn
  bool Decided = false;  // a citadel fell before the cap
  int Fallen = -1;       // whose citadel fell first
  int Shooter = -1;      // whose salvo brought it down
  int ObjectsLeft[4] = {};
  long long Actions = 0;
  // FNV-1a over every action in order: two runs that print the same digest
  // played the same game.
  uint64_t Digest = 14695981039346656037ull;
  std::string Fault;  // the first --check fault, naming the action
  // --replay-check: whether it ran, the film's length at the end, whether the
  // ring had restarted, and what went wrong ("" when the end agreed).
  bool Replayed = false;
  int FilmRecords = 0;
  bool FilmWrapped = false;
  std::string ReplayFault;
  // --stats: the game's rows of figures (SimStatsCsvHeader's columns).
  std::string StatsRows;
};

TGameResult PlaySimGame(const TSimOptions& options, uint64_t seed);

// The column names of the --stats CSV: the game's seed and each seat's
// computer come before the counts.
std::string SimStatsCsvHeader();

// One line for the game, as tidereach-sim prints it.
std::string DescribeGame(const TGameResult& result, const TSimOptions& options);

// The account of a run of games.
struct TSimTally {
  int Games = 0, Started = 0, Decided = 0;
  long long Turns = 0, DecidedTurns = 0, Actions = 0;
  int Wins[4] = {};  // decided games, by the player whose salvo brought the citadel down
  int Replayed = 0, Wrapped = 0, ReplayMismatches = 0;
  void Add(const TGameResult& result);
  // The summary line; seconds gives the actions per second.
  std::string Describe(double seconds) const;
};
