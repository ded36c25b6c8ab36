// SPDX-License-Identifier: GPL-3.0-or-later
// The small drawing operations: the framed window's border pieces and
// background squares, land-grid tiles and their ripple, the panel buttons'
// looks, filled boxes and lines of text, and backgrounds laid to the
// surface's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "screens/Screens.h"
#include "support/ScreenFixture.h"

namespace {

class HelpersTest : public ScreenTest {
protected:
  void SetUp() override { CreateForm(800, 600); }
};

struct TPieceCase {
  int W, H;
  std::vector<int> Left, Right;  // pieces of the first and last column, top to bottom
};

TEST_F(HelpersTest, BorderPiecesOfEveryWindowSizeTheGameOpens) {
  const TPieceCase cases[] = {
      {6, 2, {0, 3}, {6, 9}},              // rule 9 replaces rule 7 in row 2
      {4, 4, {0, 2, 1, 3}, {6, 7, 8, 9}},  // row H - 2 takes piece 2
      {4, 6, {0, 1, 1, 2, 1, 3}, {6, 7, 8, 8, 8, 9}},
      {8, 6, {0, 1, 1, 2, 1, 3}, {6, 7, 8, 8, 8, 9}},
      {8, 4, {0, 2, 1, 3}, {6, 7, 8, 9}},
      {10, 7, {0, 1, 1, 1, 2, 1, 3}, {6, 7, 8, 8, 8, 8, 9}},
  };
  for (const TPieceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
    for (int j = 1; j <= c.H; ++j) {
      int dx = 0, dy = 0;
      EXPECT_EQ(GetNomRamki(1, j, c.W + 3, c.H + 3, dx, dy), c.Left[j - 1]) << "row " << j;
      EXPECT_EQ(dx, -20);
      EXPECT_EQ(dy, j == c.H ? 16 : -16);
      EXPECT_EQ(GetNomRamki(c.W, j, c.W + 3, c.H + 3, dx, dy), c.Right[j - 1]) << "row " << j;
      EXPECT_EQ(dx, 20);
      EXPECT_EQ(dy, j == c.H ? 16 : -16);
    }
    // Top and bottom rows between the corners; the inside gets nothing and
    // keeps the offsets it was given.
    int dx = 0, dy = 0;
    EXPECT_EQ(GetNomRamki(2, 1, c.W + 3, c.H + 3, dx, dy), 4);
    EXPECT_EQ(GetNomRamki(2, c.H, c.W + 3, c.H + 3, dx, dy), 5);
    dx = 7, dy = 9;
    if (c.H > 2) {
      EXPECT_EQ(GetNomRamki(2, 2, c.W + 3, c.H + 3, dx, dy), -1);
      EXPECT_EQ(dx * 100 + dy, 709);
    }
  }
}

TEST_F(HelpersTest, WindowDrawsItsPiecesAndTheFourExtras) {
  DrawWINDOW(Form, 6, 2);
  const int x0 = (800 - 384) / 2, y0 = (600 - 128) / 2;
  EXPECT_TRUE(Sprites->Has(19 + 0, x0 - 20, y0 - 16));
  EXPECT_TRUE(Sprites->Has(19 + 3, x0 - 20, y0 + 64 + 16));
  EXPECT_TRUE(Sprites->Has(19 + 9, x0 + 5 * 64 + 20, y0 + 64 + 16));
  EXPECT_TRUE(Sprites->Of(20).empty()) << "frame 20 only for windows taller than two rows";
  EXPECT_TRUE(Sprites->Has(23, x0 + 64 * 4 + 20, y0 - 16));
  EXPECT_TRUE(Sprites->Has(24, x0 + 64 * 4 + 20, y0 + 64 + 16));
  EXPECT_TRUE(Sprites->Has(27, x0 + 64 * 5 + 20, y0 + 16));

  Sprites->Drawn.clear();
  DrawWINDOW(Form, 4, 6);
  EXPECT_TRUE(Sprites->Has(20, (800 - 256) / 2 - 20, (600 - 384) / 2 + 64 * 4 + 16));
}

TEST_F(HelpersTest, WindowBackgroundRepeatsEveryEightColumnsAndFiveRows) {
  // Tile (9, 6) of a 10 x 7 window copies the background square at (64, 64).
  DrawWINDOW(Form, 10, 7);
  const int x0 = (800 - 640) / 2, y0 = (600 - 448) / 2;
  const int tx = x0 + 64 * 8, ty = y0 + 64 * 5;
  int same = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) same += PixelAt(tx + x, ty + y) == Form.ImageFon->ScanLine(64 + y)[64 + x];
  EXPECT_EQ(same, 64 * 64);
}

