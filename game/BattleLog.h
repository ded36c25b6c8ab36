// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's record as the players read it: what the rules told of each
// turn (hits, misses, sinkings, builds, mines, storms' drifts, a citadel's
// fall), with the turn, the player and the cells concerned; and the choice,
// for a person whose turn begins, of what touched them since they last moved.
// None of it is part of a saved game or the film: a new or loaded game
// starts it afresh.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "game/RuleEvents.h"

enum TLogKind : uint8_t {
  lkHit,          // a salvo hit object Obj (class Cls of Owner), Amount armour lost, Left left
  lkMissed,       // a salvo of Amount rounds missed at the cell
  lkSunk,         // object Obj (Cls of Owner) sank or fell at the cell, for Cause
  lkCitadelFell,  // Owner's citadel fell to By's salvo
  lkBuilt,        // Obj of class Cls was finished for Owner at the cell
  lkMineLaid,     // Owner's monitor Obj laid a mine at the cell
  lkDrifted,      // a storm drove Obj (Cls of Owner) from (FromX, FromY) to the cell
};

struct TLogEntry {
  uint64_t Seq = 0;           // the count of entries noted before it in this game
  int Turn = 0;               // the turn under way (TurnNumber); a turn's end counts in the turn that ends
  int Player = -1;            // the player whose turn it was (the shooter of a salvo)
  bool BetweenTurns = false;  // told while the turn passed on: repairs, builds, mines, storms
  TLogKind Kind = lkMissed;
  int X = 0, Y = 0;  // where it happened
  int FromX = 0, FromY = 0;
  int Obj = 0, Cls = 0, Owner = -1;
  int Amount = 0, Left = 0;
  int By = -1;
  TSinkCause Cause = skSalvo;
};

class TBattleLog {
public:
  // How many entries it keeps: more than any stretch between one person's
  // turns fills in practice; the window shows the last Shown of them.
  static constexpr size_t Capacity = 1000;
  static constexpr size_t Shown = 50;

  // Notes e as the next entry. A drift that carries on the object's last
  // drift (one storm drives a ship two cells) lengthens that entry instead.
  void Note(TLogEntry e);
  void Clear();
  // Entries noted so far in this game, the forgotten ones included: the Seq
  // the next one gets.
  uint64_t Noted() const { return NextSeq; }
  // The last n entries, oldest first.
  std::vector<TLogEntry> Last(size_t n) const;
  // The entries from Seq since on, oldest first.
  std::vector<TLogEntry> Since(uint64_t since) const;

private:
  std::deque<TLogEntry> Kept;
  uint64_t NextSeq = 0;
};

// What person player is told as their turn begins, from the entries noted
// since their last turn began (from, a Seq): their own ships and strongholds
// lost and damaged, the enemies' lost, their ships that storms drove, their
// builds and mines finished, in that order and each in the order it
// happened. What they did in their own turn they saw; a ship hit and then
// sunk is told by its sinking alone.
std::vector<TLogEntry> TurnSummary(const TBattleLog& log, int player, uint64_t from);
