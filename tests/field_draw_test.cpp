// SPDX-License-Identifier: GPL-3.0-or-later
// The game field: the pictures of each cell in their order, the status bars,
// salvo and work boxes of the objects, the selected object's sailing range,
// targets and monitor sites, the work sites, the coordinate labels, and the
// fly-in and fly-out of the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screens/Colors.h"
#include "screens/Screens.h"
#include "support/ScreenFixture.h"

namespace {

constexpr TColor Silver = RGB(192, 192, 192);
constexpr TColor White = RGB(255, 255, 255);
constexpr TColor Grey = RGB(128, 128, 128);
constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor Maroon = RGB(128, 0, 0);
constexpr TColor Blue = RGB(0, 0, 255);

using TDrawn = TRecordingSprite::TDrawn;
using TCells = std::set<std::pair<int, int>>;

class FieldTest : public ScreenTest {
protected:
  // Cells are 64 pixels wide, so 800 x 600 shows 12.5 by 9.4 cells, rounded up to 13 x 10. The 20
  // x 12 map is larger both ways, so a cell appears at most once unless a test makes the map
  // smaller.
  void SetUp() override {
    CreateForm(800, 600);  // a view of 13 x 10 cells
    NewMap(20, 12, false);
  }

  void NewMap(int width, int height, bool cycling) {
    MakeSeaMap(width, height, cycling);
    Form.SetNewSize();
    ViewX = ViewY = 0;
    ShowGrid = 0;
    SelObj = 0;
    BuildMode = bmNone;
    Wind = 2;  // a breeze towards the east
  }

  // One frame as the tick runs it: the picture, then the frame step.
  void Draw() {
    // Without this the sprite list would hold earlier frames too, and checks that a picture is
    // absent would fail on stale entries.
    Sprites->Drawn.clear();
    ReDrawIsland(Form);
    // The step comes after the picture, so FlyStep read after Draw() is already that of the next
    // frame: the first Draw() of a flight shows step 0 and leaves 1.
    Form.StepFrame();
  }

  // The screen position of map cell (x, y).
  static int PX(int x) { return ((x - ViewX + MapWidth) % MapWidth) * 64; }
  static int PY(int y) { return ((y - ViewY + MapHeight) % MapHeight) * 64; }

  // An object whose marks are drawn but whose picture is not, so that pixel
  // probes see only the marks over plain sea.
  int PutBare(int x, int y, int c, int owner) {
    // The record in ObjTable stays and its index is returned; just the cell's link to it is cut.
    // The boxes and frames are drawn from the table, the ship's picture from the cell.
    const int i = Put(x, y, c, owner);
    MapCells[x][y].Obj = 0;
    return i;
  }

  // The sailing range's frame on cell (x, y): its left, right and top sides.
  bool RangeMark(int x, int y) {
    // The probes sit in the middle of the sides, 2 pixels in, clear of the corners. The bottom
    // side is not probed.
    const int px = PX(x), py = PY(y);
    return IsColor(px + 2, py + 32, Silver) && IsColor(px + 61, py + 32, Silver) && IsColor(px + 32, py + 2, Silver);
  }

  // 'x' for each marked cell along direction d from (x, y), '.' for the others.
  std::string RangeAlong(int x, int y, int d, int n) {
    std::string s;
    for (int k = 1; k <= n; ++k) {
      // WrapCell may rewrite cx and cy to the cell across the edge, hence fresh copies for each
      // step. When it refuses, the cell is off the map and gets '-', which no pixel is read for,
      // so "-----" says nothing about what is on the screen.
      int cx = x + k * DirDX[d], cy = y + k * DirDY[d];
      if (!WrapCell(cx, cy)) {
        s += '-';
        continue;
      }
      s += RangeMark(cx, cy) ? 'x' : '.';
    }
    return s;
  }

  // A set drops order and repeats: a frame drawn twice at one spot counts once. Tests that care
  // about order or number look at Sprites->Drawn or Of() directly.
  TCells CellsOf(int frame) {
    TCells cells;
    for (const TDrawn& d : Sprites->Of(frame)) cells.insert({d.X, d.Y});
    return cells;
  }

  // The silver pixels of a rectangle, row by row.
  std::vector<bool> SilverMask(int left, int top, int right, int bottom) {
    std::vector<bool> mask;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) mask.push_back(IsColor(x, y, Silver));
    return mask;
  }

  // The silver mask of text written alone in the field's font.
  std::vector<bool> TextMask(int x, int y, const std::string& text, int left, int top, int right, int bottom) {
    // This wipes the field's picture, so masks of the drawn field must be taken before the first
    // call. The font settings and the clear brush have to match the field's own, or the two masks
    // differ although the text is the same.
    ClearSurface(0);
    Canvas().SetFontSize(9);
    Canvas().SetFontStyle(0);
    Canvas().SetFontColor(Silver);
    Canvas().SetBrushStyle(bsClear);
    Canvas().TextOut(x, y, text);
    return SilverMask(left, top, right, bottom);
  }
};

// ---- Cells ----------------------------------------------------------------

