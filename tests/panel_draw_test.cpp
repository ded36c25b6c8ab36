// SPDX-License-Identifier: GPL-3.0-or-later
// The panel window: its bars and side pieces closed, moving and open, the
// small map's coast pixels, object dots and view outline, the list's lines,
// paging and boxes, the information view, the clock, and the view texts; and
// the wind rose above it: every wind's arrow and name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "graphics/Frames.h"
#include "screens/Colors.h"
#include "screens/PanelText.h"
#include "screens/Screens.h"
#include "screens/WindRose.h"
#include "support/ScreenFixture.h"

namespace {

constexpr TColor White = RGB(255, 255, 255);
constexpr TColor Silver = RGB(192, 192, 192);
constexpr TColor Black = RGB(0, 0, 0);
// In the list's boxes Lime stands for armour left and Green for armour lost, Red for a round left
// and Maroon for one spent. Lime is also the dot colour of owner 2 on the small map.
constexpr TColor Lime = RGB(0, 255, 0);
constexpr TColor Green = RGB(0, 128, 0);
constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor Maroon = RGB(128, 0, 0);

// Fixture for the panel tests: OpenPanel sets the state, a test then places objects or changes
// globals, Draw renders one frame, and the checks read the recorded sprites and the surface's
// pixels. The 600 in the expected positions is the form height from SetUp.
class PanelTest : public ScreenTest {
protected:
  void SetUp() override { CreateForm(800, 600); }

  // An 80 x 40 sea, the window open (or closed, rows 2) on view v.
  void OpenPanel(int view, int width = 80, int rows = -1) {
    MakeSeaMap(width, 40);
    // View 1 is the small map, 2 the list and 3 the information view. View 0 shows none of these,
    // which makes it the blank picture to compare others with.
    PanelView = view;
    PanelRows = 3;
    Form.SetNewSize();
    // The requested row count goes in after SetNewSize, so the test's value stands whatever that
    // call leaves in PanelRows. With the default of -1 nothing is overridden.
    if (rows >= 0) PanelRows = rows;
    ClearSurface();
  }
  // The window as a frame of the game screen draws it, then the frame step
  // that keeps its place for the clicks.
  void Draw() {
    // The record is emptied first, so the counts and the last sprite belong to this frame alone.
    // The surface is not cleared here; a test that draws twice and needs clean pixels calls
    // ClearSurface itself.
    Sprites->Drawn.clear();
    DrawSmallMap(Form);
    Form.StepFrame();
  }

  // The corner of the view area, after the frame placed the window.
  int Cx() const { return PanelX + 6; }
  // The view area starts 40 pixels below the window's top. PanelX and PanelY are those of the last
  // frame, so Cx and Cy give the right corner only after Draw.
  int Cy() const { return PanelY + 40; }

  // Pixels of text ink (white or silver) in a rectangle.
  int Ink(int left, int top, int right, int bottom) {
    // The list writes the selected line in white and the others in silver, so counting both finds
    // text whether or not its object is selected. The boxes' colours are not counted.
    return CountColor(left, top, right, bottom, White) + CountColor(left, top, right, bottom, Silver);
  }
  // One byte per pixel, row after row, Width bytes from each line. Index k is therefore the pixel
  // at x = k % Width, y = k / Width, which the comparing loops rely on. The surface's rows below
  // the window are included.
  std::vector<uint8_t> Snapshot() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < Form.Surface->Height; ++y)
      pixels.insert(pixels.end(), Form.Surface->ScanLines[y], Form.Surface->ScanLines[y] + Form.Surface->Width);
    return pixels;
  }
};

