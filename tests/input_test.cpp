// SPDX-License-Identifier: GPL-3.0-or-later
// Playing through the mouse and keyboard handlers on the scripted platform:
// clicks at pixel positions on every screen, the tick's scrolling, hover and
// panel movement, the construction menu, and Escape in every mode.
#include "platform/Input.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Admiral.h"
#include "game/Classes.h"
#include "game/FrameStep.h"
#include "game/Layout.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace {

constexpr int W = 800, H = 600;  // ViewCols 13, ViewRows 10

class InputTest : public GameTest {
protected:
  InputTest() {
    Plat.ScreenWidth = W;
    Plat.ScreenHeight = H;
    ScreenW = W;
    ScreenH = H;
    ViewCols = 13;
    ViewRows = 10;
  }

  // A sea map of 80 x 40 on the game screen, the view at the top-left corner.
  void MakeGame(bool cycling = false) {
    MakeSeaMap(80, 40, cycling);
    Form.SetNewSize();
    ViewX = ViewY = 0;
    BackRejim = rjGame;
  }

  void Click(int x, int y, int button = mbLeft, uint32_t shift = 0) { Form.Form1MouseUp(button, shift, x, y); }
  // The centre of map cell (cx, cy) on the screen.
  void ClickCell(int cx, int cy, int button = mbLeft, uint32_t shift = 0) {
    Click((cx - ViewX) * 64 + 32, (cy - ViewY) * 64 + 32, button, shift);
  }
  void Escape() { Form.FormKeyUp(VK_ESCAPE, 0); }

  // Controls where the windows' layout puts them, relative to their origins.
  void SetupClick(int x, int y, int button = mbLeft) { Click(SetupOrigin().X + x, SetupOrigin().Y + y, button); }
  void SetupClick(const TBox& box, int button = mbLeft) { SetupClick(Mid(box).X, Mid(box).Y, button); }
  void OptionsClick(int x, int y) { Click(WindowOrigin(OptionsWindow).X + x, WindowOrigin(OptionsWindow).Y + y); }
  void OptionsClick(const TBox& box) { OptionsClick(Mid(box).X, Mid(box).Y); }
  void TitleItem(int n) {
    const TPoint o = WindowOrigin(TitleWindow);
    Click(o.X + TitleCaptionX, o.Y + TitleBandTop + TitleBand * n + TitleBand / 2);
  }
  static TPoint Mid(const TBox& b) { return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}; }

  int CountActions(uint8_t what) const {
    int n = 0;
    for (int i = 1; i <= FilmLen; ++i) n += Film[i].What == what ? 1 : 0;
    return n;
  }
};

// ---- Setup ------------------------------------------------------------------

TEST_F(InputTest, SetupCountersStopAtTheirBounds) {
  Rejim = rjSetup;
  struct TCase {
    int Counter;  // SetupCounters' row
    int32_t* Value;
    int32_t Start, Up, Top, Down, Bottom;  // one step each way, then the bounds
  };
  const TCase cases[] = {
      {0, &MapWidth, 80, 88, 120, 72, 72}, {1, &MapHeight, 40, 48, 88, 32, 24}, {2, &IslandCount, 14, 16, 48, 12, 10},
      {3, &CalmCount, 20, 21, 100, 19, 0}, {4, &RockCount, 20, 24, 100, 16, 0}, {5, &ReefCount, 60, 64, 100, 56, 0},
      {6, &MineCount, 0, 4, 100, 0, 0},    {7, &FortCount, 1, 2, 3, 0, 0},
  };
  for (const TCase& c : cases) {
    const TBox box = SetupCounters[c.Counter].Box();
    SCOPED_TRACE(SetupCounters[c.Counter].Label);
    *c.Value = c.Start;
    SetupClick(box, mbLeft);
    EXPECT_EQ(*c.Value, c.Up);
    for (int k = 0; k < 120; ++k) SetupClick(box, mbLeft);
    EXPECT_EQ(*c.Value, c.Top);
    *c.Value = c.Start;
    SetupClick(box, mbRight);
    EXPECT_EQ(*c.Value, c.Down);
    for (int k = 0; k < 120; ++k) SetupClick(box, mbRight);
    EXPECT_EQ(*c.Value, c.Bottom);
    SetupClick(box, mbMiddle);  // the middle button leaves the counters alone
    EXPECT_EQ(*c.Value, c.Bottom);
  }
  // The fort counter also sets the start count of forts.
  FortCount = 1;
  SetupClick(SetupCounters[7].Box(), mbLeft);
  EXPECT_EQ(StartCounts[13], 2);
}

TEST_F(InputTest, SetupPlayersClassesAndRules) {
  Rejim = rjSetup;
  // Player 3's kind cycles none -> person -> computer -> none, with any button.
  SetupClick(SetupPlayerBox(3), mbMiddle);
  EXPECT_EQ(PlayerKind[3], pkHuman);
  EXPECT_EQ(PlayerCount, 4);
  SetupClick(SetupPlayerBox(3), mbRight);
  EXPECT_EQ(PlayerKind[3], pkComputer);
  SetupClick(SetupPlayerBox(3));
  EXPECT_EQ(PlayerKind[3], pkNone);
  EXPECT_EQ(PlayerCount, 3);

  // Start counts: left adds, any other button takes away down to 0.
  StartCounts[9] = 0;
  SetupClick(SetupClassBox(9), mbRight);
  EXPECT_EQ(StartCounts[9], 0);
  SetupClick(SetupClassBox(9), mbLeft);
  EXPECT_EQ(StartCounts[9], 1);
  SetupClick(SetupClassBox(9), mbMiddle);
  EXPECT_EQ(StartCounts[9], 0);

  // Each check box flips its own rule.
  const int32_t before[8] = {RuleExperience, RuleAroundForts, RuleBuildForts,   RuleBuildShips,
                             RuleLayMines,   RuleWeakStart,   RuleBuildCannons, RuleCycling};
  const int order[2][4] = {{0, 2, 4, 6}, {1, 3, 5, 7}};
  for (const TSetupRule& rule : SetupRules) {
    SetupClick(rule.Box());
    const int toggle = order[rule.Column][rule.Row];
    EXPECT_EQ(RuleToggle(toggle), 1 - before[toggle]) << rule.Column << "," << rule.Row;
  }
}

TEST_F(InputTest, SetupOkRefusesTooFewPlayersAndTooManyShips) {
  Rejim = rjSetup;
  PlayerKind[0] = pkHuman;
  PlayerKind[1] = PlayerKind[2] = PlayerKind[3] = pkNone;
  PlayerCount = 1;
  SetupClick(SetupOkBox);
  ASSERT_EQ(Plat.Boxes.size(), 1u);
  EXPECT_EQ(Plat.Boxes[0].Caption, "Attention!");
  EXPECT_EQ(Plat.Boxes[0].Text, "Must be 2 or More Players!");
  EXPECT_EQ(Rejim, rjSetup);

  PlayerKind[1] = pkComputer;
  PlayerCount = 2;
  StartCounts[1] = 104;  // with the 16 others of classes 1..11, 120 ships, times 2
  SetupClick(SetupOkBox);
  ASSERT_EQ(Plat.Boxes.size(), 2u);
  EXPECT_EQ(Plat.Boxes[1].Text, "Many Counts Ships!");
  EXPECT_EQ(Rejim, rjSetup);

  StartCounts[1] = 5;
  SetupClick(SetupOkBox);
  EXPECT_EQ(Rejim, rjFlyIn) << "a new game flies in";
  EXPECT_GE(CurPlayer, 0);
}

// ---- Title, rules and options ---------------------------------------------

TEST_F(InputTest, TitleMenuItems) {
  Rejim = rjTitle;
  TitleItem(5);  // "Movie"
  EXPECT_EQ(Rejim, rjTitle);
  TitleItem(3);
  EXPECT_EQ(Rejim, rjRules);
  Rejim = rjTitle;
  TitleItem(4);
  EXPECT_EQ(Rejim, rjOptions);
  Rejim = rjTitle;
  TitleItem(0);
  EXPECT_EQ(Rejim, rjSetup);
  Rejim = rjTitle;
  Click((W - 256) / 2 - 5, (H - 384) / 2 + 100);  // beside the menu
  EXPECT_EQ(Rejim, rjTitle);
  TitleItem(6);
  EXPECT_TRUE(Form.Closing);
  EXPECT_EQ(Plat.CloseRequests, 1);
}