struct TCellCase {
  const char* Name;
  // The low bits hold the terrain and the high nibble a wreck. The wreck's frame is 93 + 15 *
  // nibble: 0x10 gives 108, 0x20 gives 123, 0x40 gives 153.
  uint8_t Ter;
  uint8_t Grid;
  std::vector<TDrawn> After;  // what follows the four land tiles, cell-relative
};

TEST_F(FieldTest, EachCellDrawsTilesTerrainGridAndObjectInOrder) {
  // The object on the cell, player 2's battleship: 93 + 30 + 4.
  const TDrawn ship{127, 8, 4};
  const TCellCase cases[] = {
      {"sea", terSea, 0, {ship}},
      {"rock", terRock, 0, {{93, 0, 0}, ship}},
      {"rock and wreck", terRock | 0x20, 0, {{93, 0, 0}, {123, 10, 12}, ship}},
      {"reef", terReef, 0, {{92, 0, 0}, ship}},
      {"reef under a wreck", terReef | 0x10, 0, {{108, 10, 12}, ship}},
      {"mine", terMine, 0, {{18, 16, 16}, ship}},
      {"mine under a wreck", terMine | 0x40, 0, {{153, 10, 12}, ship}},
      {"grid", terSea, 1, {{29, 0, 0}, ship}},
      {"wreck and grid", terSea | 0x30, 1, {{138, 10, 12}, {29, 0, 0}, ship}},
  };
  for (const TCellCase& c : cases) {
    SCOPED_TRACE(c.Name);
    NewMap(20, 12, false);
    Rejim = rjReplay;  // no panel
    ViewCols = ViewRows = 1;
    ViewX = 7;
    ViewY = 3;
    SetTer(7, 3, c.Ter);
    MapCells[7][3].Obj = 4 + 16 * 2;
    ShowGrid = c.Grid;
    Draw();
    std::vector<TDrawn> cell;
    for (const TDrawn& d : Sprites->Drawn)
      if ((d.Frame < 88 || d.Frame > 91) && d.Frame != 158) cell.push_back(d);  // leave out the wind rose and its bezel
    std::vector<TDrawn> want = {{15, 0, 0}, {15, 32, 0}, {15, 0, 32}, {15, 32, 32}};
    want.insert(want.end(), c.After.begin(), c.After.end());
    EXPECT_EQ(cell, want);
  }
}

TEST_F(FieldTest, MapSmallerThanTheViewRepeatsItsCells) {
  NewMap(5, 4, false);
  Form.SetNewSize();  // puts the view origin at (-8, -6)
  ASSERT_LT(ViewX, 0);
  MapCells[0][0].Obj = 1;  // player 0's cutter, frame 94
  // The low nibble holds the number of phases and the high nibble the current one, here 0. With
  // five phases, four advances end at 4 and do not come round to 0, so the count of copies can be
  // read back.
  KVGrid[0][0] = 5;        // five ripple phases
  Draw();
  // Column c shows cell (ViewX + c) mod 5, row r cell (ViewY + r) mod 4.
  EXPECT_EQ(
      CellsOf(94),
      (TCells{{3 * 64 + 8, 2 * 64 + 4}, {8 * 64 + 8, 2 * 64 + 4}, {3 * 64 + 8, 6 * 64 + 4}, {8 * 64 + 8, 6 * 64 + 4}}));
  EXPECT_EQ((KVGrid[0][0] >> 4) & 15, 4) << "the tile ripples once for each of its four copies";
}

// ---- Status, salvo and work boxes ---------------------------------------

struct TStatusCase {
  uint8_t Cls, Armor, Shots;
};

TEST_F(FieldTest, StatusBarShowsArmourThenRounds) {
  const TStatusCase cases[] = {{clsFrigate, 3, 1}, {clsCitadel, 9, 0}, {clsCutter, 0, 1}, {clsFort, 7, 3}};
  for (const TStatusCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << int(c.Cls));
    NewMap(20, 12, false);
    const int i = PutBare(3, 2, c.Cls, 0);
    ObjTable[i].Armor = c.Armor;
    ObjTable[i].Shots = c.Shots;
    Draw();
    const int px = PX(3), py = PY(2);
    const int A = TShip[c.Cls].MaxArmor, F = TShip[c.Cls].Fire;
    for (int j = 1; j <= A + F; ++j) {
      const TColor want = j <= A ? ArmorPipColor(j, c.Armor, A) : (j - A <= c.Shots ? Red : Maroon);
      EXPECT_TRUE(IsColor(px + 6 * j - 3, py + 58, want)) << "box " << j;
      EXPECT_TRUE(IsColor(px + 6 * j, py + 61, want)) << "box " << j;
      EXPECT_FALSE(IsColor(px + 6 * j + 1, py + 60, want)) << "gap after box " << j;
    }
    // Nothing else of those colours along the bottom of the cell.
    const int top = py + 57, bottom = py + 63;
    const bool full = c.Armor >= A;
    EXPECT_EQ(CountColor(px, top, px + 64, bottom, PipFull), full ? 16 * A : 0);
    EXPECT_EQ(CountColor(px, top, px + 64, bottom, PipDamaged), full ? 0 : 16 * c.Armor);
    EXPECT_EQ(CountColor(px, top, px + 64, bottom, PipLost), 16 * (A - c.Armor));
    EXPECT_EQ(CountColor(px, top, px + 64, bottom, Red), 16 * c.Shots);
    EXPECT_EQ(CountColor(px, top, px + 64, bottom, Maroon), 16 * (F - c.Shots));
  }
}

