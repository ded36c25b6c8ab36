// SPDX-License-Identifier: GPL-3.0-or-later
// Wind and sailing: how far each class may sail in each wind and at each angle
// to it, stranding on shallows, the harbour in a storm, the direction between
// two cells, which moves are legal over each kind of terrain and across the map
// edge, the wind draw, the move itself and finding the object on a cell.
#include "game/Sailing.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/AdmiralChart.h"
#include "support/GameFixture.h"

namespace {

// Directions by name, to keep the tables readable.
enum : int { N = 0, NE = 1, E = 2, SE = 3, S = 4, SW = 5, W = 6, NW = 7 };

constexpr int32_t Breeze(int d) { return d; }
constexpr int32_t Storm(int d) { return -d - 1; }
constexpr int32_t Calm = WindCalm;

// A wreck mark of player p on terrain t.
constexpr uint8_t Wreck(int p, uint8_t t) { return static_cast<uint8_t>((p + 1) * 16 + t); }

class SailingTest : public GameTest {
protected:
  // A map of the given size whose every cell has terrain ter.
  void MakeMap(int width, int height, bool cycling, uint8_t ter) {
    MakeSeaMap(width, height, cycling);
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) SetTer(x, y, ter);
  }

  // Which of the cells 1..8 steps from (x, y) in direction d an object of
  // class c may move to: '1' for yes, '.' for no ("111....." is three cells).
  std::string Reach(int x, int y, int d, int c) const {
    std::string s;
    for (int k = 1; k <= 8; ++k) {
      int cx = x + k * DirDX[d], cy = y + k * DirDY[d];
      WrapCell(cx, cy);
      s += CanMoveTo(x, y, cx, cy, c) ? '1' : '.';
    }
    return s;
  }

  static std::string Cells(int n) {
    std::string s(8, '.');
    for (int k = 0; k < std::clamp(n, 0, 8); ++k) s[k] = '1';
    return s;
  }
};

// ---- Sail ranges ---------------------------------------------------------

// Every class reads the column of its own weather, in every direction of the
// breeze and of the storm (a north breeze, 0, is a breeze like any other).
TEST_F(SailingTest, RangeFollowsTheWeatherForEveryClass) {
  struct TRow {
    int cls, calm, breeze, storm;
  };
  const std::vector<TRow> rows = {
      {clsCutter, 1, 4, 2},   {clsBrig, 1, 4, 2},     {clsFrigate, 0, 6, 2},   {clsBattleship, 0, 5, 2},
      {clsFlagship, 0, 5, 2}, {clsCorvette, 2, 6, 2}, {clsSteamship, 2, 4, 2}, {clsDreadnought, 3, 4, 2},
      {clsMonitor, 2, 3, 2},  {clsCannon, 3, 3, 3},   {clsBigCannon, 2, 2, 2}, {clsKingCannon, 1, 1, 1},
      {clsFort, 0, 0, 0},     {clsCitadel, 0, 0, 0},
  };
  MakeSeaMap(24, 24);
  for (const TRow& r : rows) {
    SCOPED_TRACE(TShip[r.cls].Name);
    Wind = Calm;
    EXPECT_EQ(GetMaxMove(r.cls, 10, 10), r.calm);
    for (int d = 0; d < 8; ++d) {
      Wind = Breeze(d);
      EXPECT_EQ(GetMaxMove(r.cls, 10, 10), r.breeze) << "breeze " << d;
      Wind = Storm(d);
      EXPECT_EQ(GetMaxMove(r.cls, 10, 10), r.storm) << "storm " << d;
    }
  }
}

