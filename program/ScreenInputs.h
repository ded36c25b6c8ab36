// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the screens draw from, gathered into one record each time the
// screen might be drawn, so that a screen whose inputs are all as they were
// when it was last drawn is not drawn again. Drawing it again could not
// change a pixel: the screens read only these, and every 8-bit drawing
// operation puts the same pixels whatever lay under them, so drawing a
// screen over its own picture gives that picture.
//
// The record is the whole game state, not the part each screen reads, so no
// screen can come to read something the record misses: it costs a comparison
// of about 120 KB a tick, made in place (a copy is taken only when something
// changed). The match goes in by its field table
// (the rows that take fuShown, game/MatchFields.h); the screen's and the
// options' records, which hold no string or vector, byte for byte. Beside
// the state: the pointer (the title lights the caption under it), while the
// panel may show it, the clock's text, and whatever the owner adds (Extra: a film's line, kept outside the state). What
// draws on the surface from elsewhere (a window covering the field as a screen opens, a box drawn over the picture)
// must call Forget.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What moved since the record was last taken: nothing, only the ripple
// phases of the land grid (the sea at rest, every tick) and the owner's
// Cycle, or anything else.
enum class TScreenChange { scNone, scRipples, scOther };

class TScreenInputs {
public:
  // What differs from the record taken at the last call that found a change,
  // or scOther when Forget was called since; on a change the record is taken
  // anew.
  TScreenChange Change();
  bool Changed() { return Change() != TScreenChange::scNone; }
  void Forget() { Forgotten = true; }
  // The land grid as the record last took it, and the cycle's phase after
  // it: together, which frame of the cycles the screen shows.
  const std::vector<uint16_t>& Grid() const { return LastGrid; }
  // More that a screen draws from, as text.
  std::function<std::string()> Extra;
  // A phase that goes round like the ripples' (the flames' flicker): a tick
  // that moves only it and the ripples is scRipples.
  std::function<uint16_t()> Cycle;

private:
  // The record with the grid's ripple phases left out, and the grid whole.
  std::vector<uint8_t> Last;
  std::vector<uint16_t> LastGrid;
  bool Forgotten = true;
};
