// SPDX-License-Identifier: GPL-3.0-or-later
// What the rules tell about the game as it happens: one call per thing that
// happened, with the cells, object numbers, classes and owners it concerns.
// The rules never wait, sound, redraw or change the screen's mode
// themselves; whoever listens does. The form plays each event with its
// pause and sound (FormEvents.cpp); the simulator and the tests listen
// without pausing. Every call is made at the point of the rule where it
// happens, before the rule goes on, so a listener sees the game as it
// stands then (a sunk ship's wreck mark, a salvo's marked shooters).
#pragma once

#include <cstdint>
#include <string>

// How a ship or stronghold came to be lost.
enum TSinkCause : uint8_t {
  skSalvo = 0,  // a salvo's damage
  skMine = 1,   // a storm drove it onto a mine
  skReef = 2,   // a storm drove it onto a reef
  skRock = 3,   // a storm wrecked it on a rock
};

// Why the rules would not do what was asked.
enum TRefusal : uint8_t {
  rfNoMap = 0,       // no map could be generated from the setup
  rfNoRoom = 1,      // the fleets did not fit on any map drawn
  rfMaxObjects = 2,  // a build found every slot of the object table taken
};

class TRuleEvents {
public:
  virtual ~TRuleEvents() = default;

  // ---- Moves and weather ----
  // Object obj sailed from (fromX, fromY) to (toX, toY).
  virtual void ShipMoved(int /*obj*/, int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) {}
  // A storm drove object obj one cell on, from (fromX, fromY) to (toX, toY).
  virtual void Drifted(int /*obj*/, int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) {}
  // A calm holds object obj at (x, y) beside its own stronghold this turn.
  virtual void Becalmed(int /*obj*/, int /*x*/, int /*y*/) {}

  // ---- Gunfire ----
  // Player's salvo of rounds at (x, y) is resolved, hit or not. Rounds is 0
  // when nothing could fire there (as when a film repeats a salvo). The
  // shooters still carry their salvo marks.
  virtual void SalvoFired(int /*player*/, int /*x*/, int /*y*/, int /*rounds*/, bool /*hit*/) {}
  // The salvo at (x, y) hit for damage points; target is the object there,
  // 0 for a mine or an empty cell. Told before the damage is done.
  virtual void SalvoHit(int /*x*/, int /*y*/, int /*damage*/, int /*target*/) {}
  // The salvo of rounds at (x, y) missed: it splashes there.
  virtual void SalvoMissed(int /*x*/, int /*y*/, int /*rounds*/) {}
  // Object obj of class cls and owner sank (or fell) at (x, y). It is gone
  // from the table and the cell already; a ship's wreck mark is on the cell.
  virtual void Sunk(int /*obj*/, int /*cls*/, int /*owner*/, int /*x*/, int /*y*/, TSinkCause /*cause*/) {}
  // Player fallen's citadel fell to player by's salvo in turn; the game is
  // over. Told before the citadel's Sunk.
  virtual void CitadelFell(int /*fallen*/, int /*by*/, int /*turn*/) {}

  // ---- Turns and construction ----
  // Builder finished object obj of class cls for owner at (x, y).
  virtual void Built(int /*obj*/, int /*cls*/, int /*owner*/, int /*x*/, int /*y*/, int /*builder*/) {}
  // Monitor obj laid a mine at (x, y).
  virtual void MineLaid(int /*obj*/, int /*x*/, int /*y*/) {}
  // The turn passed from player prev to player next; the new turn stands as
  // a saved game would hold it, before anyone acts.
  virtual void TurnPassed(int /*prev*/, int /*next*/) {}
  // A new game is made and its first turn is about to begin.
  virtual void GameStarted() {}
  // The rules refused what was asked; text says why, as the player reads it.
  virtual void Refused(TRefusal /*why*/, const std::string& /*text*/) {}

  // ---- The computer's turn, paced so that a person can follow it ----
  // Player's turn, played by the computer, begins.
  virtual void ComputerTurnBegins(int /*player*/) {}
  // The computer turns to object obj, the next to act.
  virtual void ComputerTakesUp(int /*obj*/) {}
  // It looks at cell (x, y), the target of its next round.
  virtual void ComputerLooksAt(int /*x*/, int /*y*/) {}
  // Object obj is about to sail to (x, y).
  virtual void ComputerWillSail(int /*obj*/, int /*x*/, int /*y*/) {}
  // It has done one thing (a move, a round laid, a salvo resolved) that
  // should be seen before the next.
  virtual void ComputerActed() {}
};
