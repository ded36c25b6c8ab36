// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's passing effects: each plays its pictures in order within the
// pause its event already has and then ends, the frame step counting it
// down; the field draws them, the flames of the badly damaged and the ruins
// of fallen strongholds from the state; and a sprite set of the classic 157
// frames, which has none of these pictures, still draws the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/BattleEffects.h"
#include "graphics/Frames.h"
#include "screens/OwnerColours.h"
#include "screens/Screens.h"
#include "support/ScreenFixture.h"

namespace {

// ---- The record and its count-down --------------------------------------

struct TEffectCase {
  const char* Name;
  std::function<void(TBattleEffects&)> Start;
  std::vector<TBattleEffects::TEffect> TBattleEffects::*List;
  int Frames, Steps;
  int PauseMs;  // the pause the event already makes: the effect must fit in it
};

const TEffectCase EffectCases[] = {
    {"hit", [](TBattleEffects& fx) { fx.StartHitEffect(4, 2); }, &TBattleEffects::Hits, TBattleEffects::HitFrames,
     frExplosionSteps, 864},
    {"sinking", [](TBattleEffects& fx) { fx.StartSinkingEffect(4, 2, clsFrigate, 1); }, &TBattleEffects::Sinkings,
     TBattleEffects::SinkingFrames, frSinkingSteps, 1728},
    {"muzzle flash", [](TBattleEffects& fx) { fx.StartMuzzleFlash(4, 2); }, &TBattleEffects::Flashes,
     TBattleEffects::FlashFrames, frMuzzleFlashSteps, 864},
};

TEST(BattleEffectsTest, EachPlaysItsPicturesInOrderWithinItsPauseAndEnds) {
  constexpr int FrameMs = 60;
  for (const TEffectCase& c : EffectCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_LE(c.Frames * FrameMs, c.PauseMs) << "it plays in the frames the pause shows";
    TBattleEffects fx;
    c.Start(fx);
    std::vector<int> pictures;
    for (int f = 0; f < c.Frames; ++f) {
      ASSERT_EQ((fx.*c.List).size(), 1u) << "frame " << f;
      EXPECT_EQ((fx.*c.List)[0].FramesLeft, c.Frames - f) << "one frame left less each tick";
      pictures.push_back(TBattleEffects::PictureOf((fx.*c.List)[0], c.Frames, c.Steps));
      fx.StepFrame(true);
    }
    EXPECT_TRUE((fx.*c.List).empty()) << "played out after its frames";
    // Every picture in order, each for the same share of the frames.
    for (int s = 0; s < c.Steps; ++s) {
      EXPECT_EQ(std::count(pictures.begin(), pictures.end(), s), c.Frames / c.Steps) << "picture " << s;
    }
    EXPECT_TRUE(std::is_sorted(pictures.begin(), pictures.end()));
  }
}

TEST(BattleEffectsTest, ASecondStartOnACellBeginsAfreshAndRuinsStayUntilCleared) {
  TBattleEffects fx;
  fx.StartHitEffect(3, 3);
  fx.StartHitEffect(5, 3);
  fx.StepFrame(true);
  fx.StepFrame(true);
  fx.StartHitEffect(3, 3);
  ASSERT_EQ(fx.Hits.size(), 2u);
  EXPECT_EQ(fx.Hits[0].FramesLeft, TBattleEffects::HitFrames - 2) << "the other cell's plays on";
  EXPECT_EQ(fx.Hits[1].FramesLeft, TBattleEffects::HitFrames) << "one fireball a cell, from its start";

  fx.MarkRuin(7, 1);
  fx.MarkRuin(7, 1);
  for (int f = 0; f < 100; ++f) fx.StepFrame(true);
  EXPECT_EQ(fx.Ruins.size(), 1u);
  EXPECT_TRUE(fx.RuinAt(7, 1));
  EXPECT_TRUE(fx.Hits.empty());
  fx.Clear();
  EXPECT_FALSE(fx.RuinAt(7, 1));
}

// ---- On the field -----------------------------------------------------------

class BattleFieldTest : public ScreenTest {
protected:
  void SetUp() override {
    CreateForm(800, 600);
    MakeSeaMap(20, 12, false);
    Form.SetNewSize();
    ViewX = ViewY = 0;
    ShowGrid = 0;
    SelObj = 0;
    ColourBlind = 0;
  }

  void Draw() {
    Sprites->Drawn.clear();
    ReDrawIsland(Form);
    Form.StepFrame();
  }