// The Movie's menu opens right of the title's window, level with its item:
// it covers none of the captions (popup_menu_test checks its box there).
TEST_F(InputTest, TheMoviesMenuOpensBesideItsItem) {
  const TTempFolder home;
  HomeDir = home.Dir();
  const std::filesystem::path film = Form.LastFilmPath();
  std::filesystem::create_directories(film.parent_path());
  std::ofstream(film) << "";
  Rejim = rjTitle;
  CurPlayer = -1;
  for (const bool byKey : {false, true}) {
    Plat.Popups.clear();
    if (byKey) {
      Form.FormKeyUp('M', 0);
    } else {
      TitleItem(tiMovie);
    }
    ASSERT_EQ(Plat.Popups.size(), 1u);
    EXPECT_EQ(Plat.Popups[0].Captions, (std::vector<std::string>{"The last game", "Another film..."}));
    EXPECT_EQ(Plat.Popups[0].X, TitleBeside(tiMovie).X);
    EXPECT_EQ(Plat.Popups[0].Y, TitleBeside(tiMovie).Y);
    EXPECT_GE(Plat.Popups[0].X, WindowOrigin(TitleWindow).X + 64 * TitleWindow.Cols);
  }
}

TEST_F(InputTest, RulesPagesTurnBothWaysRoundTheEight) {
  Rejim = rjRules;
  RulesPage = 0;
  const int x0 = WindowOrigin(RulesWindow).X, y0 = WindowOrigin(RulesWindow).Y;
  Click(x0 + 60, y0 + 420, mbRight);  // "<< Last"
  EXPECT_EQ(RulesPage, 7);
  Click(x0 + 570, y0 + 420);  // "Next >>"
  Click(x0 + 570, y0 + 420);
  EXPECT_EQ(RulesPage, 1);
  Click(x0 + 300, y0 + 420);  // between the two
  EXPECT_EQ(RulesPage, 1);
}

TEST_F(InputTest, OptionsToggleAndOk) {
  Rejim = rjOptions;
  CurPlayer = -1;
  OptionsClick(OptionBox(orMusic));  // "Midi Music" without a device stays off
  EXPECT_EQ(MusicOn, 0);
  OptionsClick(OptionBox(orSound));  // "Wave Effects" likewise
  EXPECT_EQ(SoundOn, 0);
  const uint8_t grid = ShowGrid, time = ShowTime, move = AnimMove, fire = AnimFire;
  for (int q = orGrid; q <= orAnimFire; ++q) OptionsClick(OptionBox(q));
  EXPECT_EQ(ShowGrid, 1 - grid);
  EXPECT_EQ(ShowTime, 1 - time);
  EXPECT_EQ(AnimMove, 1 - move);
  EXPECT_EQ(AnimFire, 1 - fire);
  CompDelay = 10;
  OptionsClick(OptionBox(orFastComputer));
  EXPECT_EQ(CompDelay, 0);
  ColourBlind = 0;
  OptionsClick(OptionBox(orColourBlind));
  EXPECT_EQ(ColourBlind, 1);
  OptionsClick(OptionBox(orColourBlind));
  EXPECT_EQ(ColourBlind, 0);
  ClassicPace = 0;
  OptionsClick(OptionBox(orClassicPace));
  EXPECT_EQ(ClassicPace, 1);
  EXPECT_EQ(CompDelay, 0) << "the classic pace leaves \"Faster Computer Tour\" as it was";
  OptionsClick(OptionBox(orClassicPace));
  EXPECT_EQ(ClassicPace, 0);
  OptionsClick(OptionsOkBox);  // "< Ok >" with no game
  EXPECT_EQ(Rejim, rjTitle);

  Rejim = rjOptions;
  CurPlayer = 0;
  BackRejim = rjGame;
  OptionsClick(OptionsOkBox);
  EXPECT_EQ(Rejim, rjGame);
}

TEST_F(InputTest, VolumeStepsClampAndReachThePlatformAtOnce) {
  Rejim = rjOptions;
  CurPlayer = -1;
  struct TCase {
    int Volume;  // VolumeControls' row
    bool Up;
    uint8_t Before, After;
  };
  const TCase cases[] = {
      {0, false, 100, 90}, {0, true, 90, 100}, {0, true, 100, 100}, {0, false, 0, 0}, {0, true, 0, 10},
      {1, false, 70, 60},  {1, true, 60, 70},  {1, true, 100, 100}, {1, false, 0, 0}, {1, false, 10, 0},
      {0, false, 5, 0},    {1, true, 95, 100},  // a value off the steps still stays in range
      {0, true, 200, 100},                      // as does one from outside it
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.Volume << (c.Up ? " up" : " down") << " from " << int(c.Before));
    const TVolumeControl& v = VolumeControls[c.Volume];
    MusicVolume = 40;
    EffectsVolume = 30;
    uint8_t& percent = GameState.Options.*v.Value;
    percent = c.Before;
    const int calls = Plat.VolumeCalls;
    OptionsClick(c.Up ? v.UpBox() : v.DownBox());
    EXPECT_EQ(percent, c.After);
    EXPECT_EQ(GameState.Options.*VolumeControls[1 - c.Volume].Value, c.Volume == 0 ? 30 : 40) << "the other stays";
    EXPECT_EQ(Plat.VolumeCalls, calls + 1);
    EXPECT_EQ(Plat.MusicPercent, MusicVolume);
    EXPECT_EQ(Plat.EffectsPercent, EffectsVolume);
  }
  EXPECT_EQ(Rejim, rjOptions);

  // The boxes' edges and the gap with the value between them step nothing.
  const TVolumeControl& music = VolumeControls[0];
  MusicVolume = 50;
  const int calls = Plat.VolumeCalls;
  OptionsClick(music.DownBox().Left, music.DownBox().Top + 6);
  OptionsClick(music.UpBox().Right, music.UpBox().Top + 6);
  OptionsClick(music.ValueAt().X, music.ValueAt().Y + 6);
  OptionsClick(music.DownBox().Left + 6, music.DownBox().Bottom);
  EXPECT_EQ(MusicVolume, 50);
  EXPECT_EQ(Plat.VolumeCalls, calls);
}

TEST_F(InputTest, TheVolumeBoxesShowTheHand) {
  Rejim = rjOptions;
  const TPoint o = WindowOrigin(OptionsWindow);
  for (const TVolumeControl& v : VolumeControls) {
    for (const TBox& b : {v.DownBox(), v.UpBox()}) {
      Form.FormMouseMove(0, o.X + b.Left + 6, o.Y + b.Top + 6);
      EXPECT_TRUE(Plat.HandCursor) << v.Label << " at " << b.Left;
    }
    Form.FormMouseMove(0, o.X + v.ValueAt().X, o.Y + v.ValueAt().Y + 6);
    EXPECT_FALSE(Plat.HandCursor) << v.Label << "'s value";
  }
}

TEST_F(InputTest, AdmiralAtTheHelmSetsEveryComputerSeatAndBack) {
  Rejim = rjOptions;
  CurPlayer = -1;
  ComputerLevel[2] = clAdmiral;  // a mixed table (the simulator's) counts as off
  OptionsClick(OptionBox(orAdmiral));
  for (int p = 0; p < MaxPlayers; ++p) EXPECT_EQ(ComputerLevel[p], clAdmiral) << p;
  OptionsClick(OptionBox(orAdmiral));
  for (int p = 0; p < MaxPlayers; ++p) EXPECT_EQ(ComputerLevel[p], clClassic) << p;
  EXPECT_EQ(Rejim, rjOptions);
}

