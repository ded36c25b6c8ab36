// The computer player: one turn on the largest setup, and whole games on the
// default one. A turn change on the same map is the yardstick.
#include <benchmark/benchmark.h>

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

// Plays the first turns of a largest game so that the fleets are under way;
// false when the map would not generate.
bool WarmLargestGame(benchmark::State& state) {
  TSimOptions o = LargestComputerSetup();
  o.TurnCap = 8;
  const TGameResult warm = PlaySimGame(o, 3);
  if (warm.Refusal.empty()) return true;
  state.SkipWithError(warm.Refusal.c_str());
  return false;
}

// Times one step of the game, each time from the same warm position.
template <class TStep>
void FromWarmPosition(benchmark::State& state, TStep step) {
  if (!WarmLargestGame(state)) return;
  const TGameState start = GameState;
  TScriptedPlatform plat;
  TForm1 form;
  for (auto _ : state) {
    state.PauseTiming();
    GameState = start;
    state.ResumeTiming();
    step(form);
  }
}

void BM_DoCompXodLargest(benchmark::State& state) {
  FromWarmPosition(state, [](TForm1& form) { form.DoCompXod(); });
}
BENCHMARK(BM_DoCompXodLargest)->Unit(benchmark::kMillisecond);

// The yardstick: one turn change there, with a breeze.
void BM_NextXodLargest(benchmark::State& state) {
  FromWarmPosition(state, [](TForm1& form) { form.DoWhat(acEndTurn, 0, 2 + 100, 0); });
}
BENCHMARK(BM_NextXodLargest)->Unit(benchmark::kMillisecond);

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
