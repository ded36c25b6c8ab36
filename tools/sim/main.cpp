// tidereach-sim: games between computer players, headless, for tuning the
// rules and checking that games end.
#include <chrono>
#include <cstdio>
#include <vector>

#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"

int main(int argc, char** argv) {
  TSimOptions options;
  std::string error;
  if (!ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "tidereach-sim: %s\n", error.c_str());
    return 2;
  }
  if (options.Help) {
    std::fputs(SimUsage().c_str(), stdout);
    return 0;
  }

  const auto start = std::chrono::steady_clock::now();
  int started = 0, decided = 0;
  long long turns = 0, decidedTurns = 0, actions = 0;
  for (int g = 0; g < options.Games; ++g) {
    const TGameResult r = PlaySimGame(options, options.FirstSeed + g);
    std::printf("%s\n", DescribeGame(r, options).c_str());
    std::fflush(stdout);
    if (!r.Fault.empty()) {
      std::fprintf(stderr, "tidereach-sim: check failed in seed %llu at %s\n", (unsigned long long)r.Seed,
                   r.Fault.c_str());
      return 1;
    }
    if (!r.Refusal.empty()) continue;
    ++started;
    turns += r.Turns;
    actions += r.Actions;
    if (r.Decided) {
      ++decided;
      decidedTurns += r.Turns;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("games %d  started %d  decided %d (%.1f%%)  mean turns %.1f (decided games %.1f)  actions/s %.0f\n",
              options.Games, started, decided, started ? 100.0 * decided / started : 0.0,
              started ? double(turns) / started : 0.0, decided ? double(decidedTurns) / decided : 0.0,
              seconds > 0 ? actions / seconds : 0.0);
  return 0;
}