TEST_F(InputTest, EscapeInEveryMode) {
  struct TCase {
    int32_t Mode, Player, After, PlayerAfter;
  };
  const TCase cases[] = {
      {rjTitle, -1, rjTitle, -1}, {rjTitle, 0, rjGame, 0},      {rjSetup, -1, rjTitle, -1},
      {rjSetup, 0, rjGame, 0},    {rjOptions, -1, rjTitle, -1}, {rjRules, 0, rjGame, 0},
      {rjGame, 0, rjTitle, 0},    {rjReplay, 0, rjTitle, -1},   {rjFlyIn, 0, rjFlyIn, 0},
      {rjFlyOut, 0, rjFlyOut, 0}, {rjGameOver, 0, rjTitle, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " player " << c.Player);
    Rejim = c.Mode;
    CurPlayer = c.Player;
    BackRejim = rjGame;
    Escape();
    EXPECT_EQ(Rejim, c.After);
    EXPECT_EQ(CurPlayer, c.PlayerAfter);
  }
  // With no game left, the game screen's other keys do nothing either.
  Rejim = rjGame;
  Form.FormKeyUp(VK_RETURN, 0);
  EXPECT_EQ(Rejim, rjGame);
  EXPECT_EQ(FilmLen, 0);
}

// ---- The game screen --------------------------------------------------------

TEST_F(InputTest, SelectSailWithinTheRangeAndNotBeyond) {
  MakeGame();
  Wind = WindCalm;
  const int cutter = Put(3, 3, clsCutter, 0);
  Put(8, 3, clsCutter, 1);
  ClickCell(3, 3);
  EXPECT_EQ(SelObj, cutter);
  const int range = GetMaxMove(clsCutter, 3, 3);
  ClickCell(3, 3 + range + 1);  // too far: nothing
  EXPECT_EQ(ObjTable[cutter].Y, 3);
  ClickCell(3, 3 + range);
  EXPECT_EQ(ObjTable[cutter].Y, 3 + range);
  EXPECT_EQ(ObjTable[cutter].MoveState, 1);
  EXPECT_EQ(CountActions(acMove), 1);
  ClickCell(3, 3);  // once moved it stays
  EXPECT_EQ(ObjTable[cutter].Y, 3 + range);
}

TEST_F(InputTest, JointSalvoAssignTakeBackAndFire) {
  MakeGame();
  Wind = WindCalm;
  const int a = Put(3, 3, clsFrigate, 0);
  const int b = Put(3, 5, clsFrigate, 0);
  const int enemy = Put(6, 3, clsCutter, 1);
  const uint8_t shotsA = ObjTable[a].Shots;
  ClickCell(3, 3, mbLeft, ssShift);
  ClickCell(3, 3, mbLeft, ssShift);
  ClickCell(3, 5, mbLeft, ssShift);
  EXPECT_EQ(ObjTable[a].Salvo, 2);
  ClickCell(3, 3, mbRight, ssShift);  // one round back
  EXPECT_EQ(ObjTable[a].Salvo, 1);
  EXPECT_EQ(ObjTable[a].Shots, shotsA - 1);
  // Shift with Ctrl is no Shift: a plain left click selects.
  ClickCell(3, 5, mbLeft, ssShift | ssCtrl);
  EXPECT_EQ(ObjTable[b].Salvo, 1);
  EXPECT_EQ(SelObj, b);

  ClickCell(6, 3, mbLeft, ssShift);  // fire at the enemy
  EXPECT_EQ(CountActions(acHit) + CountActions(acMiss), 1);
  EXPECT_EQ(ObjTable[a].Salvo, 0);
  EXPECT_EQ(ShotCount[0], 1);
  (void)enemy;

  // b's round, off the enemy's lines, stays laid: a click on the enemy
  // fires nothing and says so.
  ClickCell(6, 3);
  EXPECT_EQ(CountActions(acHit) + CountActions(acMiss), 1);
  EXPECT_EQ(ObjTable[b].Salvo, 1);
  EXPECT_EQ(Form.FieldHintText, "The rounds laid cannot reach it");
}

TEST_F(InputTest, ShiftClickOnAMineFiresAtIt) {
  MakeGame();
  const int a = Put(3, 3, clsFrigate, 0);
  SetTer(3, 6, terMine);
  ClickCell(3, 3, mbLeft, ssShift);
  ClickCell(3, 6, mbMiddle, ssShift);  // any button fires with Shift
  EXPECT_EQ(CountActions(acHit) + CountActions(acMiss), 1);
  EXPECT_EQ(ObjTable[a].Salvo, 0);
  ClickCell(4, 4, mbLeft, ssShift);  // empty sea with Shift: nothing
  EXPECT_EQ(CountActions(acHit) + CountActions(acMiss), 1);
}

TEST_F(InputTest, WindRoseEndsTheTurnOnlyForAPerson) {
  MakeGame();
  Click(W - 55, 55);
  EXPECT_EQ(CountActions(acEndTurn), 1);
  EXPECT_EQ(CurPlayer, 1);
  EXPECT_EQ(Film[FilmLen].B, static_cast<uint8_t>(Wind + 100));
  PlayerKind[1] = pkComputer;
  Click(W - 55, 55);
  EXPECT_EQ(CountActions(acEndTurn), 1) << "no clicks on the field during a computer's turn";
}

TEST_F(InputTest, ConstructionMenusOfCitadelAndFort) {
  MakeGame();
  SetTer(4, 4, terLand);
  const int citadel = Put(4, 4, clsCitadel, 0);
  SetTer(8, 4, terLand);
  const int fort = Put(8, 4, clsFort, 0);
  Plat.OnPopup = [](const std::vector<std::string>& captions) {
    for (size_t k = 0; k < captions.size(); ++k)
      if (captions[k] == "3 - Brig" || captions[k] == "6 - Big Cannon") return static_cast<int>(k);
    return -1;
  };
  ClickCell(4, 4, mbRight);
  ASSERT_EQ(Plat.Popups.size(), 1u);
  const std::vector<std::string> ships = {"2 - Cutte",      "3 - Brig",        "7 - Frigate",
                                          "9 - Battleship", "10 - Flagship",   "4 - Corvette",
                                          "6 - Steamship",  "8 - Dreadnought", "7 - Monitor"};
  EXPECT_EQ(Plat.Popups[0].Captions, ships);
  EXPECT_EQ(Plat.Popups[0].X, 4 * 64 + 32);
  EXPECT_EQ(Plat.Popups[0].Y, 4 * 64 + 32);
  EXPECT_EQ(SelObj, citadel);
  EXPECT_EQ(ObjTable[citadel].Task, clsBrig);

  ClickCell(8, 4, mbRight);
  ASSERT_EQ(Plat.Popups.size(), 2u);
  EXPECT_EQ(Plat.Popups[1].Captions, (std::vector<std::string>{"4 - Cannon", "6 - Big Cannon", "8 - King Cannon"}));
  EXPECT_EQ(ObjTable[fort].Task, clsBigCannon);

  // A citadel that has fired this turn opens nothing: the view is centred instead.
  ObjTable[citadel].Shots = 0;
  ObjTable[citadel].Salvo = 0;
  ClickCell(4, 4, mbRight);
  EXPECT_EQ(Plat.Popups.size(), 2u);
}

