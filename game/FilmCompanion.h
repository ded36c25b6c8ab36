// SPDX-License-Identifier: GPL-3.0-or-later
// What the film leaves out: the game at its first record, the orders written
// straight into objects between records (construction and monitor orders,
// the computer's own tasks) and every saved game loaded while it ran. With
// it a film plays back exactly (game/Playback.h). Kept in memory beside the
// film and written beside every film file, named to match (game/Film.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/FilmState.h"
#include "game/State.h"

// The first field in which two states differ, named with both values
// ("ObjTable[12].Armor 3 / 2"); "" when they agree. BuildMode, the
// field's pending click mode, is left out: only a person's next click reads it.
std::string FirstStateDifference(const TFilmState& a, const TFilmState& b);

// The companion of the running game's film.
TFilmCompanion& CurrentCompanion();

// Called as the film's record 1 is taken, before it is carried out: the
// film starts here, so does its companion.
void CompanionAtFilmStart();
// Object i's order fields after a write outside DoWhat. Returns true, so
// that it can follow a successful order in a condition.
bool NoteFilmOrder(int i);
// The running game was just replaced by a loaded one.
void NoteFilmLoad();

// Notes object i's order fields when they differ at the end of the scope from
// what they were at its start.
class TOrderWatch {
public:
  explicit TOrderWatch(int i);
  ~TOrderWatch();
  TOrderWatch(const TOrderWatch&) = delete;
  TOrderWatch& operator=(const TOrderWatch&) = delete;

private:
  int I;
  uint8_t Task, MoveState, AiTask;
};

// The companion file: "TRFC", the version byte, then the film length, the
// start state, the orders and the loads, every number little-endian. filmLen
// is the length of the film it goes with; the reader hands it back so that a
// film and a companion from different runs are told apart. Packed (version
// 2), all after the version byte is the body's size and its zlib stream;
// plain (version 1), the body itself.
std::string FilmCompanionBytes(const TFilmCompanion& c, int32_t filmLen, bool packed = true);
// Reads a companion file of either version; "" when it is whole and sound,
// else what is wrong (c is then left cleared).
std::string ReadFilmCompanion(std::string_view bytes, TFilmCompanion& c, int32_t& filmLen);

// The companion's file name beside the film's.
constexpr const char* FilmCompanionName = "kestra.flc";
// Bytes of the largest companion the reader takes.
constexpr size_t MaxFilmCompanionBytes = size_t(64) << 20;
