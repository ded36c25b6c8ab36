// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's record and what it tells: the log of the game's events with
// their turns, the summary that greets a person after the computer's turn
// (what sank, what was hit, where the storm drove their ships), the clicks
// that look at what a line tells, the view given back after the banner, the
// log window, and the trail a storm's drift leaves for a moment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BattleLog.h"
#include "game/Layout.h"
#include "platform/Input.h"
#include "screens/Colors.h"
#include "screens/NoticeText.h"
#include "screens/Screens.h"
#include "support/ScreenFixture.h"

namespace {

constexpr int32_t Storm(int d) { return -d - 1; }  // the storm that blows towards direction d
constexpr int SE = 3, E = 2;

// A person (player 1 on the screen) against the computer on an open sea
// larger than the view.
class BattleLogTest : public ScreenTest {
protected:
  void SetUp() override {
    CreateForm(800, 600);
    MakeSeaMap(30, 20);
    PlayerKind[1] = pkComputer;
    Form.SetNewSize();
    ShowGrid = 0;
    CompDelay = 0;
    Plat.PointerX = 400, Plat.PointerY = 300;  // away from the edges that scroll
  }

  // Object i lays n rounds into the salvo under way.
  void Lay(int i, int n) {
    for (int k = 0; k < n; ++k) Form.DoWhat(acSalvo, i, 0, 2);
  }
  void EndTurn(int32_t wind) { Form.DoWhat(acEndTurn, 0, wind + 100, 0); }

  std::vector<std::string> SummaryTexts() {
    std::vector<std::string> texts;
    for (const TLogEntry& e : Form.BannerSummary) texts.push_back(EventText(e, CurPlayer));
    return texts;
  }
  // The middle of the banner's summary line k on the screen.
  TPoint SummaryLineAt(int k) {
    const TWindowShape shape = TurnBannerShape(static_cast<int>(Form.BannerSummary.size()));
    const TPoint o = WindowOrigin(shape);
    const TBox b = SummaryLineBox(shape, k);
    return {o.X + (b.Left + b.Right) / 2, o.Y + (b.Top + b.Bottom) / 2};
  }
  // The view a centring on (x, y) gives, the view left as it was.
  int ViewCentredOn(int x, int y) {
    const int vx = ViewX, vy = ViewY;
    Form.CentreOn(x, y);
    const int centred = ViewX * 100 + ViewY;
    ViewX = vx, ViewY = vy;
    return centred;
  }
  static int View() { return ViewX * 100 + ViewY; }

  // Player 1's turn, in which their fort sinks an enemy cutter; then the
  // computer's, whose storm wrecks its own cutter on a rock, whose guns hit
  // the frigate and sink the brig; then the storm that begins player 1's
  // turn drives the frigate and the cutter south-east.
  void PlayTheComputersTurn() {
    SetTer(21, 3, terRock);
    Cutter = Put(3, 7, clsCutter, 0);
    Frigate = Put(10, 10, clsFrigate, 0);  // armour 5
    Brig = Put(15, 5, clsBrig, 0);         // armour 3
    const int fort = Put(25, 15, clsFort, 0);
    const int prey = Put(25, 17, clsCutter, 1);
    ObjTable[prey].Armor = 1;
    Put(20, 3, clsCutter, 1);                       // onto the rock
    const int gunA = Put(8, 12, clsBattleship, 1);  // driven to (10,12)
    const int gunB = Put(13, 8, clsBattleship, 1);  // driven to (15,8)

    Lay(fort, 1);
    Form.DoWhat(acHit, 25, 17, 0);  // seen as it happened: not told again
    ViewX = 2, ViewY = 3;           // where player 1 leaves the view
    EndTurn(Storm(E));
    ASSERT_EQ(CurPlayer, 1);
    ViewX = 12, ViewY = 9;  // where the computer's turn leaves it
    Lay(gunA, 2);
    Form.DoWhat(acHit, 10, 10, 0);
    Lay(gunB, 3);
    Form.DoWhat(acHit, 15, 5, 0);
    EndTurn(Storm(SE));
    ASSERT_EQ(CurPlayer, 0);
  }