TEST_F(PanelTest, ClosedWindowDrawsTitleBarButtonsAndClockOnly) {
  OpenPanel(pvSmallMap, 80, 2);
  Put(5, 0, clsCutter, 0);  // would show as a dot in the view area
  KVGrid[1][1] = 0x0200;
  ShowTime = 1;
  Draw();
  EXPECT_EQ(PanelY, 600 - 32 + 4);
  for (int frame : {79, 35, 36, 37, 38, 39}) EXPECT_TRUE(Sprites->Of(frame).empty()) << "frame " << frame;
  EXPECT_TRUE(Sprites->Has(32, PanelX, PanelY));
  EXPECT_EQ(Sprites->Of(33).size(), 2u);
  EXPECT_TRUE(Sprites->Has(34, PanelX + 288, PanelY));
  for (int b = 1; b <= ButtonCount; ++b)
    EXPECT_TRUE(Sprites->Has(39 + b, PanelX + Buttons[b].DrawX, PanelY + Buttons[b].DrawY)) << "button " << b;
  EXPECT_EQ(Sprites->Drawn.size(), 4u + 13u);
  // Below the title bar (the surface's spare rows) nothing was drawn.
  for (int y = PanelY + 40; y < Form.Surface->Height; ++y)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(PixelAt(x, y), 0) << x << "," << y;
}

TEST_F(PanelTest, ClockShowsHoursAndMinutesInSandWithABlackCopy) {
  OpenPanel(pvSmallMap, 80, 2);
  Plat.Clock = "21:07:45";
  EXPECT_EQ(ClockText(Plat.Clock), "21:07");
  EXPECT_EQ(ClockText("ab"), "");

  Draw();
  const std::vector<uint8_t> without = Snapshot();
  ShowTime = 1;
  Draw();
  const int x = PanelX + Buttons[btnOpenClose].Corner[0][0] - 53, y = PanelY + Buttons[btnOpenClose].Corner[0][1] + 2;
  EXPECT_GT(CountColor(x, y, x + 60, y + 20, InkSand), 0);
  EXPECT_GT(CountColor(x, y, x + 60, y + 20, Black), 0);
  // Nothing else changes.
  const std::vector<uint8_t> with = Snapshot();
  const int w = Form.Surface->Width;
  for (size_t k = 0; k < with.size(); ++k) {
    const int px = int(k) % w, py = int(k) / w;
    if (px >= x && px < x + 60 && py >= y && py < y + 20) continue;
    ASSERT_EQ(with[k], without[k]) << px << "," << py;
  }
  EXPECT_EQ(Canvas().FontStyle(), 0);
}

TEST_F(PanelTest, BarPiecesFollowTheMapWidth) {
  struct TCase {
    int Width, Middles;
  };
  // 56 is narrower than the setup allows: no middle pieces rather than fewer than none.
  const TCase cases[] = {{80, 2}, {72, 1}, {120, 7}, {56, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.Width);
    OpenPanel(0, c.Width);
    // PanelRowsOpen is read after OpenPanel has set the map and size; at this row count the bottom
    // bar is drawn as well.
    PanelRows = PanelRowsOpen;
    Draw();
    const int n = c.Middles;
    EXPECT_TRUE(Sprites->Has(32, PanelX, PanelY));
    ASSERT_EQ(Sprites->Of(33).size(), size_t(n));
    for (int i = 0; i < n; ++i) EXPECT_TRUE(Sprites->Has(33, PanelX + 224 + 32 * i, PanelY));
    EXPECT_TRUE(Sprites->Has(34, PanelX + 224 + 32 * n, PanelY));
    // The right side and the right end pieces shift by 32 for each middle piece, so the border
    // stays closed at each width.
    EXPECT_TRUE(Sprites->Has(36, PanelX + 262 + 32 * n, PanelY + 40));
    EXPECT_EQ(Sprites->Of(38).size(), size_t(n));
    EXPECT_TRUE(Sprites->Has(39, PanelX + 224 + 32 * n, 600 - 20));
  }
}

