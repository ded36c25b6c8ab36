// SPDX-License-Identifier: GPL-3.0-or-later
// The object classes table, the direction and colour tables, the class groups
// and the two map walks every rule shares: wrap-around and the line scan.
#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace {

class ClassesTest : public GameTest {};

struct TVisited {
  int X, Y, K;
  bool operator==(const TVisited&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TVisited& v) {
  return os << '(' << v.X << ',' << v.Y << " k" << v.K << ')';
}

std::vector<TVisited> Scan(int x, int y, int limit) {
  std::vector<TVisited> seen;
  LineScan(x, y, limit, [&](int cx, int cy, int k) { seen.push_back({cx, cy, k}); });
  return seen;
}

TEST(ClassesTable, EveryRowHoldsItsExactValues) {
  struct Row {
    const char* Name;
    int MaxArmor, Fire, HitPct, Range, Calm, Breeze, Storm, BuildTurns;
  };
  // clang-format off
  const Row want[15] = {
    {nullptr, 0, 0, 0, 0, 0, 0, 0, 0},
    // Name         Armor Fire Hit% Range Calm Breeze Storm Build
    {"Cutte",           2,   1,  25,   1,   1,   4,   2,   2},
    {"Brig",            3,   1,  25,   2,   1,   4,   2,   3},
    {"Frigate",         5,   2,  25,   4,   0,   6,   2,   7},
    {"Battleship",      6,   3,  25,   5,   0,   5,   2,   9},
    {"Flagship",        7,   3,  25,   5,   0,   5,   2,  10},
    {"Corvette",        3,   1,  25,   3,   2,   6,   2,   4},
    {"Steamship",       4,   2,  25,   2,   2,   4,   2,   6},
    {"Dreadnought",     5,   2,  25,   4,   3,   4,   2,   8},
    {"Monitor",         7,   1,  25,   2,   2,   3,   2,   7},
    {"Cannon",          4,   1,  30,   1,   3,   3,   3,   4},
    {"Big Cannon",      3,   1,  35,   2,   2,   2,   2,   6},
    {"King Cannon",     3,   1,  40,   3,   1,   1,   1,   8},
    {"Fort",            7,   3,  50,   5,   0,   0,   0,   0},
    {"Citadel",         9,   1,  75,   6,   0,   0,   0,   0},
  };
  // clang-format on
  for (int c = 1; c <= 14; ++c) {
    SCOPED_TRACE(c);
    const TShipRow& got = TShip[c];
    const Row& w = want[c];
    EXPECT_EQ(std::string(got.Name), w.Name);
    EXPECT_EQ(got.MaxArmor, w.MaxArmor);
    EXPECT_EQ(got.Fire, w.Fire);
    EXPECT_EQ(got.HitPct, w.HitPct);
    EXPECT_EQ(got.Range, w.Range);
    EXPECT_EQ(got.Calm, w.Calm);
    EXPECT_EQ(got.Breeze, w.Breeze);
    EXPECT_EQ(got.Storm, w.Storm);
    EXPECT_EQ(got.BuildTurns, w.BuildTurns);
  }
}

TEST(ClassesTable, RangesAndSailRangesPlayersRelyOn) {
  // The cutter's name has five letters, as every caption shows it.
  EXPECT_EQ(std::string(TShip[clsCutter].Name), "Cutte");
  // Fire ranges: the citadel outguns the fort by one cell; cutter and cannon
  // reach only the adjacent cells.
  EXPECT_EQ(TShip[clsCitadel].Range, 6);
  EXPECT_EQ(TShip[clsFort].Range, 5);
  EXPECT_EQ(TShip[clsCutter].Range, 1);
  EXPECT_EQ(TShip[clsCannon].Range, 1);
  // The big square-riggers lie still in a calm.
  for (int c : {clsFrigate, clsBattleship, clsFlagship}) EXPECT_EQ(TShip[c].Calm, 0) << c;
  // A cannon rolls the same distance whatever the wind.
  const int cannonRange[3] = {3, 2, 1};
  for (int c = clsCannon; c <= clsKingCannon; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(TShip[c].Calm, cannonRange[c - clsCannon]);
    EXPECT_EQ(TShip[c].Breeze, cannonRange[c - clsCannon]);
    EXPECT_EQ(TShip[c].Storm, cannonRange[c - clsCannon]);
  }
  // Strongholds never move and are never built.
  for (int c : {clsFort, clsCitadel}) {
    EXPECT_EQ(TShip[c].Calm + TShip[c].Breeze + TShip[c].Storm, 0) << c;
    EXPECT_EQ(TShip[c].BuildTurns, 0) << c;
  }
}

TEST(ClassesGroups, EachClassBelongsToTheRightGroups) {
  struct Row {
    int Cls;
    bool Ship, Cannon, Stronghold, Shallow, FastShallow, Reef, CalmBound;
  };
  // clang-format off
  const std::vector<Row> rows = {
    // cls  ship  cannon strong shallow fast  reef   calm
    {  1,  true,  false, false, true,  true,  true,  false},
    {  2,  true,  false, false, true,  false, false, false},  // the brig enters shallows but is slowed there
    {  3,  true,  false, false, false, false, false, true },
    {  4,  true,  false, false, false, false, false, true },
    {  5,  true,  false, false, false, false, false, true },
    {  6,  true,  false, false, true,  true,  false, false},
    {  7,  true,  false, false, true,  true,  false, false},
    {  8,  true,  false, false, false, false, false, false},
    {  9,  true,  false, false, true,  true,  true,  false},
    { 10,  false, true,  false, false, false, false, false},
    { 11,  false, true,  false, false, false, false, false},
    { 12,  false, true,  false, false, false, false, false},
    { 13,  false, false, true,  false, false, false, false},
    { 14,  false, false, true,  false, false, false, false},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Cls);
    EXPECT_EQ(IsShip(r.Cls), r.Ship);
    EXPECT_EQ(IsCannon(r.Cls), r.Cannon);
    EXPECT_EQ(IsStronghold(r.Cls), r.Stronghold);
    EXPECT_EQ(GoesShallow(r.Cls), r.Shallow);
    EXPECT_EQ(FastOnShallow(r.Cls), r.FastShallow);
    EXPECT_EQ(GoesReef(r.Cls), r.Reef);
    EXPECT_EQ(IsCalmBound(r.Cls), r.CalmBound);
  }
}

