// SPDX-License-Identifier: GPL-3.0-or-later
// Screen modes, the panel window's layout and buttons, the button hints, the
// pause inside actions and the view centring.
#include "game/Modes.h"

#include <string>
#include <vector>

#include "game/Random.h"
#include "support/GameFixture.h"

namespace {

class ModesTest : public GameTest {
protected:
  // A screen of w x h pixels and the view cells it shows.
  static void SetScreen(int w, int h) {
    // These are globals that the game code reads directly. The cell counts are rounded up, so a
    // column or row only partly on the screen counts as shown.
    ScreenW = w;
    ScreenH = h;
    ViewCols = (w + CellSize - 1) / CellSize;
    ViewRows = (h + CellSize - 1) / CellSize;
  }

  // The centre of a panel button's quadrilateral.
  static std::pair<int, int> Centre(int b) {
    // Averages the four corners in whole numbers. Button 1 has x 12, 33, 32, 11 and y 5, 6, 28,
    // 27, which gives 88 / 4 = 22 and 66 / 4 = 16, the point the hit test table calls the middle.
    const auto& c = Buttons[b].Corner;
    return {(c[0][0] + c[1][0] + c[2][0] + c[3][0]) / 4, (c[0][1] + c[1][1] + c[2][1] + c[3][1]) / 4};
  }