TEST_F(PanelTest, SidesRunPastTheBottomWhileMovingAndMeetTheBottomBarWhenOpen) {
  struct TCase {
    int Rows;
    int Sides;  // side pieces on each side
    bool BottomBar;
  };
  // Height 40: open at 14 rows.
  const TCase cases[] = {{3, 1, false}, {8, 6, false}, {13, 11, false}, {14, 10, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rows " << c.Rows);
    OpenPanel(0, 80, c.Rows);
    ASSERT_EQ(PanelRowsOpen, 14);
    Draw();
    EXPECT_EQ(PanelY, 600 - 16 * c.Rows + 4);
    const auto left = Sprites->Of(35), right = Sprites->Of(36);
    ASSERT_EQ(left.size(), size_t(c.Sides));
    ASSERT_EQ(right.size(), size_t(c.Sides));
    for (int k = 0; k < c.Sides; ++k) {
      EXPECT_EQ(left[k], (TRecordingSprite::TDrawn{35, PanelX, PanelY + 40 + 16 * k}));
      EXPECT_EQ(right[k], (TRecordingSprite::TDrawn{36, PanelX + 326, PanelY + 40 + 16 * k}));
    }
    if (c.BottomBar) {
      EXPECT_EQ(left.back().Y + 16, 600 - 20) << "the last side piece ends where the bottom bar starts";
      EXPECT_TRUE(Sprites->Has(37, PanelX, 600 - 20));
      EXPECT_TRUE(Sprites->Has(38, PanelX + 224, 600 - 20));
      EXPECT_TRUE(Sprites->Has(38, PanelX + 256, 600 - 20));
      EXPECT_TRUE(Sprites->Has(39, PanelX + 288, 600 - 20));
    } else {
      EXPECT_EQ(left.back().Y, 600 - 4);
      EXPECT_TRUE(Sprites->Of(37).empty() && Sprites->Of(38).empty() && Sprites->Of(39).empty());
    }
    // Background: 6 rows of 10 tiles, from 8 pixels above the view area.
    EXPECT_EQ(Sprites->Of(79).size(), 60u);
    EXPECT_TRUE(Sprites->Has(79, Cx(), Cy() - 8));
    EXPECT_TRUE(Sprites->Has(79, Cx() + 32 * 9, Cy() + 32 * 5 - 8));
    // The buttons come after the border, over it.
    EXPECT_EQ(Sprites->Drawn.back().Frame, 52);
  }
}

TEST_F(PanelTest, CoastMasksSetTheirPixelsOfTheQuarter) {
  struct TCase {
    uint16_t Word;
    bool UpperLeft, UpperRight, LowerLeft, LowerRight;
  };
  const TCase cases[] = {
      {0x6100, false, false, true, false},   // mask 6: lower left only
      {0x9100, true, false, false, true},    // mask 9: lower right and upper left
      {0xE100, true, true, false, false},    // mask 14: the two upper pixels
      {0x1100, false, false, false, true},   // mask 1
      {0x8100, true, false, false, false},   // mask 8
      {0x3100, true, true, true, true},      // mask 3: the whole square
      {0xC100, true, true, true, true},      // mask 12
      {0x0100, false, false, false, false},  // mask 0: nothing
      {0xF100, false, false, false, false},  // mask 15: nothing
      {0x0200, true, true, true, true},      // land
      {0x3003, false, false, false, false},  // water, whatever its high bits
  };
  OpenPanel(pvSmallMap, 80, 14);
  for (int k = 0; k < int(std::size(cases)); ++k) KVGrid[3 + 2 * k][5] = cases[k].Word;
  Draw();
  for (int k = 0; k < int(std::size(cases)); ++k) {
    const TCase& c = cases[k];
    SCOPED_TRACE(testing::Message() << std::hex << c.Word);
    const int px = Cx() + 2 * (3 + 2 * k), py = Cy() + 10;
    EXPECT_EQ(IsColor(px, py, InkBrown), c.UpperLeft);
    EXPECT_EQ(IsColor(px + 1, py, InkBrown), c.UpperRight);
    EXPECT_EQ(IsColor(px, py + 1, InkBrown), c.LowerLeft);
    EXPECT_EQ(IsColor(px + 1, py + 1, InkBrown), c.LowerRight);
  }
}

TEST_F(PanelTest, ObjectsAreDotsInTheirOwnersColourAndTheViewIsOutlined) {
  OpenPanel(pvSmallMap, 80, 14);
  const struct {
    int X, Y, Owner;
    TColor Color;
  } dots[] = {{0, 0, 0, RGB(255, 0, 0)}, {79, 39, 1, RGB(0, 0, 255)}, {40, 3, 2, Lime}, {41, 3, 3, RGB(255, 0, 255)}};
  for (const auto& d : dots) Put(d.X, d.Y, clsCutter, d.Owner);
  ViewX = 10, ViewY = 5, ViewCols = 13, ViewRows = 10;
  Draw();
  for (const auto& d : dots) {
    SCOPED_TRACE(testing::Message() << "dot at " << d.X << "," << d.Y);
    const int x = Cx() + 4 * d.X, y = Cy() + 4 * d.Y;
    EXPECT_EQ(CountColor(x + 1, y + 1, x + 4, y + 4, d.Color), 9);
    EXPECT_EQ(CountColor(x, y, x + 4, y + 1, d.Color) + CountColor(x, y, x + 1, y + 4, d.Color), 0);
  }
  // The outline from (ViewX, ViewY) to (ViewX + ViewCols - 1, ViewY + ViewRows - 1), right and bottom exclusive.
  const int l = Cx() + 40, t = Cy() + 20, r = Cx() + 88, b = Cy() + 56;
  EXPECT_EQ(CountColor(l, t, r, t + 1, White), r - l);
  EXPECT_EQ(CountColor(l, b - 1, r, b, White), r - l);
  EXPECT_EQ(CountColor(l, t, l + 1, b, White), b - t);
  EXPECT_EQ(CountColor(r - 1, t, r, b, White), b - t);
  EXPECT_EQ(CountColor(l + 1, t + 1, r - 1, b - 1, White), 0);
  EXPECT_EQ(CountColor(r, t, r + 1, b, White) + CountColor(l, b, r, b + 1, White), 0);
}

TEST_F(PanelTest, ListShowsOnePageOfTheCurrentPlayersObjects) {
  OpenPanel(pvShipList, 80, 14);
  // Classes with armour + rounds of 2+1, 3+1, 5+2, 6+3 boxes: the boxes tell which line is which.
  Put(1, 1, clsCutter, 0);
  Put(2, 1, clsFlagship, 1);  // not the current player's
  const int b = Put(3, 1, clsBrig, 0);
  Put(4, 1, clsFrigate, 0);
  Put(5, 1, clsBattleship, 0);
  SelObj = b;
  ListTop = 1;
  ListPage = 2;
  Draw();
  const int x0 = Cx() + 128;
  auto boxes = [&](int line) {
    const int y = Cy() + 12 * line;
    int n = 0;
    for (int m = 1; m <= 12; ++m) {
      const int bx = x0 + 6 * m - 1, by = y + 7;
      n += IsColor(bx, by, Lime) || IsColor(bx, by, Green) || IsColor(bx, by, Red) || IsColor(bx, by, Maroon);
    }
    return n;
  };
  EXPECT_EQ(boxes(0), 4) << "the brig, second of the player's objects";
  EXPECT_EQ(boxes(1), 7) << "the frigate";
  EXPECT_EQ(boxes(2), 0) << "the page holds two lines";
  // The selected object's line is white, the others silver.
  const int y0 = Cy(), y1 = Cy() + 12;
  EXPECT_GT(CountColor(Cx() + 8, y0 + 2, Cx() + 120, y0 + 10, White), 0);
  EXPECT_EQ(CountColor(Cx() + 8, y0 + 2, Cx() + 120, y0 + 10, Silver), 0);
  EXPECT_GT(CountColor(Cx() + 8, y1 + 2, Cx() + 120, y1 + 10, Silver), 0);
  EXPECT_EQ(CountColor(Cx() + 8, y1 + 2, Cx() + 120, y1 + 10, White), 0);

  ListTop = 3;
  ClearSurface();
  Draw();
  EXPECT_EQ(boxes(0), 9) << "the battleship, fourth";
  EXPECT_EQ(boxes(1), 0);
}

TEST_F(PanelTest, ListBoxesShowArmourAndRoundsLeft) {
  OpenPanel(pvShipList, 80, 14);
  const int i = Put(1, 1, clsFrigate, 0);  // MaxArmor 5, Fire 2
  ObjTable[i].Armor = 3;
  ObjTable[i].Shots = 0;
  ObjTable[i].Salvo = 1;
  Draw();
  const int x0 = Cx() + 128, y = Cy();
  const TColor expected[] = {PipDamaged, PipDamaged, PipDamaged, PipLost, PipLost, Red, Maroon};
  for (int m = 1; m <= 7; ++m) {
    SCOPED_TRACE(testing::Message() << "box " << m);
    const int left = x0 + 6 * m - 3;
    EXPECT_EQ(CountColor(left, y + 5, left + 4, y + 9, expected[m - 1]), 16);
    EXPECT_FALSE(IsColor(left + 4, y + 7, expected[m - 1]));
    EXPECT_FALSE(IsColor(left, y + 4, expected[m - 1]) || IsColor(left, y + 9, expected[m - 1]));
  }
  EXPECT_EQ(CountColor(x0 + 6 * 8 - 3, y + 5, x0 + 6 * 8 + 1, y + 9, Maroon), 0);
}

TEST_F(PanelTest, ListMarksWhatAnObjectCanStillDo) {
  struct TCase {
    uint8_t CanFire, Shots, Salvo, MoveState, Task;
    bool Plus, Word;
  };
  const TCase cases[] = {
      {0, 0, 1, 0, 0, false, false},  // a round in the salvo but may not fire
      {1, 0, 1, 0, 0, true, false},
      {1, 2, 0, 1, 0, true, true},    // moved
      {1, 0, 0, 0, 14, false, true},  // nothing left to fire; building
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.CanFire) << int(c.Shots) << int(c.Salvo) << int(c.MoveState));
    OpenPanel(pvShipList, 80, 14);
    const int i = Put(1, 1, clsFrigate, 0);
    ObjTable[i].CanFire = c.CanFire;
    ObjTable[i].Shots = c.Shots;
    ObjTable[i].Salvo = c.Salvo;
    ObjTable[i].MoveState = c.MoveState;
    ObjTable[i].Task = c.Task;
    Draw();
    EXPECT_EQ(Ink(Cx() + 122, Cy(), Cx() + 130, Cy() + 12) > 0, c.Plus);
    EXPECT_EQ(Ink(Cx() + 192, Cy(), Cx() + 260, Cy() + 12) > 0, c.Word);
  }
}