TEST(ClassesTable, DirectionsRunClockwiseFromNorthWithYDown) {
  const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  const int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  for (int d = 0; d < 8; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(DirDX[d], dx[d]);
    EXPECT_EQ(DirDY[d], dy[d]);
    // The opposite direction is four steps on.
    EXPECT_EQ(DirDX[(d + 4) % 8], -DirDX[d]);
    EXPECT_EQ(DirDY[(d + 4) % 8], -DirDY[d]);
  }
}

TEST(ClassesTable, PlayerColours) {
  EXPECT_EQ(PlayerColors[0], 0x0000FFu);  // red
  EXPECT_EQ(PlayerColors[1], 0xFF0000u);  // blue
  EXPECT_EQ(PlayerColors[2], 0x00FF00u);  // lime
  EXPECT_EQ(PlayerColors[3], 0xFF00FFu);  // fuchsia
}

TEST_F(ClassesTest, WrapCellFoldsOnlyWhenTheMapWraps) {
  struct Case {
    bool Cycling;
    int X, Y;
    bool OnMap;
    int WantX, WantY;
  };
  const std::vector<Case> cases = {
      {true, -1, -1, true, 79, 39},  {true, 80, 40, true, 0, 0},   {true, -80, 5, true, 0, 5},
      {true, 159, 79, true, 79, 39}, {true, 12, 7, true, 12, 7},   {false, -1, 5, false, -1, 5},
      {false, 5, -1, false, 5, -1},  {false, 80, 5, false, 80, 5}, {false, 5, 40, false, 5, 40},
      {false, 79, 39, true, 79, 39}, {false, 0, 0, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Cycling ? "wrap " : "flat ") << c.X << ',' << c.Y);
    MakeSeaMap(80, 40, c.Cycling);
    int x = c.X, y = c.Y;
    EXPECT_EQ(WrapCell(x, y), c.OnMap);
    EXPECT_EQ(x, c.WantX);
    EXPECT_EQ(y, c.WantY);
  }
}

TEST_F(ClassesTest, LineScanWalksDirectionsInOrderOutToTheLimit) {
  MakeSeaMap(20, 20, false);
  const std::vector<TVisited> want = {
      {10, 9, 1},  {10, 8, 2},   // north
      {11, 9, 1},  {12, 8, 2},   // north-east
      {11, 10, 1}, {12, 10, 2},  // east
      {11, 11, 1}, {12, 12, 2},  // south-east
      {10, 11, 1}, {10, 12, 2},  // south
      {9, 11, 1},  {8, 12, 2},   // south-west
      {9, 10, 1},  {8, 10, 2},   // west
      {9, 9, 1},   {8, 8, 2},    // north-west
  };
  EXPECT_EQ(Scan(10, 10, 2), want);
  EXPECT_TRUE(Scan(10, 10, 0).empty());
}

