// SPDX-License-Identifier: GPL-3.0-or-later
// Firing with a plain click: the selected ship's own salvo, recorded as a
// Shift-click salvo of the same rounds is, and played back; the hint that
// says why a click fired nothing; the cells marked as a click's targets, the
// crosshair over them and the shells laid for a joint salvo; and the
// question before a salvo cancels a build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FilmCompanion.h"
#include "game/Playback.h"
#include "game/QuickFire.h"
#include "platform/Input.h"
#include "screens/Screens.h"
#include "support/ScreenFixture.h"

namespace {

constexpr TColor ShellBrass = RGB(255, 200, 0);
constexpr TColor ReticleInk = RGB(255, 255, 160);

class QuickFireTest : public ScreenTest {
protected:
  void SetUp() override {
    CreateForm(800, 600);
    CurrentCompanion().Clear();
    MakeGame();
  }
  void TearDown() override {
    CurrentCompanion().Clear();
    AskBeforeLosingBuild = true;  // a setting of the run, which no game resets
  }

  // A sea map of two persons on the game screen, the view at the corner.
  void MakeGame() {
    ResetGameState();
    MakeSeaMap(30, 20);
    Form.SetNewSize();
    ViewX = ViewY = 0;
    ShowGrid = 0;
    SelObj = 0;
    Wind = WindCalm;
    Form.FieldHintText.clear();  // the form's, which no game state holds
  }

  // A click at the centre of map cell (cx, cy), the pointer left there.
  void ClickCell(int cx, int cy, int button = mbLeft, uint32_t shift = 0) {
    Plat.PointerX = cx * 64 + 32;
    Plat.PointerY = cy * 64 + 32;
    Form.Form1MouseUp(button, shift, Plat.PointerX, Plat.PointerY);
  }
  void MoveTo(int x, int y) {
    Plat.PointerX = x;
    Plat.PointerY = y;
    Form.FormMouseMove(0, x, y);
  }

  static std::vector<TFilmRec> Records() { return {Film + 1, Film + 1 + FilmLen}; }
  static std::string Shown(const std::vector<TFilmRec>& film) {
    std::string text;
    for (const TFilmRec& r : film)
      text += std::to_string(r.What) + ":" + std::to_string(r.A) + "," + std::to_string(r.B) + "," +
              std::to_string(r.C) + " ";
    return text;
  }
  static std::string Cells(std::vector<TPoint> cells) {
    std::sort(cells.begin(), cells.end(), [](TPoint a, TPoint b) { return a.X * 100 + a.Y < b.X * 100 + b.Y; });
    std::string text;
    for (const TPoint& c : cells) text += "(" + std::to_string(c.X) + "," + std::to_string(c.Y) + ")";
    return text;
  }
};

// ---- Firing with a click ----------------------------------------------------

// A frigate's two rounds at a battleship, once by Shift-clicks on the frigate
// and the aim, once by a click on the frigate and one on the battleship: the
// same film, the same game after it, and the film plays back to it. Over a
// few dice both a hit and a miss are seen.
TEST_F(QuickFireTest, AClickOnAnEnemyFiresAsAShiftSalvoOfTheSameRoundsAndPlaysBack) {
  bool hit = false, miss = false;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto scene = [&] {
      MakeGame();
      CurrentCompanion().Clear();
      RandSeed(seed);
      const int frigate = Put(3, 3, clsFrigate, 0);
      Put(3, 6, clsBattleship, 1);
      return frigate;
    };
    const int frigate = scene();
    ClickCell(3, 3, mbLeft, ssShift);
    ClickCell(3, 3, mbLeft, ssShift);
    ClickCell(3, 6, mbLeft, ssShift);
    const std::vector<TFilmRec> bySalvo = Records();
    const TFilmState afterSalvo = TFilmState::Capture();

    scene();
    ClickCell(3, 3);
    EXPECT_EQ(SelObj, frigate);
    EXPECT_EQ(FilmLen, 0) << "selecting records nothing";
    ClickCell(3, 6);
    ASSERT_EQ(Shown(Records()), Shown(bySalvo));
    ASSERT_EQ(FilmLen, 3);
    EXPECT_EQ(FirstStateDifference(afterSalvo, TFilmState::Capture()), "");
    EXPECT_EQ(ObjTable[frigate].Shots, 0);
    EXPECT_EQ(ObjTable[frigate].Salvo, 0);
    EXPECT_EQ(Form.FieldHintText, "");
    EXPECT_EQ(ReplayRunningGame(), "");
    hit = hit || Film[3].What == acHit;
    miss = miss || Film[3].What == acMiss;
  }
  EXPECT_TRUE(hit && miss);
}

