// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's options and its account of a game.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/Admiral.h"
#include "game/Classes.h"
#include "game/State.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"

// Options that take a value are mixed with the bare flag --check, so a parser that took a value
// for the flag, or missed one elsewhere, would fail here.
TEST(SimOptions, ReadsEveryKindOfOption) {
  TSimOptions o;
  std::string error;
  ASSERT_TRUE(ParseSimOptions(
      {"--games",   "200",     "--seed",    "9",   "--width",     "120", "--height", "88",
       "--islands", "48",      "--mines",   "100", "--forts",     "3",   "--start",  "0,0,0,0,0,0,0,0,255",
       "--players", "2,0,2,2", "--cycling", "0",   "--lay-mines", "1",   "--turns",  "50",
       "--check"},
      o, error))
      << error;
  EXPECT_EQ(o.Games, 200);
  EXPECT_EQ(o.FirstSeed, 9u);
  EXPECT_EQ(o.Width, 120);
  EXPECT_EQ(o.Height, 88);
  EXPECT_EQ(o.Islands, 48);
  EXPECT_EQ(o.Mines, 100);
  EXPECT_EQ(o.Forts, 3);
  // The start counts are indexed from 1, by ship class: the ninth value given, 255, lands at index
  // 9 and the first at index 1. The seats' kinds below are indexed from 0, so "2,0,2,2" puts its 0
  // at Kinds[1].
  EXPECT_EQ(o.StartCounts[9], 255);
  EXPECT_EQ(o.StartCounts[1], 0);
  EXPECT_EQ(o.Kinds[1], 0);
  EXPECT_EQ(o.Kinds[3], 2);
  EXPECT_EQ(o.Rules[7], 0);  // cycling
  EXPECT_EQ(o.Rules[4], 1);  // lay mines
  EXPECT_EQ(o.TurnCap, 50);
  EXPECT_TRUE(o.Check);
  EXPECT_FALSE(o.Help);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(o.Levels[p], clClassic) << "every seat is Classic unless told";
}

// Different levels are given so that a word landing at the wrong seat shows.
TEST(SimOptions, ReadsTheLevelOfEachSeat) {
  TSimOptions o;
  std::string error;
  ASSERT_TRUE(ParseSimOptions({"--levels", "classic,admiral,captain,classic"}, o, error)) << error;
  const uint8_t expected[4] = {clClassic, clAdmiral, clCaptain, clClassic};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(o.Levels[p], expected[p]) << "seat " << p;
}

// Both parses write to the same options. The bad word comes last, after three good ones, so a
// parser that stored each seat as it read it would leave classic at seats 0 to 2. The check that
// all four are still Admiral holds only if the whole list is judged before any of it is stored.
TEST(SimOptions, ABadLevelLeavesTheLevelsAsTheyWere) {
  TSimOptions o;
  std::string error;
  ASSERT_TRUE(ParseSimOptions({"--levels", "admiral,admiral,admiral,admiral"}, o, error));
  EXPECT_FALSE(ParseSimOptions({"--levels", "classic,classic,classic,kraken"}, o, error));
  for (int p = 0; p < 4; ++p) EXPECT_EQ(o.Levels[p], clAdmiral);
}