  // Makes the set what a classic set of 157 frames loads as.
  void KeepClassicFramesOnly() {
    for (int i = frTotal; i < Sprites->StoredCount; ++i) Sprites->Frames[size_t(i)].reset();
    Sprites->StoredCount = frTotal;
    Sprites->FrameCount = frTotal;
  }

  bool DrewFire(int x, int y) {
    return Sprites->Has(frFire, 64 * x + 8, 64 * y + 4) || Sprites->Has(frFire + 1, 64 * x + 8, 64 * y + 4);
  }

  // Pixels of any of the five inks in a frame's box at (x, y).
  int CountInks(int x, int y, int w, int h, const TOwnerInks& inks) {
    int n = 0;
    for (const TColor c : {inks.Own, inks.Deep, inks.Dark, inks.Light, inks.Pale})
      n += CountColor(x, y, x + w, y + h, c);
    return n;
  }

  // A frigate of player 0 in flames firing at player 1's citadel, which is
  // hit; a battleship of player 0 going down over its wreck mark; a ruin.
  void StartEveryEffect() {
    const int i = Put(2, 2, clsFrigate, 0);
    ObjTable[i].Armor = 1;
    Put(6, 3, clsCitadel, 1);
    SetTer(8, 5, terLand);
    MapCells[4][4].Ter = static_cast<uint8_t>(terSea + WreckCode(0));
    TBattleEffects& fx = Form.Effects;
    fx.StartMuzzleFlash(2, 2);
    fx.StartHitEffect(6, 3);
    fx.StartSinkingEffect(4, 4, clsBattleship, 0);
    fx.MarkRuin(8, 5);
  }