TEST_F(FieldTest, SalvoColumnShowsOneToNineRounds) {
  for (int salvo : {0, 1, 4, 9, 10, 11}) {
    SCOPED_TRACE(testing::Message() << "salvo " << salvo);
    NewMap(20, 12, false);
    const int i = PutBare(4, 3, clsFrigate, 1);
    ObjTable[i].Salvo = static_cast<uint8_t>(salvo);
    Draw();
    const int px = PX(4), py = PY(3);
    // A salvo of 10 or more shows no column at all; it is not cut down to nine boxes.
    const int shown = salvo <= 9 ? salvo : 0;
    // The rectangle ends at py + 57, one row above the status bar, whose red round boxes would
    // otherwise be counted too. Nine boxes still fit: the ninth covers rows 52 to 55.
    EXPECT_EQ(CountColor(px + 50, py, px + 64, py + 57, Red), 16 * shown);
    for (int g = 1; g <= shown; ++g) {
      EXPECT_TRUE(IsColor(px + 57, py + 6 * g - 2, Red)) << g;
      EXPECT_TRUE(IsColor(px + 60, py + 6 * g + 1, Red)) << g;
    }
  }
}

// Task packs the turns done and the order code as 13 * turns + code. 13 * 2 + 6 = 32 gives 32 / 13
// = 2 turns done and 32 % 13 = 6 as the code.
struct TWorkCase {
  const char* Name;
  uint8_t Cls, Task;
  int32_t Forts, Mines, Ships;
  int Done, ToCome;
};

TEST_F(FieldTest, WorkBarCountsTheTurnsOfAnOrder) {
  // Done and ToCome add up to the length of the order: 6 turns for codes 6 and 7, 4 turns for
  // codes 4 and 10. A case with a rule at 0 expects no bar even though turns are already counted
  // in Task, and 13 * 2 has code 0, which is no order.
  const TWorkCase cases[] = {
      {"monitor's fort", clsMonitor, 13 * 2 + 6, 1, 1, 1, 2, 4},
      {"fort order without the fort rule", clsMonitor, 13 * 2 + 6, 0, 1, 1, 0, 0},
      {"monitor's mine", clsMonitor, 13 * 1 + 4, 1, 1, 1, 1, 3},
      {"mine order without the mine rule", clsMonitor, 13 * 1 + 4, 1, 0, 1, 0, 0},
      {"citadel's steamship", clsCitadel, 13 * 3 + 7, 1, 1, 1, 3, 3},
      {"ship order without the ship rule", clsCitadel, 13 * 3 + 7, 1, 1, 0, 0, 0},
      {"fort's cannon just ordered", clsFort, 10, 1, 1, 1, 0, 4},
      {"order code 0", clsFort, 13 * 2, 1, 1, 1, 0, 0},
      {"a frigate never works", clsFrigate, 13 * 2 + 6, 1, 1, 1, 0, 0},
  };
  for (const TWorkCase& c : cases) {
    SCOPED_TRACE(c.Name);
    NewMap(20, 12, false);
    RuleBuildForts = c.Forts;
    RuleLayMines = c.Mines;
    RuleBuildShips = c.Ships;
    const int i = PutBare(5, 4, c.Cls, 0);
    ObjTable[i].Task = c.Task;
    Draw();
    const int px = PX(5), py = PY(4);
    // The work boxes lie in rows 52 to 55, just above the status bar. The area stops at px + 56 to
    // stay left of the salvo column, which begins at px + 57.
    EXPECT_EQ(CountColor(px, py + 51, px + 56, py + 57, White), 16 * c.Done);
    EXPECT_EQ(CountColor(px, py + 51, px + 56, py + 57, Grey), 16 * c.ToCome);
    for (int g = 1; g <= c.Done + c.ToCome; ++g) {
      EXPECT_TRUE(IsColor(px + 6 * g - 3, py + 52, g <= c.Done ? White : Grey)) << g;
      EXPECT_TRUE(IsColor(px + 6 * g, py + 55, g <= c.Done ? White : Grey)) << g;
    }
  }
}

