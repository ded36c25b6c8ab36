// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's sparring partners and their referee: an illegal move or
// round is refused before it is carried out, and every plan plays whole
// turns through legal actions only.
#include "tools/sim/Sparring.h"

#include <string>

#include "game/Sailing.h"
#include "support/GameFixture.h"
#include "tools/sim/Referee.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"

namespace {

class RefereeTest : public GameTest {
public:  // the cases name the objects by member
  RefereeTest() {
    MakeSeaMap(30, 15);
    Wind = WindCalm;
    Ship = Put(5, 7, clsDreadnought, 0);
    Foe = Put(8, 7, clsBrig, 1);
    Far = Put(20, 7, clsBrig, 1);
    Form.OnAction = [this](const TFilmRec&) { ++Actions; };
  }
  int Ship = 0, Foe = 0, Far = 0, Actions = 0;
};

TEST_F(RefereeTest, RefusesAnIllegalActionBeforeItIsCarriedOutAndAllAfterIt) {
  struct TCase {
    const char* Name;
    bool Fire;  // a round, else a move
    int RefereeTest::*Who;
    int X, Y;
    const char* Says;
  };
  // clang-format off
  const TCase cases[] = {
    // what                              fire   who                 to      the fault says
    {"a move beyond the calm's range",  false, &RefereeTest::Ship, 15, 7, "sailing rules refuse"},
    {"an enemy's ship",                 false, &RefereeTest::Foe,   8, 8, "not the player's"},
    {"a target out of range",           true,  &RefereeTest::Ship, 20, 7, "Out of range"},
    {"a cell off the lines",            true,  &RefereeTest::Ship,  7, 8, "Not in line"},
    {"an empty cell",                   true,  &RefereeTest::Ship,  6, 7, "no enemy"},
  };
  // clang-format on
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReferee referee(Form);
    const TObjRec before = ObjTable[Ship];
    Actions = 0;
    EXPECT_FALSE(c.Fire ? referee.Fire(this->*c.Who, c.X, c.Y) : referee.Sail(this->*c.Who, c.X, c.Y));
    EXPECT_NE(referee.Fault().find(c.Says), std::string::npos) << referee.Fault();
    EXPECT_EQ(Actions, 0) << "nothing was carried out";
    EXPECT_EQ(ObjTable[Ship].X, before.X);
    EXPECT_EQ(ObjTable[Ship].Shots, before.Shots);
    // After a fault even a legal action is refused: the game stops there.
    EXPECT_FALSE(referee.Sail(Ship, 6, 7));
    EXPECT_EQ(Actions, 0);
  }
}

TEST_F(RefereeTest, CarriesOutALegalMoveAndRound) {
  TReferee referee(Form);
  ASSERT_TRUE(CanMoveTo(5, 7, 6, 7, clsDreadnought));
  EXPECT_TRUE(referee.Sail(Ship, 6, 7));
  EXPECT_EQ(ObjTable[Ship].X, 6);
  const int shots = ObjTable[Ship].Shots;
  EXPECT_TRUE(referee.Fire(Ship, 8, 7));
  EXPECT_EQ(ObjTable[Ship].Shots, shots - 1);
  EXPECT_EQ(referee.Fault(), "");
  EXPECT_GT(Actions, 2);
}

TEST_F(RefereeTest, BeforeActionRefusesABuiltInLevelsIllegalActionAndNothingIsRecorded) {
  // The built-in levels call DoWhat themselves; the referee hears each
  // action there first. A refused one leaves the film, the objects and the
  // listeners as they were.
  struct TCase {
    const char* Name;
    TFilmRec Legal;  // carried out first, when its code is not 0
    TFilmRec Illegal;
    const char* Says;
  };
  // clang-format off
  const TCase cases[] = {
    // what                             legal first              the illegal action       the fault says
    {"a move beyond the calm's range", {},                       {acMove, 1, 15, 7},      "sailing rules refuse"},
    {"an enemy's ship",                {},                       {acMove, 2, 8, 8},       "not the player's"},
    {"more rounds than it has",        {},                       {acSalvo, 1, 0, 9},      "more rounds"},
    {"a round with no salvo laid",     {},                       {acHit, 8, 7, 0},        "no salvo laid"},
    {"a round out of range",           {acSalvo, 1, 0, 2},       {acMiss, 20, 7, 0},      "not on its lines"},
    {"a round at an empty cell",       {acSalvo, 1, 0, 2},       {acHit, 6, 7, 0},        "no enemy"},
  };
  // clang-format on
  ASSERT_EQ(Ship, 1);
  ASSERT_EQ(Foe, 2);
  const TObjRec start = ObjTable[Ship];
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReferee referee(Form);
    Form.BeforeAction = [&](const TFilmRec& a) { return referee.Allows(a); };
    if (c.Legal.What != 0) Form.DoWhat(c.Legal.What, c.Legal.A, c.Legal.B, c.Legal.C);
    ASSERT_EQ(referee.Fault(), "");
    const TObjRec before = ObjTable[Ship];
    const int film = FilmLen, actions = Actions;
    Form.DoWhat(c.Illegal.What, c.Illegal.A, c.Illegal.B, c.Illegal.C);
    EXPECT_NE(referee.Fault().find(c.Says), std::string::npos) << referee.Fault();
    EXPECT_EQ(FilmLen, film) << "nothing recorded";
    EXPECT_EQ(Actions, actions) << "nobody told of it";
    EXPECT_EQ(ObjTable[Ship].X, before.X);
    EXPECT_EQ(ObjTable[Ship].Shots, before.Shots);
    EXPECT_EQ(ObjTable[Foe].Armor, TShip[clsBrig].MaxArmor);
    Form.BeforeAction = nullptr;
    ObjTable[Ship] = start;  // the next case starts with every round
  }
}

TEST(Sparring, EveryPlanPlaysLegallyAgainstTheAdmiral) {
  for (const TSparring plan : {spRush, spTurtle, spGreedy, spCareful}) {
    for (int seat = 0; seat < 2; ++seat) {
      SCOPED_TRACE(std::string(SparringName(plan)) + " in seat " + std::to_string(seat));
      TSimOptions o;
      std::string error;
      const std::string levels = seat == 0 ? std::string(SparringName(plan)) + ",admiral,classic,classic"
                                           : std::string("admiral,") + SparringName(plan) + ",classic,classic";
      ASSERT_TRUE(ParseSimOptions({"--levels", levels, "--check", "--turns", "80"}, o, error)) << error;
      EXPECT_EQ(o.Sparring[seat], plan);
      EXPECT_EQ(o.Levels[seat], clClassic) << "the match keeps a level it can store";
      for (uint64_t seed : {3u, 9u}) {
        const TGameResult r = PlaySimGame(o, seed);
        EXPECT_EQ(r.Fault, "") << "seed " << seed;
        EXPECT_GT(r.Actions, r.Turns) << "seed " << seed << ": both sides acted";
      }
    }
  }
}

}  // namespace