  // A mouse arriving on button b, as the game tick reports it to the timer.
  void HoverOn(int b) {
    // The count starts at 1, so the first Timer2Timer call brings HintTicks to 2. Loops below that
    // start at t = 2 use t for the value the count reaches.
    HoverBtn = b;
    HintTicks = 1;
    Form.Timer2Enabled = true;
  }
};

// ---- Screen modes ----------------------------------------------------------

TEST_F(ModesTest, EnteringTheGameRemembersItAsTheModeToReturnTo) {
  // Visiting these screens must not change BackRejim; it leaves rjTitle only when rjGame is set.
  for (uint32_t m : {rjSetup, rjOptions, rjRules, rjTitle}) {
    Form.SetREJIM(m);
    EXPECT_EQ(Rejim, int32_t(m));
    EXPECT_EQ(BackRejim, rjTitle) << "no game entered yet, mode " << m;
  }
  Form.SetREJIM(rjGame);
  EXPECT_EQ(Rejim, rjGame);
  EXPECT_EQ(BackRejim, rjGame);
  // It never goes back, whatever screen comes next.
  for (uint32_t m : {rjTitle, rjSetup, rjOptions, rjRules, rjReplay, rjFlyIn, rjFlyOut, rjGameOver}) {
    Form.SetREJIM(m);
    EXPECT_EQ(Rejim, int32_t(m));
    EXPECT_EQ(BackRejim, rjGame) << "after mode " << m;
  }
}

TEST_F(ModesTest, OtherModesLeaveTheAnimationAlone) {
  // Any value other than 0 would do: the flying modes reset FlyStep to 0, so a 17 that survives
  // shows that no flight was started.
  FlyStep = 17;
  const int32_t viewX = ViewX, wind = Wind, panelRows = PanelRows;
  // rjFlyIn and rjFlyOut are left out on purpose, because they do restart the animation.
  for (uint32_t m : {rjTitle, rjSetup, rjGame, rjOptions, rjRules, rjReplay, rjGameOver}) {
    Form.SetREJIM(m);
    EXPECT_EQ(FlyStep, 17) << m;
  }
  EXPECT_EQ(ViewX, viewX);
  EXPECT_EQ(Wind, wind);
  EXPECT_EQ(PanelRows, panelRows);
}

// Which side of the screen a flying cell starts from; -1 when none.
int FlyRegion(int x, int y) {
  // The ranges are those the draws can give: Random(ScreenW + 200) - 100 runs from -100 to ScreenW
  // + 99, and -64 - Random(100) from -163 to -64. The four regions do not overlap, so the order of
  // the checks does not matter.
  const bool wideX = x >= -100 && x < ScreenW + 100;
  if (wideX && y >= -163 && y <= -64) return 0;                              // above
  if (x >= -163 && x <= -64 && y >= 0 && y < ScreenH) return 1;              // left
  if (x >= ScreenW && x < ScreenW + 100 && y >= 0 && y < ScreenH) return 2;  // right
  if (wideX && y >= ScreenH && y < ScreenH + 100) return 3;                  // below
  return -1;
}

TEST_F(ModesTest, FlyingModesStartEveryViewCellOffScreen) {
  struct Screen {
    int W, H;
  };
  for (const Screen s : {Screen{800, 600}, Screen{1024, 768}, Screen{1664, 1280}}) {
    for (uint32_t m : {rjFlyIn, rjFlyOut}) {
      SCOPED_TRACE(testing::Message() << s.W << 'x' << s.H << " mode " << m);
      SetScreen(s.W, s.H);
      // Set to something other than 0 so that the reset done by SetREJIM can be seen.
      FlyStep = 12;
      Form.SetREJIM(m);
      EXPECT_EQ(Rejim, int32_t(m));
      EXPECT_EQ(FlyStep, 0);
      // The sizes are checked with ASSERT before anything is indexed. The arrays go by column
      // first, then row, and may be larger than the view.
      ASSERT_GE(FlyX.size(), size_t(ViewCols));
      ASSERT_GE(FlyY.size(), size_t(ViewCols));
      int seen[4] = {};
      for (int x = 0; x < ViewCols; ++x) {
        ASSERT_GE(FlyX[x].size(), size_t(ViewRows));
        ASSERT_GE(FlyY[x].size(), size_t(ViewRows));
        for (int y = 0; y < ViewRows; ++y) {
          const int r = FlyRegion(FlyX[x][y], FlyY[x][y]);
          ASSERT_GE(r, 0) << "cell " << x << ',' << y << " starts at " << FlyX[x][y] << ',' << FlyY[x][y];
          ++seen[r];
        }
      }
      // With well over a hundred cells every side is used.
      for (int r = 0; r < 4; ++r) EXPECT_GT(seen[r], 0) << "side " << r;
    }
  }
}

TEST_F(ModesTest, FlyPointsAreDrawnRowByRowSideFirstThenXThenY) {
  SetScreen(1024, 768);
  // The same seed is set twice: once for the game's own draws and once for the copy of them below.
  // Equal points then prove the same draws in the same order.
  RandSeed(42);
  Form.SetREJIM(rjFlyIn);
  // Takes the number that follows the game's last draw, to be compared at the end with the one
  // that follows the copy's last draw.
  const int32_t nextAfter = Random(1000000);

  RandSeed(42);
  // Rows are the outer loop although the arrays are indexed by column first. Swapping the loops
  // would hand the same random numbers to other cells.
  for (int y = 0; y < ViewRows; ++y) {
    for (int x = 0; x < ViewCols; ++x) {
      int fx = 0, fy = 0;
      // The side is drawn first, then x, then y, in separate statements. Putting two draws into
      // one expression could leave their order to the compiler. For a 1024 wide screen case 0
      // gives x from -100 to 1123 and y from -163 to -64.
      switch (Random(4)) {
        case 0:
          fx = Random(ScreenW + 200) - 100;
          fy = -64 - Random(100);
          break;
        case 1:
          fx = -64 - Random(100);
          fy = Random(ScreenH);
          break;
        case 2:
          fx = ScreenW + Random(100);
          fy = Random(ScreenH);
          break;
        default:
          fx = Random(ScreenW + 200) - 100;
          fy = ScreenH + Random(100);
          break;
      }
      ASSERT_EQ(FlyX[x][y], fx) << x << ',' << y;
      ASSERT_EQ(FlyY[x][y], fy) << x << ',' << y;
    }
  }
  // Nothing else is drawn from the dice.
  EXPECT_EQ(Random(1000000), nextAfter);
}

// ---- Panel window layout -----------------------------------------------------

TEST_F(ModesTest, NewSizeLaysOutThePanelForEveryMapSize) {
  // Seven widths and nine heights, 63 map sizes in all.
  for (int w = 72; w <= 120; w += 8) {
    for (int h = 24; h <= 88; h += 8) {
      SCOPED_TRACE(testing::Message() << w << 'x' << h);
      MapWidth = w;
      MapHeight = h;
      // Two rows mean a closed window. ListTop gets a 9 so that its reset to 0 can be seen.
      PanelRows = 2;
      ListTop = 9;
      Form.SetNewSize();
      // An 80 x 40 map gives a panel of 332 x 220 and 40 / 4 + 4 = 14 open rows. Fourteen rows of
      // 16 less 4 are 220 again, which is why an open window ends flush with the screen.
      EXPECT_EQ(PanelW, 4 * w + 12);
      EXPECT_EQ(PanelH, 4 * h + 60);
      EXPECT_EQ(PanelX, (ScreenW - PanelW) / 2);  // centred
      EXPECT_EQ(PanelY, ScreenH - 16 * 2 + 4);    // closed: the title bar only
      EXPECT_EQ(PanelRowsOpen, h / 4 + 4);
      EXPECT_EQ(PanelRows, 2);
      EXPECT_EQ(ListTop, 0);
      EXPECT_EQ(ListPage, h / 3);
      // Fully open, the window ends exactly at the screen's bottom edge.
      EXPECT_EQ(16 * PanelRowsOpen - 4, PanelH);
      // Three rows is neither closed nor fully open for these heights, so it must be taken up to
      // PanelRowsOpen.
      PanelRows = 3;
      // Called twice to show that the layout settles: a second call on a window already open must
      // leave it open and at the screen's bottom edge.
      Form.SetNewSize();
      Form.SetNewSize();
      EXPECT_EQ(PanelRows, PanelRowsOpen);
      EXPECT_EQ(PanelY + PanelH, ScreenH);
    }
  }
}

TEST_F(ModesTest, NewSizeSnapsAnOpenWindowAndKeepsAClosedOneClosed) {
  struct Case {
    int OldHeight, NewHeight, RowsBefore, RowsAfter;
  };
  // The open row count is height / 4 + 4, so heights 24, 64 and 88 give 10, 20 and 26. Any row
  // count above 2 ends up there, whether it was too large or too small.
  const std::vector<Case> cases = {
      {88, 24, 26, 10},  // open on a tall map, then a short one
      {24, 88, 10, 26},  // and the other way
      {40, 64, 5, 20},   // still opening
      {88, 24, 2, 2},    // closed stays closed
      {24, 88, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.OldHeight << " -> " << c.NewHeight << " rows " << c.RowsBefore);
    MapHeight = c.OldHeight;
    Form.SetNewSize();
    // Has to come after the first SetNewSize, which may itself change PanelRows for the old
    // height.
    PanelRows = c.RowsBefore;
    MapHeight = c.NewHeight;
    Form.SetNewSize();
    EXPECT_EQ(PanelRows, c.RowsAfter);
    EXPECT_EQ(PanelRowsOpen, c.NewHeight / 4 + 4);
  }
}

TEST_F(ModesTest, NewSizePullsTheViewBackOntoASmallerMap) {
  // The view may start at most at map size - view size + 1, here 72 - 13 + 1 = 60 and 24 - 10 + 1
  // = 15. Beyond that it goes to one less than the limit, not to the limit: 61, 16 becomes 59, 14
  // while 60, 15 stays.
  struct Case {
    int OldW, OldH, NewW, NewH, ViewX, ViewY, WantX, WantY;
  };
  // The view is 13 x 10 cells.
  const std::vector<Case> cases = {
      {120, 88, 72, 24, 100, 70, 72 - 13, 24 - 10},
      {120, 88, 72, 24, 60, 15, 60, 15},  // last cell one past the edge: allowed
      {120, 88, 72, 24, 61, 16, 59, 14},  // one more: pulled back
      {120, 88, 120, 88, 100, 70, 100, 70},
      {72, 24, 120, 88, 59, 14, 59, 14},  // a larger map keeps the view
      {80, 40, 80, 40, 0, 0, 0, 0},
  };
  // The outcome must be the same on a cycling map as on a flat one: SetNewSize pulls the view back
  // in both.
  for (int cycling : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.OldW << 'x' << c.OldH << " -> " << c.NewW << 'x' << c.NewH << " view "
                                      << c.ViewX << ',' << c.ViewY << " cycling " << cycling);
      RuleCycling = cycling;
      MapWidth = c.OldW;
      MapHeight = c.OldH;
      ViewX = c.ViewX;
      ViewY = c.ViewY;
      MapWidth = c.NewW;
      MapHeight = c.NewH;
      Form.SetNewSize();
      EXPECT_EQ(ViewX, c.WantX);
      EXPECT_EQ(ViewY, c.WantY);
    }
  }
}