TEST_F(HelpersTest, LandGridTileRipplesThroughItsPhasesAndStoresThem) {
  struct TCase {
    uint16_t Word, After;
    int Frame;
  };
  const TCase cases[] = {
      {0x0023, 0x0003, 15},  // sea, 3 phases, phase 2 -> phase 0
      {0x0003, 0x0013, 16},  // phase 0 -> 1
      {0x0200, 0x0200, 0},   // land, not animated
      {0x6100, 0x6100, 6},   // coast with mask 6
      {0x0500, 0x0500, 21},  // level 5 starts at 21
  };
  // The tile is one of map cell (1, 2)'s, in the view of a game: the frame
  // draws it in its next phase, and the frame step stores that phase.
  MakeSeaMap(20, 12);
  ViewX = ViewY = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Word);
    KVGrid[3][4] = c.Word;
    Sprites->Drawn.clear();
    DrawKV(Form, 3, 4, 100, 200);
    Form.StepFrame();
    EXPECT_EQ(KVGrid[3][4], c.After);
    ASSERT_EQ(Sprites->Drawn.size(), 1u);
    EXPECT_EQ(Sprites->Drawn[0], (TRecordingSprite::TDrawn{c.Frame, 100, 200}));
  }
}

TEST_F(HelpersTest, ButtonsDrawInTheirLookAtThePanelsPlace) {
  MapWidth = 80;
  MapHeight = 40;
  Form.SetNewSize();
  const uint8_t looks[] = {0, 1, 2, 4};  // a look above 2 is taken modulo 3
  const int frames[] = {40 + 4, 53 + 4, 66 + 4, 53 + 4};
  for (int k = 0; k < 4; ++k) {
    BtnState[btnRules] = looks[k];
    Sprites->Drawn.clear();
    ReDrawOBJ(Form, btnRules);
    ASSERT_EQ(Sprites->Drawn.size(), 1u);
    EXPECT_EQ(Sprites->Drawn[0], (TRecordingSprite::TDrawn{frames[k], PanelX + 108, PanelY + 6}));
  }
  BtnState[btnShipInfo] = 0;
  Sprites->Drawn.clear();
  ReDrawOBJ(Form, btnShipInfo);
  EXPECT_TRUE(Sprites->Has(52, PanelX + 131, PanelY + PanelH - 15));
}

TEST_F(HelpersTest, LaidTilesAreCutAtTheSurfacesEdgesAndKeepTheirTransparency) {
  // The lighthouse has transparent parts; laid 150 pixels apart it crosses
  // the right and bottom edges, and with a centred or right-bottom anchor the
  // left and top ones too. What shows must be exactly the part on the surface
  // of the same tiles drawn whole on a surface larger by pad on every side.
  constexpr int frame = 154, step = 150, pad = 256;  // no frame is wider or taller than 255
  constexpr uint8_t under = 7;
  const int sw = Form.Surface->Width, sh = Form.Surface->Height;
  const int columns = sw / step + 1, rows = sh / step + 1;
  TDrawSurface whole;
  whole.SetWidth(sw + 2 * pad);
  whole.SetHeight(sh + 2 * pad);
  whole.SetPixelFormat(pf8bit);
  for (const uint8_t anchor : {uint8_t(0), uint8_t(afCenterX | afCenterY), uint8_t(afRight | afBottom)}) {
    SCOPED_TRACE(testing::Message() << "anchor " << int(anchor));
    Form.Sprite->Anchor = anchor;
    ClearSurface(under);
    Form.LayTiles(frame, step, columns, rows);
    for (int y = 0; y < whole.Height; ++y) std::fill_n(whole.ScanLines[y], whole.Width, under);
    Form.Sprite->SelectFrame(frame);
    for (int j = 0; j <= rows; ++j)
      for (int i = 0; i <= columns; ++i) Form.Sprite->Draw(whole, pad + step * i, pad + step * j, 0);
    std::vector<uint8_t> laid;
    int differ = 0;
    for (int y = 0; y < sh; ++y) {
      for (int x = 0; x < sw; ++x) {
        laid.push_back(PixelAt(x, y));
        differ += PixelAt(x, y) != whole.ScanLines[pad + y][pad + x] ? 1 : 0;
      }
    }
    EXPECT_EQ(differ, 0);
    // Drawn by the sprite alone, the tiles across the edges would be missing.
    ClearSurface(under);
    for (int j = 0; j <= rows; ++j)
      for (int i = 0; i <= columns; ++i) Form.Sprite->Draw(*Form.Surface, step * i, step * j, 0);
    int cut = 0;
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) cut += PixelAt(x, y) != laid[size_t(y) * size_t(sw) + size_t(x)] ? 1 : 0;
    EXPECT_GT(cut, 100) << "pixels of the tiles cut at the edges";
  }
  Form.Sprite->Anchor = 0;
}

TEST_F(HelpersTest, FillAndLinesOfText) {
  FillColor(Form, 10, 20, 14, 22, InkBlue);
  EXPECT_TRUE(IsColor(10, 20, InkBlue));
  EXPECT_TRUE(IsColor(13, 21, InkBlue));
  EXPECT_FALSE(IsColor(14, 21, InkBlue));
  EXPECT_FALSE(IsColor(13, 22, InkBlue));

  Canvas().SetFontSize(14);
  Canvas().SetBrushStyle(bsClear);
  int y = 100;
  OutLineText(Form, 50, y, "Reeves", RGB(0, 0, 0));
  EXPECT_EQ(y, 100 + Canvas().TextHeight("A"));
  EXPECT_EQ(Canvas().FontColor(), RGB(0, 0, 0));
}

}  // namespace