// Each case pairs an argument list with a part of the message it must bring. Only that part is
// looked for, so the rest of the wording can change. Values just past a limit, such as 71 for a
// width that starts at 72 or 256 for a start count, pin the ranges.
TEST(SimOptions, RefusesBadOptionsWithAMessage) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--colour", "red"}, "unknown option --colour"},
      {{"--games"}, "--games needs a value"},
      {{"--width", "71"}, "--width takes a whole number from 72 to 120"},
      {{"--height", "ten"}, "--height takes a whole number"},
      {{"--seed", "-1"}, "--seed takes a whole number"},
      {{"--games", "3x"}, "--games takes a whole number"},
      {{"--cycling", "2"}, "--cycling takes 0 or 1"},
      {{"--start", "1,2,3"}, "--start takes nine counts"},
      {{"--start", "1,2,3,4,5,6,7,8,256"}, "--start takes nine counts"},
      {{"--players", "2,1,0,0"}, "computers only"},
      {{"--players", "2,0,0,0"}, "at least two computers"},
      {{"--players", "2,2,0,0,"}, "--players takes four kinds"},
      {{"stray"}, "unknown option stray"},
      {{"--levels"}, "--levels needs a value"},
      {{"--levels", "admiral"}, "--levels takes four levels, classic, captain or admiral"},
      {{"--levels", "admiral,classic,classic,classic,classic"}, "--levels takes four levels"},
      {{"--levels", "Admiral,classic,classic,classic"}, "not \"Admiral,classic,classic,classic\""},
      {{"--levels", "admiral,,classic,classic"}, "--levels takes four levels"},
      {{"--levels", "admiral,classic,classic,classic,"}, "--levels takes four levels"},
      {{"--levels", "admiral,classic,classic,expert"}, "--levels takes four levels"},
      {{"--stats"}, "--stats needs a value"},
      {{"--stats", ""}, "--stats needs a file name"},
  };
  for (const auto& c : cases) {
    // Fresh options and a fresh error for each case keep one refusal's message from satisfying the
    // next.
    TSimOptions o;
    std::string error;
    EXPECT_FALSE(ParseSimOptions(c.args, o, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
  }
}

// This list is kept by hand, so a new option has to be added here to be covered. The two leading
// dashes matter: --forts is not found inside --build-forts, where only one dash stands before the
// word.
TEST(SimOptions, HelpNamesEveryOption) {
  const std::string help = SimUsage();
  for (const char* name :
       {"--games",        "--seed",        "--width",       "--height",    "--islands",    "--calms",
        "--rocks",        "--reefs",       "--mines",       "--forts",     "--start",      "--players",
        "--levels",       "--turns",       "--check",       "--digest",    "--stats",      "--experience",
        "--around-forts", "--build-forts", "--build-ships", "--lay-mines", "--weak-start", "--build-cannons",
        "--cycling",      "--help"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

TEST(SimOptions, HelpKeepsEveryRuleOptionApartFromItsLabel) {
  const std::string help = SimUsage();
  // The text searched for is four characters long, so at + 4 is the character right after it,
  // which must be a space. On failure the message shows up to 60 characters from the start of that
  // help line.
  for (size_t at = help.find(" 0|1"); at != std::string::npos; at = help.find(" 0|1", at + 1))
    EXPECT_EQ(help[at + 4], ' ') << help.substr(help.rfind('\n', at) + 1, 60);
}

TEST(Simulator, TellsWhoseCitadelFellAndToWhom) {
  TSimOptions o;
  o.Check = true;
  // With default options, seed 4 gives a game in which seat 0 takes the citadel of seat 1. The
  // expectations rest on that one game, so a change to how the computers play may call for another
  // seed.
  const TGameResult r = PlaySimGame(o, 4);
  ASSERT_EQ(r.Fault, "");
  ASSERT_TRUE(r.Refusal.empty());
  ASSERT_TRUE(r.Decided);
  EXPECT_EQ(r.Fallen, 1);
  EXPECT_EQ(r.Shooter, 0);
  // The game's state is global and still stands after the simulator returns, so the final mode and
  // object table can be read directly.
  EXPECT_EQ(Rejim, rjGameOver);
  for (int i = 1; i <= MaxObjects; ++i) EXPECT_FALSE(ObjTable[i].Owner == 1 && ObjTable[i].Cls == clsCitadel);
  EXPECT_GT(r.Actions, r.Turns);
  const std::string line = DescribeGame(r, o);
  EXPECT_NE(line.find("citadel of player 1 fell to player 0's salvo"), std::string::npos) << line;
}

TEST(Simulator, TheDigestTellsGamesApartAndRepeatsForTheSameSeed) {
  TSimOptions o;
  o.TurnCap = 40;
  o.Digest = true;
  // The three games run in this order over the same global state. Equal results for the first two
  // therefore also show that nothing left by one game leaks into the next.
  const TGameResult a = PlaySimGame(o, 2), again = PlaySimGame(o, 2), other = PlaySimGame(o, 3);
  EXPECT_EQ(a.Digest, again.Digest);
  EXPECT_EQ(a.Actions, again.Actions);
  EXPECT_NE(a.Digest, other.Digest);
  const std::string line = DescribeGame(a, o);
  char expected[64];
  // The digest is padded to 16 hex digits, leading zeros included. At its longest the text is 52
  // characters and a terminator, which fits the buffer of 64.
  std::snprintf(expected, sizeof expected, "actions %lld digest %016llx", a.Actions,
                static_cast<unsigned long long>(a.Digest));
  EXPECT_NE(line.find(expected), std::string::npos) << line;
  // The same result is described again, so it is the option and not the result that decides
  // whether the digest is printed.
  o.Digest = false;
  EXPECT_EQ(DescribeGame(a, o).find("digest"), std::string::npos);
}

TEST(Simulator, UnderCheckEveryBuiltInLevelPassesTheRefereeAndPlaysTheSameGame) {
  // The referee hears the built-in levels' actions only under --check; a
  // legal action passes untouched, so the games are the same either way.
  for (const char* levels : {"classic,classic,classic,classic", "captain,admiral,classic,classic"}) {
    SCOPED_TRACE(levels);
    TSimOptions o;
    std::string error;
    ASSERT_TRUE(ParseSimOptions({"--levels", levels, "--turns", "60", "--digest"}, o, error)) << error;
    // Copied after parsing, so the two sets of options differ in Check alone.
    TSimOptions checked = o;
    checked.Check = true;
    for (uint64_t seed : {4u, 7u}) {
      const TGameResult plain = PlaySimGame(o, seed), refereed = PlaySimGame(checked, seed);
      EXPECT_EQ(refereed.Fault, "") << "seed " << seed;
      EXPECT_EQ(refereed.Digest, plain.Digest) << "seed " << seed;
      EXPECT_EQ(refereed.Actions, plain.Actions) << "seed " << seed;
    }
  }
}

TEST(Simulator, AnUndecidedGameStopsAtTheCapAndARefusedSetupSaysWhy) {
  TSimOptions o;
  o.TurnCap = 6;
  o.Rules[4] = 1;  // lay mines
  o.Rules[7] = 0;  // no wrap-around
  const TGameResult capped = PlaySimGame(o, 1);
  EXPECT_FALSE(capped.Decided);
  EXPECT_EQ(capped.Turns, 6);
  EXPECT_EQ(RuleLayMines, 1);  // the toggles reached the game's own rules
  EXPECT_EQ(RuleCycling, 0);
  EXPECT_EQ(RuleExperience, 1);
  EXPECT_NE(DescribeGame(capped, o).find("undecided at the cap"), std::string::npos);

  o.StartCounts[1] = 250;  // far more ships than the table holds
  const TGameResult refused = PlaySimGame(o, 1);
  // The whole text is compared, so any change to the game's message must be repeated here.
  EXPECT_EQ(refused.Refusal, "Can`t set all ships. Change count Islads or Ships!");
  EXPECT_NE(DescribeGame(refused, o).find("not started"), std::string::npos);
}

TEST(Simulator, PlaysEachSeatAtItsLevelAndCreditsTheWinner) {
  TSimOptions o;
  o.Check = true;
  o.TurnCap = 400;
  o.Levels[1] = clAdmiral;
  // Seed 4 again, as in the test of the fallen citadel: there seat 0 won with both seats Classic,
  // so the reversed outcome comes from seat 1's new level.
  const TGameResult r = PlaySimGame(o, 4);
  ASSERT_EQ(r.Fault, "");
  ASSERT_TRUE(r.Decided);
  EXPECT_EQ(r.Shooter, 1) << "the Admiral in seat 1 takes the citadel the Classic seat 0 took";
  EXPECT_EQ(r.Fallen, 0);
  EXPECT_EQ(ComputerLevel[1], clAdmiral);
  EXPECT_EQ(ComputerLevel[0], clClassic);

  // The levels live in a global table, so a game with default options must write Classic over the
  // Admiral left at seat 1.
  const TGameResult classic = PlaySimGame(TSimOptions{}, 4);
  EXPECT_EQ(classic.Shooter, 0) << "the next game's levels are its own";
  EXPECT_EQ(ComputerLevel[1], clClassic);
}

TEST(Simulator, SummaryCountsTheWinsOfEachPlayer) {
  TSimTally tally;
  // Results are made by hand, so the tally is tested without playing. An empty refusal means the
  // game started.
  auto game = [](bool decided, int shooter, const char* refusal = "") {
    TGameResult r;
    r.Refusal = refusal;
    r.Decided = decided;
    r.Shooter = shooter;
    r.Turns = 10;
    return r;
  };
  tally.Add(game(true, 1));
  tally.Add(game(true, 1));
  tally.Add(game(true, 3));
  tally.Add(game(false, -1));
  tally.Add(game(false, -1, "Can`t set all ships."));
  const std::string line = tally.Describe(1.0);
  // The refused game counts among the 5 but not among the 4 started. The share is of started
  // games: 3 of 4 is 75.0%, where 3 of 5 would be 60.0%.
  EXPECT_NE(line.find("games 5  started 4  decided 3 (75.0%)"), std::string::npos) << line;
  EXPECT_NE(line.find("wins 0:0 1:2 2:0 3:1"), std::string::npos) << line;
}

// --stats: every row names its game's seed, its player's level and every
// seat's; counting changes nothing in the game played.
TEST(Simulator, StatsRowsCarryTheSeedAndLevelsAndLeaveTheGameAsItWas) {
  TSimOptions o;
  std::string error;
  ASSERT_TRUE(ParseSimOptions({"--stats", "out.csv", "--levels", "admiral,classic,classic,classic"}, o, error))
      << error;
  EXPECT_EQ(o.StatsPath, "out.csv");
  o.TurnCap = 30;
  const TGameResult counted = PlaySimGame(o, 6);
  o.StatsPath.clear();
  const TGameResult plain = PlaySimGame(o, 6);
  EXPECT_EQ(counted.Digest, plain.Digest);
  EXPECT_EQ(plain.StatsRows, "");

  const std::string header = SimStatsCsvHeader();
  // Searching backwards from position 0 can match only at the start, which makes this a test for a
  // prefix.
  EXPECT_EQ(header.rfind("seed,level,levels,turn,player,", 0), 0u) << header;
  int rows[2] = {};
  size_t at = 0;
  while (at < counted.StatsRows.size()) {
    const size_t end = counted.StatsRows.find("\r\n", at);
    // This must stop the test: with no line end found, end + 2 would wrap round to 1 and the loop
    // would never finish.
    ASSERT_NE(end, std::string::npos);
    const std::string line = counted.StatsRows.substr(at, end - at);
    // The list of levels is quoted because it holds a comma and must stay one CSV field. The two
    // players have different levels, so the level field tells their rows apart.
    if (line.rfind("6,admiral,\"admiral,classic\",", 0) == 0)
      ++rows[0];
    else if (line.rfind("6,classic,\"admiral,classic\",", 0) == 0)
      ++rows[1];
    else
      ADD_FAILURE() << line;
    at = end + 2;
  }
  EXPECT_EQ(rows[0], rows[1]) << "one row of each player a turn";
  // Without a minimum, no rows at all would pass the equality above as 0 and 0.
  EXPECT_GE(rows[0], 2);
}