TEST_F(InputTest, MonitorOrdersAndTheClicksThatOnlyEndTheOrderMode) {
  MakeGame();
  RuleLayMines = 1;
  RuleBuildForts = 1;
  const int monitor = Put(5, 5, clsMonitor, 0);
  SetTer(6, 4, terLand);
  Plat.OnPopup = [](const std::vector<std::string>& captions) {
    EXPECT_EQ(captions, (std::vector<std::string>{"4 - Mine", "6 - Fort"}));
    return 0;
  };
  ClickCell(5, 5, mbRight);
  EXPECT_EQ(BuildMode, bmMine);
  ClickCell(3, 5, mbRight);  // a right click elsewhere keeps the order mode
  EXPECT_EQ(BuildMode, bmMine);
  ClickCell(7, 5);  // two cells away: only ends the order mode
  EXPECT_EQ(BuildMode, bmNone);
  EXPECT_EQ(ObjTable[monitor].Task, 0);

  Plat.OnPopup = [](const std::vector<std::string>&) { return 0; };
  ClickCell(5, 5, mbRight);
  ClickCell(4, 6);  // a diagonal neighbour of open sea
  EXPECT_EQ(ObjTable[monitor].Task, 4);
  EXPECT_EQ(ObjTable[monitor].MoveState, 10 * (5 + 1));  // towards the south-west
  EXPECT_EQ(BuildMode, bmNone);

  ObjTable[monitor].Task = 0;
  ObjTable[monitor].MoveState = 0;
  Plat.OnPopup = [](const std::vector<std::string>&) { return 1; };
  ClickCell(5, 5, mbRight);
  EXPECT_EQ(BuildMode, bmFort);
  ClickCell(6, 4);  // the land to the north-east
  EXPECT_EQ(ObjTable[monitor].Task, 6);
  EXPECT_EQ(ObjTable[monitor].MoveState, 10 * (1 + 1));

  // With only forts allowed the menu holds one item; with neither it does not open.
  RuleLayMines = 0;
  ObjTable[monitor].Task = 0;
  ObjTable[monitor].MoveState = 0;
  Plat.OnPopup = [](const std::vector<std::string>& captions) {
    EXPECT_EQ(captions, (std::vector<std::string>{"6 - Fort"}));
    return -1;
  };
  ClickCell(5, 5, mbRight);
  RuleBuildForts = 0;
  const size_t shown = Plat.Popups.size();
  ClickCell(5, 5, mbRight);
  EXPECT_EQ(Plat.Popups.size(), shown);
}

TEST_F(InputTest, EdgeScrollingWithAndWithoutWrapAround) {
  MakeGame(false);
  Plat.PointerX = 0;
  Plat.PointerY = 300;
  Form.GameTick();
  EXPECT_EQ(ViewX, 0) << "no scrolling past the left edge";
  Plat.PointerX = W - 1;
  Plat.PointerY = H - 1;
  Form.GameTick();
  EXPECT_EQ(ViewX, 1);
  EXPECT_EQ(ViewY, 1);
  ViewX = 80 - 13;
  Form.GameTick();
  EXPECT_EQ(ViewX, 80 - 13 + 1) << "one past, as the view is one cell wider than the screen's last full cell";
  Form.GameTick();
  EXPECT_EQ(ViewX, 80 - 13 + 1);

  MakeGame(true);
  Plat.PointerX = 1;
  Plat.PointerY = 1;
  Form.GameTick();
  EXPECT_EQ(ViewX, 79);
  EXPECT_EQ(ViewY, 39);

  // The pointer gone off a window, where it last was at the corner: no
  // more scrolling until it comes back.
  Plat.PointerOver = false;
  Form.GameTick();
  EXPECT_EQ(ViewX, 79);
  EXPECT_EQ(ViewY, 39);
  Plat.PointerOver = true;
  Form.GameTick();
  EXPECT_EQ(ViewX, 78);
}

TEST_F(InputTest, PanelButtonsOpenCloseMoveAndChooseViews) {
  MakeGame();
  auto button = [](int b) {
    const auto& c = Buttons[b].Corner;
    return std::pair<int, int>{PanelX + (c[0][0] + c[1][0] + c[2][0] + c[3][0]) / 4,
                               PanelY + (c[0][1] + c[1][1] + c[2][1] + c[3][1]) / 4};
  };
  auto press = [&](int b) {
    const auto [x, y] = button(b);
    Form.FormMouseDown(mbLeft, 0, x, y);
    EXPECT_EQ(BtnState[b], 2) << "button " << b;
    Click(x, y);
    EXPECT_EQ(BtnState[b], 0) << "button " << b;
  };
  press(btnOpenClose);
  EXPECT_EQ(PanelOpening, 1);
  for (int k = 0; k < 30; ++k) Form.GameTick();
  EXPECT_EQ(PanelRows, PanelRowsOpen);
  EXPECT_EQ(PanelOpening, 0);
  Form.SetNewSize();

  press(btnWindowRight);
  EXPECT_EQ(PanelX, W - PanelW);
  press(btnWindowLeft);
  EXPECT_EQ(PanelX, 0);
  press(btnWindowCentre);
  EXPECT_EQ(PanelX, (W - PanelW) / 2);
  for (const auto& [b, view] :
       {std::pair{btnSmallMap, pvSmallMap}, {btnShipList, pvShipList}, {btnShipInfo, pvShipInfo}}) {
    press(b);
    EXPECT_EQ(PanelView, view);
  }
  press(btnOpenClose);
  for (int k = 0; k < 30; ++k) Form.GameTick();
  EXPECT_EQ(PanelRows, 2);

  press(btnRules);
  EXPECT_EQ(Rejim, rjRules);
  Rejim = rjGame;
  press(btnOptions);
  EXPECT_EQ(Rejim, rjOptions);
  Rejim = rjGame;
  press(btnNewGame);
  EXPECT_EQ(Rejim, rjSetup);
  Rejim = rjGame;
  press(btnExit);
  EXPECT_EQ(Rejim, rjFlyOut);
}

TEST_F(InputTest, HoverLooksAndTheHintTimer) {
  MakeGame();
  const auto& c = Buttons[btnSaveGame].Corner;
  Plat.PointerX = PanelX + (c[0][0] + c[2][0]) / 2;
  Plat.PointerY = PanelY + (c[0][1] + c[2][1]) / 2;
  Form.GameTick();
  EXPECT_EQ(BtnState[btnSaveGame], 1);
  EXPECT_EQ(HoverBtn, btnSaveGame);
  EXPECT_TRUE(Form.Timer2Enabled);
  EXPECT_EQ(HintTicks, 1);
  Form.FormMouseMove(0, Plat.PointerX, Plat.PointerY);
  EXPECT_EQ(BtnState[btnSaveGame], 0) << "a move resets the look; the next tick sets it again";
  HintTicks = 5;
  Form.GameTick();
  EXPECT_EQ(HintTicks, 5) << "the same button does not restart the hint";
}

// The hint of a clicked button goes with the click: it does not stand over
// the screen the button opens, nor pop up there later when it was still on
// its way.
TEST_F(InputTest, AClickTakesTheButtonsHintDown) {
  struct TCase {
    int Button;
    int TimerTicks;  // 3: the hint shows; 1: still waiting
    int32_t Mode;    // where the click leads
  };
  const TCase cases[] = {
      {btnOptions, 3, rjOptions}, {btnOptions, 1, rjOptions}, {btnRules, 3, rjRules},
      {btnOpenClose, 3, rjGame},  {btnOpenClose, 1, rjGame},  {btnWindowCentre, 1, rjGame},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.Button << " after " << c.TimerTicks << " timer ticks");
    MakeGame();
    HoverBtn = 0;
    Plat.Hints.clear();
    const auto& q = Buttons[c.Button].Corner;
    Plat.PointerX = PanelX + (q[0][0] + q[1][0] + q[2][0] + q[3][0]) / 4;
    Plat.PointerY = PanelY + (q[0][1] + q[1][1] + q[2][1] + q[3][1]) / 4;
    Form.GameTick();
    for (int t = 0; t < c.TimerTicks; ++t) Form.Timer2Timer();
    ASSERT_EQ(Plat.Hints.size(), c.TimerTicks == 3 ? 1u : 0u);
    Form.FormMouseDown(mbLeft, 0, Plat.PointerX, Plat.PointerY);
    Click(Plat.PointerX, Plat.PointerY);
    EXPECT_EQ(Rejim, c.Mode);
    EXPECT_FALSE(Plat.HintShown);
    // The program runs the timer only while it is enabled; the pointer rests
    // on the button meanwhile.
    for (int tick = 0; tick < 10; ++tick) {
      Form.GameTick();
      if (Form.Timer2Enabled) Form.Timer2Timer();
    }
    EXPECT_FALSE(Plat.HintShown);
    EXPECT_EQ(Plat.Hints.size(), c.TimerTicks == 3 ? 1u : 0u) << "no hint appeared after the click";
  }
}