TEST_F(ModesTest, NewSizeRewritesOnlyTheButtonsThatFollowThePanelSize) {
  // Buttons are numbered from 1, so entry 0 stays unused. The copy is taken before any resizing
  // and is what buttons 1 to 9 are compared with after each new size.
  TBtnRec fixed[10];
  for (int b = 1; b <= 9; ++b) fixed[b] = Buttons[b];
  for (auto [w, h] : {std::pair{72, 24}, std::pair{80, 40}, std::pair{120, 88}}) {
    SCOPED_TRACE(testing::Message() << w << 'x' << h);
    MapWidth = w;
    MapHeight = h;
    Form.SetNewSize();
    // Read after SetNewSize, since the wanted corners are given relative to the new panel size.
    const int W = PanelW, H = PanelH;
    struct Want {
      int B;
      int C[4][2];
      int DrawX, DrawY;
    };
    // Button 10 keeps its distance from the right edge, 11 to 13 theirs from the bottom. On the
    // 332 x 220 panel the first corner of 10 is at 297, 5 and that of 11 at 30, 213.
    const std::vector<Want> want = {
        {10, {{W - 35, 5}, {W - 15, 6}, {W - 16, 28}, {W - 36, 27}}, W - 35, 6},
        {11, {{30, H - 7}, {36, H - 16}, {65, H - 15}, {64, H - 6}}, 37, H - 15},
        {12, {{70, H - 16}, {123, H - 15}, {130, H - 6}, {69, H - 7}}, 81, H - 15},
        {13, {{120, H - 16}, {173, H - 15}, {180, H - 6}, {119, H - 7}}, 131, H - 15},
    };
    for (const auto& b : want) {
      SCOPED_TRACE(b.B);
      for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(Buttons[b.B].Corner[j][0], b.C[j][0]) << "corner " << j;
        EXPECT_EQ(Buttons[b.B].Corner[j][1], b.C[j][1]) << "corner " << j;
      }
      EXPECT_EQ(Buttons[b.B].DrawX, b.DrawX);
      EXPECT_EQ(Buttons[b.B].DrawY, b.DrawY);
    }
    for (int b = 1; b <= 9; ++b) {
      for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(Buttons[b].Corner[j][0], fixed[b].Corner[j][0]) << b;
        EXPECT_EQ(Buttons[b].Corner[j][1], fixed[b].Corner[j][1]) << b;
      }
      EXPECT_EQ(Buttons[b].DrawX, fixed[b].DrawX) << b;
      EXPECT_EQ(Buttons[b].DrawY, fixed[b].DrawY) << b;
    }
  }
}

