// SPDX-License-Identifier: GPL-3.0-or-later
// The game state at program start, its reset, and the limits of its tables.
#include "game/Autosave.h"
#include "game/FilmCompanion.h"
#include "game/FrameStep.h"
#include "game/Sailing.h"
#include "support/GameFixture.h"

namespace {

class StateTest : public GameTest {};

void ExpectStartDefaults() {
  // No game exists yet.
  EXPECT_EQ(CurPlayer, -1);
  EXPECT_EQ(PlayerKind[0], pkHuman);
  EXPECT_EQ(PlayerKind[1], pkComputer);
  EXPECT_EQ(PlayerKind[2], pkComputer);
  EXPECT_EQ(PlayerKind[3], pkNone);
  EXPECT_EQ(PlayerCount, 3);
  for (int p = 0; p < MaxPlayers; ++p) {
    EXPECT_EQ(PlayerObjs[p], 0) << p;
    EXPECT_EQ(ShotCount[p], 0) << p;
    EXPECT_EQ(HitCount[p], 0) << p;
  }

  for (int p = 0; p < MaxPlayers; ++p) EXPECT_EQ(ComputerLevel[p], clClassic) << p;
  EXPECT_EQ(TurnNumber, 1);
  EXPECT_FALSE(TurnsFromLoad);
  EXPECT_EQ(GameEnd.Fallen, -1);
  EXPECT_FALSE(CurrentCompanion().HasStart);
  EXPECT_FALSE(GameState.Files.Autosaving);

  // Setup values.
  EXPECT_EQ(MapWidth, 80);
  EXPECT_EQ(MapHeight, 40);
  EXPECT_EQ(IslandCount, 14);
  EXPECT_EQ(CalmCount, 20);
  EXPECT_EQ(RockCount, 20);
  EXPECT_EQ(ReefCount, 60);
  EXPECT_EQ(MineCount, 0);
  EXPECT_EQ(FortCount, 1);
  const int starts[15] = {0, 5, 3, 2, 1, 1, 3, 3, 2, 1, 0, 0, 0, 1, 1};
  for (int c = 1; c <= 14; ++c) EXPECT_EQ(StartCounts[c], starts[c]) << "class " << c;
  EXPECT_EQ(StartCounts[clsFort], FortCount) << "the fort entry follows Forts:";

  // Rule toggles.
  EXPECT_EQ(RuleExperience, 1);
  EXPECT_EQ(RuleAroundForts, 0);
  EXPECT_EQ(RuleBuildForts, 1);
  EXPECT_EQ(RuleBuildShips, 1);
  EXPECT_EQ(RuleLayMines, 0);
  EXPECT_EQ(RuleWeakStart, 0);
  EXPECT_EQ(RuleBuildCannons, 1);
  EXPECT_EQ(RuleCycling, 1);

  // Game options: sound and music start off.
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(ShowGrid, 1);
  EXPECT_EQ(ShowTime, 0);
  EXPECT_EQ(AnimMove, 0);
  EXPECT_EQ(AnimFire, 1);
  EXPECT_EQ(CompDelay, 10);

  // Screen and view.
  EXPECT_EQ(ViewCols, (ScreenW + CellSize - 1) / CellSize);
  EXPECT_EQ(ViewRows, (ScreenH + CellSize - 1) / CellSize);
  EXPECT_EQ(ViewX, 0);
  EXPECT_EQ(ViewY, 0);
  EXPECT_EQ(Rejim, rjTitle);
  EXPECT_EQ(BackRejim, rjTitle);
  EXPECT_EQ(RulesPage, 0);
  EXPECT_EQ(FlyStep, 0);

  // Selection and panel window.
  EXPECT_EQ(SelObj, 0);
  EXPECT_EQ(BuildMode, bmNone);
  EXPECT_EQ(PanelView, pvSmallMap);
  EXPECT_EQ(PanelRows, 2);
  EXPECT_EQ(PanelOpening, 0);
  EXPECT_EQ(PanelClosing, 0);
  EXPECT_EQ(ListTop, 0);
  for (int b = 1; b <= ButtonCount; ++b) EXPECT_EQ(BtnState[b], 0) << b;
  EXPECT_EQ(HoverBtn, 0);
  EXPECT_EQ(HintTicks, 0);
  EXPECT_EQ(HintLang, 1);

  // Computer turn and film.
  EXPECT_EQ(CompBusy, 0);
  EXPECT_EQ(FilmLen, 0);
}

TEST_F(StateTest, StartsWithTheDefaults) { ExpectStartDefaults(); }

TEST_F(StateTest, ResetRestoresEveryDefaultAfterAGame) {
  Form.NewGame();
  for (int f = 0; f <= FlySteps && Rejim == rjFlyIn; ++f) Form.GameTick();  // the fly-in, undrawn
  ASSERT_EQ(Rejim, rjGame);
  // A player who changed everything the screens allow.
  PlayerKind[3] = pkHuman;
  PlayerCount = 4;
  MapWidth = 120;
  MapHeight = 88;
  IslandCount = 48;
  MineCount = 100;
  FortCount = 3;
  StartCounts[clsFort] = 3;
  StartCounts[clsCutter] = 200;
  RuleCycling = 0;
  RuleWeakStart = 1;
  SoundOn = MusicOn = 1;
  ShowGrid = 0;
  CompDelay = 0;
  ViewX = ViewY = 7;
  PanelRows = 20;
  PanelView = pvShipInfo;
  HoverBtn = btnLoadGame;
  HintTicks = 6;
  BtnState[btnRules] = 2;
  CompBusy = 1;
  ShotCount[1] = HitCount[1] = 9;
  // What lived outside the state once: the seats' levels, the turn count,
  // the game's end, the film's companion, the autosave switch.
  ComputerLevel[2] = clAdmiral;
  TurnNumber = 12;
  GameEnd = {1, 0, 12, false};
  CompanionAtFilmStart();
  SetAutosaving(true);

  ResetGameState();
  ExpectStartDefaults();
}

TEST_F(StateTest, ColoursAreRedPlusGreenTimes256PlusBlueTimes65536) {
  EXPECT_EQ(RGB(1, 2, 3), 1u + 256u * 2u + 65536u * 3u);
  EXPECT_EQ(RGB(255, 255, 255), 0xFFFFFFu);
  EXPECT_EQ(InkBlue, RGB(0, 0, 224));
  EXPECT_EQ(InkBrown, RGB(180, 120, 80));
  EXPECT_EQ(InkSand, RGB(250, 220, 180));
}

TEST_F(StateTest, TheLastObjectSlotIsAnObjectLikeAnyOther) {
  // Fill all 255 slots; the last one stands in the map's far corner.
  MakeSeaMap(80, 40, false);
  int last = 0;
  for (int n = 0; n < MaxObjects - 1; ++n) last = Put(n % 70, n / 70, clsCutter, n % 2);
  EXPECT_EQ(last, MaxObjects - 1);
  last = Put(79, 39, clsBrig, 1);
  ASSERT_EQ(last, MaxObjects);
  EXPECT_TRUE(IsPresent(ObjTable[MaxObjects]));
  EXPECT_EQ(MapCells[79][39].Obj, clsBrig + 16 * 1);
  EXPECT_EQ(SeekSHIP(79, 39), MaxObjects);
  ExpectConsistent();
}

// The packed codes of a cell and of a task, at the edges of their bytes.
TEST(PackedCodesTest, ACellCodeIsClassPlusSixteenTimesOwner) {
  const struct {
    int Cls, Owner, Code;
  } cases[] = {
      {0, 0, 0},            // no object
      {clsCutter, 0, 1},    // the lowest class of player 0
      {clsCitadel, 0, 14},  // the highest
      {clsCutter, 3, 49},   // the last player
      {clsCitadel, 3, 62},  // the highest code the rules make
      {15, 15, 255},        // the byte's top
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellCode(c.Cls, c.Owner), c.Code) << c.Cls << '/' << c.Owner;
    EXPECT_EQ(CellClass(static_cast<uint8_t>(c.Code)), c.Cls) << c.Code;
    EXPECT_EQ(CellOwner(static_cast<uint8_t>(c.Code)), c.Owner) << c.Code;
  }
  for (int b = 0; b <= 255; ++b) {
    const auto code = static_cast<uint8_t>(b);
    EXPECT_EQ(CellCode(CellClass(code), CellOwner(code)), b) << b;
  }
}