TEST_F(PanelTest, ListWithoutObjectsOrPlayerShowsOnlyTheArrows) {
  OpenPanel(0, 80, 14);
  Draw();
  const std::vector<uint8_t> empty = Snapshot();
  for (int player : {1, -1}) {  // player 1 has no objects; -1 is no game
    SCOPED_TRACE(testing::Message() << "player " << player);
    OpenPanel(pvShipList, 80, 14);
    Put(1, 1, clsFrigate, 0);
    CurPlayer = player;
    Draw();
    const int xa = PanelX + PanelW - 20;
    EXPECT_TRUE(IsColor(xa + 5, PanelY + 55, InkSand));
    EXPECT_TRUE(IsColor(xa + 5, PanelY + PanelH - 25, InkSand));
    EXPECT_FALSE(IsColor(xa + 1, PanelY + 41, InkSand)) << "a triangle, not a box";
    const std::vector<uint8_t> list = Snapshot();
    const int w = Form.Surface->Width;
    for (size_t k = 0; k < list.size(); ++k) {
      const int x = int(k) % w;
      if (x >= xa && x <= xa + 10) continue;
      ASSERT_EQ(list[k], empty[k]) << x << "," << int(k) / w;
    }
  }
}

TEST_F(PanelTest, InformationShowsTheClassOfTheSelectionAndThePlayersStatistics) {
  OpenPanel(pvShipInfo, 80, 14);
  const int i = Put(1, 1, clsBrig, 0);
  ShotCount[0] = 3;
  HitCount[0] = 1;
  struct TCase {
    int Sel, Player;
    bool ClassLines, Statistics;
  };
  const TCase cases[] = {{i, 0, true, true}, {0, 0, false, true}, {i, -1, true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "selected " << c.Sel << ", player " << c.Player);
    SelObj = c.Sel;
    CurPlayer = c.Player;
    ClearSurface();
    Draw();
    EXPECT_EQ(CountColor(Cx() + 10, Cy() + 4, Cx() + 130, Cy() + 96, White) > 0, c.ClassLines);
    EXPECT_EQ(CountColor(Cx() + 140, Cy() + 24, Cx() + 300, Cy() + 52, White) > 0, c.Statistics);
    EXPECT_GT(CountColor(Cx() + 140, Cy() + 4, Cx() + 300, Cy() + 20, White), 0) << "the heading stays";
  }
}

