// SPDX-License-Identifier: GPL-3.0-or-later
// The frame: the drawing of every screen only reads the game, and the frame
// step after it makes every change a frame makes, so a game plays the same
// drawn or not, and an undrawn one passes its flights tick by tick.
#include <gtest/gtest.h>

#include "game/FrameStep.h"
#include "game/Layout.h"
#include "screens/Screens.h"
#include "support/ScreenFixture.h"
#include "support/StateImage.h"

namespace {

constexpr TColor White = RGB(255, 255, 255);
constexpr TColor Silver = RGB(192, 192, 192);

class FrameStepTest : public ScreenTest {
protected:
  void SetUp() override { CreateForm(800, 600); }

  // A game screen with something for every per-frame change: rippling sea
  // tiles, player 0's frigate selected beside an enemy but not yet marked as
  // able to fire, and the panel window on its way up, showing the list.
  void MakeBusyGame() {
    MakeSeaMap(20, 12);
    Form.SetNewSize();
    ViewX = ViewY = 0;
    for (int c = 0; c <= 2 * MapWidth; ++c)
      for (int r = 0; r <= 2 * MapHeight; ++r) KVGrid[c][r] = 0x0013;  // sea, three phases, at phase 1
    Frigate = Put(4, 4, clsFrigate, 0);
    Put(6, 4, clsCutter, 1);
    SelObj = Frigate;
    ObjTable[Frigate].CanFire = 0;
    PanelView = pvShipList;
    PanelRows = 5;
    PanelY = 0;  // where an earlier frame left it
  }

  int Frigate = 0;
};

TEST_F(FrameStepTest, DrawingAnyScreenChangesNothingInTheGame) {
  const int32_t modes[] = {rjGame, rjReplay, rjFlyIn, rjFlyOut, rjTitle, rjSetup, rjRules, rjOptions, rjGameOver};
  for (const int32_t mode : modes) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    MakeBusyGame();
    Form.SetREJIM(uint32_t(mode));
    FlyStep = FlySteps;  // a flight at its last step
    const TStateImage before;
    ReDrawIsland(Form);
    ReDrawIsland(Form);
    EXPECT_TRUE(TStateImage() == before);
    EXPECT_EQ(Rejim, mode);
  }
}

TEST_F(FrameStepTest, TheStepRecordsWhatTheFrameShowed) {
  MakeBusyGame();
  Sprites->Drawn.clear();
  ReDrawIsland(Form);
  // The sea tiles show phase 2 (frame 15 + 2); the list shows the frigate
  // able to fire, in the same frame that marks its target.
  EXPECT_FALSE(Sprites->Of(17).empty());
  EXPECT_TRUE(Sprites->Of(16).empty());
  EXPECT_TRUE(Sprites->Has(80, 6 * 64, 4 * 64));
  const int cx = PanelX + 6, cy = PanelTop() + 40;
  EXPECT_GT(CountColor(cx + 122, cy, cx + 130, cy + 12, White) + CountColor(cx + 122, cy, cx + 130, cy + 12, Silver), 0)
      << "the \"+\" of a ship that can fire";
  EXPECT_TRUE(Sprites->Has(32, PanelX, 600 - 16 * 5 + 4)) << "the window where its rows put it";

  Form.StepFrame();
  EXPECT_EQ((KVGrid[0][0] >> 4) & 15, 2);
  EXPECT_EQ((KVGrid[2 * MapWidth][0] >> 4) & 15, 1) << "a tile out of the view keeps its phase";
  EXPECT_EQ(ObjTable[Frigate].CanFire, 1);
  EXPECT_EQ(PanelY, 600 - 16 * 5 + 4);
  EXPECT_EQ(FlyStep, 1) << "the game screen counts its frames as well";
}

TEST_F(FrameStepTest, AnUndrawnGamePassesItsFlightsTickByTick) {
  Plat.Seed = 3;
  MapWidth = 72;
  MapHeight = 24;
  Form.NewGame();
  ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
  ASSERT_EQ(Rejim, rjFlyIn);
  for (int tick = 1; tick <= FlySteps; ++tick) {
    Form.GameTick();
    ASSERT_EQ(Rejim, rjFlyIn) << "tick " << tick;
    EXPECT_EQ(FlyStep, tick);
  }
  Form.GameTick();
  EXPECT_EQ(Rejim, rjGame);
  EXPECT_EQ(BackRejim, rjGame);
  EXPECT_EQ(FlyStep, 0);

  Form.SetREJIM(rjFlyOut);
  for (int tick = 1; tick <= FlySteps; ++tick) Form.GameTick();
  EXPECT_FALSE(Form.Closing);
  Form.GameTick();
  EXPECT_TRUE(Form.Closing);
  EXPECT_EQ(Plat.CloseRequests, 1);
}

TEST_F(FrameStepTest, AGamePlaysTheSameDrawnOrNot) {
  auto play = [this](bool drawn) {
    ResetGameState();
    RandSeed(1);
    Plat.Seed = 9;
    MapWidth = 72;
    MapHeight = 24;
    PlayerKind[0] = PlayerKind[1] = pkComputer;
    PlayerKind[2] = PlayerKind[3] = pkNone;
    PlayerCount = 2;
    CompDelay = 0;
    Form.NewGame();
    if (drawn) {
      Form.OnRepaint = [this] { ReDrawIsland(Form); };
    } else {
      Form.OnRepaint = nullptr;
    }
    for (int tick = 0; tick < 60; ++tick) {
      // A person watching would have the first ship of the player to move selected.
      if (tick % 7 == 0) SelObj = tick % 20 + 1;
      Form.GameTick();
    }
    return TStateImage();
  };
  const TStateImage drawn = play(true);
  ASSERT_EQ(Rejim, rjGame) << "the fly-in is over";
  ASSERT_GT(FilmLen, 20) << "turns were played";
  EXPECT_TRUE(play(false) == drawn);
}

}  // namespace
