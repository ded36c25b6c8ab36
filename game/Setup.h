// SPDX-License-Identifier: GPL-3.0-or-later
// A new game's setup, and putting it into the game state: one way for the
// setup screen, settings.ini and the simulator alike.
#pragma once

#include <cstdint>

#include "game/Layout.h"
#include "game/State.h"

// What the setup screen chooses: the map and what is scattered on it, the
// forts and ships each player starts with, who plays, and the rules.
struct TSetup {
  int32_t MapWidth = 0, MapHeight = 0;
  int32_t Islands = 0, Calms = 0, Rocks = 0, Reefs = 0, Mines = 0, Forts = 0;
  uint8_t Ships[SetupClasses + 1] = {};  // start counts by class 1..SetupClasses; [0] unused
  uint8_t Players[MaxPlayers] = {};      // pkNone, pkHuman or pkComputer
  bool Rules[8] = {};                    // in RuleToggle's order

  bool operator==(const TSetup&) const = default;
};

// The setup the game state holds.
TSetup CurrentSetup();
// Puts s into the game state, with what follows from it: the forts' counter
// is also the forts' start count, and PlayerCount counts the players.
void ApplySetup(const TSetup& s);
