// SPDX-License-Identifier: GPL-3.0-or-later
// tidereach-sim: games between computer players, headless, for tuning the
// rules and checking that games end.
#include <chrono>
#include <cstdio>
#include <vector>

#include "files/SafeFile.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"

// Runs the chosen number of games one after another, printing a line for each and a tally at the
// end. Statistics rows gather in memory and are written once, after the last game. A fault in a
// game ends the run at once with status 1, before that file is written.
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
  TSimTally tally;
  std::string stats = SimStatsCsvHeader();
  for (int g = 0; g < options.Games; ++g) {
    // With --seed 5 and --games 3 the seeds are 5, 6 and 7.
    const TGameResult r = PlaySimGame(options, options.FirstSeed + g);
    std::printf("%s\n", DescribeGame(r, options).c_str());
    std::fflush(stdout);
    if (!r.Fault.empty()) {
      std::fprintf(stderr, "tidereach-sim: check failed in seed %llu at %s\n", static_cast<unsigned long long>(r.Seed),
                   r.Fault.c_str());
      return 1;
    }
    tally.Add(r);
    stats += r.StatsRows;
  }
  if (!options.StatsPath.empty()) {
    const std::string fault = WriteWholeFile(options.StatsPath, stats);
    if (!fault.empty()) {
      std::fprintf(stderr, "tidereach-sim: %s\n", fault.c_str());
      return 2;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s\n", tally.Describe(seconds).c_str());
  // Replay mismatches do not stop the run; they only turn the exit status to 1 here.
  return tally.ReplayMismatches > 0 ? 1 : 0;
}
