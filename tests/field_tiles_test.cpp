// SPDX-License-Identifier: GPL-3.0-or-later
// The field's choice of tile and reef pictures: a shallow spot drawn as a
// shoal, the other looks of sea, land and coast picked by place, every word
// that is not one map generation writes drawn as it always was, and a sprite
// set of the classic count drawn with the classic pictures only; and the wind
// rose's bezel, drawn only from a set that holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "graphics/Frames.h"
#include "screens/FieldTiles.h"
#include "screens/Screens.h"
#include "support/ScreenFixture.h"

namespace {

using TDrawn = TRecordingSprite::TDrawn;

class FieldTilesTest : public GameTest {
protected:
  void SetUp() override {
    MakeSeaMap(40, 30);
    ClearTiles();
  }

  // Cell (x, y) made a shallow spot the way map generation writes one.
  static void MakeShallowSpot(int x, int y) {
    KVGrid[2 * x][2 * y] = 0x1100;
    KVGrid[2 * x + 1][2 * y] = 0x2100;
    KVGrid[2 * x][2 * y + 1] = 0x4100;
    KVGrid[2 * x + 1][2 * y + 1] = 0x8100;
  }

  // Open sea over the first tiles of the grid.
  static void ClearTiles() {
    for (int c = 0; c < 40; ++c)
      for (int r = 0; r < 40; ++r) KVGrid[c][r] = 0x0003;
  }

  // The frames tile (c, r) shows, holding word, over a stretch of places.
  static std::set<int> FramesOver(uint16_t word, int phase, int held) {
    std::set<int> frames;
    for (int c = 0; c < 24; ++c) {
      for (int r = 0; r < 24; ++r) {
        KVGrid[c][r] = word;
        frames.insert(FieldTileFrame(c, r, phase, held));
      }
    }
    return frames;
  }
};

TEST_F(FieldTilesTest, AShallowSpotIsAShoalOfOneShapeOrItsCornersFromAClassicSet) {
  MakeShallowSpot(5, 7);
  std::vector<int> quarters;
  for (int q = 0; q < 4; ++q) quarters.push_back(FieldTileFrame(10 + q % 2, 14 + q / 2, 0, frOwnTotal));
  const int shape = (quarters[0] - frShoal) / frShoalQuarters;
  ASSERT_GE(shape, 0);
  ASSERT_LT(shape, frShoalShapes);
  for (int q = 0; q < 4; ++q) EXPECT_EQ(quarters[q], ShoalFrame(shape, q)) << "quarter " << q;

  // From a set of the classic count: the four corners of land it always was.
  const int corners[4] = {frCoast + 1 - 1, frCoast + 2 - 1, frCoast + 4 - 1, frCoast + 8 - 1};
  for (int q = 0; q < 4; ++q) EXPECT_EQ(FieldTileFrame(10 + q % 2, 14 + q / 2, 0, frTotal), corners[q]);

  // The same words are no shallow spot when they do not fill one cell:
  // shifted by a quarter, or with one corner grown by land next to it.
  ClearTiles();
  KVGrid[11][14] = 0x1100, KVGrid[12][14] = 0x2100, KVGrid[11][15] = 0x4100, KVGrid[12][15] = 0x8100;
  for (int c = 10; c < 14; ++c) {
    for (int r = 14; r < 16; ++r) {
      const int f = FieldTileFrame(c, r, 0, frOwnTotal);
      EXPECT_TRUE(f < frShoal || f >= frMoreLand) << "shifted, tile " << c << ", " << r << " drew shoal frame " << f;
    }
  }
  ClearTiles();
  MakeShallowSpot(5, 7);
  KVGrid[10][15] = 0x6100;  // a corner more: land touches it
  for (int q = 0; q < 4; ++q) {
    const int f = FieldTileFrame(10 + q % 2, 14 + q / 2, 0, frOwnTotal);
    EXPECT_TRUE(f < frShoal || f >= frMoreLand) << "quarter " << q << " of a spot with land drew shoal frame " << f;
  }
}

struct TLookCase {
  const char* Name;
  uint16_t Word;
  int Phase;
  std::set<int> Classic;  // what a set of the classic count shows
  std::set<int> Own;      // what our own set may show besides
};

TEST_F(FieldTilesTest, GeneratedWordsTakeOtherLooksByPlaceAndOthersDrawAsAlways) {
  auto run = [](int first, int count, int stride = 1) {
    std::set<int> s;
    for (int k = 0; k < count; ++k) s.insert(first + k * stride);
    return s;
  };
  const TLookCase cases[] = {
      {"sea in phase 1", 0x0003, 1, {frSea + 1}, run(MoreSeaFrame(0, 1), frMoreSeaLooks, frSeaPhases)},
      {"sea in phase 2", 0x0013, 2, {frSea + 2}, run(MoreSeaFrame(0, 2), frMoreSeaLooks, frSeaPhases)},
      {"land", 0x0200, 0, {frLand}, run(frMoreLand, frMoreLandLooks)},
      {"coast mask 6", 0x6100, 0, {frCoast + 5}, run(MoreCoastFrame(0, 6), frMoreCoastLooks, frCoastCount)},
      {"coast mask 14", 0xE100, 0, {frCoast + 13}, run(MoreCoastFrame(0, 14), frMoreCoastLooks, frCoastCount)},
      // Words no generation writes: a sea of five phases in its fourth, a
      // coast that ripples, land levels of a saved file.
      {"sea of five phases", 0x0035, 4, {frSea + 4}, {}},
      {"rippling coast", 0x3113, 1, {frLand + 3 + 1}, {}},  // its mask and phase
      {"level 4", 0x0400, 0, {frMine}, {}},
      {"level 5", 0x0500, 0, {frBorderLeftBoss}, {}},
  };
  for (const TLookCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FramesOver(c.Word, c.Phase, frTotal), c.Classic);
    std::set<int> want = c.Classic;
    want.insert(c.Own.begin(), c.Own.end());
    EXPECT_EQ(FramesOver(c.Word, c.Phase, frOwnTotal), want) << "every look shows somewhere, and nothing else";
  }
}