TEST_F(PanelTest, SmallMapOutlineStopsAtTheChartsEdges) {
  OpenPanel(pvSmallMap, 80, 14);
  RuleCycling = 1;
  ViewCols = 13, ViewRows = 10;
  ViewX = 10, ViewY = 5;
  Draw();
  const std::vector<uint8_t> inside = Snapshot();
  // A view reaching past the right and the bottom edges of the map.
  ViewX = 75, ViewY = 35;
  ClearSurface();
  Draw();
  const TRect chart{Cx(), Cy(), Cx() + 4 * 80, Cy() + 4 * 40};
  const std::vector<uint8_t> past = Snapshot();
  const int w = Form.Surface->Width;
  for (size_t k = 0; k < past.size(); ++k) {
    const int x = int(k) % w, y = int(k) / w;
    if (x >= chart.Left && x < chart.Right && y >= chart.Top && y < chart.Bottom) continue;
    ASSERT_EQ(past[k], inside[k]) << "the outline reached (" << x << ", " << y << ") beside the small map";
  }
  // What lies on the map is still outlined: the top and left edges up to the map's edges.
  const int l = Cx() + 4 * 75, t = Cy() + 4 * 35;
  EXPECT_EQ(CountColor(l, t, chart.Right, t + 1, White), chart.Right - l);
  EXPECT_EQ(CountColor(l, t, l + 1, chart.Bottom, White), chart.Bottom - t);
}

