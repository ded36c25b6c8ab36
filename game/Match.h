// SPDX-License-Identifier: GPL-3.0-or-later
// What a match is: the sea and everything on it, the players, the setup it
// was made from, the wind, the selection, the turn and how it ended. The
// rules change nothing else. Each member is also reachable under its own name
// (MapCells, ObjTable, CurPlayer ...: game/State.h), and each has one row in
// the match's field table (game/MatchFields.h), which the film's companion,
// the screen's change record and the checks follow.
#pragma once

#include <cstdint>
#include <type_traits>

#include "game/MatchTypes.h"

// How the game ended: whose citadel fell (-1 before any), to whose salvo,
// in which turn, counted from a load or from the start.
struct TGameEnd {
  int32_t Fallen = -1, By = -1, Turn = 0;
  bool FromLoad = false;
};

struct TMatch {
  // The sea: cells, the land grid the coast is drawn from, the objects.
  TCell MapCells[MaxMapCols][MaxMapRows] = {};
  uint16_t KVGrid[MaxKVCols][MaxKVRows] = {};
  TObjRec ObjTable[MaxObjects + 1] = {};  // entry 0 is never used

  // The players, each seat's computer level, their counts.
  uint8_t PlayerKind[MaxPlayers] = {pkHuman, pkComputer, pkComputer, pkNone};
  TComputerLevel ComputerLevel[MaxPlayers] = {clClassic, clClassic, clClassic, clClassic};
  int32_t PlayerCount = 3;
  int32_t CurPlayer = -1;  // -1 while no game exists
  uint8_t PlayerObjs[MaxPlayers] = {};
  int32_t ShotCount[MaxPlayers] = {};
  int32_t HitCount[MaxPlayers] = {};

  // The setup the map was made from.
  int32_t MapWidth = 80, MapHeight = 40;
  int32_t IslandCount = 14, CalmCount = 20, RockCount = 20, ReefCount = 60, MineCount = 0, FortCount = 1;
  uint8_t StartCounts[15] = {0, 5, 3, 2, 1, 1, 3, 3, 2, 1, 0, 0, 0, 1, 1};  // by class 1..14

  // The rule toggles, in the setup screen's order (RuleToggle).
  int32_t RuleExperience = 1, RuleAroundForts = 0, RuleBuildForts = 1, RuleBuildShips = 1;
  int32_t RuleLayMines = 0, RuleWeakStart = 0, RuleBuildCannons = 1, RuleCycling = 1;

  int32_t Wind = 0;  // 0..7 breeze, WindCalm, -1..-8 storm

  // The selected object and what a click does with it.
  int32_t SelObj = 0;
  uint8_t BuildMode = bmNone;

  // The turn under way, counted from 1 at the game's start or its load, and
  // how the game ended.
  int32_t TurnNumber = 1;
  bool TurnsFromLoad = false;
  TGameEnd GameEnd;
  uint8_t CompBusy = 0;  // a computer's turn is being played

  // The state of the game's dice (game/Random.h).
  uint64_t Dice = 0x853c49e6748fea9bULL;
};

// The companion and the screen's change record take a match byte for byte.
static_assert(std::is_trivially_copyable_v<TMatch> && std::is_standard_layout_v<TMatch>);
