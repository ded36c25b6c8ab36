// SPDX-License-Identifier: GPL-3.0-or-later
// The one program-wide dice of the game.
#pragma once

#include <cstdint>

// A uniform integer 0 <= r < n. For n < 1 (a count that a damaged game could
// bring) it returns 0 and draws nothing.
int32_t Random(int32_t n);
// Seeds the dice; the same seed gives the same game.
void RandSeed(uint64_t seed);
// Seeds the dice from the clock, as a new game does.
void Randomize();