// The list's lines at the screen sizes people play on.
class ListLineTest : public ScreenTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
  void SetUp() override { CreateForm(GetParam().first, GetParam().second); }

  // Which columns of the rectangle hold any ink of the list's silver.
  std::vector<bool> InkColumns(int left, int top, int right, int bottom) {
    std::vector<bool> ink(size_t(right - left), false);
    for (int x = left; x < right; ++x)
      for (int y = top; y < bottom; ++y) ink[size_t(x - left)] = ink[size_t(x - left)] || IsColor(x, y, Silver);
    return ink;
  }
};

TEST_P(ListLineTest, LongNamesAndTheirCellsKeepApart) {
  struct TCase {
    int Cls, X, Y;
  };
  const TCase cases[] = {
      {clsDreadnought, 40, 17}, {clsKingCannon, 40, 17}, {clsDreadnought, 119, 87},
      {clsBigCannon, 100, 80},  {clsSteamship, 119, 87}, {clsCutter, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << TShip[c.Cls].Name << " at " << ListPlaceText(c.X, c.Y));
    MakeSeaMap(120, 88);
    PanelView = pvShipList;
    PanelRows = 3;
    Form.SetNewSize();
    Put(c.X, c.Y, c.Cls, 0);
    SelObj = 0;  // silver, like every line but the selected one
    ClearSurface();
    DrawSmallMap(Form);
    const int cx = PanelX + 6, y = ScreenH - 16 * PanelRows + 4 + 40;  // where this frame put the window
    const int plus = cx + 122;  // where the "+" of an object that can fire stands
    const std::vector<bool> line = InkColumns(cx, y, plus, y + 14);

    // The cell's text alone, written where nothing else is.
    ClearSurface();
    Canvas().SetFontSize(9);
    Canvas().SetFontStyle(0);
    Canvas().SetFontColor(Silver);
    Canvas().SetBrushStyle(bsClear);
    Canvas().TextOut(0, 0, ListPlaceText(c.X, c.Y));
    const std::vector<bool> place = InkColumns(0, 0, 80, 14);
    const int placeLeft = int(std::find(place.begin(), place.end(), true) - place.begin());
    const int placeRight = int(place.rend() - std::find(place.rbegin(), place.rend(), true));  // one past
    ASSERT_LT(placeLeft, placeRight);

    // The line's last ink is the whole cell, two clear columns before it and
    // before the "+", and the name's ink left of it.
    const int right = int(line.rend() - std::find(line.rbegin(), line.rend(), true));
    const int left = right - (placeRight - placeLeft);
    ASSERT_GE(left, 2);
    EXPECT_LE(right, int(line.size()) - 2) << "the cell runs into the \"+\"";
    for (int k = 0; k < placeRight - placeLeft; ++k)
      EXPECT_EQ(line[size_t(left + k)], place[size_t(placeLeft + k)]) << "column " << k << " of the cell";
    EXPECT_FALSE(line[size_t(left - 1)] || line[size_t(left - 2)]) << "the name touches the cell";
    EXPECT_TRUE(std::find(line.begin(), line.begin() + (left - 2), true) != line.begin() + (left - 2))
        << "the name shows";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ListLineTest,
                         testing::Values(std::pair{800, 600}, std::pair{1024, 768}, std::pair{1920, 1080}));

// ---- The wind rose ---------------------------------------------------------------

TEST(WindReadingTest, EveryWindIsNamedByWhereItComesFromAndPointsWhereItBlows) {
  // Wind 2 sails best east (the breeze blows from the west); storm -3 drives
  // the ships east (StormDir 2).
  struct TCase {
    int32_t Wind;
    const char* Label;
    int Towards;
    TColor Arrow;
  };
  // clang-format off
  const TCase cases[] = {
    // wind  label         towards  arrow
    {-8,    "STORM SE",    7,      Red},
    {-7,    "STORM E",     6,      Red},
    {-6,    "STORM NE",    5,      Red},
    {-5,    "STORM N",     4,      Red},
    {-4,    "STORM NW",    3,      Red},
    {-3,    "STORM W",     2,      Red},
    {-2,    "STORM SW",    1,      Red},
    {-1,    "STORM S",     0,      Red},
    { 0,    "BREEZE S",    0,      White},
    { 1,    "BREEZE SW",   1,      White},
    { 2,    "BREEZE W",    2,      White},
    { 3,    "BREEZE NW",   3,      White},
    { 4,    "BREEZE N",    4,      White},
    { 5,    "BREEZE NE",   5,      White},
    { 6,    "BREEZE E",    6,      White},
    { 7,    "BREEZE SE",   7,      White},
    { 8,    "CALM",       -1,      White},
  };
  // clang-format on
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "Wind " << c.Wind);
    const TWindReading r = ReadWind(c.Wind);
    EXPECT_EQ(r.Label, c.Label);
    EXPECT_EQ(r.Towards, c.Towards);
    if (c.Towards >= 0) {
      EXPECT_EQ(r.Arrow, c.Arrow);
      // The arrow runs the way the rules move the ships: a breeze's best
      // course, a storm's drift.
      EXPECT_EQ(c.Wind < 0 ? -c.Wind - 1 : c.Wind, c.Towards);
    }
  }
  EXPECT_EQ(ReadWind(9).Towards, -1) << "no wind of the game";
  EXPECT_EQ(ReadWind(-9).Towards, -1);
}

