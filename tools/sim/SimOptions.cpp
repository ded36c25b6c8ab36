// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing and checking the simulator's options.
#include "tools/sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <sstream>

#include "game/Admiral.h"
#include "tools/sim/Sparring.h"

namespace {

// Turns the command line into a TSimOptions and composes the help text. ParseSimOptions walks the
// arguments once: bare flags are handled first, then the options that take the next argument as a
// value, be it a file name, a number, a rule switch or a list. ToInt, ToList and ToLevels accept a
// text only as a whole. The RuleOptions table feeds both the parser and SimUsage, so a row added
// there reaches both. The first bad argument ends the parse with a message, and options stored
// before it stay set.
struct TRuleOption {
  const char* Name;
  // Must stay within 0..7, since the parser writes to Rules through it without a check.
  int Index;  // into TSimOptions::Rules
  const char* Label;
};

// clang-format off
const TRuleOption RuleOptions[] = {
  // option            rule   what it switches
  {"--experience",     0, "extra experience on hits"},
  {"--around-forts",   1, "starting ships near their own strongholds"},
  {"--build-forts",    2, "monitors may build forts"},
  {"--build-ships",    3, "citadels may build ships"},
  {"--lay-mines",      4, "monitors may lay mines"},
  {"--weak-start",     5, "objects start with 10 less hit percentage"},
  {"--build-cannons",  6, "forts may build cannons"},
  {"--cycling",        7, "the map wraps around at its edges"},
};
// clang-format on

bool ToInt(const std::string& text, long long& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  // from_chars stops at the first character that is no digit, so "12x" leaves end short of last
  // and is refused. It skips no leading spaces and takes no plus sign, but does read a minus,
  // which leaves negative numbers to the callers' range checks.
  return ec == std::errc() && end == last && !text.empty();
}

// A comma-separated list of exactly n whole numbers in lo..hi.
bool ToList(const std::string& text, size_t n, int lo, int hi, std::vector<int>& out) {
  out.clear();
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    long long v = 0;
    // The range is checked while v is still a long long, so the cast below cannot cut a large
    // number down to one that fits. An empty part, as in "5,,3", fails in ToInt.
    if (!ToInt(part, v) || v < lo || v > hi) return false;
    out.push_back(static_cast<int>(v));
  }
  // getline yields no last empty part after a closing comma: "2,2,0,0," reads as four numbers, and
  // only the look at the last character refuses it. An empty text gives no parts, and back() must
  // not be called on it.
  return out.size() == n && (text.empty() || text.back() != ',');
}

// Four comma-separated level or sparring plan names, one for each seat; a
// sparring seat's level is Classic, which it never plays.
bool ToLevels(const std::string& text, uint8_t levels[4], uint8_t sparring[4]) {
  std::stringstream in(text);
  std::string part;
  uint8_t read[4] = {}, plans[4] = {};
  int n = 0;
  while (std::getline(in, part, ',')) {
    // Keeps a fifth name from being written past the end of the two arrays of four.
    if (n == 4) return false;
    // Stored at n before any branch below moves n on, so that plan and level land on the same
    // seat.
    plans[n] = SparringByName(part.c_str());
    if (part == "classic" || plans[n] != spNone)
      read[n++] = clClassic;
    else if (part == "admiral")
      read[n++] = clAdmiral;
    else if (part == "captain")
      read[n++] = clCaptain;
    else
      return false;
  }
  // An empty text leaves n at 0 and returns before back() is reached.
  if (n != 4 || text.back() == ',') return false;
  // Copied only once all four names are good, so a refused list leaves the caller's levels and
  // plans as they were.
  std::copy(read, read + 4, levels);
  std::copy(plans, plans + 4, sparring);
  return true;
}

}  // namespace