  int Cutter = 0, Frigate = 0, Brig = 0;
};

TEST_F(BattleLogTest, AfterTheComputersTurnTheBannerTellsWhatSankWasHitAndDrifted) {
  PlayTheComputersTurn();
  EXPECT_EQ(SummaryTexts(), (std::vector<std::string>{
                                "Player 2 sank your Brig at (15,5)",
                                "Player 2 hit your Frigate at (10,10): 2 armour lost, 3 left",
                                "Player 2's Cutter was wrecked on a rock at (21,3)",
                                "A storm drove your Frigate from (10,10) to (12,12)",
                                "A storm drove your Cutter from (3,7) to (5,9)",
                            }));
  EXPECT_EQ(ObjTable[Cutter].X * 100 + ObjTable[Cutter].Y, 509);
  Form.GameTick();
  EXPECT_EQ(Form.BannerPlayer, 0) << "a person is greeted after the computer's turn";
  EXPECT_EQ(View(), 1209) << "the view waits for the answer";

  // Enter takes it down, and the view is the one player 1 left.
  Form.FormKeyUp(VK_RETURN, 0);
  EXPECT_EQ(Form.BannerPlayer, -1);
  EXPECT_EQ(CurPlayer, 0) << "the answer ends no turn";
  EXPECT_EQ(View(), 203);
}

TEST_F(BattleLogTest, AClickOnASummaryLineLooksThereAndOneElsewhereGoesHome) {
  PlayTheComputersTurn();
  Form.GameTick();
  ASSERT_EQ(Form.BannerPlayer, 0);
  const TPoint brig = SummaryLineAt(0);
  Form.Form1MouseUp(mbLeft, 0, brig.X, brig.Y);
  EXPECT_EQ(Form.BannerPlayer, -1);
  EXPECT_EQ(View(), ViewCentredOn(15, 5)) << "the brig's last cell in the middle";
  EXPECT_EQ(CurPlayer, 0);

  // The next time round, a click off the lines brings the own view back.
  ViewX = 4, ViewY = 6;
  EndTurn(2);
  ViewX = 12, ViewY = 9;
  EndTurn(2);
  Form.GameTick();
  ASSERT_EQ(Form.BannerPlayer, 0);
  EXPECT_TRUE(Form.BannerSummary.empty()) << "nothing touched player 1 in a quiet turn";
  Form.Form1MouseUp(mbLeft, 0, 5, 5);
  EXPECT_EQ(Form.BannerPlayer, -1);
  EXPECT_EQ(View(), 406);
}

TEST_F(BattleLogTest, TheBannerShowsEightLinesThenHowManyMore) {
  for (int k = 0; k < 12; ++k) Form.BattleLog.Note({.Player = 1, .Kind = lkSunk, .X = k, .Y = 1, .Cls = 1, .Owner = 0});
  Form.BannerSummary = TurnSummary(Form.BattleLog, 0, 0);
  ASSERT_EQ(Form.BannerSummary.size(), 12u);
  EXPECT_EQ(SummaryLinesShown(12), SummaryShownLines + 1);
  EXPECT_EQ(SummaryMoreText(12 - SummaryShownLines), "\u2026 and 4 more");
  Form.BannerPlayer = 0;
  ReDrawIsland(Form);
  const TWindowShape shape = TurnBannerShape(12);
  const TPoint o = WindowOrigin(shape);
  EXPECT_LE(o.Y, 600 - 64 * shape.Rows) << "the banner fits the screen";
  // The "more" line opens the log with the rest.
  const TPoint more = SummaryLineAt(SummaryShownLines);
  Form.Form1MouseUp(mbLeft, 0, more.X, more.Y);
  EXPECT_EQ(Form.BannerPlayer, -1);
  EXPECT_TRUE(Form.LogShown);
}

TEST_F(BattleLogTest, TheLogKeepsTheLastFiftyWithTheirTurns) {
  TBattleLog log;
  for (int t = 1; t <= 60; ++t) log.Note({.Turn = t, .Player = t % 2, .Kind = lkMissed, .X = t % 30, .Y = 2});
  EXPECT_EQ(log.Noted(), 60u);
  const std::vector<TLogEntry> last = log.Last(TBattleLog::Shown);
  ASSERT_EQ(last.size(), 50u);
  EXPECT_EQ(last.front().Turn, 11);
  EXPECT_EQ(last.back().Turn, 60);
  EXPECT_EQ(LogLineText(last.back()), "Turn 60: Player 1 missed at (0,2)");
  // A storm's two cells make one drift.
  log.Note({.Kind = lkDrifted, .X = 4, .Y = 4, .FromX = 3, .FromY = 4, .Obj = 7, .Cls = clsBrig, .Owner = 1});
  log.Note({.Kind = lkDrifted, .X = 5, .Y = 4, .FromX = 4, .FromY = 4, .Obj = 7, .Cls = clsBrig, .Owner = 1});
  EXPECT_EQ(log.Noted(), 61u);
  EXPECT_EQ(EventText(log.Last(1)[0], -1), "A storm drove Player 2's Brig from (3,4) to (5,4)");
  log.Clear();
  EXPECT_TRUE(log.Last(50).empty());
}

TEST_F(BattleLogTest, TheSummaryPutsTheGravestFirstAndLeavesOutWhatWasSeen) {
  TBattleLog log;
  const std::vector<TLogEntry> noted = {
      {.Player = 0, .Kind = lkSunk, .X = 1, .Y = 1, .Obj = 9, .Cls = clsBrig, .Owner = 1},  // player 1's own salvo
      {.Player = 0, .BetweenTurns = true, .Kind = lkBuilt, .X = 2, .Y = 2, .Obj = 10, .Cls = clsCutter, .Owner = 0},
      {.Player = 1, .Kind = lkHit, .X = 3, .Y = 3, .Obj = 5, .Cls = clsFrigate, .Owner = 0, .Amount = 1, .Left = 4},
      {.Player = 1, .Kind = lkHit, .X = 4, .Y = 4, .Obj = 6, .Cls = clsBrig, .Owner = 0, .Amount = 2, .Left = 1},
      {.Player = 1, .Kind = lkMissed, .X = 4, .Y = 5},
      {.Player = 1, .Kind = lkHit, .X = 7, .Y = 7, .Obj = 8, .Cls = clsCutter, .Owner = 1, .Amount = 1, .Left = 1},
      {.Player = 1, .Kind = lkSunk, .X = 3, .Y = 3, .Obj = 5, .Cls = clsFrigate, .Owner = 0},
      {.Player = 1,
       .BetweenTurns = true,
       .Kind = lkDrifted,
       .X = 6,
       .Y = 6,
       .FromX = 4,
       .FromY = 4,
       .Obj = 6,
       .Cls = clsBrig,
       .Owner = 0},
  };
  for (const TLogEntry& e : noted) log.Note(e);
  std::vector<std::string> told;
  for (const TLogEntry& e : TurnSummary(log, 0, 0)) told.push_back(EventText(e, 0));
  EXPECT_EQ(told, (std::vector<std::string>{
                      "Player 2 sank your Frigate at (3,3)",
                      "Player 2 hit your Brig at (4,4): 2 armour lost, 1 left",
                      "A storm drove your Brig from (4,4) to (6,6)",
                      "You built a Cutter at (2,2)",
                  }));
  EXPECT_EQ(TurnSummary(log, 0, 7).size(), 1u) << "only what came after the turn began";
}

TEST_F(BattleLogTest, TheLogWindowOpensWithLOnTheNewestAndALineLooksThere) {
  for (int t = 1; t <= 60; ++t)
    Form.BattleLog.Note({.Turn = t, .Player = 1, .Kind = lkMissed, .X = t % 30, .Y = t % 20});
  Form.FormKeyUp('L', 0);
  ASSERT_TRUE(Form.LogShown);
  const int page = LogPageLines();
  EXPECT_EQ(Form.LogTop, 50 - page) << "the newest at the bottom";
  ReDrawIsland(Form);
  const TPoint o = WindowOrigin(LogWindowShape());
  EXPECT_GT(CountColor(o.X, o.Y, o.X + 64 * LogWindowShape().Cols, o.Y + 40, InkBlue), 50) << "the title";
  Form.FormKeyUp(VK_UP, 0);
  EXPECT_EQ(Form.LogTop, 49 - page) << "the arrows scroll it";
  Form.FormKeyUp(VK_DOWN, 0);
  Form.FormKeyUp(VK_DOWN, 0);
  EXPECT_EQ(Form.LogTop, 50 - page) << "no further than the newest";
  EXPECT_EQ(CurPlayer, 0);

  // The last line is turn 60's, at (0,0).
  const TBox line = LogLineBox(page - 1).Moved(o.X, o.Y);
  ViewX = 9, ViewY = 9;
  Form.Form1MouseUp(mbLeft, 0, line.Left + 20, (line.Top + line.Bottom) / 2);
  EXPECT_FALSE(Form.LogShown);
  EXPECT_EQ(View(), ViewCentredOn(0, 0));

  // Escape closes it without leaving the game; so do L again and a click outside.
  Form.FormKeyUp('L', 0);
  Form.FormKeyUp(VK_ESCAPE, 0);
  EXPECT_FALSE(Form.LogShown);
  EXPECT_EQ(Rejim, rjGame);
  Form.FormKeyUp('L', 0);
  Form.FormKeyUp('L', 0);
  EXPECT_FALSE(Form.LogShown);
  Form.FormKeyUp('L', 0);
  Form.Form1MouseUp(mbLeft, 0, 2, 2);
  EXPECT_FALSE(Form.LogShown);
  // The tab under the wind rose opens it too.
  const TBox tab = LogTabBox();
  Form.Form1MouseUp(mbLeft, 0, (tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
  EXPECT_TRUE(Form.LogShown);
}

TEST_F(BattleLogTest, TheStormsTrailShowsOnceTheBannerIsDownThenFades) {
  PlayTheComputersTurn();
  // The storm of the computer's turn drove its ships too; no frame has shown them yet.
  ASSERT_EQ(Form.DriftTrails.size(), 5u);
  const TForm1::TDriftTrail& cutter = Form.DriftTrails.back();
  EXPECT_EQ(cutter.FromX * 100 + cutter.FromY, 307);
  EXPECT_EQ(cutter.ToX * 100 + cutter.ToY, 509);
  Form.GameTick();
  ASSERT_EQ(Form.BannerPlayer, 0);
  for (int f = 0; f < 5; ++f) Form.StepFrame();
  EXPECT_EQ(Form.DriftTrails.back().Frames, TForm1::DriftShownFrames) << "held while the banner hides it";
  Form.FormKeyUp(VK_SPACE, 0);

  // The ghost at the cell the cutter left, in its owner's colour.
  ViewX = ViewY = 0;
  ReDrawIsland(Form);
  const TColor own = PlayerColors[0];
  EXPECT_GT(CountColor(3 * 64 + 8, 7 * 64 + 8, 3 * 64 + 56, 7 * 64 + 56, own), 100);
  int frames = 0;
  for (; frames < 100 && !Form.DriftTrails.empty(); ++frames) Form.StepFrame();
  EXPECT_EQ(frames, TForm1::DriftShownFrames);
  ClearSurface(0);
  ReDrawIsland(Form);
  EXPECT_LT(CountColor(3 * 64 + 8, 7 * 64 + 8, 3 * 64 + 56, 7 * 64 + 56, own), 20) << "gone";
}

TEST_F(BattleLogTest, AFilmShowsNoBannerAndWritesNoLog) {
  PlayerKind[1] = pkComputer;
  Put(3, 7, clsCutter, 0);
  Rejim = rjReplay;  // the film carries out the turns' ends as they were recorded
  EndTurn(Storm(SE));
  EndTurn(Storm(SE));
  ASSERT_EQ(CurPlayer, 0);
  EXPECT_EQ(Form.BannerDue, -1);
  EXPECT_EQ(Form.BattleLog.Noted(), 0u);
  Rejim = rjGame;
  Form.GameTick();
  EXPECT_EQ(Form.BannerPlayer, -1);
}

}  // namespace