TEST(PackedCodesTest, AWreckMarkIsOwnerPlusOneAboveTheTerrain) {
  const struct {
    uint8_t Ter;
    uint8_t Terrain;
    int Mark;
  } cases[] = {
      {terSea, terSea, 0},
      {terMine, terMine, 0},
      {16 + terSea, terSea, 1},    // a ship of player 0 sank at sea
      {64 + terRock, terRock, 4},  // one of player 3 on a rock
      {255, 15, 15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerrainOf(c.Ter), c.Terrain) << int{c.Ter};
    EXPECT_EQ(WreckMark(c.Ter), c.Mark) << int{c.Ter};
  }
  EXPECT_EQ(WreckCode(0), 16);
  EXPECT_EQ(WreckCode(3), 64);
  for (const uint8_t t : {terSea, terShallow, terLand, terReef, terRock, terMine}) {
    for (int p = 0; p < MaxPlayers; ++p) {
      const auto ter = static_cast<uint8_t>(t + WreckCode(p));
      EXPECT_EQ(TerrainOf(ter), t) << int{t} << " player " << p;
      EXPECT_EQ(WreckMark(ter), p + 1) << int{t} << " player " << p;
    }
  }
}

TEST(PackedCodesTest, ATaskIsThirteenTimesItsTurnsPlusItsOrder) {
  // Saved games carry these numbers.
  EXPECT_EQ(taskNone, 0);
  EXPECT_EQ(taskMine, 4);
  EXPECT_EQ(taskFort, 6);
  EXPECT_EQ(MineTurns, 4);
  EXPECT_EQ(FortTurns, 6);
  const struct {
    int Order, Turns, Task;
  } cases[] = {
      {taskNone, 0, 0},           // nothing under way
      {clsCutter, 0, 1},          // a cutter just ordered ...
      {clsCutter, 1, 14},         // ... after its first turn
      {clsCutter, 2, 27},         // ... and its second, when it is launched
      {clsKingCannon, 0, 12},     // the highest class a stronghold builds
      {0, 1, 13},                 // the lowest byte with a turn in it
      {taskMine, MineTurns, 56},  // a mine due
      {taskFort, FortTurns, 84},  // a fort due
      {12, 18, 246},              // the highest order in the last whole cycle
      {8, 19, 255},               // the byte's top
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeTask(c.Order, c.Turns), c.Task) << c.Order << '/' << c.Turns;
    EXPECT_EQ(TaskOrder(static_cast<uint8_t>(c.Task)), c.Order) << c.Task;
    EXPECT_EQ(TaskTurns(static_cast<uint8_t>(c.Task)), c.Turns) << c.Task;
  }
  for (int b = 0; b <= 255; ++b) {
    const auto task = static_cast<uint8_t>(b);
    EXPECT_EQ(MakeTask(TaskOrder(task), TaskTurns(task)), task) << b;
    // One more turn adds 13 to the byte, wrapping like the byte does.
    EXPECT_EQ(MakeTask(TaskOrder(task), TaskTurns(task) + 1), static_cast<uint8_t>(b + 13)) << b;
  }
}

}  // namespace