// Every clickable place outside the panel says what it does once the
// pointer has rested on it as long as a button's hint waits: nothing after
// two beats of the hint's timer, the hint after the third.
TEST_F(InputTest, EveryControlSaysWhatItDoes) {
  const TPoint so = SetupOrigin(), oo = WindowOrigin(OptionsWindow), to = WindowOrigin(TitleWindow),
               ro = WindowOrigin(RulesWindow);
  const auto mid = [](const TBox& b, TPoint o) { return TPoint{o.X + Mid(b).X, o.Y + Mid(b).Y}; };
  struct TCase {
    int32_t Mode;
    TPoint At;
    std::string Says;
  };
  std::vector<TCase> cases = {
      {rjSetup, mid(SetupPlayerBox(2), so), "Click: a person, the computer or nobody plays"},
      {rjSetup, mid(SetupClassBox(4), so), "Ships of this class at the start. Left click: more, right click: less"},
      {rjSetup, mid(SetupOkBox, so), "Start the game"},
      {rjOptions, mid(VolumeControls[0].UpBox(), oo), "Louder"},
      {rjOptions, mid(VolumeControls[1].DownBox(), oo), "Quieter"},
      {rjTitle, mid(TitleItemBox(tiNewGame), to), "Set up a new game"},
      {rjTitle, mid(TitleItemBox(tiMovie), to), "Watch the last game's film or another"},
      {rjRules, mid(RulesButtons[1].Box, ro), "The next page (Right, Page Down)"},
      {rjGame, {Mid(WindRoseBox()).X, Mid(WindRoseBox()).Y}, "End your turn (Enter)"},
      {rjReplay,
       {W / 2, H - 10},
       "Space: pause, Right: one record, Page Down: next turn, + and -: speed, "
       "Home: restart, Esc: leave"},
  };
  for (const TSetupCounter& c : SetupCounters)
    cases.push_back({rjSetup, mid(c.Box(), so), "Left click: more, right click: less"});
  for (const TSetupRule& r : SetupRules)  // on the label, not only the box
    cases.push_back({rjSetup, {so.X + r.LabelAt().X + 10, so.Y + r.LabelAt().Y + 6}, r.Hint});
  for (int q = 0; q < OptionCount; ++q)
    cases.push_back({rjOptions, {oo.X + OptionLabel(q).X + 10, oo.Y + OptionLabel(q).Y + 6}, OptionHint(q)});
  Plat.WaveDevices = Plat.MidiDevices = 1;  // the sound lines can act
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Says << " at " << c.At.X << "," << c.At.Y);
    MakeGame();
    Rejim = c.Mode;
    Plat.Hints.clear();
    Form.FormMouseMove(0, 1, H / 2);  // from a place without a hint
    Form.FormMouseMove(0, c.At.X, c.At.Y);
    Form.Timer2Timer();
    Form.Timer2Timer();
    EXPECT_TRUE(Plat.Hints.empty()) << "too soon";
    Form.Timer2Timer();
    ASSERT_EQ(Plat.Hints.size(), 1u);
    EXPECT_EQ(Plat.Hints[0].Text, c.Says);
    EXPECT_TRUE(Plat.Hints[0].Left >= 0 && Plat.Hints[0].Right <= W && Plat.Hints[0].Top >= 0 &&
                Plat.Hints[0].Bottom <= H)
        << "on the screen";
    // Moving within the control does not start it again; leaving takes it down.
    Form.FormMouseMove(0, c.At.X + 1, c.At.Y);
    EXPECT_TRUE(Plat.HintShown);
    Form.FormMouseMove(0, 1, H / 2);
    EXPECT_FALSE(Plat.HintShown);
  }
}

// Without its device a sound line cannot act: a click on it, label or box,
// says why at once and changes nothing; with the device it toggles.
TEST_F(InputTest, ASoundLineWithoutItsDeviceSaysWhy) {
  Rejim = rjOptions;
  CurPlayer = -1;
  struct TCase {
    int Row;
    int* Devices;
    int32_t* Option;
    const char* Why;
  };
  const TCase cases[] = {
      {orMusic, &Plat.MidiDevices, &MusicOn, "No music device: the music cannot play"},
      {orSound, &Plat.WaveDevices, &SoundOn, "No sound device: the effects cannot play"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(OptionLabels[c.Row]);
    *c.Devices = 0;
    Plat.Hints.clear();
    OptionsClick(OptionLabel(c.Row).X + 10, OptionLabel(c.Row).Y + 6);
    EXPECT_EQ(*c.Option, 0);
    ASSERT_EQ(Plat.Hints.size(), 1u) << "said at once";
    EXPECT_EQ(Plat.Hints[0].Text, c.Why);
    *c.Devices = 1;
    OptionsClick(OptionLabel(c.Row).X + 10, OptionLabel(c.Row).Y + 6);
    EXPECT_EQ(*c.Option, 1);
  }
}

// Save and Load cannot act in the middle of the computer's turn (saving ends
// the turn, loading replaces the game under it); the player is told so, from
// the panel's buttons and from the title menu alike, and the turn plays on.
TEST_F(InputTest, SaveAndLoadDuringTheComputersTurnSayWhyTheyWait) {
  const std::string saveLater = "The computer is moving; save when its turn is over.";
  const std::string loadLater = "The computer is moving; load when its turn is over.";
  auto button = [&](int b) {
    const auto& q = Buttons[b].Corner;
    Click(PanelX + (q[0][0] + q[1][0] + q[2][0] + q[3][0]) / 4, PanelY + (q[0][1] + q[1][1] + q[2][1] + q[3][1]) / 4);
  };
  struct TCase {
    const char* Way;
    std::function<void()> Ask;
    std::string Said;
  };
  const TCase cases[] = {
      {"panel button 3", [&] { button(3); }, saveLater},
      {"panel button 4", [&] { button(4); }, loadLater},
      {"title menu Save",
       [&] {
         Escape();
         TitleItem(1);
       },
       saveLater},
      {"title menu Load",
       [&] {
         Escape();
         TitleItem(2);
       },
       loadLater},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Way);
    MakeGame();
    FilmLen = 0;
    PlayerKind[0] = pkComputer;
    CompDelay = 10;
    Put(3, 3, clsFrigate, 0);
    Put(20, 20, clsCutter, 1);
    Plat.Boxes.clear();
    Plat.FileDialogs.clear();
    Plat.FileChoice = "never-asked.sav";
    bool asked = false;
    Plat.OnPump = [&] {
      if (asked || CompBusy == 0) return;
      asked = true;
      c.Ask();
    };
    Form.GameTick();
    Plat.OnPump = nullptr;
    ASSERT_TRUE(asked) << "the turn had no pause to click in";
    ASSERT_EQ(Plat.Boxes.size(), 1u);
    EXPECT_EQ(Plat.Boxes[0].Caption, "Attention!");
    EXPECT_EQ(Plat.Boxes[0].Text, c.Said);
    EXPECT_TRUE(Plat.FileDialogs.empty());
    EXPECT_EQ(CountActions(acEndTurn), 1) << "the computer's turn played to its end";
    EXPECT_EQ(CurPlayer, 1);
  }
  // On a person's turn both go to their dialogs without a word.
  Rejim = rjGame;
  Plat.Boxes.clear();
  Plat.FileDialogs.clear();
  Plat.FileChoice = "";
  button(3);
  button(4);
  EXPECT_EQ(Plat.FileDialogs.size(), 2u);
  EXPECT_TRUE(Plat.Boxes.empty());
}

