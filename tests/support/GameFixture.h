// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh game state with the scripted platform and a fixed seed, plus small
// builders for hand-made maps, shared by the game's test suites.
#pragma once

#include <gtest/gtest.h>

#include "game/Admiral.h"
#include "game/Classes.h"
#include "game/Form1.h"
#include "game/Invariant.h"
#include "game/Random.h"
#include "platform/scripted/ScriptedPlatform.h"

class GameTest : public ::testing::Test {
protected:
  GameTest() {
    ResetGameState();
    SetComputerLevel(clClassic);  // a setting of the run, which no game resets
    RandSeed(1);
  }

  // An all-sea map of the given size, no objects, wrap-around as asked,
  // players 0 and 1 present (persons) and player 0 to move.
  void MakeSeaMap(int width, int height, bool cycling = false) {
    MapWidth = width;
    MapHeight = height;
    RuleCycling = cycling ? 1 : 0;
    for (int x = 0; x < MaxMapCols; ++x)
      for (int y = 0; y < MaxMapRows; ++y) MapCells[x][y] = TCell{};
    for (int i = 1; i <= MaxObjects; ++i) ObjTable[i] = TObjRec{};
    PlayerKind[0] = pkHuman;
    PlayerKind[1] = pkHuman;
    PlayerKind[2] = pkNone;
    PlayerKind[3] = pkNone;
    PlayerCount = 2;
    for (auto& n : PlayerObjs) n = 0;
    CurPlayer = 0;
    Rejim = rjGame;
  }

  void SetTer(int x, int y, uint8_t ter) { MapCells[x][y].Ter = ter; }

  // Puts a new object of class c for owner on (x, y) in the lowest free slot
  // and counts it; returns its index.
  int Put(int x, int y, int c, int owner) {
    int i = 1;
    while (ObjTable[i].Owner != ownFree) ++i;
    if (IsStronghold(c) || IsCannon(c)) {
      if (MapCells[x][y].Ter != terLand) SetTer(x, y, terLand);
    }
    Form.SetShip(x, y, c, owner, i);
    ++PlayerObjs[owner];
    return i;
  }

  // The invariant of cells and objects, as a test assertion.
  static void ExpectConsistent() {
    const std::string fault = CheckCellInvariant();
    EXPECT_EQ(fault, "") << fault;
  }

  TScriptedPlatform Plat;
  TForm1 Form;
};