TEST_F(ClassesTest, LineScanStopsAfterLandOrRockButSeesIt) {
  MakeSeaMap(20, 20, false);
  SetTer(10, 8, terLand);   // north, two out
  SetTer(13, 10, terRock);  // east, three out
  SetTer(10, 11, terReef);  // south: reefs, shallows and mines do not block
  SetTer(10, 12, terShallow);
  SetTer(10, 13, terMine);
  SetTer(7, 13, terLand | 0x10);  // south-west: land with a wreck mark does not block
  SetTer(7, 10, terRock | 0x20);  // west: nor does rock with a wreck mark
  // An object on open sea never stops a line.
  Put(12, 8, clsFrigate, 1);  // north-east, two out

  std::vector<TVisited> north, east, south, southWest, west, northEast;
  LineScan(10, 10, 4, [&](int cx, int cy, int k) {
    if (cx == 10 && cy < 10) north.push_back({cx, cy, k});
    if (cy == 10 && cx > 10) east.push_back({cx, cy, k});
    if (cx == 10 && cy > 10) south.push_back({cx, cy, k});
    if (cx < 10 && cy > 10) southWest.push_back({cx, cy, k});
    if (cy == 10 && cx < 10) west.push_back({cx, cy, k});
    if (cx > 10 && cy < 10) northEast.push_back({cx, cy, k});
  });
  EXPECT_EQ(north, (std::vector<TVisited>{{10, 9, 1}, {10, 8, 2}}));
  EXPECT_EQ(east, (std::vector<TVisited>{{11, 10, 1}, {12, 10, 2}, {13, 10, 3}}));
  EXPECT_EQ(south, (std::vector<TVisited>{{10, 11, 1}, {10, 12, 2}, {10, 13, 3}, {10, 14, 4}}));
  EXPECT_EQ(southWest, (std::vector<TVisited>{{9, 11, 1}, {8, 12, 2}, {7, 13, 3}, {6, 14, 4}}));
  EXPECT_EQ(west, (std::vector<TVisited>{{9, 10, 1}, {8, 10, 2}, {7, 10, 3}, {6, 10, 4}}));
  EXPECT_EQ(northEast, (std::vector<TVisited>{{11, 9, 1}, {12, 8, 2}, {13, 7, 3}, {14, 6, 4}}));
}

TEST_F(ClassesTest, LineScanWithoutWrapSeesNothingBeyondTheEdges) {
  MakeSeaMap(20, 20, false);
  // From the top-left corner only east, south-east and south lead onto the map.
  const std::vector<TVisited> corner = {{1, 0, 1}, {2, 0, 2}, {1, 1, 1}, {2, 2, 2}, {0, 1, 1}, {0, 2, 2}};
  EXPECT_EQ(Scan(0, 0, 2), corner);
  // From the bottom-right corner only west, north-west and north.
  const std::vector<TVisited> far = {{19, 18, 1}, {19, 17, 2}, {18, 19, 1}, {17, 19, 2}, {18, 18, 1}, {17, 17, 2}};
  EXPECT_EQ(Scan(19, 19, 2), far);
  // One cell in from the west edge the west line sees the edge column only.
  std::vector<TVisited> west;
  for (const auto& v : Scan(1, 10, 5))
    if (v.Y == 10 && v.X < 1) west.push_back(v);
  EXPECT_EQ(west, (std::vector<TVisited>{{0, 10, 1}}));
}

TEST_F(ClassesTest, LineScanWithWrapContinuesAcrossTheEdges) {
  MakeSeaMap(20, 12, true);
  // North of row 0 the line goes on in the bottom row.
  const auto fromTop = Scan(5, 0, 3);
  ASSERT_GE(fromTop.size(), 3u);
  EXPECT_EQ(std::vector<TVisited>(fromTop.begin(), fromTop.begin() + 3),
            (std::vector<TVisited>{{5, 11, 1}, {5, 10, 2}, {5, 9, 3}}));

  // Every line from the corner stays on the map, eight lines of two cells each.
  const auto all = Scan(0, 0, 2);
  ASSERT_EQ(all.size(), 16u);
  const std::vector<TVisited> firstSteps = {{0, 11, 1}, {1, 11, 1}, {1, 0, 1},  {1, 1, 1},
                                            {0, 1, 1},  {19, 1, 1}, {19, 0, 1}, {19, 11, 1}};
  for (int d = 0; d < 8; ++d) EXPECT_EQ(all[2 * d], firstSteps[d]) << "direction " << d;

  // Land across the edge still blocks the line behind it.
  SetTer(5, 11, terLand);
  const auto blocked = Scan(5, 0, 3);
  EXPECT_EQ(blocked[0], (TVisited{5, 11, 1}));
  EXPECT_EQ(blocked[1], (TVisited{6, 11, 1}));  // the next line, north-east, begins
}

}  // namespace