TEST_F(InputTest, PanelContentSmallMapListAndScrollStrip) {
  MakeGame();
  PanelRows = PanelRowsOpen;
  Form.SetNewSize();
  PanelY = H - 16 * PanelRows + 4;
  const int first = Put(30, 20, clsCutter, 0);
  Put(31, 20, clsCutter, 1);
  const int second = Put(50, 30, clsBrig, 0);

  PanelView = pvSmallMap;  // the small map: centre on the cell under the pointer
  Click(PanelX + 6 + 4 * 40 + 2, PanelY + 40 + 4 * 20 + 2);
  EXPECT_EQ(ViewX, (4 * 40 + 2 - 2 * ViewCols) / 4 + 1);
  EXPECT_EQ(ViewY, (4 * 20 + 2 - 2 * ViewRows) / 4 + 1);

  PanelView = pvShipList;  // the list: row 2 is the player's second object
  Click(PanelX + 40, PanelY + 28 + 12 * 2 + 6);
  EXPECT_EQ(SelObj, second);
  Click(PanelX + 40, PanelY + 28 + 12 * 1 + 6);
  EXPECT_EQ(SelObj, first);
  Click(PanelX + 40, PanelY + 28 + 12 * 7 + 6);  // no seventh object: nothing
  EXPECT_EQ(SelObj, first);

  // The scroll strip: down by a line, or a page with the right button,
  // never past the end nor above the top.
  PlayerObjs[0] = 40;
  ListTop = 0;
  Click(PanelX + PanelW - 13, PanelY + PanelH - 45);
  EXPECT_EQ(ListTop, 1);
  Click(PanelX + PanelW - 13, PanelY + PanelH - 45, mbRight);
  EXPECT_EQ(ListTop, 1 + ListPage);
  for (int k = 0; k < 10; ++k) Click(PanelX + PanelW - 13, PanelY + PanelH - 45, mbRight);
  EXPECT_EQ(ListTop, 40 - ListPage);
  for (int k = 0; k < 10; ++k) Click(PanelX + PanelW - 13, PanelY + 60, mbRight);
  EXPECT_EQ(ListTop, 0);

  // During a computer's turn the content does nothing.
  PlayerKind[0] = pkComputer;
  SelObj = 0;
  Click(PanelX + 40, PanelY + 28 + 12 * 2 + 6);
  EXPECT_EQ(SelObj, 0);
}

TEST_F(InputTest, ComputersTurnStartsFromTheTickAndPassesOn) {
  MakeGame();
  PlayerKind[0] = pkComputer;
  CompDelay = 0;
  Put(3, 3, clsCutter, 0);
  Put(20, 20, clsCutter, 1);
  Form.GameTick();
  EXPECT_EQ(CountActions(acEndTurn), 1);
  EXPECT_EQ(CurPlayer, 1);
  EXPECT_EQ(CompBusy, 0);
  Form.GameTick();  // a person's turn now: nothing more happens
  EXPECT_EQ(CountActions(acEndTurn), 1);
}

TEST_F(InputTest, ClicksAreIgnoredDuringAReplay) {
  MakeGame();
  Rejim = rjReplay;
  Click(W - 55, 55);
  EXPECT_EQ(FilmLen, 0);
}

}  // namespace

namespace {

// The window closes while a computer plays its turn: the pauses end at once,
// the turn stops where it was, and no further action is played.
TEST_F(InputTest, ClosingDuringAComputersTurnStopsItAtOnce) {
  MakeGame();
  PlayerKind[0] = pkComputer;
  CompDelay = 10;
  Put(3, 3, clsFrigate, 0);
  Put(3, 6, clsFrigate, 0);
  Put(6, 3, clsCutter, 1);
  int pumps = 0;
  Plat.OnPump = [&] {
    if (++pumps == 2) Form.Close();  // "Exit" chosen during the first pauses
  };
  const int64_t before = Plat.NowMs;
  Form.GameTick();
  EXPECT_TRUE(Form.Closing);
  EXPECT_EQ(CompBusy, 0);
  EXPECT_EQ(CountActions(acEndTurn), 0) << "the turn is not ended on the way out";
  EXPECT_LT(Plat.NowMs - before, 2000) << "no pause ran to its end after the close";
  const int pumpsAtClose = Plat.Pumps;
  Form.WaitSec(20);
  EXPECT_EQ(Plat.Pumps, pumpsAtClose) << "a closing form does not pump any more";
}

}  // namespace

namespace {

// Computers alone: from the first tick after the fly-in every tick plays one
// whole turn, the players taking turns, so the game can be watched unattended.
TEST_F(InputTest, AGameOfComputersAlonePlaysATurnEveryTick) {
  RandSeed(5);
  MapWidth = 72;
  MapHeight = 24;
  PlayerKind[0] = PlayerKind[1] = pkComputer;
  PlayerKind[2] = PlayerKind[3] = pkNone;
  PlayerCount = 2;
  CompDelay = 0;
  Form.NewGame();
  ASSERT_EQ(Rejim, rjFlyIn);
  // The fly-in plays no turn; its frames are counted by the frame step, drawn or not.
  for (int f = 0; f <= FlySteps && Rejim == rjFlyIn; ++f) Form.GameTick();
  EXPECT_EQ(CountActions(acEndTurn), 0);
  ASSERT_EQ(Rejim, rjGame);
  std::vector<int> movers;
  Form.OnAction = [&](const TFilmRec& r) {
    if (r.What == acEndTurn) movers.push_back(CurPlayer);
  };
  const int first = CurPlayer;
  for (int tick = 0; tick < 60 && Rejim == rjGame; ++tick) Form.GameTick();
  ASSERT_GE(movers.size(), 2u);
  if (Rejim == rjGame) {
    EXPECT_EQ(movers.size(), 60u);
  }
  for (size_t k = 0; k < movers.size(); ++k) EXPECT_EQ(movers[k], (first + 1 + int(k)) % 2) << "turn " << k;
  EXPECT_EQ(CompBusy, 0);
}

}  // namespace