TEST_F(FieldTest, SelectionFrameInTheOwnersColourWithHarbourAndHitText) {
  RuleExperience = 1;
  const int ship = PutBare(3, 2, clsBrig, 1);
  SelObj = ship;
  Draw();
  // The ship stands at row 2 on purpose: py - 126 is then 2, still on the screen, so the missing
  // harbour is checked on a real pixel.
  int px = PX(3), py = PY(2);
  for (auto [x, y] : {std::pair{px + 2, py + 30}, {px + 62, py + 30}, {px + 30, py + 2}, {px + 30, py + 62}})
    EXPECT_TRUE(IsColor(x, y, Blue)) << x << "," << y;
  EXPECT_FALSE(IsColor(px + 63, py + 30, Blue));
  EXPECT_FALSE(IsColor(px + 30, py - 126, Blue)) << "a ship has no harbour";
  // Taken before TextMask is called, since that clears the surface.
  const std::vector<bool> shown = SilverMask(px + 4, py + 4, px + 40, py + 20);
  EXPECT_EQ(shown, TextMask(px + 4, py + 4, "25%", px + 4, py + 4, px + 40, py + 20));

  NewMap(20, 12, false);
  RuleExperience = 0;
  SelObj = PutBare(5, 4, clsFort, 0);
  Draw();
  px = PX(5), py = PY(4);
  // The harbour reaches two cells beyond the fort each way, and its frame is also 2 pixels in:
  // -128 + 2 = -126 and 128 + 62 = 190.
  for (auto [x, y] : {std::pair{px - 126, py + 30}, {px + 190, py + 30}, {px + 30, py - 126}, {px + 30, py + 190}})
    EXPECT_TRUE(IsColor(x, y, Red)) << "harbour at " << x << "," << y;
  EXPECT_TRUE(IsColor(px + 2, py + 30, Red));
  EXPECT_EQ(CountColor(px + 4, py + 4, px + 40, py + 20, Silver), 0) << "no hit text without experience";
}

TEST_F(FieldTest, StatusMarksSkipObjectsLeftOfTheViewPastItsWrappedEdge) {
  // View 8..20 on a 20-wide map: its far edge wraps to column 1. A selected
  // fort just past the right of the screen shows its harbour's left side.
  NewMap(20, 12, true);
  ViewX = 8;
  SelObj = PutBare(1, 4, clsFort, 0);
  Draw();
  ASSERT_EQ(PX(1), 13 * 64);
  // The fort's own cell starts at 832, off the screen, but its harbour begins at 832 - 126 = 706,
  // which is visible.
  EXPECT_TRUE(IsColor(13 * 64 - 126, 300, Red)) << "column 1 wraps onto the screen's right";

  NewMap(20, 12, true);
  ViewX = 8;
  SelObj = PutBare(2, 4, clsFort, 0);
  Draw();
  // 14 * 64 - 126 = 770 is still on the screen, so the absence of red shows that the object was
  // skipped and not merely clipped.
  EXPECT_FALSE(IsColor(14 * 64 - 126, 300, Red)) << "column 2 lies left of the view and past its edge";
}

TEST_F(FieldTest, BadSelectionDrawsNoSelectedMarks) {
  Put(5, 5, clsFrigate, 0);
  Put(7, 5, clsFrigate, 1);
  // Zero, a negative index, indexes past 255 and an empty slot. The two hostile frigates stand two
  // cells apart, so treating either as selected would show a target and a range mark between them.
  for (int sel : {0, -3, 256, 100000, 9}) {  // 9 is a free slot
    SCOPED_TRACE(sel);
    SelObj = sel;
    Draw();
    EXPECT_TRUE(Sprites->Of(80).empty());
    EXPECT_FALSE(RangeMark(6, 5));
  }
}

// ---- Sailing range --------------------------------------------------------

struct TTerAt {
  int Dx;  // cells east of the ship
  uint8_t Ter;
};
// Marks is compared with the result of RangeAlong, so its first character is the cell next to the
// ship.
struct TRangeCase {
  const char* Name;
  uint8_t Cls;
  int32_t Wind;
  std::vector<TTerAt> Cells;
  std::vector<int> Ships;  // cells east of the ship holding another ship
  const char* Marks;       // the seven cells east of the ship
};

TEST_F(FieldTest, SailingRangeEastByClassWindAndTerrain) {
  // A cell that is passed over still uses up one step: in "x.xxxx." the frigate reaches cell 6,
  // the same as on open sea, and just the occupied cell lacks a mark. A stop ends the line before
  // the blocking cell, except where the class may enter it: the cutter on a reef is marked and
  // goes on. Wind 6 is the direction opposite to 2, east, and cuts the frigate from six cells to
  // two.
  const TRangeCase cases[] = {
      {"frigate in a breeze", clsFrigate, 2, {}, {}, "xxxxxx."},
      {"frigate against the wind", clsFrigate, 6, {}, {}, "xx....."},
      {"frigate in a calm", clsFrigate, WindCalm, {}, {}, "......."},
      {"shallows stop a frigate", clsFrigate, 2, {{2, terShallow}}, {}, "x......"},
      {"a brig enters shallows", clsBrig, 2, {{2, terShallow}}, {}, "xxxx..."},
      {"reef stops a frigate", clsFrigate, 2, {{2, terReef}}, {}, "x......"},
      {"a cutter enters reefs", clsCutter, 2, {{2, terReef}}, {}, "xxxx..."},
      {"a mine is passed over", clsFrigate, 2, {{2, terMine}}, {}, "x.xxxx."},
      {"a wreck is passed over", clsFrigate, 2, {{2, terSea | 0x10}}, {}, "x.xxxx."},
      {"shallows under a wreck do not stop", clsFrigate, 2, {{2, terShallow | 0x10}}, {}, "x.xxxx."},
      {"land stops", clsFrigate, 2, {{3, terLand}}, {}, "xx....."},
      {"terrain 3 stops", clsFrigate, 2, {{3, 3}}, {}, "xx....."},
      {"rock under a wreck stops", clsFrigate, 2, {{3, terRock | 0x20}}, {}, "xx....."},
      {"a ship is passed over", clsFrigate, 2, {}, {2}, "x.xxxx."},
      {"stranded on shallows", clsFrigate, 2, {{0, terShallow}}, {}, "x......"},
      {"cannon over land", clsCannon, 2, {{0, terLand}, {1, terLand}, {2, terLand}, {3, terLand}}, {}, "xxx...."},
      {"cannon stops at the shore", clsCannon, 2, {{0, terLand}, {1, terLand}}, {}, "x......"},
  };
  for (const TRangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    NewMap(20, 12, false);
    Wind = c.Wind;
    // Dx = 0 changes the cell beneath the ship itself, which is how the stranded and cannon cases
    // are set up.
    for (const TTerAt& t : c.Cells) SetTer(3 + t.Dx, 5, t.Ter);
    for (int dx : c.Ships) Put(3 + dx, 5, clsCutter, 0);
    SelObj = Put(3, 5, c.Cls, 0);
    Draw();
    EXPECT_EQ(RangeAlong(3, 5, 2, 7), c.Marks);
  }
}