TEST_F(ModesTest, FixedButtonsHaveTheirShapes) {
  // clang-format off
  const int want[10][10] = {
    {},
    // corner 0   corner 1   corner 2   corner 3   draw at
    { 12, 5,      33, 6,     32, 28,    11, 27,    12,  6},
    { 35, 5,      59, 6,     58, 28,    34, 27,    37,  6},
    { 61, 5,      82, 6,     81, 28,    60, 27,    62,  6},
    { 84, 5,     105, 6,    104, 28,    83, 27,    85,  6},
    {107, 5,     128, 6,    127, 28,   106, 27,   108,  6},
    {129, 5,     150, 6,    149, 28,   128, 27,   130,  6},
    {167, 8,     177, 9,    176, 28,   166, 27,   168, 10},
    {178, 8,     189, 9,    188, 28,   177, 27,   179, 10},
    {187, 8,     198, 9,    197, 28,   186, 27,   190, 10},
  };
  // clang-format on
  for (int b = 1; b <= 9; ++b) {
    SCOPED_TRACE(b);
    // A row of the table holds x and y of corner j at 2 * j and 2 * j + 1, and then the drawing
    // position at 8 and 9.
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(Buttons[b].Corner[j][0], want[b][2 * j]);
      EXPECT_EQ(Buttons[b].Corner[j][1], want[b][2 * j + 1]);
    }
    EXPECT_EQ(Buttons[b].DrawX, want[b][8]);
    EXPECT_EQ(Buttons[b].DrawY, want[b][9]);
  }
}

// ---- Button hit test ---------------------------------------------------------