// A click fires no more rounds than the target can take: a round past its
// armour would sink with it. The rest stay for another target.
TEST_F(QuickFireTest, AClickFiresAsManyRoundsAsTheTargetCanTake) {
  struct TCase {
    const char* What;
    int Armour;  // 0: a mine
    int Rounds;
  };
  const TCase cases[] = {{"a cutter hit once before", 1, 1},
                         {"a whole cutter", 2, 2},
                         {"a brig", 3, 3},
                         {"a frigate", 5, 3},
                         {"a mine", 0, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    MakeGame();
    const int battleship = Put(3, 3, clsBattleship, 0);  // three rounds, range 5
    if (c.Armour == 0) {
      SetTer(6, 3, terMine);
    } else {
      ObjTable[Put(6, 3, clsFrigate, 1)].Armor = static_cast<uint8_t>(c.Armour);
    }
    SelObj = battleship;
    EXPECT_EQ(QuickFireRounds(battleship, 6, 3), c.Rounds);
    ClickCell(6, 3);
    int laid = 0;
    for (const TFilmRec& r : Records()) laid += r.What == acSalvo && r.A == battleship && r.C == 2 ? 1 : 0;
    EXPECT_EQ(laid, c.Rounds);
    EXPECT_EQ(FilmLen, c.Rounds + 1);
    EXPECT_EQ(ObjTable[battleship].Shots, 3 - c.Rounds);
  }
}

// With rounds laid by Shift, a plain click on the aim fires that joint
// salvo, whichever object is selected; the selected one adds nothing to it.
TEST_F(QuickFireTest, WithASalvoLaidAClickFiresThatSalvo) {
  const int a = Put(3, 3, clsFrigate, 0);
  const int b = Put(3, 9, clsFrigate, 0);
  Put(3, 6, clsBattleship, 1);
  ClickCell(3, 3, mbLeft, ssShift);  // one round of a's
  ClickCell(3, 9);                   // b selected
  ASSERT_EQ(SelObj, b);
  ClickCell(3, 6);
  EXPECT_EQ(Shown(Records()), Shown({{acSalvo, uint8_t(a), 0, 2}, Film[2]}));
  EXPECT_TRUE(Film[2].What == acHit || Film[2].What == acMiss);
  EXPECT_EQ(ObjTable[a].Shots, 1);
  EXPECT_EQ(ObjTable[b].Shots, 2);
}

// ---- Why a click fired nothing -------------------------------------------------

TEST_F(QuickFireTest, AClickThatCannotFireSaysWhyAtThePointer) {
  struct TCase {
    const char* What;
    int Class;             // of the own object at (3, 3); 0 none
    int Shots;             // its rounds left (-1: the class's)
    int TargetX, TargetY;  // the enemy cutter's cell
    bool LandBetween;      // land on (3, 5)
    bool SelectEnemy;      // the enemy is selected rather than the own object
    bool LaidElsewhere;    // a frigate far off has a round laid
    const char* Hint;
  };
  const TCase cases[] = {
      {"nothing selected", 0, -1, 3, 6, false, false, false, "Select one of your ships first"},
      {"the enemy selected", clsFrigate, -1, 3, 6, false, true, false, "Select one of your ships first"},
      {"all rounds fired", clsFrigate, 0, 3, 6, false, false, false, "No rounds left this turn"},
      {"beyond a cutter's range", clsCutter, -1, 3, 6, false, false, false, "Out of range"},
      {"beyond and off the lines", clsCutter, -1, 5, 7, false, false, false, "Out of range"},
      {"off the eight lines", clsFrigate, -1, 4, 5, false, false, false,
       "Not in line: guns fire straight or diagonally"},
      {"land on the line", clsFrigate, -1, 3, 6, true, false, false, "Land in the line of fire"},
      {"a salvo laid that cannot reach", clsFrigate, -1, 3, 6, false, false, true, "The rounds laid cannot reach it"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    MakeGame();
    const int own = c.Class != 0 ? Put(3, 3, c.Class, 0) : 0;
    if (own != 0 && c.Shots >= 0) ObjTable[own].Shots = static_cast<uint8_t>(c.Shots);
    if (c.LandBetween) SetTer(3, 5, terLand);
    const int enemy = Put(c.TargetX, c.TargetY, clsCutter, 1);
    if (c.LaidElsewhere) Form.DoWhat(acSalvo, Put(20, 15, clsFrigate, 0), 0, 2);
    SelObj = c.SelectEnemy ? enemy : own;
    const int recorded = FilmLen;
    const std::string before = Form.NoticesShown();
    ClickCell(c.TargetX, c.TargetY);
    EXPECT_EQ(FilmLen, recorded) << "nothing fired";
    EXPECT_EQ(Form.FieldHintText, c.Hint);
    EXPECT_EQ(Form.FieldHintX, c.TargetX * 64 + 32);
    EXPECT_NE(Form.NoticesShown(), before) << "the screen is drawn again";
  }
}

// The hint stays about a second and a half of ticks, or until the pointer
// has gone far from it; a small tremble of the hand keeps it.
TEST_F(QuickFireTest, TheHintGoesAfterItsTimeOrWhenThePointerMovesAway) {
  Put(3, 6, clsCutter, 1);
  ClickCell(3, 6);
  ASSERT_EQ(Form.FieldHintText, "Select one of your ships first");
  for (int t = 1; t < TForm1::FieldHintShownTicks; ++t) Form.GameTick();
  EXPECT_NE(Form.FieldHintText, "") << "still there one tick before its time";
  Form.GameTick();
  EXPECT_EQ(Form.FieldHintText, "");

  ClickCell(3, 6);
  MoveTo(Plat.PointerX + 10, Plat.PointerY - 10);
  EXPECT_NE(Form.FieldHintText, "");
  MoveTo(Plat.PointerX + TForm1::FieldHintReach, Plat.PointerY);
  EXPECT_EQ(Form.FieldHintText, "");
}

// ---- What shows a click's targets -------------------------------------------------

// A frigate (range 4) in the middle of its enemies: the reticles mark those it
// hits with a click now, no cell behind land, off its lines, beyond its
// range or of its own side. With a round laid elsewhere they mark what that
// salvo reaches instead.
TEST_F(QuickFireTest, ReticlesMarkTheCellsAClickWouldFireAt) {
  const int frigate = Put(8, 5, clsFrigate, 0);
  Put(8, 2, clsCutter, 1);   // up, 3: marked
  Put(11, 8, clsBrig, 1);    // down-right, 3: marked
  SetTer(4, 5, terMine);     // left, 4: marked
  Put(10, 5, clsFort, 1);    // right, 2, on land: marked
  Put(11, 5, clsCutter, 1);  // right, 3, behind the fort's land: not
  Put(8, 10, clsCutter, 1);  // down, 5: beyond the range
  Put(9, 7, clsCutter, 1);   // off the lines
  Put(6, 3, clsCutter, 0);   // up-left, 2, own
  Put(8, 1, clsCutter, 1);   // up, 4, behind the first cutter: marked too
  const int far = Put(20, 5, clsFrigate, 0);
  EXPECT_EQ(Cells(ClickTargets(frigate)), "(4,5)(8,1)(8,2)(10,5)(11,8)");

  SelObj = frigate;
  ReDrawIsland(Form);
  for (const TPoint c : {TPoint{8, 2}, TPoint{4, 5}})
    EXPECT_TRUE(IsColor(c.X * 64 + 32 + 18, c.Y * 64 + 32, ReticleInk)) << c.X << "," << c.Y;
  EXPECT_FALSE(IsColor(9 * 64 + 32 + 18, 7 * 64 + 32, ReticleInk)) << "no reticle off the lines";

  Form.DoWhat(acSalvo, far, 0, 2);  // the far frigate's round laid
  SelObj = frigate;
  EXPECT_EQ(Cells(ClickTargets(frigate)), "") << "only what the laid round reaches";
  Put(16, 5, clsCutter, 1);
  EXPECT_EQ(Cells(ClickTargets(frigate)), "(16,5)");
}

TEST_F(QuickFireTest, ThePointerIsACrosshairOverACellAClickWouldFireAt) {
  const int frigate = Put(3, 3, clsFrigate, 0);
  Put(3, 6, clsCutter, 1);
  Put(4, 5, clsCutter, 1);  // off the lines
  MoveTo(3 * 64 + 32, 6 * 64 + 32);
  EXPECT_FALSE(Plat.CrosshairCursor) << "nothing selected";
  SelObj = frigate;
  Form.GameTick();  // the tick follows a selection the pointer did not make
  EXPECT_TRUE(Plat.CrosshairCursor);
  MoveTo(4 * 64 + 32, 5 * 64 + 32);
  EXPECT_FALSE(Plat.CrosshairCursor);
  MoveTo(3 * 64 + 10, 6 * 64 + 60);
  EXPECT_TRUE(Plat.CrosshairCursor);
  MoveTo(5 * 64, 9 * 64);
  EXPECT_FALSE(Plat.CrosshairCursor) << "open sea";
  MoveTo(3 * 64 + 32, 6 * 64 + 32);
  PlayerKind[0] = pkComputer;
  Form.FormMouseMove(0, Plat.PointerX, Plat.PointerY);
  EXPECT_FALSE(Plat.CrosshairCursor) << "not in a computer's turn";
}

// Each round laid shows as a shell down the ship's right edge.
TEST_F(QuickFireTest, EveryRoundLaidShowsAsAShellByItsShip) {
  const int battleship = Put(3, 3, clsBattleship, 0);
  const auto shells = [&] {
    ReDrawIsland(Form);
    int n = 0;
    for (int g = 0; g < 3; ++g)
      n += CountColor(3 * 64 + 55, 3 * 64 + 4 + 13 * g, 3 * 64 + 62, 3 * 64 + 16 + 13 * g, ShellBrass) > 0 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shells(), 0);
  Form.DoWhat(acSalvo, battleship, 0, 2);
  Form.DoWhat(acSalvo, battleship, 0, 2);
  EXPECT_EQ(shells(), 2);
  Form.DoWhat(acSalvo, battleship, 0, 0);  // one taken back
  EXPECT_EQ(shells(), 1);
}

// ---- Asking before a build is lost -----------------------------------------------

// A citadel building a dreadnought, selected, an enemy in its range: the
// click asks first. No (or Escape) fires nothing and keeps the order; Fire
// fires and the order is gone; "don't ask again" fires and is remembered.
TEST_F(QuickFireTest, FiringFromABuildingCitadelAsksFirst) {
  struct TCase {
    const char* What;
    int Answer;
    bool Fires, AsksAgain;
  };
  const TCase cases[] = {{"Cancel", 2, false, true},
                         {"Escape", -1, false, true},
                         {"Fire", 0, true, true},
                         {"Fire, don't ask again", 1, true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    MakeGame();
    AskBeforeLosingBuild = true;
    Plat.Questions.clear();
    Plat.QuestionAnswer = c.Answer;
    const int citadel = Put(3, 3, clsCitadel, 0);
    ObjTable[citadel].Task = MakeTask(clsDreadnought, 2);
    Put(3, 7, clsCutter, 1);
    SelObj = citadel;
    ClickCell(3, 7);
    ASSERT_EQ(Plat.Questions.size(), 1u);
    EXPECT_EQ(Plat.Questions[0].Text, "Firing now cancels the Dreadnought being built. Fire anyway?");
    EXPECT_EQ(Plat.Questions[0].Answers, (std::vector<std::string>{"Fire", "Fire, don't ask again", "Cancel"}));
    EXPECT_EQ(FilmLen, c.Fires ? 2 : 0);
    EXPECT_EQ(ObjTable[citadel].Task, c.Fires ? uint8_t(taskNone) : MakeTask(clsDreadnought, 2));
    EXPECT_EQ(AskBeforeLosingBuild, c.AsksAgain);
    if (c.Fires) {
      EXPECT_EQ(ReplayRunningGame(), "");
    }

    // The next turn's build, the same way: asked again unless told not to.
    ObjTable[citadel].Task = MakeTask(clsBrig, 0);
    ObjTable[citadel].Shots = 1;
    Plat.QuestionAnswer = 0;
    ClickCell(3, 7);
    EXPECT_EQ(Plat.Questions.size(), c.AsksAgain ? 2u : 1u);
  }
}

// A joint salvo asks too, naming every build it would cancel, before its
// fire is recorded; a No leaves the rounds laid. What builds nothing is not
// asked about.
TEST_F(QuickFireTest, AJointSalvoNamesEveryBuildItWouldCancel) {
  const int citadel = Put(3, 3, clsCitadel, 0);
  const int fort = Put(3, 9, clsFort, 0);
  const int frigate = Put(5, 6, clsFrigate, 0);
  ObjTable[citadel].Task = MakeTask(clsCutter, 1);  // "Cutte", as the classes table names it
  ObjTable[fort].Task = MakeTask(clsBigCannon, 0);
  Put(3, 6, clsBattleship, 1);
  for (const int i : {citadel, fort, frigate}) ClickCell(ObjTable[i].X, ObjTable[i].Y, mbLeft, ssShift);
  ASSERT_EQ(FilmLen, 3);
  Plat.QuestionAnswer = 2;
  ClickCell(3, 6, mbLeft, ssShift);
  ASSERT_EQ(Plat.Questions.size(), 1u);
  EXPECT_EQ(Plat.Questions[0].Text,
            "Firing now cancels the Cutte being built and the Big Cannon being built. Fire anyway?");
  EXPECT_EQ(FilmLen, 3);
  EXPECT_EQ(ObjTable[citadel].Salvo + ObjTable[fort].Salvo + ObjTable[frigate].Salvo, 3) << "still laid";

  Plat.QuestionAnswer = 0;
  ClickCell(3, 6);  // a plain click fires the laid salvo the same way
  EXPECT_EQ(Plat.Questions.size(), 2u);
  EXPECT_EQ(FilmLen, 4);
  EXPECT_EQ(ObjTable[citadel].Task, taskNone);
  EXPECT_EQ(ObjTable[fort].Task, taskNone);

  EXPECT_EQ(BuildLossQuestion({frigate}), "") << "a ship builds nothing";
}

}  // namespace