TEST_F(FieldTest, HarbourInAStormGivesTwoCellsEveryWay) {
  Wind = -3;  // storm towards the east
  SelObj = Put(6, 5, clsCutter, 0);
  Draw();
  // Without a harbour the storm leaves the cutter two cells downwind, direction 2, and nothing
  // elsewhere.
  for (int d = 0; d < 8; ++d) EXPECT_EQ(RangeAlong(6, 5, d, 3), d == 2 ? "xx." : "...") << "no harbour, d " << d;

  // The fort belongs to the other player and still gives shelter. At (+2, +1) from the ship it
  // lies within the two-cell harbour but blocks none of the eight lines whose marks are checked.
  Put(8, 6, clsFort, 1);  // two cells away, on no line of the ship
  Draw();
  for (int d = 0; d < 8; ++d) EXPECT_EQ(RangeAlong(6, 5, d, 3), "xx.") << "direction " << d;
}

// The marks are exactly the cells a click would sail to, for every class, in
// every weather, over a scatter of every kind of cell (wrecks and the codes
// no map holds among them), with and without a harbour.
TEST_F(FieldTest, SailingRangeMarksTheCellsCanMoveToAllows) {
  const uint8_t kinds[] = {terSea,  terSea, terSea, terShallow,    terReef,           terMine,        terLand,
                           terRock, 3,      9,      terSea | 0x10, terShallow | 0x20, terReef | 0x30, terLand | 0x10};
  uint32_t lcg = 12345;
  const auto next = [&] { return (lcg = lcg * 1103515245u + 12345u) >> 16; };
  const int32_t winds[] = {0, 2, 5, WindCalm, -1, -3, -8};
  for (int cls = clsCutter; cls <= clsKingCannon; ++cls) {
    for (bool harbour : {false, true}) {
      NewMap(20, 12, false);
      for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 12; ++y) SetTer(x, y, kinds[next() % std::size(kinds)]);
      SetTer(6, 5, IsShip(cls) ? terSea : terLand);
      if (harbour) Put(8, 6, clsFort, 1);  // two cells off the ship, on none of its lines
      SelObj = Put(6, 5, cls, 0);
      for (int32_t wind : winds) {
        SCOPED_TRACE(std::string(TShip[cls].Name) + (harbour ? " in a harbour" : "") + ", wind " +
                     std::to_string(wind));
        Wind = wind;
        Draw();
        for (int x = 0; x < ViewCols; ++x) {
          for (int y = 0; y < ViewRows; ++y) {
            if (x == 6 && y == 5) continue;
            EXPECT_EQ(RangeMark(x, y), CanMoveTo(6, 5, x, y, cls)) << x << "," << y;
          }
        }
      }
    }
  }
}

TEST_F(FieldTest, SailingRangeWrapsOnlyWithCycling) {
  for (bool cycling : {true, false}) {
    SCOPED_TRACE(cycling);
    NewMap(20, 12, cycling);
    ViewX = 14;  // columns 14..19 then 0..6
    SelObj = Put(19, 5, clsCutter, 0);
    Draw();
    EXPECT_EQ(RangeAlong(19, 5, 2, 5), cycling ? "xxxx." : "-----");
    // Read straight from the screen because RangeAlong looks at no pixels when the map does not
    // wrap. Screen columns 6 to 9 show map columns 0 to 3, the four cells a cutter reaches in this
    // breeze.
    for (int col = 6; col <= 9; ++col) EXPECT_EQ(IsColor(col * 64 + 2, 5 * 64 + 32, Silver), cycling) << col;
  }
}

