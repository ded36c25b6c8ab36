// SPDX-License-Identifier: GPL-3.0-or-later
// Placing citadels, forts and fleets, the object constructor and the
// searches for strongholds around a cell.
#include "game/Placement.h"

#include <cstdlib>

#include "support/GameFixture.h"

class PlacementTest : public GameTest {
protected:
  // A land cell at (x, y) with shallows on its northern three neighbours: a
  // place where a stronghold may stand.
  void MakeSite(int x, int y) {
    SetTer(x, y, terLand);
    for (int dx = -1; dx <= 1; ++dx) SetTer(x + dx, y - 1, terShallow);
  }
};

TEST_F(PlacementTest, AStrongholdNeedsLandRoomAndThreeShallowNeighbours) {
  MakeSeaMap(30, 20);
  MakeSite(10, 10);
  EXPECT_TRUE(CanSetFort(10, 10));

  SetTer(11, 9, terSea);  // only two shallow neighbours left
  EXPECT_FALSE(CanSetFort(10, 10));
  SetTer(11, 11, terShallow);
  EXPECT_TRUE(CanSetFort(10, 10));

  Put(15, 15, clsCutter, 1);  // anything within 5 cells in both axes is too close
  EXPECT_FALSE(CanSetFort(10, 10));
  ObjTable[1].Owner = ownFree;
  MapCells[15][15].Obj = 0;
  Put(16, 10, clsCutter, 1);
  EXPECT_TRUE(CanSetFort(10, 10));

  SetTer(10, 10, terShallow);
  EXPECT_FALSE(CanSetFort(10, 10));
}

TEST_F(PlacementTest, ShallowNeighboursDoNotCountRoundTheMapEdge) {
  MakeSeaMap(30, 20, /*cycling=*/true);
  SetTer(0, 5, terLand);
  SetTer(29, 4, terShallow);  // west of (0, 5) only round the edge
  SetTer(29, 5, terShallow);
  SetTer(29, 6, terShallow);
  SetTer(1, 5, terShallow);
  SetTer(1, 4, terShallow);
  EXPECT_FALSE(CanSetFort(0, 5));
  SetTer(1, 6, terShallow);
  EXPECT_TRUE(CanSetFort(0, 5));
}

TEST_F(PlacementTest, SetShipFillsEveryFieldAndAStrongholdClearsItsHarbour) {
  MakeSeaMap(30, 20);
  MakeSite(10, 10);
  SetTer(12, 10, terShallow);  // two cells away: stays
  const int i = Put(10, 10, clsCitadel, 2);
  const TObjRec& o = ObjTable[i];
  EXPECT_EQ(o.Owner, 2);
  EXPECT_EQ(o.Cls, clsCitadel);
  EXPECT_EQ(o.Armor, 9);
  EXPECT_EQ(o.Shots, 1);
  EXPECT_EQ(o.Hit, 75);
  EXPECT_EQ(MapCells[10][10].Obj, clsCitadel + 16 * 2);
  for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(MapCells[10 + dx][9].Ter, terSea);
  EXPECT_EQ(MapCells[12][10].Ter, terShallow);

  SetTer(20, 5, terShallow);
  Put(21, 5, clsCutter, 0);  // a ship leaves the shallows alone
  EXPECT_EQ(MapCells[20][5].Ter, terShallow);
}

TEST_F(PlacementTest, AWeakStartTakesTenFromEveryHitPercentage) {
  MakeSeaMap(30, 20);
  RuleWeakStart = 1;
  const struct {
    int cls;
    int hit;
  } cases[] = {{clsCutter, 15}, {clsDreadnought, 15}, {clsKingCannon, 30}, {clsFort, 40}, {clsCitadel, 65}};
  int x = 2;
  for (const auto& c : cases) {
    const int i = Put(x, 2, c.cls, 0);
    EXPECT_EQ(ObjTable[i].Hit, c.hit) << "class " << c.cls;
    x += 3;
  }
}