namespace {

// ---- The keys of a person's turn ---------------------------------------------

TEST_F(InputTest, KeysOfAPersonsTurn) {
  const auto press = [&](int key) { Form.FormKeyUp(key, 0); };
  // Enter and E end the turn as the wind rose does.
  for (const int key : {int(VK_RETURN), int('E')}) {
    SCOPED_TRACE(testing::Message() << "key " << key);
    MakeGame();
    FilmLen = 0;
    press(key);
    EXPECT_EQ(CountActions(acEndTurn), 1);
    EXPECT_EQ(CurPlayer, 1);
  }

  // The arrows scroll a cell; round the map when it wraps, never off it when not.
  struct TScroll {
    int Key;
    bool Cycling;
    int FromX, FromY, ToX, ToY;
  };
  const TScroll scrolls[] = {
      {VK_RIGHT, false, 5, 5, 6, 5}, {VK_LEFT, false, 5, 5, 4, 5},    {VK_DOWN, false, 5, 5, 5, 6},
      {VK_UP, false, 5, 5, 5, 4},    {VK_LEFT, false, 0, 0, 0, 0},    {VK_UP, true, 0, 0, 0, 39},
      {VK_LEFT, true, 0, 0, 79, 0},  {VK_RIGHT, false, 68, 0, 68, 0},
  };
  for (const TScroll& c : scrolls) {
    SCOPED_TRACE(testing::Message() << "key " << c.Key << " from " << c.FromX << "," << c.FromY);
    MakeGame(c.Cycling);
    ViewX = c.FromX;
    ViewY = c.FromY;
    press(c.Key);
    EXPECT_EQ(ViewX, c.ToX);
    EXPECT_EQ(ViewY, c.ToY);
  }

  // Space centres on the selection; F1 opens the rules over a covered field.
  MakeGame();
  FilmLen = 0;
  SelObj = Put(40, 20, clsBrig, 0);
  press(VK_SPACE);
  EXPECT_EQ(ViewX, 40 - ViewCols / 2 + 1);
  EXPECT_EQ(ViewY, 20 - ViewRows / 2 + 1);
  press(VK_F1);
  EXPECT_EQ(Rejim, rjRules);
  Escape();
  EXPECT_EQ(Rejim, rjGame) << "and Escape leads back to the game";
  EXPECT_EQ(FilmLen, 0) << "none of these is an action";
}

TEST_F(InputTest, TabSelectsTheNextShipThatCanStillActAndCentresOnIt) {
  MakeGame();
  const int moved = Put(10, 10, clsBrig, 0);
  const int free = Put(30, 20, clsCutter, 0);
  const int fort = Put(12, 12, clsFort, 0);  // no ship
  const int spent = Put(50, 30, clsFrigate, 0);
  Put(60, 30, clsCutter, 1);  // not the player's
  const int last = Put(70, 35, clsCorvette, 0);
  ObjTable[moved].MoveState = 1;  // moved, but a round left: may still fire
  ObjTable[spent].MoveState = 1;  // moved and fired all it had
  ObjTable[spent].Shots = 0;
  ObjTable[last].MoveState = 1;
  ObjTable[last].Shots = 0;
  ObjTable[last].Salvo = 1;  // a round assigned, not yet fired
  SelObj = fort;
  BuildMode = bmMine;
  std::vector<int> chosen;
  for (int k = 0; k < 4; ++k) {
    Form.FormKeyUp(VK_TAB, 0);
    chosen.push_back(SelObj);
    const TObjRec& o = ObjTable[SelObj];
    EXPECT_EQ(ViewX * 100 + ViewY, (o.X - ViewCols / 2 + 1) * 100 + (o.Y - ViewRows / 2 + 1)) << "centred";
  }
  EXPECT_EQ(chosen, (std::vector<int>{last, moved, free, last}));
  EXPECT_EQ(BuildMode, bmNone) << "an order pending for the fort is not the new ship's";

  // With nothing left that can act, Tab keeps the selection and the view.
  for (const int i : {moved, free, last}) {
    ObjTable[i].MoveState = 1;
    ObjTable[i].Shots = ObjTable[i].Salvo = 0;
  }
  ViewX = ViewY = 3;
  Form.FormKeyUp(VK_TAB, 0);
  EXPECT_EQ(SelObj, last);
  EXPECT_EQ(ViewX * 100 + ViewY, 303);
}

TEST_F(InputTest, KeysWaitOutsideAPersonsOwnTurnOnTheField) {
  struct TCase {
    const char* Name;
    std::function<void()> Arrange;
  };
  const TCase cases[] = {
      {"a computer's turn", [] { PlayerKind[0] = pkComputer; }},
      {"the computer busy", [] { CompBusy = 1; }},
      {"the title menu over the game", [] { Rejim = rjTitle; }},
      {"a film", [] { Rejim = rjReplay; }},
      {"with Ctrl", [] {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeGame();
    SelObj = Put(40, 20, clsBrig, 0);
    ViewX = ViewY = 5;
    c.Arrange();
    const int mode = Rejim;
    const uint32_t shift = std::string(c.Name) == "with Ctrl" ? ssCtrl : 0;
    for (const int key : {int(VK_RETURN), int('E'), int(VK_TAB), int(VK_SPACE), int(VK_LEFT), int(VK_F1)})
      Form.FormKeyUp(key, shift);
    EXPECT_EQ(FilmLen, 0);
    EXPECT_EQ(CurPlayer, 0);
    EXPECT_EQ(ViewX * 100 + ViewY, 505);
    EXPECT_EQ(Rejim, mode);
  }
}

TEST_F(InputTest, KeysWaitForTheActionUnderWay) {
  // Enter pressed while a hit's pause lets the messages in: the salvo ends
  // first, and the turn is not ended in the middle of it.
  MakeGame();
  const int shooter = Put(3, 3, clsFrigate, 0);
  Put(3, 5, clsBattleship, 1);
  Form.DoWhat(acSalvo, shooter, 0, 2);
  int pressed = 0;
  Plat.OnPump = [&] {
    ++pressed;
    Form.FormKeyUp(VK_RETURN, 0);
  };
  Form.DoWhat(acHit, 3, 5, 0);
  Plat.OnPump = nullptr;
  ASSERT_GT(pressed, 0) << "the hit had no pause";
  EXPECT_EQ(CountActions(acEndTurn), 0);
  EXPECT_EQ(CurPlayer, 0);
}

TEST_F(InputTest, KeysGoToTheFilmWhileOneIsWatched) {
  MakeGame();
  Form.Movie = std::make_unique<TMovie>(Form, TFilmCompanion{}, std::vector<TFilmRec>{}, 0);
  // Whatever the mode and the game say, a key of a film is the film's.
  MakeGame();
  Form.FormKeyUp(VK_RETURN, 0);
  EXPECT_EQ(FilmLen, 0);
  EXPECT_EQ(CurPlayer, 0);
}

// ---- Whose turn ---------------------------------------------------------------

// Ends the turns under way by the wind rose, a tick after each, until the turn
// has passed count times; the banners the ticks raised, in order.
class BannerTest : public InputTest {
protected:
  // The last banner stays up.
  std::vector<int> PassTurns(int count) {
    Plat.PointerX = W / 2, Plat.PointerY = H / 2;  // away from the edges that scroll
    std::vector<int> greeted;
    Form.OnAction = [&](const TFilmRec& r) {
      if (r.What == acEndTurn) --count;
      EXPECT_EQ(Form.BannerPlayer, -1) << "no banner during a turn";
    };
    while (count > 0) {
      Form.GameTick();                    // raises a banner due, or plays a computer's turn
      if (Form.BannerDue >= 0) continue;  // a computer's turn passed it on: the next tick tells
      if (Form.BannerPlayer >= 0) {
        greeted.push_back(Form.BannerPlayer);
        Click(W / 2, H / 2);  // taken down
      }
      if (count > 0 && PlayerKind[CurPlayer] == pkHuman) Click(W - 55, 55);
    }
    Form.OnAction = nullptr;
    Form.GameTick();
    if (Form.BannerPlayer >= 0) greeted.push_back(Form.BannerPlayer);
    return greeted;
  }
};

TEST_F(BannerTest, GreetsEachPersonAfterAnotherPlayersTurn) {
  struct TCase {
    const char* Name;
    uint8_t Kinds[MaxPlayers];
    int Turns;
    std::vector<int> Greeted;
  };
  const TCase cases[] = {
      {"two persons", {pkHuman, pkHuman, pkNone, pkNone}, 3, {1, 0, 1}},
      {"a person and a computer", {pkHuman, pkComputer, pkNone, pkNone}, 4, {0, 0}},
      {"two persons and a computer between them", {pkHuman, pkComputer, pkHuman, pkNone}, 3, {2, 0}},
      {"three persons, one away", {pkNone, pkHuman, pkHuman, pkHuman}, 3, {2, 3, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeGame();
    Form.BannerPlayer = Form.BannerDue = -1;  // the last case's banner
    CompDelay = 0;
    for (int p = 0; p < MaxPlayers; ++p) PlayerKind[p] = c.Kinds[p];
    CurPlayer = c.Kinds[0] == pkNone ? 1 : 0;
    for (int p = 0; p < MaxPlayers; ++p) {
      if (c.Kinds[p] != pkNone) Put(10 + 10 * p, 10, clsCutter, p);
    }
    EXPECT_EQ(PassTurns(c.Turns), c.Greeted);
  }
}

TEST_F(BannerTest, NoBannerInAFilm) {
  MakeGame();
  Rejim = rjReplay;  // the film carries out a turn's end as it was recorded
  Form.DoWhat(acEndTurn, 0, 102, 0);
  ASSERT_EQ(CurPlayer, 1);
  Rejim = rjGame;
  Form.GameTick();
  EXPECT_EQ(Form.BannerPlayer, -1);
}

TEST_F(BannerTest, TheClickThatTakesItDownBringsTheViewHome) {
  MakeGame(true);
  SetTer(10, 10, terLand);
  const int ship0 = Put(12, 12, clsCutter, 0);
  Put(10, 10, clsCitadel, 0);
  Put(60, 30, clsCitadel, 1);
  Put(62, 32, clsCutter, 1);
  const auto view = [] { return ViewX * 100 + ViewY; };
  const int home1 = (60 - ViewCols / 2) * 100 + (30 - ViewRows / 2);
  ViewX = 5, ViewY = 7;  // player 0's own view

  PassTurns(1);
  ASSERT_EQ(Form.BannerPlayer, 1);
  EXPECT_EQ(view(), 507) << "the view stays until player 2 answers";
  // The answer does nothing else: not a turn's end on the rose, not a move.
  Click(W - 55, 55);
  EXPECT_EQ(Form.BannerPlayer, -1);
  EXPECT_EQ(CurPlayer, 1);
  EXPECT_EQ(view(), home1) << "a first turn starts at the citadel";

  ViewX = 33, ViewY = 3;  // player 2 looks elsewhere, then ends the turn
  PassTurns(1);
  ASSERT_EQ(Form.BannerPlayer, 0);
  // A key answers as a click does: Enter does not end the turn here.
  Form.FormKeyUp(VK_RETURN, 0);
  EXPECT_EQ(Form.BannerPlayer, -1);
  EXPECT_EQ(CurPlayer, 0);
  EXPECT_EQ(view(), 507) << "player 1's own view again";
  ClickCell(12, 12);
  EXPECT_EQ(SelObj, ship0) << "clicks act again";

  PassTurns(1);
  Click(W / 2, H / 2);
  EXPECT_EQ(view(), 3303) << "player 2's own view again";

  // A new game starts afresh: no banner, no remembered views.
  PassTurns(1);
  ASSERT_EQ(Form.BannerPlayer, 0);
  Rejim = rjSetup;
  Plat.QuestionAnswer = 0;
  SetupClick(SetupOkBox);
  EXPECT_EQ(Rejim, rjFlyIn);
  EXPECT_EQ(Form.BannerPlayer, -1);
  EXPECT_EQ(TurnNumber, 1);
  for (const bool has : Form.HasOwnView) EXPECT_FALSE(has);
  // The person who moves first is told once the fly-in has landed.
  for (int f = 0; f <= FlySteps + 1 && Form.BannerPlayer < 0; ++f) Form.GameTick();
  EXPECT_EQ(Rejim, rjGame);
  EXPECT_EQ(Form.BannerPlayer, CurPlayer);
  // Alone against a computer, nobody is.
  Click(W / 2, H / 2);
  PlayerKind[1] = pkComputer;
  Rejim = rjSetup;
  SetupClick(SetupOkBox);
  for (int f = 0; f <= FlySteps + 1; ++f) Form.GameTick();
  EXPECT_EQ(Form.BannerPlayer, -1);
}

// ---- Asking before a game is lost -----------------------------------------------

TEST_F(InputTest, NewGameAsksBeforeEndingTheGameUnderWay) {
  struct TCase {
    int Player;  // -1: no game under way
    int Answer;
    bool Asked, Started;
  };
  const TCase cases[] = {{0, 0, true, true}, {0, 1, true, false}, {0, -1, true, false}, {-1, 1, false, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.Player << ", answer " << c.Answer);
    MakeGame();
    const int ship = Put(3, 3, clsBrig, 0);
    CurPlayer = c.Player;
    Rejim = rjSetup;
    Plat.Questions.clear();
    Plat.QuestionAnswer = c.Answer;
    SetupClick(SetupOkBox);
    ASSERT_EQ(Plat.Questions.size(), c.Asked ? 1u : 0u);
    if (c.Asked) {
      EXPECT_EQ(Plat.Questions[0].Caption, "New Game");
      EXPECT_EQ(Plat.Questions[0].Answers, (std::vector<std::string>{"Start the new game", "Back"}));
    }
    EXPECT_EQ(Rejim, c.Started ? rjFlyIn : rjSetup);
    if (!c.Started) {
      EXPECT_EQ(ObjTable[ship].Cls * 100 + ObjTable[ship].X, clsBrig * 100 + 3) << "the game under way is as it was";
    }
  }
}

}  // namespace

namespace {

// ---- After the game's end -------------------------------------------------------

class GameOverInputTest : public InputTest {
protected:
  // Player 0, a person, takes the citadel of player 1, the computer, with a
  // salvo from the frigate beside it: the game is over.
  void TakeTheCitadel() {
    MakeGame();
    PlayerKind[1] = pkComputer;
    Frigate = Put(3, 3, clsFrigate, 0);
    const int citadel = Put(4, 3, clsCitadel, 1);
    Put(9, 3, clsCutter, 1);
    ObjTable[citadel].Armor = 1;
    Form.DoWhat(acSalvo, Frigate, 0, 2);
    Form.DoWhat(acHit, 4, 3, 0);
    ASSERT_EQ(Rejim, rjGameOver);
    ASSERT_FALSE(Form.ViewingEnd);
  }
  int Frigate = 0;
};

TEST_F(GameOverInputTest, EnterSpaceOrAClickCloseTheBoxToAFieldWhereNothingMoves) {
  struct TCase {
    const char* Name;
    std::function<void()> Close;
  };
  const TCase cases[] = {
      {"Enter", [this] { Form.FormKeyUp(VK_RETURN, 0); }},
      {"Space", [this] { Form.FormKeyUp(VK_SPACE, 0); }},
      {"a click", [this] { Click(W / 2, H / 2); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TakeTheCitadel();
    // Keys that are no way out leave the box standing.
    for (const int key : {int('E'), int(VK_TAB), int(VK_LEFT), int(VK_F1)}) Form.FormKeyUp(key, 0);
    Form.FormKeyUp(VK_RETURN, ssAlt);  // the window's own key
    EXPECT_FALSE(Form.ViewingEnd);

    c.Close();
    EXPECT_TRUE(Form.ViewingEnd);
    EXPECT_EQ(Rejim, rjGameOver);
    const int films = FilmLen, turn = TurnNumber;
    const TObjRec frigate = ObjTable[Frigate];
    // Everything that plays on the field of a game: selecting and sailing,
    // the wind rose, the keys that end a turn, and the computer's ticks.
    ClickCell(3, 3);
    ClickCell(3, 6);
    Click(W - 55, 55);
    for (const int key : {int(VK_RETURN), int('E'), int(VK_TAB), int(VK_SPACE), int(VK_F1)}) Form.FormKeyUp(key, 0);
    PlayerKind[0] = pkComputer;
    CompDelay = 0;
    for (int tick = 0; tick < 3; ++tick) Form.GameTick();
    EXPECT_EQ(FilmLen, films) << "no action was taken";
    EXPECT_EQ(CurPlayer, 0);
    EXPECT_EQ(TurnNumber, turn);
    EXPECT_EQ(ObjTable[Frigate].X * 100 + ObjTable[Frigate].Y, frigate.X * 100 + frigate.Y);
    EXPECT_EQ(Rejim, rjGameOver);
    EXPECT_TRUE(Form.ViewingEnd);
    // The last position may still be looked round.
    Form.FormKeyUp(VK_RIGHT, 0);
    Form.FormKeyUp(VK_DOWN, 0);
    EXPECT_EQ(ViewX * 100 + ViewY, 101);

    Escape();
    EXPECT_EQ(Rejim, rjTitle);
    EXPECT_EQ(CurPlayer, -1);
  }
}

TEST_F(GameOverInputTest, TheClicksAndKeysOfTheLastSalvosPausesLeaveTheBoxStanding) {
  MakeGame();
  const int frigate = Put(3, 3, clsFrigate, 0);
  const int citadel = Put(4, 3, clsCitadel, 1);
  ObjTable[citadel].Armor = 1;
  Form.DoWhat(acSalvo, frigate, 0, 2);
  int pumpsAfterTheFall = 0;
  Plat.OnPump = [&] {
    if (Rejim != rjGameOver) return;
    ++pumpsAfterTheFall;
    Click(W / 2, H / 2);
    Form.FormKeyUp(VK_RETURN, 0);
  };
  Form.DoWhat(acHit, 4, 3, 0);
  Plat.OnPump = nullptr;
  ASSERT_GT(pumpsAfterTheFall, 0) << "the fall had no pause";
  EXPECT_FALSE(Form.ViewingEnd) << "the box is seen before it can be closed";
  Escape();
  EXPECT_EQ(Rejim, rjTitle);
}

}  // namespace