TEST_F(FieldTest, MovedShipOrBuildModeShowsNoRangeButStillRecomputesCanFire) {
  Put(7, 5, clsCutter, 1);
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant == 0 ? "moved" : "build mode");
    const int i = Put(5, 5, clsFrigate, 0);
    SelObj = i;
    if (variant == 0) ObjTable[i].MoveState = 1;
    BuildMode = variant == 0 ? bmNone : bmMine;
    ObjTable[i].CanFire = 0;
    Draw();
    for (int d = 0; d < 8; ++d) EXPECT_EQ(RangeAlong(5, 5, d, 2), "..") << d;
    EXPECT_EQ(ObjTable[i].CanFire, 1);
    EXPECT_TRUE(Sprites->Has(80, PX(7), PY(5)));
    ObjTable[i] = TObjRec{};
    MapCells[5][5].Obj = 0;
  }
}

// ---- Targets --------------------------------------------------------------

TEST_F(FieldTest, TargetMarksAlongTheFireLines) {
  // A frigate fires four cells along each line.
  const int i = Put(5, 5, clsFrigate, 0);
  Put(7, 5, clsCutter, 1);       // east, in range
  Put(5, 3, clsCutter, 0);       // own ship: no target
  SetTer(2, 5, terMine);         // west, a mine is a target
  SetTer(5, 7, terRock);         // the rock ends the south line ...
  Put(5, 8, clsCutter, 1);       // ... so this one is hidden
  Put(8, 8, clsFort, 1);         // south-east on land: seen ...
  Put(9, 9, clsCutter, 1);       // ... and nothing behind it
  Put(0, 0, clsCutter, 1);       // north-west, beyond the range
  SetTer(5, 1, terMine | 0x10);  // a mine under a wreck is no target
  SelObj = i;
  Draw();
  // The whole set is compared, so a mark on the own ship, behind the rock or the fort, on the
  // wrecked mine or five cells out at (0, 0) would fail here.
  EXPECT_EQ(CellsOf(80), (TCells{{PX(7), PY(5)}, {PX(2), PY(5)}, {PX(8), PY(8)}}));
  EXPECT_EQ(ObjTable[i].CanFire, 1);
}