// The rose on screens of several sizes: it keeps to the top right corner.
class WindRoseTest : public ScreenTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
  void SetUp() override { CreateForm(GetParam().first, GetParam().second); }

  // The rose's centre, and whether (x, y) lies on its dial.
  double Cx() const { return ScreenW - 63.5; }
  static constexpr double Cy = 64.5, DialRadius = 32;
  bool OnDial(int x, int y) const { return std::hypot(x + 0.5 - Cx(), y + 0.5 - Cy) < DialRadius; }
};

TEST_P(WindRoseTest, TheArrowRunsDownWindInTheWindsColourAndTheNameHangsBelow) {
  CurPlayer = 1;
  // The rose's pictures alone, as every wind draws them under the arrow.
  ClearSurface();
  DrawFrame(Form, frRoseBezel, ScreenW - 122, 6);
  DrawFrame(Form, frWindRoses + CurPlayer, ScreenW - 103, 25);
  std::vector<uint8_t> rose;
  for (int y = 0; y < 140; ++y)
    rose.insert(rose.end(), Form.Surface->ScanLines[y], Form.Surface->ScanLines[y] + ScreenW);

  for (int32_t wind = -8; wind <= WindCalm; ++wind) {
    SCOPED_TRACE(testing::Message() << "Wind " << wind);
    const TWindReading reading = ReadWind(wind);
    Wind = wind;
    ClearSurface();
    DrawWIND(Form);
    // What the arrow changed on the dial: its colour inside, black round it.
    int inked = 0, other = 0;
    for (int y = 0; y < 140; ++y) {
      for (int x = ScreenW - 128; x < ScreenW; ++x) {
        if (!OnDial(x, y) || PixelAt(x, y) == rose[size_t(y) * ScreenW + x]) continue;
        if (IsColor(x, y, reading.Arrow)) {
          ++inked;
        } else if (!IsColor(x, y, Black)) {
          ++other;
        }
      }
    }
    EXPECT_EQ(other, 0);
    if (reading.Towards < 0) {
      EXPECT_EQ(inked, 0) << "no arrow in a calm";
      continue;
    }
    EXPECT_GT(inked, 250) << "an arrow that reads at a glance";
    // Along the wind's way from the centre: the tip and the shaft in the
    // arrow's colour, the head broad near the tip, the shaft narrow behind.
    const double ux = DirDX[reading.Towards] / std::hypot(DirDX[reading.Towards], DirDY[reading.Towards]);
    const double uy = DirDY[reading.Towards] / std::hypot(DirDX[reading.Towards], DirDY[reading.Towards]);
    const auto at = [&](double along, double across) {
      return TPoint{int(std::floor(Cx() + along * ux - across * uy)), int(std::floor(Cy + along * uy + across * ux))};
    };
    const auto arrow = [&](double along, double across) {
      const TPoint p = at(along, across);
      return IsColor(p.X, p.Y, reading.Arrow);
    };
    const auto untouched = [&](double along, double across) {
      const TPoint p = at(along, across);
      return PixelAt(p.X, p.Y) == rose[size_t(p.Y) * ScreenW + p.X];
    };
    EXPECT_TRUE(arrow(25, 0)) << "the tip, where the wind blows";
    EXPECT_TRUE(arrow(-18, 0)) << "the shaft, from where it comes";
    EXPECT_TRUE(arrow(13, 6) && arrow(13, -6)) << "the head";
    EXPECT_TRUE(untouched(-13, 7) && untouched(-13, -7)) << "beside the shaft";
    // The name in white on its plate under the bezel, clear of the rose's letters.
    EXPECT_GT(CountColor(ScreenW - 110, 119, ScreenW - 18, 135, White), 40);
    EXPECT_GT(CountColor(ScreenW - 110, 119, ScreenW - 18, 135, Black), 200);
  }
  // The field's plain small font for the panel's texts after the rose.
  EXPECT_EQ(Canvas().FontSize(), 9);
  EXPECT_EQ(Canvas().FontStyle(), 0);
  EXPECT_EQ(Canvas().BrushStyle(), bsSolid);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindRoseTest, testing::Values(std::pair{800, 600}, std::pair{1920, 1080}));

