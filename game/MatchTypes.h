// SPDX-License-Identifier: GPL-3.0-or-later
// The words a match is written in: the limits of its tables, the names of its
// values, a map cell and an object.
#pragma once

#include <cstdint>

// ---- Limits fixed by the storage ----------------------------------------
constexpr int MaxMapCols = 121;  // x = 0..120
constexpr int MaxMapRows = 91;   // y = 0..90
constexpr int MaxKVCols = 242;
constexpr int MaxKVRows = 182;
constexpr int MaxObjects = 255;  // ObjTable[1..255]
constexpr int MaxPlayers = 4;

// ---- Value names ---------------------------------------------------------
// Action codes of DoWhat and of the film.
enum : uint8_t {
  acSalvo = 5,
  acHit = 7,
  acMove = 8,
  acEndTurn = 9,
  acMiss = 17,
};

// Terrain codes, the low nibble of a cell's Ter byte.
enum : uint8_t {
  terSea = 0,
  terShallow = 1,
  terLand = 2,
  terReef = 4,
  terRock = 5,
  terMine = 6,
};

// Player kinds.
enum : uint8_t {
  pkNone = 0,
  pkHuman = 1,
  pkComputer = 2,
};

// The computer's own task for an object (AiTask).
enum : uint8_t {
  aiNone = 0,
  aiRetreat = 3,  // badly damaged: do not advance towards enemies
  aiRepair = 4,   // beside an own stronghold that holds its fire: wait for repair
};

// What the next click on the field does with the selected monitor (BuildMode).
enum : uint8_t {
  bmNone = 0,  // sail or select
  bmMine = 1,  // lay a mine
  bmFort = 2,  // build a fort
};

constexpr uint8_t ownFree = 5;   // Owner of an unused ObjTable slot
constexpr int32_t WindCalm = 8;  // Wind 0..7 breeze, 8 calm, -1..-8 storm

// ---- Records -------------------------------------------------------------
// One map cell: Obj = class + 16 * owner of the object on it (0 = none);
// Ter = terrain in the low nibble, wreck mark (owner + 1) in the high nibble.
struct TCell {
  uint8_t Obj = 0;
  uint8_t Ter = terSea;
};

// The code of a cell's Obj byte, built and taken apart. Kept in int so that
// comparing with an object's own class and owner never wraps round a byte.
constexpr int CellCode(int cls, int owner) { return cls + 16 * owner; }
constexpr int CellClass(uint8_t code) { return code % 16; }
constexpr int CellOwner(uint8_t code) { return code / 16; }

// A Ter byte's terrain code, and its wreck mark: 0 none, else owner + 1 of
// a ship that sank there this turn.
constexpr uint8_t TerrainOf(uint8_t ter) { return static_cast<uint8_t>(ter & 0xF); }
constexpr int WreckMark(uint8_t ter) { return ter / 16; }
// What a ship of owner sinking on a cell adds to its Ter byte.
constexpr int WreckCode(int owner) { return 16 * (owner + 1); }

// Order codes of a Task: a fort or citadel builds the class 1..12 of its
// order; a monitor has two orders of its own.
enum : uint8_t {
  taskNone = 0,
  taskMine = 4,  // lay a mine on the cell the monitor points at
  taskFort = 6,  // build a fort there
};
// Own turns a monitor's order takes; its menu captions show the same numbers.
constexpr int MineTurns = 4;
constexpr int FortTurns = 6;

// Task = 13 * elapsed turns + order code; 13 is added at the end of each of
// the owner's turns.
constexpr int TaskOrder(uint8_t task) { return task % 13; }
constexpr int TaskTurns(uint8_t task) { return task / 13; }
constexpr uint8_t MakeTask(int order, int turns) { return static_cast<uint8_t>(13 * turns + order); }

// The four 4-bit fields of a KVGrid word, field 0 the top bits, as
// GetNibble and SetNibble number them.
enum : int {
  kvCoastMask = 0,     // which neighbouring land touches the quarter (1, 2, 4, 8; 15 full land)
  kvLandLevel = 1,     // 0 water, 1 coast, 2 land
  kvWaterPicture = 2,  // the open water's ripple phase
  kvWaterPhases = 3,   // 3 for open water, 0 once coast or land
};

// One ship, cannon, fort or citadel. Task = 13 * elapsed turns + order code.
struct TObjRec {
  uint8_t Owner = ownFree;  // 0..3, or ownFree when the slot is unused
  uint8_t Cls = 0;          // 1..14
  uint8_t X = 0, Y = 0;
  uint8_t Armor = 0;
  uint8_t Shots = 0;      // rounds not yet fired or assigned this turn
  uint8_t MoveState = 0;  // 0 may move, 1 moved, 10 * (dir + 1) monitor order
  uint8_t Salvo = 0;      // rounds in the pending salvo; 10/11 while resolving
  uint8_t CanFire = 0;
  uint8_t Hit = 0;  // hit percentage
  uint8_t Task = 0;
  uint8_t AiTask = 0;
};

// An entry stands on the map when its owner is a player.
inline bool IsPresent(const TObjRec& o) { return o.Owner < ownFree; }

// The computer's levels of play.
enum TComputerLevel : uint8_t {
  clClassic = 0,  // the fixed phases of DoCompXod
  clAdmiral = 1,  // the strongest
  clCaptain = 2,  // the Admiral as it first played: saved files keep 1 as the Admiral
};
// The highest stored value a seat's level may take.
constexpr TComputerLevel clTopStored = clCaptain;