  int HighestFrameDrawn() const {
    int n = -1;
    for (const TRecordingSprite::TDrawn& d : Sprites->Drawn) n = std::max(n, d.Frame);
    return n;
  }
};

TEST_F(BattleFieldTest, FlamesShowAtHalfTheArmourOrLessAndNotAbove) {
  for (const uint8_t cls : {clsCutter, clsBrig, clsFrigate, clsFort, clsCitadel}) {
    const int full = TShip[cls].MaxArmor;
    for (int armour = 1; armour <= full; ++armour) {
      SCOPED_TRACE(testing::Message() << TShip[cls].Name << " at " << armour << " of " << full);
      MakeSeaMap(20, 12, false);
      const int i = Put(4, 3, cls, 1);
      ObjTable[i].Armor = static_cast<uint8_t>(armour);
      Draw();
      EXPECT_EQ(DrewFire(4, 3), 2 * armour <= full);
    }
  }
}

TEST_F(BattleFieldTest, TheFieldDrawsEachEffectWhereItPlays) {
  StartEveryEffect();
  Draw();
  EXPECT_TRUE(Sprites->Has(frMuzzleFlash, 2 * 64 + 8, 2 * 64 + 4));
  EXPECT_TRUE(DrewFire(2, 2));
  EXPECT_TRUE(Sprites->Has(frExplosion, 6 * 64, 3 * 64));
  EXPECT_TRUE(Sprites->Has(SinkingFrame(2, 0), 4 * 64 + 8, 4 * 64 + 4)) << "a battleship goes down as a large hull";
  EXPECT_TRUE(Sprites->Of(WreckFrame(0)).empty()) << "its wreck waits until it has gone down";
  EXPECT_TRUE(Sprites->Has(frRuin, 8 * 64 + 8, 5 * 64 + 4));

  // Frames later the pictures have moved on; the flash has played out.
  for (int f = 1; f < TBattleEffects::FlashFrames; ++f) Draw();
  Draw();
  EXPECT_TRUE(Sprites->Of(frMuzzleFlash).empty() && Sprites->Of(frMuzzleFlash + 1).empty());
  EXPECT_TRUE(Sprites->Has(frExplosion + 2, 6 * 64, 3 * 64));
  // A ruin shows only while nothing stands on its cell.
  Put(8, 5, clsFort, 0);
  Draw();
  EXPECT_TRUE(Sprites->Of(frRuin).empty());
}

TEST_F(BattleFieldTest, AClassicSetOf157FramesDrawsTheFieldWithoutThePictures) {
  KeepClassicFramesOnly();
  StartEveryEffect();
  Draw();
  EXPECT_LT(HighestFrameDrawn(), frTotal) << "nothing after the classic frames";
  EXPECT_TRUE(Sprites->Of(-1).empty()) << "no picture asked for that the set does not hold";
  EXPECT_TRUE(Sprites->Has(ObjectFrame(0, clsFrigate), 2 * 64 + 8, 2 * 64 + 4)) << "the ship itself";
  EXPECT_TRUE(Sprites->Has(WreckFrame(0), 4 * 64 + 10, 4 * 64 + 12)) << "the sinking shows as the classic wreck";
  EXPECT_FALSE(Form.Effects.Hits.empty()) << "the effects still count down as they would";
}

TEST_F(BattleFieldTest, NoticesChangeWhileAnEffectPlaysAndComeBackAfter) {
  const std::string before = Form.NoticesShown();
  Form.Effects.StartHitEffect(3, 3);
  const std::string playing = Form.NoticesShown();
  EXPECT_NE(playing, before) << "a painter that skips unchanged screens draws the fireball";
  Form.StepFrame();
  EXPECT_NE(Form.NoticesShown(), playing) << "and each of its frames";
  for (int f = 1; f < TBattleEffects::HitFrames; ++f) Form.StepFrame();
  EXPECT_EQ(Form.NoticesShown(), before);
}

// ---- Owners ---------------------------------------------------------------

TEST_F(BattleFieldTest, EveryObjectStandsOnABaseInItsOwnersColour) {
  PlayerKind[2] = PlayerKind[3] = pkHuman;
  for (const uint8_t blind : {uint8_t{0}, uint8_t{1}}) {
    ColourBlind = blind;
    MakeSeaMap(20, 12, false);
    for (int p = 0; p < MaxPlayers; ++p) Put(1 + 2 * p, 2, p % 2 == 0 ? clsCutter : clsFort, p);
    Draw();
    for (int p = 0; p < MaxPlayers; ++p) {
      SCOPED_TRACE(testing::Message() << "player " << p << (blind ? ", colour-blind colours" : ""));
      // Below the picture, above the armour pips.
      EXPECT_TRUE(IsColor(64 * (1 + 2 * p) + 32, 2 * 64 + 53, ShownPlayerColor(p)));
    }
  }
}

// The cell the screen's right edge cuts shows no picture of its object (a
// picture is drawn whole or not at all), so it shows no base either.
TEST_F(BattleFieldTest, NoBaseStandsAloneWhereTheScreensEdgeCutsTheObject) {
  Put(11, 2, clsCutter, 1);  // whole on the screen: 704 .. 768
  Put(12, 2, clsCutter, 1);  // cut: 768 .. 832 on an 800-wide screen
  Draw();
  EXPECT_TRUE(IsColor(64 * 11 + 32, 2 * 64 + 53, ShownPlayerColor(1)));
  for (int x = 64 * 12; x < 800; ++x) EXPECT_FALSE(IsColor(x, 2 * 64 + 53, ShownPlayerColor(1))) << "x " << x;
}

TEST_F(BattleFieldTest, ColourBlindBasesDifferInShapeTooAndPicturesTakeTheColours) {
  const auto baseMask = [&](int p) {
    ClearSurface(0);
    DrawOwnerBase(Form, p, 0, 0);
    std::vector<bool> mask;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) mask.push_back(PixelAt(x, y) != 0);
    return mask;
  };
  ColourBlind = 0;
  for (int p = 1; p < MaxPlayers; ++p) EXPECT_EQ(baseMask(p), baseMask(0)) << "one round base for all";
  ColourBlind = 1;
  for (int p = 0; p < MaxPlayers; ++p) {
    for (int q = p + 1; q < MaxPlayers; ++q) EXPECT_NE(baseMask(p), baseMask(q)) << p << " and " << q;
  }

  // Player 1's frigate: its classic blues gone, the colour-blind yellow there.
  MakeSeaMap(20, 12, false);
  Put(3, 3, clsFrigate, 1);
  const int px = 3 * 64 + 8, py = 3 * 64 + 4;
  ColourBlind = 0;
  Draw();
  EXPECT_GT(CountInks(px, py, 48, 40, ClassicInks[1]), 0);
  ColourBlind = 1;
  Draw();
  EXPECT_EQ(CountInks(px, py, 48, 40, ClassicInks[1]), 0);
  EXPECT_GT(CountColor(px, py, px + 48, py + 40, ColourBlindColors[1]), 0);
}

TEST_F(BattleFieldTest, ASinkingShipShowsItsOwnersColours) {
  // The sinking pictures are painted in player 0's colours.
  Form.Effects.StartSinkingEffect(3, 3, clsFrigate, 2);
  Draw();
  const int px = 3 * 64 + 8, py = 3 * 64 + 4;
  EXPECT_EQ(CountInks(px, py, 48, 40, ClassicInks[0]), 0);
  EXPECT_GT(CountInks(px, py, 48, 40, ClassicInks[2]), 0);
}

}  // namespace