TEST_F(ModesTest, ButtonHitTestOnTheDefaultPanel) {
  Form.SetNewSize();  // 80 x 40: the panel is 332 x 220
  // The table below is written for this one panel size, so the test stops here if the size is
  // another.
  ASSERT_EQ(PanelW, 332);
  ASSERT_EQ(PanelH, 220);
  const int H = 220;
  struct Case {
    int X, Y, Want;
    const char* Why;
  };
  // Edges belong to a button. The slanted side of 11 runs from 30, H - 7 to 36, H - 16, that is 2
  // to the right for every 3 up, so 32, H - 10 and 34, H - 13 lie exactly on it and a pixel
  // further left is outside. Where two buttons overlap, the lower number is the answer.
  const std::vector<Case> cases = {
      {12, 5, 1, "a corner is on the edge"},
      {33, 6, 1, "a corner is on the edge"},
      {32, 28, 1, "a corner is on the edge"},
      {11, 27, 1, "a corner is on the edge"},
      {22, 16, 1, "the middle"},
      {11, 5, 0, "just left of the first corner"},
      {34, 6, 0, "just right of a corner"},
      {10, 27, 0, "just left of a corner"},
      {32, H - 10, 11, "on the slanted edge between two corners"},
      {34, H - 13, 11, "on the slanted edge between two corners"},
      {31, H - 10, 0, "just outside that edge"},
      {33, H - 13, 0, "just outside that edge"},
      {188, 20, 8, "inside both 8 and 9: the lower number wins"},
      {187, 20, 8, "inside both 8 and 9: the lower number wins"},
      {187, 8, 9, "the first corner of 9 lies outside 8"},
      {198, 9, 9, "a corner of 9"},
      {199, 9, 0, "just right of it"},
      {178, 8, 8, "a corner of 8"},
      {177, 27, 8, "a corner of 8"},
      {176, 27, 7, "7 and 8 do not touch"},
      {120, H - 10, 12, "inside both 12 and 13: the lower number wins"},
      {119, H - 7, 12, "a corner of 13 that lies inside 12"},
      {148, H - 10, 13, "13 beyond the end of 12"},
      {130, H - 6, 12, "a corner of 12"},
      {131, H - 6, 0, "just past it"},
      {180, H - 6, 13, "a corner of 13"},
      {181, H - 6, 0, "just past it"},
      {332 - 36, 27, 10, "a corner of 10"},
      {332 - 37, 27, 0, "just left of it"},
      {59, 16, 0, "the gap between 2 and 3"},
      {60, 16, 0, "the gap between 2 and 3"},
      {160, 15, 0, "between 6 and 7"},
      {0, 0, 0, "the window's corner"},
      {-1, 10, 0, "left of the window"},
      {100, -3, 0, "above the window"},
      {331, 219, 0, "the far corner"},
      {100, 100, 0, "the small map area"},
      {1000000, 1000000, 0, "far away"},
      {-1000000, -1000000, 0, "far away"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetIndOBJ(c.X, c.Y), c.Want) << c.X << ',' << c.Y << ": " << c.Why;
}

TEST_F(ModesTest, EveryButtonsCentreHitsItOnEveryPanelSize) {
  for (auto [w, h] : {std::pair{72, 24}, std::pair{80, 40}, std::pair{96, 56}, std::pair{120, 88}}) {
    MapWidth = w;
    MapHeight = h;
    Form.SetNewSize();
    for (int b = 1; b <= ButtonCount; ++b) {
      // Although 8 and 9 overlap, as do 12 and 13, the centre of the higher one lies clear of the
      // lower: 13 has its centre at x = 148, and 12 ends at 130. Otherwise the lower number would
      // win here.
      const auto [x, y] = Centre(b);
      EXPECT_EQ(GetIndOBJ(x, y), b) << w << 'x' << h << " centre " << x << ',' << y;
    }
    // Below the tab row and right of the title bar's buttons nothing is hit.
    EXPECT_EQ(GetIndOBJ(PanelW / 2, PanelH - 1), 0);
    EXPECT_EQ(GetIndOBJ(PanelW - 5, 16), 0);
  }
}

// ---- Button hints --------------------------------------------------------------

TEST_F(ModesTest, HintShowsAtTheFourthTickAboveTheButtonAndGoesAtTheEighth) {
  // Indexed by button number; the empty entry 0 stands for no button.
  const char* const texts[ButtonCount + 1] = {"",
                                              "Exit From Program",
                                              "Run New Game",
                                              "Save Game",
                                              "Load Game",
                                              "Help and Rules",
                                              "Game Options",
                                              "Move Window to Left",
                                              "Move Window to Centr",
                                              "Move Window to Right",
                                              "Open/Close Map",
                                              "Show Small Map",
                                              "Show List Ships",
                                              "Show Ship Info"};
  Form.SetNewSize();
  // Puts the window at its fully open height, so that the buttons in the bottom row are on the
  // screen too. The hint's place is reckoned from PanelY.
  PanelY = ScreenH - 16 * PanelRowsOpen + 4;
  for (int b = 1; b <= ButtonCount; ++b) {
    SCOPED_TRACE(b);
    Plat.Hints.clear();
    HoverOn(b);
    // HoverOn left the count at 1, so two calls reach 3 and nothing may show yet; the third call
    // reaches 4.
    Form.Timer2Timer();
    Form.Timer2Timer();
    EXPECT_EQ(HintTicks, 3);
    EXPECT_TRUE(Plat.Hints.empty()) << "too early";
    Form.Timer2Timer();
    EXPECT_EQ(HintTicks, 4);
    ASSERT_EQ(Plat.Hints.size(), 1u);
    const auto& hint = Plat.Hints[0];
    // The hint is 16 high and sits right above the button's first corner. For button 1, with its
    // corner at 12, 5, that is PanelX + 12 and PanelY - 11.
    const int left = PanelX + Buttons[b].Corner[0][0];
    const int top = PanelY + Buttons[b].Corner[0][1] - 16;
    EXPECT_EQ(hint.Text, texts[b]);
    EXPECT_EQ(hint.Left, left);
    EXPECT_EQ(hint.Top, top);
    // The box is 20 wider than the text as the platform measures it, so it follows the length of
    // each hint.
    EXPECT_EQ(hint.Right, left + Plat.HintTextWidth(texts[b]) + 20);
    EXPECT_EQ(hint.Bottom, top + 16);
    EXPECT_TRUE(Plat.HintShown);
    for (int t = 5; t <= 7; ++t) {
      Form.Timer2Timer();
      EXPECT_TRUE(Plat.HintShown) << "tick " << t;
      EXPECT_TRUE(Form.Timer2Enabled) << "tick " << t;
    }
    EXPECT_EQ(Plat.Hints.size(), 1u) << "shown once only";
    // The eighth tick does both: it hides the hint and stops the timer.
    Form.Timer2Timer();
    EXPECT_EQ(HintTicks, 8);
    EXPECT_FALSE(Plat.HintShown);
    EXPECT_FALSE(Form.Timer2Enabled);
  }
}

TEST_F(ModesTest, HintOfTheLastButtonTouchedStaysAfterThePointerLeaves) {
  Form.SetNewSize();
  HoverOn(btnShipList);
  Form.Timer2Timer();
  // The pointer leaves the window: the hovered button is kept, and the window
  // is moved to the left edge meanwhile.
  PanelX = 0;
  Form.Timer2Timer();
  Form.Timer2Timer();
  // The place is worked out when the hint appears and not when the pointer arrived: with PanelX
  // now 0, Left is the bare corner of the button.
  ASSERT_EQ(Plat.Hints.size(), 1u);
  EXPECT_EQ(Plat.Hints[0].Text, "Show List Ships");
  EXPECT_EQ(Plat.Hints[0].Left, Buttons[btnShipList].Corner[0][0]);
  EXPECT_EQ(Plat.Hints[0].Top, PanelY + Buttons[btnShipList].Corner[0][1] - 16);
  EXPECT_TRUE(Plat.HintShown);
}

TEST_F(ModesTest, NoHintWithoutAHoveredButtonButTheTimerStillStops) {
  Form.SetNewSize();
  // Button 0 is no button. The count still has to run up to 8, or the timer would go on for
  // nothing.
  HoverOn(0);
  for (int t = 2; t <= 8; ++t) Form.Timer2Timer();
  EXPECT_TRUE(Plat.Hints.empty());
  EXPECT_FALSE(Plat.HintShown);
  EXPECT_FALSE(Form.Timer2Enabled);
}

TEST_F(ModesTest, MovingToAnotherButtonRestartsTheHint) {
  Form.SetNewSize();
  HoverOn(btnSaveGame);
  for (int t = 2; t <= 6; ++t) Form.Timer2Timer();
  ASSERT_EQ(Plat.Hints.size(), 1u);
  // At this point the count is 6 and the first hint is up. HoverOn sets the count back to 1, as a
  // newly touched button does.
  HoverOn(btnRules);
  Form.Timer2Timer();
  Form.Timer2Timer();
  // Two ticks after the restart the count is 3. Had it gone on from 6 it would be 8 now, and the
  // timer would have stopped.
  EXPECT_EQ(Plat.Hints.size(), 1u);
  EXPECT_TRUE(Form.Timer2Enabled) << "the new count started over";
  Form.Timer2Timer();
  ASSERT_EQ(Plat.Hints.size(), 2u);
  EXPECT_EQ(Plat.Hints[1].Text, "Help and Rules");
  for (int t = 5; t <= 8; ++t) Form.Timer2Timer();
  EXPECT_FALSE(Plat.HintShown);
  EXPECT_FALSE(Form.Timer2Enabled);
}

TEST_F(ModesTest, HintLanguageColumnZeroIsRussian) {
  Form.SetNewSize();
  // The other hint tests leave HintLang as the fixture has it and expect the English texts.
  HintLang = 0;
  HoverOn(btnExit);
  for (int t = 2; t <= 4; ++t) Form.Timer2Timer();
  ASSERT_EQ(Plat.Hints.size(), 1u);
  EXPECT_EQ(Plat.Hints[0].Text, "Выход из программы");
}

TEST_F(ModesTest, AChangeOfScreenTakesTheHintDownAndAWaitingOneNeverShows) {
  // Escape, a sunk citadel, the exit's flight: whatever changes the screen.
  for (const uint32_t mode : {rjTitle, rjGameOver, rjFlyOut, rjSetup}) {
    // HoverOn starts the count at 1, so one tick leaves it at 2, still waiting, and three bring it
    // to 4, where the hint shows.
    for (const int ticks : {1, 3}) {  // 3: the hint shows; 1: it is on its way
      SCOPED_TRACE(testing::Message() << "to mode " << mode << " after " << ticks << " timer ticks");
      Form.SetNewSize();
      // The mode has to be set before the hover, because changing the screen takes down any hint.
      Form.SetREJIM(rjGame);
      Plat.Hints.clear();
      HoverOn(btnOptions);
      for (int t = 0; t < ticks; ++t) Form.Timer2Timer();
      ASSERT_EQ(Plat.Hints.size(), ticks == 3 ? 1u : 0u);
      Form.SetREJIM(mode);
      EXPECT_FALSE(Plat.HintShown);
      EXPECT_FALSE(Form.Timer2Enabled);
      // Hints keeps a record of each hint shown, so an unchanged size means that the change of
      // screen did not bring up another one.
      EXPECT_EQ(Plat.Hints.size(), ticks == 3 ? 1u : 0u);
    }
  }
}

// ---- The pause inside actions ----------------------------------------------------

TEST_F(ModesTest, WaitSecWaitsMoreThanNUnitsOfADay) {
  // One unit is a millionth of a day, 86.4 ms.
  for (int n : {0, 1, 2, 10, 20, 100}) {
    SCOPED_TRACE(n);
    // This is the test platform's own clock, not the real one, so the waits can be checked to the
    // millisecond.
    const int64_t before = Plat.NowMs;
    const int pumps = Plat.Pumps;
    Form.WaitSec(n);
    const int64_t waited = Plat.NowMs - before;
    EXPECT_GE(Plat.Pumps, pumps + 1) << "the queue is pumped at least once";
    // Both sides are multiplied by 10 to keep 86.4 ms in whole numbers. For n = 10 the wait must
    // be over 864 ms and at most 950; for n = 0 it is still at least 1 ms.
    EXPECT_GT(10 * waited, 864 * n) << "waited " << waited << " ms";
    EXPECT_LE(10 * waited, 864 * (n + 1)) << "waited " << waited << " ms";
  }
}

TEST_F(ModesTest, WaitSecWithANegativeCountOnlyPumps) {
  const int64_t before = Plat.NowMs;
  Form.WaitSec(-5);
  EXPECT_GE(Plat.Pumps, 1);
  // 87 is one unit of 86.4 ms rounded up.
  EXPECT_LE(Plat.NowMs - before, 87);
}

TEST_F(ModesTest, EventsRunDuringTheWait) {
  // Three hint-timer ticks are waiting in the queue when an action pauses;
  // handling each takes 50 ms. They all run inside the pause.
  Form.SetNewSize();
  HoverOn(btnLoadGame);
  int pending = 3;
  // Runs from within WaitSec whenever it pumps the queue. The first pump handles all three ticks,
  // 150 ms in total, and later pumps find nothing left.
  Plat.OnPump = [&] {
    while (pending > 0) {
      --pending;
      Plat.Advance(50);
      Form.Timer2Timer();
    }
  };
  const int64_t before = Plat.NowMs;
  Form.WaitSec(10);
  EXPECT_EQ(pending, 0);
  // One from HoverOn and three ticks make 4, the count at which the hint appears, so the hint
  // comes up in the middle of the pause.
  EXPECT_EQ(HintTicks, 4);
  ASSERT_EQ(Plat.Hints.size(), 1u);
  EXPECT_EQ(Plat.Hints[0].Text, "Load Game");
  // The time the handlers took counts towards the pause, not on top of it.
  EXPECT_GT(10 * (Plat.NowMs - before), 8640);
  // The limit is 950 ms. If the 150 ms of the handlers were added on top of the 864, the pause
  // would take over 1000 and fail here.
  EXPECT_LE(10 * (Plat.NowMs - before), 8640 + 864);
}

TEST_F(ModesTest, ANestedWaitDoesNotShortenTheOuterOne) {
  bool nested = false;
  // The inner WaitSec pumps as well and so calls this again. The flag is set before the inner
  // call, or the nesting would never end.
  Plat.OnPump = [&] {
    if (nested) return;
    nested = true;
    Form.WaitSec(5);
  };
  const int64_t before = Plat.NowMs;
  Form.WaitSec(10);
  EXPECT_TRUE(nested);
  // The outer pause must still last its own 10 units although a shorter one began and ended within
  // it.
  EXPECT_GT(10 * (Plat.NowMs - before), 8640);
}

// A hurry of the person's ends the pause under way and every later one at
// once, but only while a computer's turn is played: the person's own pauses
// (a salvo's) keep their length.
TEST_F(ModesTest, AHurriedComputersTurnEndsItsPausesAtOnce) {
  Rejim = rjGame;
  struct TCase {
    const char* Name;
    uint8_t Busy;
    int64_t Ms;  // the 10-unit pause, hurried in its first pump
  };
  // Unhurried pauses end on the first whole millisecond past their length: 10 units are 864 ms, so
  // 865, and the 20 units further down are 1728, so 1729.
  const TCase cases[] = {{"the computer's turn", 1, 0}, {"the person's turn", 0, 865}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    CompBusy = c.Busy;
    // Cleared for each case, so that a hurry from the case before does not carry over.
    Form.HurryComputer = false;
    Plat.OnPump = [&] { Form.HurryComputersTurn(); };
    int64_t before = Plat.NowMs;
    Form.WaitSec(10);
    EXPECT_EQ(Plat.NowMs - before, c.Ms);
    // With the hook gone nobody asks for a hurry during the second pause. If it still ends at
    // once, the earlier hurry is being remembered.
    Plat.OnPump = nullptr;
    const int pumps = Plat.Pumps;
    before = Plat.NowMs;
    Form.WaitSec(20);
    EXPECT_EQ(Plat.NowMs - before, c.Busy != 0 ? 0 : 1729) << "the next pause";
    // A pause that begins already hurried returns without pumping the queue even once.
    EXPECT_EQ(Plat.Pumps - pumps, c.Busy != 0 ? 0 : 2);
  }
  // CompBusy is a global of the game, so it is put back for whatever runs next.
  CompBusy = 0;
}

// ---- Centring the view -------------------------------------------------------------

TEST_F(ModesTest, CentrazeClampsOnAFlatMapAndWrapsOnACyclingOne) {
  // On a flat map the view starts one past the given cell and is held between 0 and map - view +
  // 1, here 80 - 13 + 1 = 68 and 40 - 10 + 1 = 31. On a cycling map the cell itself is taken
  // modulo the map size: -5 becomes 75 and 85 becomes 5, with no 1 added.
  struct Case {
    bool Cycling;
    int A, B, WantX, WantY;
  };
  // 80 x 40 map, 13 x 10 view.
  const std::vector<Case> cases = {
      {false, -5, -5, 0, 0},   {false, -1, -1, 0, 0},     {false, 0, 0, 1, 1},
      {false, 10, 7, 11, 8},   {false, 66, 29, 67, 30},  // the last cell shown is the map's last
      {false, 67, 30, 68, 31},                           // clamped: one past the edge
      {false, 79, 39, 68, 31}, {false, 500, 500, 68, 31}, {true, -5, -5, 75, 35},
      {true, -1, -1, 79, 39},  {true, 0, 0, 0, 0},        {true, 79, 39, 79, 39},
      {true, 80, 40, 0, 0},    {true, 85, 45, 5, 5},      {true, -80, -40, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Cycling ? "wrap " : "flat ") << c.A << ',' << c.B);
    MakeSeaMap(80, 40, c.Cycling);
    // 33 is none of the wanted values, so a view that Centraze failed to set would be noticed.
    ViewX = ViewY = 33;
    Form.Centraze(c.A, c.B);
    EXPECT_EQ(ViewX, c.WantX);
    EXPECT_EQ(ViewY, c.WantY);
  }
}

TEST_F(ModesTest, CentrazeOnAFlatMapUsesTheViewSize) {
  MakeSeaMap(72, 24, false);
  SetScreen(1024, 768);  // 16 x 12 cells
  // 60 + 1 and 20 + 1 are past the limits of 57 and 13 that the larger view leaves, so both are
  // clamped. The second call, with 54 and 10, stays within them and just gets its 1 added.
  Form.Centraze(60, 20);
  EXPECT_EQ(ViewX, 72 - 16 + 1);
  EXPECT_EQ(ViewY, 24 - 12 + 1);
  Form.Centraze(54, 10);
  EXPECT_EQ(ViewX, 55);
  EXPECT_EQ(ViewY, 11);
}

}  // namespace