TEST_F(FieldTilesTest, EachLookFallsBackByItselfAndAPlaceKeepsItsLook) {
  // A set that ends before the coast looks still has the sea's.
  const int held = frMoreCoast;
  const std::set<int> sea = FramesOver(0x0003, 0, held), coast = FramesOver(0x2100, 0, held);
  EXPECT_GT(sea.size(), 1u);
  EXPECT_EQ(coast, (std::set<int>{frCoast + 1}));

  // The same place shows the same look frame after frame, and the choice
  // leaves the grid as it was.
  KVGrid[7][9] = 0x0023;
  const int first = FieldTileFrame(7, 9, 2, frOwnTotal);
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(FieldTileFrame(7, 9, 2, frOwnTotal), first);
  EXPECT_EQ(KVGrid[7][9], 0x0023);
  // Out of the grid there is nothing to draw.
  EXPECT_EQ(FieldTileFrame(-1, 0, 0, frOwnTotal), -1);
  EXPECT_EQ(FieldTileFrame(MaxKVCols, 0, 0, frOwnTotal), -1);
}

TEST_F(FieldTilesTest, ReefsTakeTheirLooksByCellOrTheClassicReef) {
  std::set<int> own, classic;
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 20; ++y) {
      own.insert(ReefFrame(x, y, frOwnTotal));
      classic.insert(ReefFrame(x, y, frTotal));
    }
  }
  std::set<int> want = {frReef};
  for (int k = 0; k < frMoreReefLooks; ++k) want.insert(frMoreReefs + k);
  EXPECT_EQ(own, want);
  EXPECT_EQ(classic, (std::set<int>{frReef}));
}

