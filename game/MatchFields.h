// SPDX-License-Identifier: GPL-3.0-or-later
// The match's field table: one row per member of TMatch, saying where it
// lies, how its values are written, what a sound match holds there, and who
// takes it. The film's companion captures, applies, writes, reads, checks and
// compares a match by it, the screen's change record takes the rows a screen
// draws from, and the running game's checks hold the match to its ranges.
// A new match member is one line in TMatch and one row here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "game/Match.h"

// Who takes a row.
enum TFieldUse : uint8_t {
  fuCompanion = 1,  // the film's companion keeps it
  fuShown = 2,      // a screen draws from it: a change is drawn again
  fuByPlayer = 4,   // one per player; the companion writes such rows player by player
  fuShape = 8,      // the map's size: compared and checked before the rest
  fuLoose = 16,     // kept, but a replay need not end with the same (only a person's next click reads it)
};

// A member of a record an element holds (a cell's Obj and Ter, an object's
// Owner, Cls ...), each written as one little-endian number.
struct TFieldPart {
  const char* Name;
  uint8_t Offset, Bytes;
};

struct TMatchField {
  const char* Name;
  size_t Offset;                      // of element 0 in TMatch
  uint16_t Cols, Rows;                // elements: Cols x Rows; 1 x 1 for a single value
  uint16_t First;                     // elements before First are no part of the match (ObjTable's entry 0)
  uint8_t Bytes;                      // of one element
  bool Signed;                        // a number that may be below zero
  std::span<const TFieldPart> Parts;  // the element's members; empty for a number
  int64_t Min, Max;                   // what a sound match holds; Min > Max: not checked here
  // Says why value v of element i is out of range, in the companion reader's words.
  std::string (*Fault)(const TMatch& m, int64_t v, int i);
  uint8_t Uses;

  bool Takes(TFieldUse use) const { return (Uses & use) != 0; }
  int Count() const { return Cols * Rows; }
  // Every byte of an element is one part or the element is a single number:
  // the companion's bytes are its memory's on a little-endian machine.
  bool Raw() const;
};

// The rows, in the order the companion's state is written (fuByPlayer rows
// interleaved by player where they stand).
std::span<const TMatchField> MatchFields();

// The value of part (or, with part -1, of the number) of element i.
int64_t FieldValue(const TMatch& m, const TMatchField& f, int i, int part = -1);

// The first element of the rows that use `use` (and not `skip`) in which a
// and b differ, named with both values ("ObjTable[12].Armor 3 / 2"); ""
// when they agree.
std::string FirstFieldDifference(const TMatch& a, const TMatch& b, TFieldUse use, uint8_t skip = 0);

// The first value of the rows that use `use` outside its row's range, told
// by the row; "" when all are in range.
std::string FieldRangeFault(const TMatch& m, TFieldUse use);

// What no range can tell: a map cell holding no known object or wreck, an
// object of no known owner or class or off the map; "" when all are sound.
std::string MatchContentsFault(const TMatch& m);

// Copies the rows that use `use` from one match to another.
void CopyFields(const TMatch& from, TMatch& to, TFieldUse use);
