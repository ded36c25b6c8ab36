// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics screen: its axes' round steps, its texts kept apart and
// inside the window at the smallest and a large screen with two players and
// four, and the keys and clicks that open it, save its CSV and close it.
// With TIDEREACH_STATS_PNG=DIR set it also leaves a PNG of each screen there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/StatisticsLayout.h"
#include "graphics/PngFile.h"
#include "platform/Input.h"
#include "screens/Screens.h"
#include "support/ScreenFixture.h"
#include "support/TempFolder.h"

namespace {

TEST(ChartTicks, StepsOfOneTwoOrFiveReachTheTop) {
  struct TCase {
    int top, most;
    std::vector<int> ticks;
  };
  const std::vector<TCase> cases = {
      {0, 5, {0, 1}},
      {1, 5, {0, 1}},
      {4, 5, {0, 1, 2, 3, 4}},
      {7, 5, {0, 2, 4, 6, 8}},
      {10, 5, {0, 2, 4, 6, 8, 10}},
      {11, 5, {0, 5, 10, 15}},
      {96, 5, {0, 20, 40, 60, 80, 100}},
      {100, 5, {0, 20, 40, 60, 80, 100}},
      {101, 5, {0, 50, 100, 150}},
      {199, 10, {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}},
      {1999, 3, {0, 1000, 2000}},
      {35, 1, {0, 50}},
  };
  for (const TCase& c : cases) EXPECT_EQ(ChartTicks(c.top, c.most), c.ticks) << c.top << " in " << c.most;
}

class StatisticsScreenTest : public ScreenTest {
protected:
  // A computer game of players seats, played for up to turns turns.
  void PlayGame(int players, int turns, uint64_t seed) {
    for (int p = 0; p < MaxPlayers; ++p) {
      PlayerKind[p] = p < players ? pkComputer : pkNone;
      ComputerLevel[p] = p % 2 == 0 ? clAdmiral : clClassic;
    }
    PlayerCount = players;
    CompDelay = 0;
    Plat.Seed = seed;
    Form.NewGame();
    ASSERT_TRUE(Plat.Boxes.empty());
    for (int t = 0; t < turns && Rejim != rjGameOver; ++t) Form.DoCompXod();
  }

  void ExpectTextsApartInTheWindow(const std::string& what) {
    const TWindowShape w = StatisticsWindow();
    const TPoint o = WindowOrigin(w);
    const std::vector<TRect> boxes = StatisticsTextBoxes(Form);
    ASSERT_GT(boxes.size(), 40u) << what;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const TRect& a = boxes[i];
      EXPECT_TRUE(a.Left >= o.X && a.Top >= o.Y && a.Right <= o.X + 64 * w.Cols && a.Bottom <= o.Y + 64 * w.Rows)
          << what << ": text " << i << " at (" << a.Left << ", " << a.Top << ") leaves the window";
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const TRect& b = boxes[j];
        const bool meet = a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
        EXPECT_FALSE(meet) << what << ": texts " << i << " (" << a.Left << ", " << a.Top << ", " << a.Right << ", "
                           << a.Bottom << ") and " << j << " (" << b.Left << ", " << b.Top << ", " << b.Right << ", "
                           << b.Bottom << ") overlap";
      }
    }
  }

  // A PNG of the screen for the eye, when asked for.
  void KeepPicture(const std::string& name) {
    const char* dir = std::getenv("TIDEREACH_STATS_PNG");
    if (dir == nullptr) return;
    std::string png;
    ASSERT_EQ(
        EncodeIndexedPng(Form.Surface->Width, Form.Surface->Height, Form.Surface->ScanLines[0],
                         Form.Surface->ScanLines[1] - Form.Surface->ScanLines[0], *Form.Surface->GetPalette(), png),
        "");
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary) << png;
  }
};