// NOLINTNEXTLINE(readability-function-cognitive-complexity): one case per option
bool ParseSimOptions(const std::vector<std::string>& args, TSimOptions& o, std::string& error) {
  // Whole-number options with their ranges, matching the setup screen where it has one.
  struct TNumber {
    long long lo, hi;
    std::function<void(long long)> set;
  };
  // Both bounds are inclusive and also appear in the error message. Each setter writes straight
  // into o, and the upper bounds keep the casts to int lossless. The seed stops at INT64_MAX
  // because ToInt reads a signed number.
  const std::map<std::string, TNumber> numbers = {
      {"--games", {1, 1000000, [&](long long v) { o.Games = int(v); }}},
      {"--seed", {0, INT64_MAX, [&](long long v) { o.FirstSeed = uint64_t(v); }}},
      {"--width", {72, 120, [&](long long v) { o.Width = int(v); }}},
      {"--height", {24, 88, [&](long long v) { o.Height = int(v); }}},
      {"--islands", {10, 48, [&](long long v) { o.Islands = int(v); }}},
      {"--calms", {0, 100, [&](long long v) { o.Calms = int(v); }}},
      {"--rocks", {0, 100, [&](long long v) { o.Rocks = int(v); }}},
      {"--reefs", {0, 100, [&](long long v) { o.Reefs = int(v); }}},
      {"--mines", {0, 100, [&](long long v) { o.Mines = int(v); }}},
      {"--forts", {0, 3, [&](long long v) { o.Forts = int(v); }}},
      {"--turns", {1, 1000000, [&](long long v) { o.TurnCap = int(v); }}},
  };

  for (size_t a = 0; a < args.size(); ++a) {
    const std::string& name = args[a];
    if (name == "--help" || name == "-h") {
      // Parsing goes on after --help, so a bad option later in the line still makes the call fail.
      o.Help = true;
      continue;
    }
    if (name == "--check") {
      o.Check = true;
      continue;
    }
    if (name == "--digest") {
      o.Digest = true;
      continue;
    }
    if (name == "--replay-check") {
      o.ReplayCheck = true;
      continue;
    }
    // Every option from here on needs a value, so the flags without one must be handled above this
    // check, or they would fail as the last argument.
    if (a + 1 >= args.size()) {
      error = name.rfind("--", 0) == 0 ? "option " + name + " needs a value" : "unknown option " + name;
      return false;
    }
    // Steps onto the value, and the loop's own step then moves on to the next option name. An
    // option given twice keeps its last value.
    const std::string& value = args[++a];
    if (name == "--stats") {
      if (value.empty()) {
        error = "--stats needs a file name";
        return false;
      }
      o.StatsPath = value;
      continue;
    }
    if (auto n = numbers.find(name); n != numbers.end()) {
      long long v = 0;
      if (!ToInt(value, v) || v < n->second.lo || v > n->second.hi) {
        error = name + " takes a whole number from " + std::to_string(n->second.lo) + " to " +
                std::to_string(n->second.hi) + ", not \"" + value + "\"";
        return false;
      }
      n->second.set(v);
      continue;
    }
    // A continue inside the table loop would only go to the next row, so the match is carried out
    // in this flag.
    bool rule = false;
    for (const auto& r : RuleOptions) {
      if (name != r.Name) continue;
      if (value != "0" && value != "1") {
        error = name + " takes 0 or 1, not \"" + value + "\"";
        return false;
      }
      o.Rules[r.Index] = value == "1";
      rule = true;
    }
    if (rule) continue;
    std::vector<int> list;
    if (name == "--start") {
      if (!ToList(value, 9, 0, 255, list)) {
        error = "--start takes nine counts 0..255 for classes 1 to 9, like 5,3,2,1,1,3,3,2,1";
        return false;
      }
      // The list counts from 0 and the classes from 1: in "5,3,2,1,1,3,3,2,1" the leading 5 goes
      // to StartCounts[1], and StartCounts[0] is left alone.
      for (int c = 1; c <= 9; ++c) o.StartCounts[c] = static_cast<uint8_t>(list[c - 1]);
      continue;
    }
    if (name == "--players") {
      // The range lets 1 through on purpose, so that the loop below can answer it with its own
      // message about persons.
      if (!ToList(value, 4, 0, 2, list)) {
        error = "--players takes four kinds, 0 (absent) or 2 (computer), like 2,2,0,0";
        return false;
      }
      int computers = 0;
      for (int p = 0; p < 4; ++p) {
        if (list[p] == 1) {
          error = "--players: the simulator plays computers only (kind 2), not persons (kind 1)";
          return false;
        }
        o.Kinds[p] = static_cast<uint8_t>(list[p]);
        computers += list[p] == 2;
      }
      // "2,0,0,0" has the right form but counts one computer, and is refused here.
      if (computers < 2) {
        error = "--players needs at least two computers";
        return false;
      }
      continue;
    }
    if (name == "--levels") {
      if (!ToLevels(value, o.Levels, o.Sparring)) {
        error =
            "--levels takes four levels, classic, captain or admiral, like admiral,classic,classic,classic; not \"" +
            value + "\"";
        return false;
      }
      continue;
    }
    error = "unknown option " + name + " (see --help)";
    return false;
  }
  return true;
}

