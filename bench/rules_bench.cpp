// SPDX-License-Identifier: GPL-3.0-or-later
// The rules on the largest map the setup screen allows: a new game, a turn
// change, and the legality test over every cell for every class. memset of
// the cell grid is the yardstick the figures are read against.
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/Classes.h"
#include "game/Form1.h"
#include "game/FrameStep.h"
#include "game/Random.h"
#include "game/Sailing.h"
#include "platform/scripted/ScriptedPlatform.h"

namespace {

// 120 x 88 with 48 islands and four players; the scattered counts as high as
// still leave room for every fleet.
void LargestSetup() {
  ResetGameState();
  MapWidth = 120;
  MapHeight = 88;
  IslandCount = 48;
  CalmCount = 100;
  RockCount = 100;
  ReefCount = 100;
  MineCount = 100;
  FortCount = 3;
  StartCounts[13] = 3;
  for (auto& k : PlayerKind) k = pkHuman;
  PlayerCount = 4;
}

// Starts a largest game, trying seeds until one generates.
bool StartLargestGame(TForm1& form, TScriptedPlatform& plat) {
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    LargestSetup();
    plat.Seed = seed;
    plat.Boxes.clear();
    form.NewGame();
    if (plat.Boxes.empty()) return true;
  }
  return false;
}

void BM_MemsetCells(benchmark::State& state) {
  for (auto _ : state) {
    std::memset(MapCells, 0, sizeof(MapCells));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetCells);

void BM_NewGameLargest(benchmark::State& state) {
  TScriptedPlatform plat;
  TForm1 form;
  if (!StartLargestGame(form, plat)) return state.SkipWithError("no largest map generated");
  const uint64_t seed = plat.Seed;
  for (auto _ : state) {
    LargestSetup();
    plat.Seed = seed;
    form.NewGame();
    benchmark::DoNotOptimize(ObjTable[1].X);
  }
}
BENCHMARK(BM_NewGameLargest)->Unit(benchmark::kMicrosecond);

void BM_NextXodLargest(benchmark::State& state) {
  TScriptedPlatform plat;
  TForm1 form;
  if (!StartLargestGame(form, plat)) return state.SkipWithError("no largest map generated");
  for (int f = 0; f <= FlySteps && Rejim == rjFlyIn; ++f) form.GameTick();  // the fly-in, undrawn
  RandSeed(7);
  for (auto _ : state) {
    // A breeze keeps the map as it is from turn to turn.
    form.DoWhat(acEndTurn, 0, 2 + 100, 0);
    if (FilmLen > 900) FilmLen = 0;
  }
}
BENCHMARK(BM_NextXodLargest)->Unit(benchmark::kMicrosecond);

void BM_CanMoveToSweepLargest(benchmark::State& state) {
  TScriptedPlatform plat;
  TForm1 form;
  if (!StartLargestGame(form, plat)) return state.SkipWithError("no largest map generated");
  Wind = 2;
  const int fromX = MapWidth / 2, fromY = MapHeight / 2;
  for (auto _ : state) {
    int legal = 0;
    for (int c = 1; c <= 14; ++c)
      for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y) legal += CanMoveTo(fromX, fromY, x, y, c);
    benchmark::DoNotOptimize(legal);
  }
  state.SetItemsProcessed(state.iterations() * 14 * MapWidth * MapHeight);
}
BENCHMARK(BM_CanMoveToSweepLargest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