TEST_F(FieldTest, CanFireAfterARedrawIsWhetherATargetWasMarked) {
  // Rounds in the salvo count as well as rounds in Shots, so 0 and 2 still mark a target. The brig
  // at column 4 with range 2 reaches column 6 but not column 9.
  struct TCase {
    const char* Name;
    uint8_t Shots, Salvo;
    int EnemyX;  // -1: no enemy
    bool Marked;
  };
  const TCase cases[] = {
      {"enemy in range", 1, 0, 6, true},  {"rounds all in the salvo", 0, 2, 6, true},
      {"no rounds left", 0, 0, 6, false}, {"enemy out of range", 1, 0, 9, false},
      {"nobody", 1, 0, -1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    NewMap(20, 12, false);
    if (c.EnemyX >= 0) Put(c.EnemyX, 5, clsCutter, 1);
    const int i = Put(4, 5, clsBrig, 0);  // range 2
    ObjTable[i].Shots = c.Shots;
    ObjTable[i].Salvo = c.Salvo;
    // A redraw that left the flag untouched would fail every case.
    ObjTable[i].CanFire = c.Marked ? 0 : 1;  // the opposite of the answer
    SelObj = i;
    Draw();
    EXPECT_EQ(!Sprites->Of(80).empty(), c.Marked);
    EXPECT_EQ(ObjTable[i].CanFire, c.Marked ? 1 : 0);
  }
}

TEST_F(FieldTest, FireLinesWrapOnlyWithCycling) {
  for (bool cycling : {true, false}) {
    SCOPED_TRACE(cycling);
    NewMap(20, 12, cycling);
    Put(19, 5, clsCutter, 1);
    const int i = Put(0, 5, clsCutter, 0);
    SelObj = i;
    Draw();
    // The enemy is one step west across the edge. PX(19) is 1216, off the screen, but the sprite
    // call is recorded all the same.
    EXPECT_EQ(CellsOf(80), (cycling ? TCells{{PX(19), PY(5)}} : TCells{}));
    EXPECT_EQ(ObjTable[i].CanFire, cycling ? 1 : 0);
  }
}

// ---- Monitor sites --------------------------------------------------------

TEST_F(FieldTest, MonitorWithOneRoundShowsWhereItMayBuildOrLayAMine) {
  RuleBuildForts = 1;
  RuleLayMines = 1;
  SetTer(6, 5, terLand);
  SetTer(4, 4, terLand);
  Put(2, 1, clsFort, 1);    // within three cells of (4, 4) only
  Put(5, 6, clsCutter, 0);  // an occupied sea neighbour
  const int m = Put(5, 5, clsMonitor, 0);
  SelObj = m;

  BuildMode = bmFort;
  Draw();
  EXPECT_EQ(CellsOf(82), (TCells{{PX(6), PY(5)}}));
  EXPECT_TRUE(Sprites->Of(84).empty());

  BuildMode = bmMine;
  Draw();
  EXPECT_EQ(CellsOf(84), (TCells{{PX(5), PY(4)}, {PX(6), PY(4)}, {PX(6), PY(6)}, {PX(4), PY(6)}, {PX(4), PY(5)}}));
  EXPECT_TRUE(Sprites->Of(82).empty());

  struct TOff {
    const char* Name;
    uint8_t Shots, Salvo, MoveState;
    int32_t Mines;
  };
  const TOff offs[] = {
      {"two rounds", 1, 1, 0, 1}, {"no round", 0, 0, 0, 1}, {"moved", 1, 0, 1, 1}, {"mines not allowed", 1, 0, 0, 0}};
  for (const TOff& o : offs) {
    SCOPED_TRACE(o.Name);
    ObjTable[m].Shots = o.Shots;
    ObjTable[m].Salvo = o.Salvo;
    ObjTable[m].MoveState = o.MoveState;
    RuleLayMines = o.Mines;
    Draw();
    EXPECT_TRUE(Sprites->Of(84).empty());
  }
}

TEST_F(FieldTest, WorkSiteByTheOrdersDirection) {
  struct TCase {
    uint8_t MoveState, Task;
    int Frame;  // 0: none
  };
  // MoveState is 10 * (direction + 1), so 10 to 80 name the eight directions, while 0, 5 and 90
  // name none. Task % 13 picks the picture: 6 gives frame 81, 4 gives 83, and 0 gives nothing.
  const TCase cases[] = {
      {10, 6, 81}, {30, 13 + 6, 81}, {80, 13 * 5 + 6, 81}, {50, 4, 83}, {20, 13 * 2 + 4, 83},
      {0, 6, 0},   {5, 6, 0},        {90, 6, 0},           {40, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "move state " << int(c.MoveState) << ", task " << int(c.Task));
    NewMap(20, 12, false);
    const int m = Put(5, 5, clsMonitor, 0);
    ObjTable[m].MoveState = c.MoveState;
    ObjTable[m].Task = c.Task;
    Draw();
    const int k = c.MoveState / 10;
    // The cases with k = 0 or 9 all have Frame 0, so the conditional never reads DirDX or DirDY
    // outside their eight directions.
    const TCells want = c.Frame == 0 ? TCells{} : TCells{{PX(5 + DirDX[k - 1]), PY(5 + DirDY[k - 1])}};
    EXPECT_EQ(CellsOf(81), c.Frame == 81 ? want : TCells{});
    EXPECT_EQ(CellsOf(83), c.Frame == 83 ? want : TCells{});
  }
}

TEST_F(FieldTest, WorkSiteWrapsWithCyclingAndStaysPutWhileCellsFly) {
  NewMap(20, 12, true);
  const int m = Put(0, 5, clsMonitor, 0);
  // 70 / 10 - 1 = 6 is west, which from column 0 leads to -1 and wraps to 19. Once cycling is off,
  // the same order points off the map and has no site to draw.
  ObjTable[m].MoveState = 70;  // west
  ObjTable[m].Task = 6;
  Draw();
  EXPECT_EQ(CellsOf(81), (TCells{{PX(19), PY(5)}}));

  RuleCycling = 0;
  Draw();
  EXPECT_TRUE(Sprites->Of(81).empty());

  ObjTable[m].MoveState = 40;  // south-east, (1, 6)
  Form.SetREJIM(rjFlyIn);
  Draw();
  // The site stays at its map position during the flight, while the monitor, frame 93 + 9 = 102,
  // is drawn once and away from its home at (8, 324).
  EXPECT_EQ(CellsOf(81), (TCells{{64, 6 * 64}}));
  EXPECT_EQ(Sprites->Of(93 + 9).size(), 1u) << "the monitor itself flies";
  EXPECT_FALSE(Sprites->Has(93 + 9, 8, 5 * 64 + 4));
}

// ---- Labels ---------------------------------------------------------------

TEST_F(FieldTest, CoordinateLabelsOnlyWithTheGrid) {
  NewMap(20, 12, true);
  ViewX = 18;
  ViewY = 10;
  ShowGrid = 1;
  Draw();
  // Column 1 shows map column 19, column 2 column 0; row 2 shows map row 0.
  const std::vector<bool> col1 = SilverMask(64 + 20, 2, 64 + 60, 24);
  const std::vector<bool> col2 = SilverMask(128 + 20, 2, 128 + 60, 24);
  const std::vector<bool> row3 = SilverMask(2, 3 * 64 + 20, 40, 3 * 64 + 46);
  EXPECT_EQ(col1, TextMask(64 + 26, 3, "19", 64 + 20, 2, 64 + 60, 24));
  EXPECT_EQ(col2, TextMask(128 + 26, 3, "0", 128 + 20, 2, 128 + 60, 24));
  EXPECT_EQ(row3, TextMask(4, 3 * 64 + 26, "1", 2, 3 * 64 + 20, 40, 3 * 64 + 46));
  // Two empty masks would compare equal, so this makes sure that a label was really drawn.
  EXPECT_GT(std::count(col1.begin(), col1.end(), true), 10);

  ShowGrid = 0;
  Draw();
  EXPECT_EQ(CountColor(0, 0, 600, 20, Silver), 0);
  EXPECT_EQ(CountColor(0, 0, 30, 500, Silver), 0);
}

// ---- Fly in and out -------------------------------------------------------

TEST_F(FieldTest, FlyInStartsAtTheStartPointsAndEndsInPlaceThenPlays) {
  MapCells[2][1].Obj = 1;  // a cutter of player 0, frame 94
  Form.SetREJIM(rjFlyIn);
  ASSERT_EQ(FlyStep, 0);
  // Replaces the start point SetREJIM gave this cell. The odd distances, 229 and -7, make the
  // half-way position fall on a half and so test the rounding. At x = -101 the 64-pixel cell ends
  // left of the screen.
  FlyX[2][1] = -101;
  FlyY[2][1] = 71;
  // White beforehand means that black pixels must come from the frame itself and not from an
  // already empty surface.
  ClearSurface(Index(White));
  Draw();
  EXPECT_TRUE(Sprites->Has(94, -101 + 8, 71 + 4)) << "step 0 at the start point";
  EXPECT_TRUE(Sprites->Has(15, -101, 71)) << "with its land tiles";
  // Every start point lies off the screen: nothing but black shows.
  EXPECT_EQ(CountColor(0, 0, 800, 600, RGB(0, 0, 0)), 800 * 600);

  // One frame is already drawn, so 14 more show steps 1 to 14 and leave FlyStep at 15.
  for (int step = 1; step < 15; ++step) Draw();
  ASSERT_EQ(FlyStep, 15);
  // (128 + 101) * 15 / 30 = 114.5 and (64 - 71) * 15 / 30 = -3.5, halves to even.
  Draw();
  EXPECT_TRUE(Sprites->Has(94, -101 + 114 + 8, 71 - 4 + 4));

  // Draws steps 16 to 29. The mode must not change before step 30 has been shown, or the cells
  // would jump the last stretch.
  for (int step = 16; step < 30; ++step) {
    Draw();
    ASSERT_EQ(Rejim, rjFlyIn) << "step " << step;
  }
  Draw();
  EXPECT_TRUE(Sprites->Has(94, 2 * 64 + 8, 64 + 4)) << "step 30 in place";
  EXPECT_TRUE(Sprites->Of(80).empty() && Sprites->Of(88).empty()) << "no marks or wind rose while flying";
  // The switch happens in the frame step after step 30 is drawn, which is why that frame still
  // lacks the wind rose.
  EXPECT_EQ(Rejim, rjGame);
  EXPECT_EQ(FlyStep, 0);
  Draw();
  EXPECT_TRUE(Sprites->Has(94, 2 * 64 + 8, 64 + 4));
  EXPECT_EQ(Sprites->Of(88).size(), 1u) << "the wind rose is back";
}

TEST_F(FieldTest, FlyOutLeavesThePlacesAndClosesAfterThirtyOneFrames) {
  MapCells[2][1].Obj = 1;
  Form.SetREJIM(rjFlyOut);
  // For the fly-out the same tables hold the end point; the cell starts at home and moves towards
  // it.
  FlyX[2][1] = 900;
  FlyY[2][1] = -80;
  Draw();
  EXPECT_TRUE(Sprites->Has(94, 2 * 64 + 8, 64 + 4)) << "step 0 in place";
  Draw();
  // 128 + Round(772 / 30 = 25.73), 64 + Round(-144 / 30 = -4.8).
  EXPECT_TRUE(Sprites->Has(94, 128 + 26 + 8, 64 - 5 + 4));
  // Frames 3 to 30 draw steps 2 to 29, so the next Draw() is the 31st frame and shows step 30.
  for (int frame = 3; frame <= 30; ++frame) Draw();
  EXPECT_FALSE(Sprites->Has(94, 900 + 8, -80 + 4)) << "step 29 is not yet the end point";
  EXPECT_EQ(Plat.CloseRequests, 0);
  EXPECT_FALSE(Form.Closing);
  Draw();
  EXPECT_TRUE(Sprites->Has(94, 900 + 8, -80 + 4)) << "step 30 at the end point";
  // The close is requested once, and not before the last position has been drawn.
  EXPECT_EQ(Plat.CloseRequests, 1);
  EXPECT_TRUE(Form.Closing);
  EXPECT_EQ(FlyStep, 0);
}

TEST_F(FieldTest, CellsWithoutAStartPointFlyFromTheirPlace) {
  MapCells[2][1].Obj = 1;
  MapCells[12][9].Obj = 1;
  Form.SetREJIM(rjFlyIn);
  // FlyX alone is emptied and FlyY keeps its points, yet the cell must fall back to its place on
  // both axes.
  FlyX.clear();
  Draw();
  EXPECT_TRUE(Sprites->Has(94, 2 * 64 + 8, 64 + 4));

  // Draws new start points, sized for the 13 x 10 view, before the view is enlarged. Cell (13, 10)
  // is on the map but just outside that table in both directions.
  Form.SetREJIM(rjFlyIn);
  ViewCols = 14;  // the view grew after the start points were drawn
  ViewRows = 11;
  MapCells[13][10].Obj = 1;
  Draw();
  EXPECT_TRUE(Sprites->Has(94, 13 * 64 + 8, 10 * 64 + 4));
}

}  // namespace
