// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game's and the film companion's writers and readers on a game of
// the largest map: writing and reading a saved game, writing a companion
// plain and packed, reading a whole one and refusing one cut after 20 000
// bytes (as a fuzzer's cut inputs are). A copy of the file's bytes is the
// yardstick the figures are read against.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "game/FilmCompanion.h"
#include "game/Form1.h"
#include "game/SaveFormat.h"
#include "platform/scripted/ScriptedPlatform.h"

namespace {

// The default setup on a map of 120 x 88, four players; false when no seed
// of the first hundred generates it.
bool StartLargestMapGame(TForm1& form, TScriptedPlatform& plat) {
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    ResetGameState();
    MapWidth = 120;
    MapHeight = 88;
    for (auto& k : PlayerKind) k = pkHuman;
    PlayerCount = MaxPlayers;
    plat.Seed = seed;
    plat.Boxes.clear();
    form.NewGame();
    if (plat.Boxes.empty() && CurPlayer >= 0) return true;
  }
  return false;
}

// The companion of a film of 40 records over that game: its start, a few
// orders and one load.
TFilmCompanion LargestCompanion() {
  TFilmCompanion c;
  c.HasStart = true;
  c.Start = TFilmState::Capture();
  for (int32_t at = 1; at <= 40; at += 4) c.Orders.push_back({at, 1, 0, 0, 0});
  c.Loads.push_back({20, c.Start});
  return c;
}

void BM_CopySavedGameBytes(benchmark::State& state) {
  TScriptedPlatform plat;
  TForm1 form;
  if (!StartLargestMapGame(form, plat)) return state.SkipWithError("no largest map generated");
  const std::string text = SavedGameText(GameState);
  std::string copy(text.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CopySavedGameBytes)->Unit(benchmark::kMicrosecond);

void BM_SavedGameWrite(benchmark::State& state) {
  TScriptedPlatform plat;
  TForm1 form;
  if (!StartLargestMapGame(form, plat)) return state.SkipWithError("no largest map generated");
  size_t size = 0;
  for (auto _ : state) {
    const std::string text = SavedGameText(GameState);
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_SavedGameWrite)->Unit(benchmark::kMicrosecond);

void BM_SavedGameRead(benchmark::State& state) {
  TScriptedPlatform plat;
  TForm1 form;
  if (!StartLargestMapGame(form, plat)) return state.SkipWithError("no largest map generated");
  const std::string text = SavedGameText(GameState);
  auto loaded = std::make_unique<TGameState>(GameState);
  for (auto _ : state) {
    if (!ReadSavedGame(text, *loaded).empty()) return state.SkipWithError("the game does not read back");
    benchmark::DoNotOptimize(loaded->Match.ObjTable[1].X);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SavedGameRead)->Unit(benchmark::kMicrosecond);

// What a save and a load cost together, the fuzz harness's round.
void BM_SavedGameWriteRead(benchmark::State& state) {
  TScriptedPlatform plat;
  TForm1 form;
  if (!StartLargestMapGame(form, plat)) return state.SkipWithError("no largest map generated");
  auto loaded = std::make_unique<TGameState>(GameState);
  for (auto _ : state) {
    if (!ReadSavedGame(SavedGameText(GameState), *loaded).empty())
      return state.SkipWithError("the game does not read back");
    benchmark::DoNotOptimize(loaded->Match.ObjTable[1].X);
  }
}
BENCHMARK(BM_SavedGameWriteRead)->Unit(benchmark::kMicrosecond);

void BM_CompanionWritePlain(benchmark::State& state) {
  TScriptedPlatform plat;
  TForm1 form;
  if (!StartLargestMapGame(form, plat)) return state.SkipWithError("no largest map generated");
  const TFilmCompanion c = LargestCompanion();
  size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = FilmCompanionBytes(c, 40, false);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_CompanionWritePlain)->Unit(benchmark::kMicrosecond);

void BM_CompanionWritePacked(benchmark::State& state) {
  TScriptedPlatform plat;
  TForm1 form;
  if (!StartLargestMapGame(form, plat)) return state.SkipWithError("no largest map generated");
  const TFilmCompanion c = LargestCompanion();
  for (auto _ : state) {
    const std::string bytes = FilmCompanionBytes(c, 40, true);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_CompanionWritePacked)->Unit(benchmark::kMicrosecond);

// Reads a companion of the largest game, whole (arg 0) or cut after 20 000
// bytes (arg 20000); plain, or packed (arg 1).
void BM_CompanionRead(benchmark::State& state) {
  TScriptedPlatform plat;
  TForm1 form;
  if (!StartLargestMapGame(form, plat)) return state.SkipWithError("no largest map generated");
  const bool packed = state.range(1) != 0;
  std::string bytes = FilmCompanionBytes(LargestCompanion(), 40, packed);
  const bool cut = state.range(0) != 0;
  if (cut) bytes.resize(std::min(bytes.size() - 1, static_cast<size_t>(state.range(0))));
  auto read = std::make_unique<TFilmCompanion>();
  for (auto _ : state) {
    int32_t len = 0;
    const std::string fault = ReadFilmCompanion(bytes, *read, len);
    if (fault.empty() == cut) return state.SkipWithError(cut ? "a cut file was taken" : fault.c_str());
    benchmark::DoNotOptimize(len);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_CompanionRead)
    ->ArgNames({"cut", "packed"})
    ->Args({0, 0})
    ->Args({20000, 0})
    ->Args({0, 1})
    ->Args({4000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
