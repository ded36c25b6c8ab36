// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a setup into the game: every choice lands where the game reads it,
// and what follows from the choices follows, so a new game starts with them.
#include "game/Setup.h"

#include <algorithm>

#include "platform/Input.h"
#include "support/GameFixture.h"

namespace {

class SetupTest : public GameTest {
protected:
  TScriptedPlatform Plat;
  TForm1 Form;
};

TSetup Chosen() {
  TSetup s;
  s.MapWidth = 88;
  s.MapHeight = 48;
  s.Islands = 12;
  s.Calms = 3;
  s.Rocks = 8;
  s.Reefs = 16;
  s.Mines = 4;
  s.Forts = 2;
  const uint8_t ships[SetupClasses + 1] = {0, 2, 1, 0, 1, 0, 2, 0, 1, 1};
  std::copy(std::begin(ships), std::end(ships), std::begin(s.Ships));
  const uint8_t players[MaxPlayers] = {pkComputer, pkNone, pkHuman, pkComputer};
  std::copy(std::begin(players), std::end(players), std::begin(s.Players));
  const bool rules[8] = {false, true, false, true, true, false, false, true};
  std::copy(std::begin(rules), std::end(rules), std::begin(s.Rules));
  return s;
}

TEST_F(SetupTest, EveryChoiceLandsAndTheFortsAndPlayersFollow) {
  const TSetup s = Chosen();
  ApplySetup(s);
  EXPECT_TRUE(CurrentSetup() == s) << "what the game holds is what was chosen";
  EXPECT_EQ(StartCounts[clsFort], 2) << "the forts' counter is the forts' start count";
  EXPECT_EQ(StartCounts[clsCitadel], 1) << "one citadel each, whatever the setup";
  EXPECT_EQ(PlayerCount, 3);

  // A new game starts with the fleets chosen, forts and citadel included.
  Plat.Seed = 5;
  Form.NewGame();
  ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
  for (int p = 0; p < MaxPlayers; ++p) {
    int count[clsCitadel + 1] = {};
    for (int i = 1; i <= MaxObjects; ++i)
      if (ObjTable[i].Owner == p) ++count[ObjTable[i].Cls];
    for (int c = 1; c <= clsCitadel; ++c) {
      const int want = s.Players[p] == pkNone ? 0 : (c <= SetupClasses ? s.Ships[c] : StartCounts[c]);
      EXPECT_EQ(count[c], want) << "player " << p << " class " << c;
    }
  }
}

// Opened over a game under way, the setup screen chooses the next game: left
// without starting one, the game under way keeps its own map, players and
// rules, however the counters were clicked.
TEST_F(SetupTest, TheSetupScreenOverAGameUnderWayLeavesThatGameAlone) {
  Plat.Seed = 5;
  Form.NewGame();
  Form.SetREJIM(rjGame);
  ASSERT_GT(CurPlayer, -1);
  const TSetup underWay = CurrentSetup();
  for (const bool screenFirst : {true, false}) {
    SCOPED_TRACE(screenFirst ? "from the title" : "from the field");
    if (screenFirst) Form.SetREJIM(rjTitle);
    Form.SetREJIM(rjSetup);
    ApplySetup(Chosen());  // as the screen's clicks change it
    Form.FormKeyUp(VK_ESCAPE, 0);
    EXPECT_NE(Rejim, rjSetup);
    EXPECT_TRUE(CurrentSetup() == underWay);
    EXPECT_EQ(MapWidth, underWay.MapWidth);
  }
  // With no game under way the screen's choice stays for the next one.
  CurPlayer = -1;
  Form.SetREJIM(rjSetup);
  ApplySetup(Chosen());
  Form.FormKeyUp(VK_ESCAPE, 0);
  EXPECT_TRUE(CurrentSetup() == Chosen());
}

}  // namespace