// The sea behind the title menu is the field's calm sea in its looks, and
// the classic background tile alone with a classic set.
TEST_F(FieldTilesTest, TheSeaBehindTheMenusTakesTheSeasLooksOrTheClassicTile) {
  constexpr int phase = frBackgroundSea - frSea;
  std::set<int> own, classic;
  for (int i = 0; i < 20; ++i) {
    for (int j = 0; j < 20; ++j) {
      own.insert(BackgroundSeaFrame(i, j, frOwnTotal));
      classic.insert(BackgroundSeaFrame(i, j, frTotal));
    }
  }
  std::set<int> want = {frBackgroundSea};
  for (int k = 0; k < frMoreSeaLooks; ++k) want.insert(MoreSeaFrame(k, phase));
  EXPECT_EQ(own, want);
  EXPECT_EQ(classic, (std::set<int>{frBackgroundSea}));
}

// ---- Drawn with the real sprite set ------------------------------------------

class FieldTilesDrawTest : public ScreenTest {
protected:
  void SetUp() override { CreateForm(800, 600); }

  // A generated map in view, drawn as a frame of the game.
  void DrawGeneratedField() {
    MapWidth = 40;
    MapHeight = 30;
    IslandCount = 6;
    CalmCount = 12;
    ReefCount = 12;
    RockCount = 4;
    MineCount = 0;
    ASSERT_TRUE(Form.CreateIsland());
    Form.SetNewSize();
    Rejim = rjReplay;
    ViewX = ViewY = 0;
    Sprites->Drawn.clear();
    ReDrawIsland(Form);
  }
};

TEST_F(FieldTilesDrawTest, AClassicSetDrawsOnlyClassicPicturesAndTheTilesItAlwaysDrew) {
  for (const int held : {frOwnTotal, frTotal}) {
    SCOPED_TRACE(held);
    Form.Sprite->FrameCount = held;
    RandSeed(7);
    DrawGeneratedField();
    int added = 0;
    for (const TDrawn& d : Sprites->Drawn) {
      EXPECT_GE(d.Frame, 0);
      EXPECT_LT(d.Frame, held);
      added += d.Frame >= frTotal ? 1 : 0;
    }
    if (held == frOwnTotal) {
      EXPECT_GT(added, 0) << "our own set shows its added pictures";
      continue;
    }
    // The classic set: every land-grid tile is the frame DrawKV draws.
    std::vector<TDrawn> tiles;
    for (const TDrawn& d : Sprites->Drawn)
      if (d.Frame <= frSea + frSeaPhases - 1 && d.X % 32 == 0 && d.Y % 32 == 0) tiles.push_back(d);
    ASSERT_FALSE(tiles.empty());
    std::vector<TDrawn> classic;
    for (int r = 0; r < ViewRows; ++r) {
      for (int c = 0; c < ViewCols; ++c) {
        for (int q = 0; q < 4; ++q) {
          Sprites->Drawn.clear();
          DrawKV(Form, 2 * c + q % 2, 2 * r + q / 2, 64 * c + 32 * (q % 2), 64 * r + 32 * (q / 2));
          classic.insert(classic.end(), Sprites->Drawn.begin(), Sprites->Drawn.end());
        }
      }
    }
    for (const TDrawn& d : classic) {
      EXPECT_TRUE(std::find(tiles.begin(), tiles.end(), d) != tiles.end())
          << "frame " << d.Frame << " at " << d.X << ", " << d.Y << " not drawn";
    }
  }
}

TEST_F(FieldTilesDrawTest, TheRoseLiesOnItsBezelOnlyWhenTheSetHoldsIt) {
  CurPlayer = 2;
  Wind = 3;
  for (const int held : {frOwnTotal, frTotal}) {
    SCOPED_TRACE(held);
    Form.Sprite->FrameCount = held;
    Sprites->Drawn.clear();
    DrawWIND(Form);
    const std::vector<TDrawn> bezel = Sprites->Of(frRoseBezel);
    ASSERT_EQ(bezel.size(), held > frRoseBezel ? 1u : 0u);
    ASSERT_FALSE(Sprites->Drawn.empty());
    if (!bezel.empty()) {
      EXPECT_EQ(bezel[0], (TDrawn{frRoseBezel, 800 - 122, 6}));
      EXPECT_EQ(Sprites->Drawn[0].Frame, frRoseBezel) << "under the rose";
    }
    EXPECT_TRUE(Sprites->Has(frWindRoses + 2, 800 - 103, 25));
  }
}

}  // namespace
