// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of tidereach-sim: what games to play and how.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TSimOptions {
  int Games = 1;
  uint64_t FirstSeed = 1;
  int Width = 80, Height = 40;
  int Islands = 14, Calms = 20, Rocks = 20, Reefs = 60, Mines = 0;
  int Forts = 1;
  uint8_t StartCounts[10] = {0, 5, 3, 2, 1, 1, 3, 3, 2, 1};  // classes 1..9
  uint8_t Kinds[4] = {2, 2, 0, 0};                           // 0 absent, 2 computer
  uint8_t Levels[4] = {0, 0, 0, 0};                          // TComputerLevel of each seat
  uint8_t Sparring[4] = {0, 0, 0, 0};                        // TSparring of each seat, 0 for its level
  // The rule toggles in the setup screen's order.
  int32_t Rules[8] = {1, 0, 1, 1, 0, 0, 1, 1};
  int TurnCap = 2000;
  bool Check = false;
  bool Digest = false;       // print a fingerprint of every game's actions
  bool ReplayCheck = false;  // play every game's film back and compare the end
  std::string StatsPath;     // --stats: where the games' figures go, "" for nowhere
  bool Help = false;
};

// Reads the arguments (without the program name). On a bad option returns
// false and puts a message for the player in error.
bool ParseSimOptions(const std::vector<std::string>& args, TSimOptions& options, std::string& error);

// What --help prints.
std::string SimUsage();
