// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player: one turn on the largest setup at each level, and whole
// games on the default one. A turn change on the same map is the yardstick.
// The scripted platform's clock jumps through every pause, so none of the
// computer's waiting is timed.
#include <benchmark/benchmark.h>

#include "game/Admiral.h"
#include "game/Form1.h"
#include "platform/scripted/ScriptedPlatform.h"
#include "tools/sim/Simulator.h"

namespace {

// 120 x 88, 48 islands, four computers, three forts each and as many ships as
// the object table holds (63 objects a player, 252 in all).
TSimOptions LargestComputerSetup() {
  TSimOptions o;
  o.Width = 120;
  o.Height = 88;
  o.Islands = 48;
  o.Forts = 3;
  const uint8_t ships[10] = {0, 7, 7, 7, 7, 7, 6, 6, 6, 6};
  for (int c = 1; c <= 9; ++c) o.StartCounts[c] = ships[c];
  for (auto& k : o.Kinds) k = 2;
  return o;
}

// Plays the first turns of a largest game at the given level so that the
// fleets are under way; false when the map would not generate.
bool WarmLargestGame(benchmark::State& state, TComputerLevel level, int turns) {
  TSimOptions o = LargestComputerSetup();
  o.TurnCap = turns;
  for (auto& l : o.Levels) l = level;
  const TGameResult warm = PlaySimGame(o, 3);
  if (warm.Refusal.empty() && !warm.Decided) return true;
  state.SkipWithError(warm.Refusal.empty() ? "the warm game ended" : warm.Refusal.c_str());
  return false;
}

// Times one step of the game at `level`, each time from the same position:
// the warm game's.
template <class TStep>
void FromPosition(benchmark::State& state, TComputerLevel warmLevel, int warmTurns, TComputerLevel level, TStep step) {
  if (!WarmLargestGame(state, warmLevel, warmTurns)) return;
  const TGameState start = GameState;
  TScriptedPlatform plat;
  TForm1 form;
  SetComputerLevel(level);
  for (auto _ : state) {
    state.PauseTiming();
    GameState = start;
    state.ResumeTiming();
    step(form);
  }
  SetComputerLevel(clClassic);
}

// The position after eight turns of the Classic computers, fleets spread
// over the map as they were placed.
template <class TStep>
void FromWarmPosition(benchmark::State& state, TComputerLevel level, TStep step) {
  FromPosition(state, clClassic, 8, level, step);
}

void BM_DoCompXodLargest(benchmark::State& state) {
  FromWarmPosition(state, clClassic, [](TForm1& form) { form.DoCompXod(); });
}
BENCHMARK(BM_DoCompXodLargest)->Unit(benchmark::kMicrosecond);

// The Admiral's whole turn from the same position.
void BM_AdmiralTurnLargest(benchmark::State& state) {
  FromWarmPosition(state, clAdmiral, [](TForm1& form) { form.DoCompXod(); });
}
BENCHMARK(BM_AdmiralTurnLargest)->Unit(benchmark::kMicrosecond);

// The yardstick: one turn change there, with a breeze.
void BM_NextXodLargest(benchmark::State& state) {
  FromWarmPosition(state, clClassic, [](TForm1& form) { form.DoWhat(acEndTurn, 0, 2 + 100, 0); });
}
BENCHMARK(BM_NextXodLargest)->Unit(benchmark::kMicrosecond);

// The Admiral in the thick of it: four Admirals after 16 turns, their fleets
// met and firing; and a Classic turn and a turn change from there.
void BM_AdmiralTurnLargestBattle(benchmark::State& state) {
  FromPosition(state, clAdmiral, 16, clAdmiral, [](TForm1& form) { form.DoCompXod(); });
}
BENCHMARK(BM_AdmiralTurnLargestBattle)->Unit(benchmark::kMicrosecond);

void BM_DoCompXodLargestBattle(benchmark::State& state) {
  FromPosition(state, clAdmiral, 16, clClassic, [](TForm1& form) { form.DoCompXod(); });
}
BENCHMARK(BM_DoCompXodLargestBattle)->Unit(benchmark::kMicrosecond);

void BM_NextXodLargestBattle(benchmark::State& state) {
  FromPosition(state, clAdmiral, 16, clClassic, [](TForm1& form) { form.DoWhat(acEndTurn, 0, 2 + 100, 0); });
}
BENCHMARK(BM_NextXodLargestBattle)->Unit(benchmark::kMicrosecond);

// A whole default game between two computers that ends in 91 turns.
void BM_WholeDefaultGame(benchmark::State& state) {
  const TSimOptions o;
  long long turns = 0;
  for (auto _ : state) {
    const TGameResult r = PlaySimGame(o, 4);
    turns += r.Turns;
  }
  state.counters["games/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["turns/s"] = benchmark::Counter(double(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeDefaultGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