TEST_F(StatisticsScreenTest, TextsStayApartAndInsideAtEachSizeWithTwoAndFourPlayers) {
  struct TCase {
    int width, height, players, turns;
    uint64_t seed;
    bool colourBlind;
  };
  const TCase cases[] = {
      {800, 600, 2, 400, 4, false},  // a short game of 50 turns
      {800, 600, 4, 400, 29, true},  // a long one of 192
      {1920, 1080, 2, 400, 4, true},
      {1920, 1080, 4, 400, 29, false},
  };
  for (const TCase& c : cases) {
    const std::string what =
        std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.players) + " players";
    ResetGameState();
    CreateForm(c.width, c.height);
    ColourBlind = c.colourBlind ? 1 : 0;
    PlayGame(c.players, c.turns, c.seed);
    Form.StatsShown = true;
    ExpectTextsApartInTheWindow(what);
    Form.StatsSaved = "Saved as /home/player/.local/share/tidereach/stats/tidereach-2027-01-04_10-59.csv";
    ExpectTextsApartInTheWindow(what + ", saved");
    ReDrawIsland(Form);
    KeepPicture("statistics-" + std::to_string(c.width) + "x" + std::to_string(c.height) + "-" +
                std::to_string(c.players) + "-players-" + std::to_string(TurnNumber) + "-turns");
  }
}

// The game over: S or the box's button opens the screen, C or its button
// saves the CSV into the player's files, Escape or a click elsewhere closes
// it and leaves the box as it was.
TEST_F(StatisticsScreenTest, OpensFromTheGameOverSavesItsCsvAndCloses) {
  TTempFolder folder;
  CreateForm(800, 600);
  HomeDir = folder.Dir();  // the player's files, not the program's folder
  PlayGame(2, 400, 3);
  ASSERT_EQ(Rejim, rjGameOver) << "no citadel fell";
  ReDrawIsland(Form);
  KeepPicture("game-over-with-statistics-button");

  Form.FormKeyUp('S', 0);
  EXPECT_TRUE(Form.StatsShown);
  Form.FormKeyUp(VK_ESCAPE, 0);
  EXPECT_FALSE(Form.StatsShown);
  EXPECT_EQ(Rejim, rjGameOver) << "Escape closed the statistics alone";
  EXPECT_FALSE(Form.ViewingEnd);

  const TPoint box = WindowOrigin(GameOverWindow);
  const TBox button = GameOverStatsButton;
  Form.Form1MouseUp(mbLeft, 0, box.X + (button.Left + button.Right) / 2, box.Y + (button.Top + button.Bottom) / 2);
  ASSERT_TRUE(Form.StatsShown);
  EXPECT_FALSE(Form.ViewingEnd) << "the button's click does not close the box under it";

  const TPoint o = WindowOrigin(StatisticsWindow());
  const TBox save = StatisticsLayout().SaveButton;
  Form.Form1MouseUp(mbLeft, 0, o.X + (save.Left + save.Right) / 2, o.Y + (save.Top + save.Bottom) / 2);
  EXPECT_TRUE(Form.StatsShown);
  ASSERT_EQ(Form.StatsSaved.rfind("Saved as ", 0), 0u) << Form.StatsSaved;
  const std::string path = Form.StatsSaved.substr(9);
  EXPECT_EQ(path.rfind(folder.Dir(), 0), 0u) << path;
  EXPECT_NE(path.find("/stats/tidereach-"), std::string::npos) << path;
  std::ifstream in(path, std::ios::binary);
  const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(csv, StatisticsCsv(Form.Stats));
  ReDrawIsland(Form);
  KeepPicture("statistics-saved");

  Form.Form1MouseUp(mbLeft, 0, o.X + 30, o.Y + 30);
  EXPECT_FALSE(Form.StatsShown);
  EXPECT_FALSE(Form.ViewingEnd);
}

// During a person's own turn S shows the figures so far; the computer's
// turn does not open it.
TEST_F(StatisticsScreenTest, SDuringAPersonsTurnShowsTheFiguresSoFar) {
  CreateForm(800, 600);
  MakeSeaMap(30, 20);
  Put(5, 5, clsFrigate, 0);
  Put(9, 9, clsBrig, 1);
  Form.Stats.Start(false);
  Form.FormKeyUp('S', 0);
  EXPECT_TRUE(Form.StatsShown);
  Form.FormKeyUp('E', 0);
  EXPECT_TRUE(Form.StatsShown) << "the turn does not end under the screen";
  EXPECT_EQ(CurPlayer, 0);
  Form.FormKeyUp(VK_RETURN, 0);
  EXPECT_FALSE(Form.StatsShown);
  PlayerKind[0] = pkComputer;
  Form.FormKeyUp('S', 0);
  EXPECT_FALSE(Form.StatsShown);
}

}  // namespace