TEST_F(PlacementTest, StrongholdSearchesFindTheFirstInRowOrderAndIgnoreAbsentPlayers) {
  MakeSeaMap(30, 20, /*cycling=*/true);
  const int fortEast = Put(12, 10, clsFort, 1);
  const int fortNorth = Put(10, 8, clsFort, 1);
  Put(9, 10, clsCutter, 1);  // a ship is no stronghold
  int idx = -7;
  EXPECT_TRUE(SeekArrFort(10, 10, 1, 2, idx));
  EXPECT_EQ(idx, fortNorth);  // row 8 comes before row 10
  EXPECT_FALSE(SeekArrFort(10, 10, 0, 2, idx));
  EXPECT_EQ(idx, fortNorth);  // left alone on failure
  EXPECT_FALSE(SeekArrFort(10, 10, 1, 1, idx));
  (void)fortEast;

  // The square wraps round the map.
  const int cornerFort = Put(29, 19, clsFort, 0);
  EXPECT_TRUE(SeekArrFort(0, 0, 0, 1, idx));
  EXPECT_EQ(idx, cornerFort);
  EXPECT_TRUE(ArrAnyFort(0, 0, 1));
  EXPECT_GT(SumTip(0, 0, 1), 0);

  // A stronghold of a player who is not in the game shelters nobody.
  Put(20, 3, clsFort, 3);
  EXPECT_FALSE(ArrAnyFort(20, 4, 1));
  PlayerKind[3] = pkComputer;
  EXPECT_TRUE(ArrAnyFort(20, 4, 1));
}

TEST_F(PlacementTest, CitadelsStandInTheirOwnRegions) {
  int games = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    ResetGameState();
    PlayerKind[0] = PlayerKind[1] = PlayerKind[2] = PlayerKind[3] = pkHuman;
    PlayerCount = 4;
    Plat.Seed = seed;
    Plat.Boxes.clear();
    Form.NewGame();
    if (!Plat.Boxes.empty()) continue;  // some maps hold no room for four; the player tries again
    ++games;
    const int third = MapWidth / 3;
    for (int p = 0; p < 4; ++p) {
      const TObjRec& c = ObjTable[p + 1];  // citadels come first, by player
      ASSERT_EQ(c.Cls, clsCitadel);
      ASSERT_EQ(c.Owner, p);
      if (p == 0 || p == 3)
        EXPECT_LE(c.X, third);
      else
        EXPECT_GE(c.X, 2 * third);
    }
    // Players 0 and 3 search the same columns from opposite ends, yet keep
    // five clear cells between them.
    const TObjRec &a = ObjTable[1], &b = ObjTable[4];
    EXPECT_TRUE(std::abs(a.X - b.X) > 5 || std::abs(a.Y - b.Y) > 5);
  }
  EXPECT_GE(games, 6);
}

TEST_F(PlacementTest, TheEasternCitadelIsTakenFromTheSouthEndOfItsFirstColumn) {
  MakeSeaMap(30, 20);
  PlayerKind[0] = pkNone;  // only player 1, whose search starts at column 20
  PlayerCount = 1;
  MakeSite(22, 4);
  MakeSite(22, 15);
  MakeSite(25, 17);
  FortCount = 0;
  for (int c = 1; c <= 9; ++c) StartCounts[c] = 0;
  ASSERT_TRUE(Form.SetRaceShip());
  EXPECT_EQ(ObjTable[1].X, 22);
  EXPECT_EQ(ObjTable[1].Y, 15);
  EXPECT_EQ(SelObj, 1);
}

TEST_F(PlacementTest, WithShipsAroundFortsEveryShipLiesNearItsOwnStronghold) {
  for (int forts : {0, 2}) {
    SCOPED_TRACE(forts);
    ResetGameState();
    RuleAroundForts = 1;
    FortCount = forts;
    StartCounts[13] = static_cast<uint8_t>(forts);
    Plat.Seed = 77;
    Form.NewGame();
    ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
    for (int i = 1; i <= MaxObjects; ++i) {
      const TObjRec& o = ObjTable[i];
      if (!IsPresent(o) || !IsShip(o.Cls)) continue;
      int idx = 0;
      EXPECT_TRUE(SeekArrFort(o.X, o.Y, o.Owner, 3, idx)) << "object " << i;
      EXPECT_EQ(MapCells[o.X][o.Y].Ter, terSea);
    }
    EXPECT_EQ(CheckObjectCounts(), "");
  }
}
