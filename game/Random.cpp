// SPDX-License-Identifier: GPL-3.0-or-later
// A small permuted congruential generator (PCG32) with unbiased bounded draws:
// fast, and the same sequence on every compiler and library.
#include "game/Random.h"

#include "game/State.h"
#include "platform/Platform.h"

namespace {

constexpr uint64_t Increment = 0xda3e39cb94b95bdbULL;

// The dice are the match's own (TMatch::Dice).
uint32_t Next32() {
  uint64_t& state = GameState.Match.Dice;
  const uint64_t old = state;
  state = old * 6364136223846793005ULL + Increment;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

}  // namespace

int32_t Random(int32_t n) {
  if (n < 1) return 0;
  // Lemire's multiply-and-reject: no modulo bias.
  const uint32_t range = static_cast<uint32_t>(n);
  uint64_t m = uint64_t(Next32()) * range;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < range) {
    const uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      m = uint64_t(Next32()) * range;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(m >> 32);
}

void RandSeed(uint64_t seed) {
  GameState.Match.Dice = 0;
  Next32();
  GameState.Match.Dice += seed;
  Next32();
}

void Randomize() { RandSeed(Platform().ClockSeed()); }