// The range before the angle loss, the loss, and the cells a move may then
// really reach on open water (open land for cannons and strongholds).
TEST_F(SailingTest, RangeAndAngleLoss) {
  struct TCase {
    const char* name;
    int32_t wind;
    int cls;
    int dir;
    int maxMove;
    int loss;
  };
  const std::vector<TCase> cases = {
      // A frigate all round an east breeze: one cell per 45 degrees off it.
      {"frigate before an east breeze", Breeze(E), clsFrigate, E, 6, 0},
      {"frigate north-east in an east breeze", Breeze(E), clsFrigate, NE, 6, 1},
      {"frigate south-east in an east breeze", Breeze(E), clsFrigate, SE, 6, 1},
      {"frigate north in an east breeze", Breeze(E), clsFrigate, N, 6, 2},
      {"frigate south in an east breeze", Breeze(E), clsFrigate, S, 6, 2},
      {"frigate north-west in an east breeze", Breeze(E), clsFrigate, NW, 6, 3},
      {"frigate south-west in an east breeze", Breeze(E), clsFrigate, SW, 6, 3},
      {"frigate against an east breeze", Breeze(E), clsFrigate, W, 6, 4},
      // The angle is measured round the compass, across north.
      {"frigate north-west in a north breeze", Breeze(N), clsFrigate, NW, 6, 1},
      {"frigate west in a north breeze", Breeze(N), clsFrigate, W, 6, 2},
      {"frigate south-west in a north breeze", Breeze(N), clsFrigate, SW, 6, 3},
      {"frigate against a north breeze", Breeze(N), clsFrigate, S, 6, 4},
      {"frigate north in a north-west breeze", Breeze(NW), clsFrigate, N, 6, 1},
      {"frigate north-east in a north-west breeze", Breeze(NW), clsFrigate, NE, 6, 2},
      {"frigate east in a north-west breeze", Breeze(NW), clsFrigate, E, 6, 3},
      {"frigate against a north-west breeze", Breeze(NW), clsFrigate, SE, 6, 4},
      // A loss larger than the range leaves nothing.
      {"monitor east in a north breeze", Breeze(N), clsMonitor, E, 3, 2},
      {"monitor against a north breeze", Breeze(N), clsMonitor, S, 3, 4},
      {"cutter against a south breeze", Breeze(S), clsCutter, N, 4, 4},
      // A calm has no angle.
      {"corvette north in a calm", Calm, clsCorvette, N, 2, 0},
      {"corvette north-east in a calm", Calm, clsCorvette, NE, 2, 0},
      {"corvette east in a calm", Calm, clsCorvette, E, 2, 0},
      {"corvette south-east in a calm", Calm, clsCorvette, SE, 2, 0},
      {"corvette south in a calm", Calm, clsCorvette, S, 2, 0},
      {"corvette south-west in a calm", Calm, clsCorvette, SW, 2, 0},
      {"corvette west in a calm", Calm, clsCorvette, W, 2, 0},
      {"corvette north-west in a calm", Calm, clsCorvette, NW, 2, 0},
      {"frigate in a calm", Calm, clsFrigate, N, 0, 0},
      {"battleship in a calm", Calm, clsBattleship, E, 0, 0},
      {"flagship in a calm", Calm, clsFlagship, SW, 0, 0},
      {"cutter in a calm", Calm, clsCutter, NW, 1, 0},
      {"dreadnought in a calm", Calm, clsDreadnought, S, 3, 0},
      // A storm: its full range along it, three cells less any other way.
      {"brig along an east storm", Storm(E), clsBrig, E, 2, 0},
      {"brig north in an east storm", Storm(E), clsBrig, N, 2, 3},
      {"brig north-east in an east storm", Storm(E), clsBrig, NE, 2, 3},
      {"brig against an east storm", Storm(E), clsBrig, W, 2, 3},
      {"corvette along a north storm", Storm(N), clsCorvette, N, 2, 0},
      {"dreadnought along a north-west storm", Storm(NW), clsDreadnought, NW, 2, 0},
      {"dreadnought north in a north-west storm", Storm(NW), clsDreadnought, N, 2, 3},
      // Cannons lose nothing for the angle, whatever the wind.
      {"cannon against an east breeze", Breeze(E), clsCannon, W, 3, 0},
      {"cannon across an east storm", Storm(E), clsCannon, N, 3, 0},
      {"cannon against a south-west storm", Storm(SW), clsCannon, NE, 3, 0},
      {"big cannon against a north breeze", Breeze(N), clsBigCannon, S, 2, 0},
      {"big cannon in a calm", Calm, clsBigCannon, SE, 2, 0},
      {"king cannon against a north storm", Storm(N), clsKingCannon, S, 1, 0},
      // Strongholds never move, not even in a storm beside themselves.
      {"fort before an east breeze", Breeze(E), clsFort, E, 0, 0},
      {"fort in a calm", Calm, clsFort, N, 0, 0},
      {"citadel against an east storm", Storm(E), clsCitadel, W, 0, 0},
      {"citadel along an east storm", Storm(E), clsCitadel, E, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMap(24, 24, false, IsShip(c.cls) ? terSea : terLand);
    Put(10, 10, c.cls, 0);
    Wind = c.wind;
    EXPECT_EQ(GetMaxMove(c.cls, 10, 10), c.maxMove);
    EXPECT_EQ(UntiMove(c.dir, c.cls), c.loss);
    EXPECT_EQ(Reach(10, 10, c.dir, c.cls), Cells(c.maxMove - c.loss));
  }
}

// A ship that may not sail in shallows, and a brig, have one cell of range on
// a shallow whatever the wind; the angle loss still applies afterwards.
TEST_F(SailingTest, ShallowStrandsTheSlowClasses) {
  struct TCase {
    const char* name;
    int cls;
    int32_t wind;
    int maxMove;
    int dir;
    const char* reach;
  };
  const std::vector<TCase> cases = {
      {"battleship before a breeze", clsBattleship, Breeze(E), 1, E, "1......."},
      {"battleship 45 degrees off a breeze", clsBattleship, Breeze(E), 1, NE, "........"},
      {"battleship in a calm, north", clsBattleship, Calm, 1, N, "1......."},
      {"battleship in a calm, south-west", clsBattleship, Calm, 1, SW, "1......."},
      {"battleship along a storm", clsBattleship, Storm(E), 1, E, "1......."},
      {"battleship across a storm", clsBattleship, Storm(E), 1, S, "........"},
      {"frigate in a calm", clsFrigate, Calm, 1, W, "1......."},
      {"dreadnought before a breeze", clsDreadnought, Breeze(N), 1, N, "1......."},
      {"brig is slowed though it sails shallows", clsBrig, Breeze(E), 1, E, "1......."},
      {"steamship keeps its breeze range", clsSteamship, Breeze(E), 4, E, "1111...."},
      {"steamship keeps its calm range", clsSteamship, Calm, 2, S, "11......"},
      {"cutter keeps its range", clsCutter, Breeze(E), 4, E, "1111...."},
      {"corvette keeps its range", clsCorvette, Breeze(E), 6, E, "111111.."},
      {"monitor keeps its range", clsMonitor, Breeze(E), 3, SE, "11......"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSeaMap(24, 24);
    SetTer(10, 10, terShallow);
    Put(10, 10, c.cls, 0);
    Wind = c.wind;
    EXPECT_EQ(GetMaxMove(c.cls, 10, 10), c.maxMove);
    EXPECT_EQ(Reach(10, 10, c.dir, c.cls), c.reach);
  }
}

// In a storm a ship within two cells of any present player's stronghold may
// sail two cells any way; cannons sail their own range.
TEST_F(SailingTest, StormHarbourLetsShipsCreepTwoCells) {
  struct TCase {
    const char* name;
    int cls;
    uint8_t under;  // terrain under the mover
    int shipX;
    int fortDx, fortDy;  // stronghold position from the mover, across the edge if need be
    int fortCls, fortOwner;
    bool cycling;
    int32_t wind;
    int dir;
    const char* reach;
  };
  const std::vector<TCase> cases = {
      {"own fort two cells off", clsFrigate, terSea, 10, 2, 2, clsFort, 0, false, Storm(E), W, "11......"},
      {"own fort, against the storm", clsFrigate, terSea, 10, 2, 2, clsFort, 0, false, Storm(E), NW, "11......"},
      {"enemy fort two cells off", clsFrigate, terSea, 10, 2, 2, clsFort, 1, false, Storm(E), W, "11......"},
      {"enemy citadel", clsBrig, terSea, 10, -2, -1, clsCitadel, 1, false, Storm(S), N, "11......"},
      {"fort three cells off", clsFrigate, terSea, 10, 3, 0, clsFort, 0, false, Storm(E), W, "........"},
      {"absent player's fort", clsFrigate, terSea, 10, 2, 2, clsFort, 2, false, Storm(E), W, "........"},
      {"no harbour rule in a breeze", clsFrigate, terSea, 10, 2, 2, clsFort, 0, false, Breeze(E), N, "1111...."},
      {"no harbour rule in a calm", clsFrigate, terSea, 10, 2, 2, clsFort, 0, false, Calm, N, "........"},
      {"stranded battleship", clsBattleship, terShallow, 10, 2, 2, clsFort, 0, false, Storm(E), W, "11......"},
      {"fort across the wrapped edge", clsFrigate, terSea, 0, -2, 0, clsFort, 0, true, Storm(E), N, "11......"},
      {"no harbour across an edge that does not wrap", clsFrigate, terSea, 0, -2, 0, clsFort, 0, false, Storm(E), N,
       "........"},
      {"cannon beside a fort", clsCannon, terLand, 10, 1, 1, clsFort, 0, false, Storm(E), N, "111....."},
      {"king cannon beside a fort", clsKingCannon, terLand, 10, 1, 1, clsFort, 0, false, Storm(E), W, "1......."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSeaMap(24, 24, c.cycling);
    if (c.under == terLand)
      for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 24; ++y) SetTer(x, y, terLand);
    SetTer(c.shipX, 10, c.under);
    Put(c.shipX, 10, c.cls, 0);
    Put((c.shipX + c.fortDx + 24) % 24, 10 + c.fortDy, c.fortCls, c.fortOwner);
    Wind = c.wind;
    EXPECT_EQ(Reach(c.shipX, 10, c.dir, c.cls), c.reach);
  }
}

// ---- Direction between two cells ----------------------------------------

TEST_F(SailingTest, DirectionBetweenCells) {
  struct TCase {
    int x1, y1, x2, y2, dir;
  };
  const std::vector<TCase> cases = {
      {10, 10, 10, 5, N},
      {10, 10, 14, 6, NE},
      {10, 10, 15, 10, E},
      {10, 10, 13, 13, SE},
      {10, 10, 10, 18, S},
      {10, 10, 7, 13, SW},
      {10, 10, 2, 10, W},
      {10, 10, 7, 7, NW},
      {10, 10, 10, 10, N},   // no difference at all
      {10, 10, 11, 13, SE},  // off the eight lines
      // Ten or more cells apart counts as the other way round the map.
      {10, 10, 10, 20, N},
      {10, 10, 10, 0, S},
      {10, 10, 20, 10, W},
      {10, 10, 0, 10, E},
      {10, 10, 20, 20, NW},
      {10, 10, 0, 0, SE},
      {0, 5, 79, 5, W},
      {79, 5, 0, 5, E},
      // Exactly nine apart counts as neither way.
      {10, 10, 10, 19, N},
      {10, 10, 10, 1, N},
      {10, 10, 19, 10, N},
      {10, 10, 1, 10, N},
      {10, 10, 19, 19, N},
      {10, 10, 19, 11, S},
      {10, 10, 1, 9, N},
      {10, 10, 11, 1, E},
  };
  MakeSeaMap(80, 40);
  for (const TCase& c : cases)
    EXPECT_EQ(GetDirection(c.x1, c.y1, c.x2, c.y2), c.dir)
        << "(" << c.x1 << "," << c.y1 << ") to (" << c.x2 << "," << c.y2 << ")";
}

// ---- Legality of moves ----------------------------------------------------

// One cell of a given kind lies east of the mover: may it stop there, and may
// it sail over it to the open cell behind?
TEST_F(SailingTest, MovesOverEachKindOfCell) {
  struct TCase {
    const char* name;
    int cls;
    uint8_t ground;   // terrain of the whole map
    uint8_t ter;      // terrain of the cell next to the mover
    int occupant;     // class of a player 1 object on that cell, 0 none
    bool stop, pass;  // may end there; may sail across it
  };
  const std::vector<TCase> cases = {
      {"cutter on open sea", clsCutter, terSea, terSea, 0, true, true},
      {"dreadnought on open sea", clsDreadnought, terSea, terSea, 0, true, true},
      {"brig into shallows", clsBrig, terSea, terShallow, 0, true, true},
      {"cutter into shallows", clsCutter, terSea, terShallow, 0, true, true},
      {"corvette into shallows", clsCorvette, terSea, terShallow, 0, true, true},
      {"steamship into shallows", clsSteamship, terSea, terShallow, 0, true, true},
      {"monitor into shallows", clsMonitor, terSea, terShallow, 0, true, true},
      {"frigate kept out of shallows", clsFrigate, terSea, terShallow, 0, false, false},
      {"battleship kept out of shallows", clsBattleship, terSea, terShallow, 0, false, false},
      {"flagship kept out of shallows", clsFlagship, terSea, terShallow, 0, false, false},
      {"dreadnought kept out of shallows", clsDreadnought, terSea, terShallow, 0, false, false},
      {"cutter over a reef", clsCutter, terSea, terReef, 0, true, true},
      {"monitor over a reef", clsMonitor, terSea, terReef, 0, true, true},
      {"brig kept off a reef", clsBrig, terSea, terReef, 0, false, false},
      {"corvette kept off a reef", clsCorvette, terSea, terReef, 0, false, false},
      {"steamship kept off a reef", clsSteamship, terSea, terReef, 0, false, false},
      {"dreadnought kept off a reef", clsDreadnought, terSea, terReef, 0, false, false},
      {"cutter over a mine", clsCutter, terSea, terMine, 0, false, true},
      {"monitor over a mine", clsMonitor, terSea, terMine, 0, false, true},
      {"dreadnought over a mine", clsDreadnought, terSea, terMine, 0, false, true},
      {"brig against land", clsBrig, terSea, terLand, 0, false, false},
      {"cutter against land", clsCutter, terSea, terLand, 0, false, false},
      {"cutter against a rock", clsCutter, terSea, terRock, 0, false, false},
      {"monitor against a rock", clsMonitor, terSea, terRock, 0, false, false},
      {"frigate over a wreck", clsFrigate, terSea, Wreck(0, terSea), 0, false, true},
      {"brig over player 3's wreck", clsBrig, terSea, Wreck(3, terSea), 0, false, true},
      {"cutter against a wrecked rock", clsCutter, terSea, Wreck(1, terRock), 0, false, false},
      {"frigate past an enemy ship", clsFrigate, terSea, terSea, clsBrig, false, true},
      {"brig past a ship in shallows", clsBrig, terSea, terShallow, clsCutter, false, true},
      {"cannon over land", clsCannon, terLand, terLand, 0, true, true},
      {"cannon kept off the sea", clsCannon, terLand, terSea, 0, false, false},
      {"cannon kept off shallows", clsCannon, terLand, terShallow, 0, false, false},
      {"cannon kept off a reef", clsCannon, terLand, terReef, 0, false, false},
      {"cannon kept off a rock", clsCannon, terLand, terRock, 0, false, false},
      {"cannon kept off a mine", clsCannon, terLand, terMine, 0, false, false},
      {"cannon past an enemy cannon", clsCannon, terLand, terLand, clsCannon, false, true},
      {"cannon past an enemy fort", clsCannon, terLand, terLand, clsFort, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMap(24, 24, false, c.ground);
    Put(10, 10, c.cls, 0);
    SetTer(11, 10, c.ter);
    if (c.occupant != 0) {
      Put(11, 10, c.occupant, 1);
      SetTer(11, 10, c.ter);
    }
    Wind = Breeze(E);  // every ship has at least three cells before it; cannons three anyway
    EXPECT_EQ(CanMoveTo(10, 10, 11, 10, c.cls), c.stop);
    EXPECT_EQ(CanMoveTo(10, 10, 12, 10, c.cls), c.pass);
  }
}

// A move must end on the line it starts along, within range, on a new cell.
TEST_F(SailingTest, DestinationMustLieOnTheLine) {
  MakeSeaMap(24, 24);
  Put(10, 10, clsDreadnought, 0);
  Wind = Calm;  // three cells any way
  EXPECT_TRUE(CanMoveTo(10, 10, 12, 12, clsDreadnought));
  EXPECT_FALSE(CanMoveTo(10, 10, 12, 11, clsDreadnought));
  EXPECT_FALSE(CanMoveTo(10, 10, 11, 13, clsDreadnought));
  EXPECT_FALSE(CanMoveTo(10, 10, 10, 10, clsDreadnought));
}

// Leaving the map is refused unless the map wraps round; the direction rule
// still counts nine cells apart as neither way, even on a wrapping map.
TEST_F(SailingTest, MapEdges) {
  struct TCase {
    const char* name;
    int width, height;
    bool cycling;
    int cls;
    int x1, y1, x2, y2;
    bool legal;
  };
  const std::vector<TCase> cases = {
      {"west off column 0, no wrap", 20, 12, false, clsDreadnought, 0, 5, 19, 5, false},
      {"west off column 0, wrap", 20, 12, true, clsDreadnought, 0, 5, 19, 5, true},
      {"two west across the edge, no wrap", 20, 12, false, clsDreadnought, 1, 5, 19, 5, false},
      {"two west across the edge, wrap", 20, 12, true, clsDreadnought, 1, 5, 19, 5, true},
      {"east off the last column, no wrap", 20, 12, false, clsDreadnought, 19, 5, 1, 5, false},
      {"east off the last column, wrap", 20, 12, true, clsDreadnought, 19, 5, 1, 5, true},
      {"north off row 0, no wrap", 20, 12, false, clsDreadnought, 5, 0, 5, 11, false},
      {"north off row 0, wrap", 20, 12, true, clsDreadnought, 5, 0, 5, 11, true},
      {"south off the last row, wrap", 20, 12, true, clsDreadnought, 5, 11, 5, 1, true},
      {"north-west off the corner, no wrap", 20, 12, false, clsDreadnought, 0, 0, 19, 11, false},
      {"north-west off the corner, wrap", 20, 12, true, clsDreadnought, 0, 0, 19, 11, true},
      {"onto column 0 from inside, no wrap", 20, 12, false, clsDreadnought, 1, 5, 0, 5, true},
      {"onto the last row from inside, no wrap", 20, 12, false, clsDreadnought, 5, 9, 5, 11, true},
      {"cannon west off column 0, no wrap", 20, 12, false, clsCannon, 0, 5, 19, 5, false},
      {"cannon west off column 0, wrap", 20, 12, true, clsCannon, 0, 5, 19, 5, true},
      {"two west across the edge, ten apart", 12, 12, true, clsDreadnought, 1, 5, 11, 5, true},
      {"three west across the edge, nine apart", 12, 12, true, clsDreadnought, 1, 5, 10, 5, false},
      {"three north across the edge, nine apart", 12, 12, true, clsDreadnought, 5, 1, 5, 10, true},
      {"three south across the edge, nine apart", 12, 12, true, clsDreadnought, 5, 10, 5, 1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMap(c.width, c.height, c.cycling, IsShip(c.cls) ? terSea : terLand);
    Put(c.x1, c.y1, c.cls, 0);
    Wind = Calm;  // a dreadnought and a cannon both sail three cells any way
    EXPECT_EQ(CanMoveTo(c.x1, c.y1, c.x2, c.y2, c.cls), c.legal);
  }
}

// ---- One reach rule for every asker -----------------------------------------

// Where each class may stop and what it may sail over, by the cell's whole
// Ter byte: CanMoveTo, the Admiral's chart (its berths and its sailing
// distances) and MayStopOn / MayPassOver give the same answers. Codes 3 and
// 7..15 are held by no map: they stop ships as land does.
TEST_F(SailingTest, EveryAskerAgreesWhereAClassMayStopAndPass) {
  struct TCase {
    const char* name;
    int cls;
    uint8_t ter;
    bool stop, pass;
  };
  const std::vector<TCase> cases = {
      {"frigate, open sea", clsFrigate, terSea, true, true},
      {"frigate, shallows", clsFrigate, terShallow, false, false},
      {"frigate, reef", clsFrigate, terReef, false, false},
      {"frigate, mine", clsFrigate, terMine, false, true},
      {"frigate, land", clsFrigate, terLand, false, false},
      {"frigate, rock", clsFrigate, terRock, false, false},
      {"frigate, code 3", clsFrigate, 3, false, false},
      {"frigate, code 9", clsFrigate, 9, false, false},
      {"frigate, a wreck at sea", clsFrigate, Wreck(0, terSea), false, true},
      {"frigate, a wreck on shallows", clsFrigate, Wreck(2, terShallow), false, true},
      {"frigate, a wreck on a rock", clsFrigate, Wreck(1, terRock), false, false},
      {"brig, shallows", clsBrig, terShallow, true, true},
      {"brig, reef", clsBrig, terReef, false, false},
      {"brig, a wreck on a reef", clsBrig, Wreck(3, terReef), false, true},
      {"brig, mine", clsBrig, terMine, false, true},
      {"cutter, shallows", clsCutter, terShallow, true, true},
      {"cutter, reef", clsCutter, terReef, true, true},
      {"cutter, land", clsCutter, terLand, false, false},
      {"cutter, code 3", clsCutter, 3, false, false},
      {"monitor, reef", clsMonitor, terReef, true, true},
      {"cannon, land", clsCannon, terLand, true, true},
      {"cannon, a wreck mark on land", clsCannon, Wreck(0, terLand), false, true},
      {"cannon, open sea", clsCannon, terSea, false, false},
      {"cannon, shallows", clsCannon, terShallow, false, false},
      {"king cannon, rock", clsKingCannon, terRock, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MayStopOn(c.cls, c.ter), c.stop);
    EXPECT_EQ(MayPassOver(c.cls, c.ter), c.pass);

    // A row of the class's own ground fenced by what it cannot enter: the
    // cell under test at 11, the start at 10.
    const uint8_t ground = IsShip(c.cls) ? terSea : terLand;
    MakeMap(24, 24, false, IsShip(c.cls) ? terLand : terSea);
    for (int x = 4; x < 20; ++x) SetTer(x, 10, ground);
    const int i = Put(10, 10, c.cls, 0);
    SetTer(11, 10, c.ter);
    Wind = Breeze(E);  // every class has at least two cells east
    EXPECT_EQ(CanMoveTo(10, 10, 11, 10, c.cls), c.stop) << "CanMoveTo onto it";
    EXPECT_EQ(CanMoveTo(10, 10, 12, 10, c.cls), c.pass) << "CanMoveTo past it";
    if (!IsShip(c.cls)) continue;

    const int kind = PassageOf(c.cls);
    const TAdmiralChart chart(1);
    const TAdmiralChart::TSeeds berth = chart.Around(11, 10, 0);
    EXPECT_EQ(berth.Cells[kind].size(), c.stop ? 1u : 0u) << "the chart's berths";
    TAdmiralChart::TSeeds beyond;
    beyond.Cells[kind] = chart.Around(12, 10, 0).Cells[kind];
    const TAdmiralChart::TField field = chart.FieldTo(beyond, {i});
    EXPECT_EQ(field.Get(kind, 10, 10), c.pass ? 2 : TAdmiralChart::Far) << "the chart's sailing distance";
  }
}

// How far a class sails one way, by the wind, the angle to it, the ground it
// starts from and a harbour in a storm (which no cannon uses).
TEST_F(SailingTest, SailLengthByClassWindGroundAndHarbour) {
  struct TCase {
    const char* name;
    int cls;
    int32_t wind;
    int dir;
    uint8_t ground;
    bool harbour;
    int length;
  };
  const std::vector<TCase> cases = {
      {"frigate before a breeze", clsFrigate, Breeze(E), E, terSea, false, 6},
      {"frigate 90 degrees off a breeze", clsFrigate, Breeze(E), N, terSea, false, 4},
      {"frigate against a breeze", clsFrigate, Breeze(E), W, terSea, false, 2},
      {"frigate in a calm", clsFrigate, Calm, S, terSea, false, 0},
      {"frigate along a storm", clsFrigate, Storm(E), E, terSea, false, 2},
      {"frigate across a storm", clsFrigate, Storm(E), N, terSea, false, -1},
      {"frigate across a storm in a harbour", clsFrigate, Storm(E), N, terSea, true, 2},
      {"frigate against a storm in a harbour", clsFrigate, Storm(E), W, terSea, true, 2},
      {"frigate in a harbour in a breeze", clsFrigate, Breeze(E), W, terSea, true, 2},
      {"frigate stranded before a breeze", clsFrigate, Breeze(E), E, terShallow, false, 1},
      {"frigate stranded, 45 degrees off", clsFrigate, Breeze(E), NE, terShallow, false, 0},
      {"frigate stranded in a harbour storm", clsFrigate, Storm(E), S, terShallow, true, 2},
      {"cutter on shallows before a breeze", clsCutter, Breeze(E), E, terShallow, false, 4},
      {"dreadnought in a calm", clsDreadnought, Calm, NW, terSea, false, 3},
      {"cannon across a storm", clsCannon, Storm(E), N, terLand, false, 3},
      {"cannon in a harbour storm", clsCannon, Storm(E), N, terLand, true, 3},
      {"king cannon against a breeze", clsKingCannon, Breeze(E), W, terLand, false, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMap(24, 24, false, IsShip(c.cls) ? terSea : terLand);
    SetTer(10, 10, c.ground);
    Put(10, 10, c.cls, 0);
    if (c.harbour) Put(12, 11, clsFort, 1);  // two cells off, on none of its lines
    Wind = c.wind;
    EXPECT_EQ(SailLength(c.cls, 10, 10, c.dir), c.length);
  }
}

// ---- The wind draw --------------------------------------------------------

// A calm one time in three, a breeze one in two, a storm one in six, every
// direction alike; the bounds are several standard deviations wide.
TEST_F(SailingTest, WindDrawDistribution) {
  RandSeed(20240611);
  constexpr int draws = 48000;
  std::map<int32_t, int> seen;
  for (int n = 0; n < draws; ++n) {
    Form.RndDirectionWind();
    ASSERT_GE(Wind, -8);
    ASSERT_LE(Wind, 8);
    ++seen[Wind];
  }
  int calm = seen[Calm], breezes = 0, storms = 0;
  for (int d = 0; d < 8; ++d) {
    breezes += seen[Breeze(d)];
    storms += seen[Storm(d)];
    EXPECT_NEAR(seen[Breeze(d)], draws / 16, 300) << "breeze " << d;
    EXPECT_NEAR(seen[Storm(d)], draws / 48, 200) << "storm " << d;
  }
  EXPECT_NEAR(calm, draws / 3, 600);
  EXPECT_NEAR(breezes, draws / 2, 600);
  EXPECT_NEAR(storms, draws / 6, 600);
  EXPECT_EQ(calm + breezes + storms, draws);
}

// ---- The move and the lookup ---------------------------------------------

// A move carries the cell code along, marks the ship as moved and cancels a
// monitor's order; nothing else of the object changes.
TEST_F(SailingTest, MoveShipToCarriesTheShip) {
  MakeSeaMap(20, 12);
  const int other = Put(7, 5, clsBrig, 0);
  const int i = Put(4, 4, clsMonitor, 1);
  ObjTable[i].MoveState = 30;  // a fort order towards the south-east
  ObjTable[i].Task = 13 + 6;   // building a fort for one turn
  ObjTable[i].Armor = 5;
  Form.MoveShipTo(i, 8, 4);
  EXPECT_EQ(MapCells[4][4].Obj, 0);
  EXPECT_EQ(MapCells[8][4].Obj, clsMonitor + 16 * 1);
  EXPECT_EQ(ObjTable[i].X, 8);
  EXPECT_EQ(ObjTable[i].Y, 4);
  EXPECT_EQ(ObjTable[i].MoveState, 1);
  EXPECT_EQ(ObjTable[i].Task, 0);
  EXPECT_EQ(ObjTable[i].Armor, 5);
  EXPECT_EQ(ObjTable[i].Owner, 1);
  EXPECT_EQ(ObjTable[i].Cls, clsMonitor);
  EXPECT_EQ(MapCells[7][5].Obj, clsBrig);
  EXPECT_EQ(ObjTable[other].MoveState, 0);
  ExpectConsistent();
}

TEST_F(SailingTest, SeekShipFindsTheLowestLiveEntry) {
  MakeSeaMap(20, 12);
  // Free slots carry coordinates (0, 0) too; they never count.
  EXPECT_EQ(SeekSHIP(0, 0), 0);

  // The last slot of the table is found like any other.
  Form.SetShip(3, 3, clsBrig, 1, MaxObjects);
  EXPECT_EQ(SeekSHIP(3, 3), MaxObjects);

  // A destroyed entry keeps its old coordinates but is passed over.
  Form.SetShip(5, 5, clsFrigate, 0, 2);
  ObjTable[2].Owner = ownFree;
  MapCells[5][5].Obj = 0;
  Form.SetShip(5, 5, clsCutter, 0, 7);
  EXPECT_EQ(SeekSHIP(5, 5), 7);

  // Two live entries on one cell: the lower index wins, also when the cell
  // was looked up in between.
  Form.SetShip(9, 9, clsCutter, 0, 12);
  EXPECT_EQ(SeekSHIP(9, 9), 12);
  Form.SetShip(9, 9, clsCorvette, 1, 4);
  EXPECT_EQ(SeekSHIP(9, 9), 4);

  EXPECT_EQ(SeekSHIP(6, 6), 0);
}

// Each answer stays right after the table changes behind the last lookup:
// a move, a sinking, a new object in an old place, and a whole state put
// back from a copy.
TEST_F(SailingTest, SeekShipAnswersAfterEveryKindOfChange) {
  MakeSeaMap(20, 12);
  Form.SetShip(4, 4, clsBrig, 0, 3);
  Form.SetShip(8, 4, clsBrig, 1, 9);
  const TGameState before = GameState;
  ASSERT_EQ(SeekSHIP(4, 4), 3);
  ASSERT_EQ(SeekSHIP(8, 4), 9);

  Form.MoveShipTo(3, 5, 4);
  EXPECT_EQ(SeekSHIP(4, 4), 0);
  EXPECT_EQ(SeekSHIP(5, 4), 3);

  ObjTable[9].Owner = ownFree;  // sunk
  MapCells[8][4].Obj = 0;
  EXPECT_EQ(SeekSHIP(8, 4), 0);
  Form.SetShip(8, 4, clsCutter, 1, 20);
  EXPECT_EQ(SeekSHIP(8, 4), 20);

  // Written straight into the table, as a loaded game does.
  ObjTable[20].X = 2;
  ObjTable[2] = ObjTable[3];
  ObjTable[2].X = 8;
  EXPECT_EQ(SeekSHIP(8, 4), 2);
  EXPECT_EQ(SeekSHIP(2, 4), 20);

  GameState = before;
  EXPECT_EQ(SeekSHIP(4, 4), 3);
  EXPECT_EQ(SeekSHIP(5, 4), 0);
  EXPECT_EQ(SeekSHIP(8, 4), 9);
  EXPECT_EQ(SeekSHIP(2, 4), 0);
}

}  // namespace