// The ranges and defaults in this text are written out by hand. A change to the numbers map or to
// the initial values in TSimOptions must be repeated here; only the rule lines follow their table.
std::string SimUsage() {
  std::ostringstream out;
  out << "Usage: tidereach-sim [options]\n"
         "Plays games between computer players on generated maps, without a window,\n"
         "and tells how each one ended.\n\n"
         "  --games N          games to play, one seed after another (default 1)\n"
         "  --seed S           seed of the first game (default 1)\n"
         "  --width W          map width, 72..120 (default 80)\n"
         "  --height H         map height, 24..88 (default 40)\n"
         "  --islands N        islands, 10..48 (default 14)\n"
         "  --calms N          shallow spots, 0..100 (default 20)\n"
         "  --rocks N          rocks, 0..100 (default 20)\n"
         "  --reefs N          reefs, 0..100 (default 60)\n"
         "  --mines N          mines, 0..100 (default 0)\n"
         "  --forts N          forts per player, 0..3 (default 1)\n"
         "  --start LIST       ships per player of classes 1..9 (default 5,3,2,1,1,3,3,2,1)\n"
         "  --players LIST     kind of players 0..3: 0 absent, 2 computer (default 2,2,0,0)\n"
         "  --levels LIST      level of each seat's computer, classic, captain or admiral\n"
         "                     (default classic,classic,classic,classic), or a sparring plan:\n"
         "                     rush, turtle, greedy or careful, played through a referee\n"
         "  --turns N          turn cap: a game still going after N turns is undecided (default 2000)\n"
         "  --check            after every action check that cells and objects agree and that\n"
         "                     every player's object count is right; stop at the first fault\n"
         "  --replay-check     play each game back from its film and companion as they are\n"
         "                     written at exit, and compare the end with the game's own\n"
         "  --digest           add each game's action count and a fingerprint of its actions,\n"
         "                     to tell whether a change to the program plays the same games\n"
         "  --stats FILE.csv   write every game's statistics as comma-separated values, a row\n"
         "                     per player and turn, each with the game's seed and computers\n";
  for (const auto& r : RuleOptions) {
    std::string name = r.Name;
    name += " 0|1";
    // Pads the name to 19 columns: "--experience 0|1" has 16 characters and gets three spaces.
    // "--build-cannons 0|1" already fills 19, so it grows to 20 and its label starts one column
    // further right.
    name.resize(std::max<size_t>(19, name.size() + 1), ' ');  // at least one space before the label
    out << "  " << name << r.Label << "\n";
  }
  out << "  --help             this text\n\n"
         "Rule defaults: experience 1, around-forts 0, build-forts 1, build-ships 1,\n"
         "lay-mines 0, weak-start 0, build-cannons 1, cycling 1.\n"
         "Exit status: 0 done, 1 a --check fault or a --replay-check mismatch, 2 a bad option.\n";
  return out.str();
}