TEST(PanelTextTest, StatisticsLines) {
  EXPECT_EQ(FireCountText(3), "Count Fire:  3");
  EXPECT_EQ(HitCountText(1, 3), "Hit Count:  1  / 33.3%");
  // No shots at all must read as 0.0% rather than divide by zero. The percentage is padded to five
  // characters, so 0.0, 33.3 and 100.0 end in the same column.
  EXPECT_EQ(HitCountText(0, 0), "Hit Count:  0  /  0.0%");
  EXPECT_EQ(HitCountText(2, 3), "Hit Count:  2  / 66.7%");
  EXPECT_EQ(HitCountText(7, 7), "Hit Count:  7  /100.0%");
  EXPECT_EQ(HitCountText(0, 12), "Hit Count:  0  /  0.0%");
}

TEST(PanelTextTest, ClassLinesAndPlace) {
  // The uneven spaces after the labels are part of the compared text. Cutter, brig and frigate
  // together show that the mele and reeves answers vary by class and that the first can be Yes
  // while the second is No.
  const std::array<std::string, 5> cutter = ClassInfoLines(clsCutter);
  EXPECT_EQ(cutter[0], "Fire range: 1");
  EXPECT_EQ(cutter[1], "Move wind:    4");
  EXPECT_EQ(cutter[2], "Move no wind:  1");
  EXPECT_EQ(cutter[3], "Move by mele:  Yes");
  EXPECT_EQ(cutter[4], "Move by reeves:   Yes");
  const std::array<std::string, 5> brig = ClassInfoLines(clsBrig);
  EXPECT_EQ(brig[3], "Move by mele:  Yes");
  EXPECT_EQ(brig[4], "Move by reeves:   No");
  EXPECT_EQ(ClassInfoLines(clsFrigate)[3], "Move by mele:  No");
  EXPECT_EQ(ListPlaceText(7, 103), "(7,103)");
}

}  // namespace
