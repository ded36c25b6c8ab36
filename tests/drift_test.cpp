// SPDX-License-Identifier: GPL-3.0-or-later
// Storm and calm drift: what a storm does to the ships of the player whose
// turn begins (reefs, mines, rocks, shallows, harbours, the walk over the map)
// and how a calm holds the heavy sailing ships beside their own strongholds.
#include "game/Drift.h"

#include <string>
#include <vector>

#include "game/Sailing.h"
#include "support/GameFixture.h"
#include "support/RecordingEvents.h"

namespace {

enum : int { N = 0, NE = 1, E = 2, SE = 3, S = 4, SW = 5, W = 6, NW = 7 };

constexpr int32_t Storm(int d) { return -d - 1; }
constexpr int32_t Breeze(int d) { return d; }

// A wreck mark of player p on terrain t.
constexpr uint8_t Wreck(int p, uint8_t t) { return static_cast<uint8_t>((p + 1) * 16 + t); }

class DriftTest : public GameTest {
protected:
  // The cell k steps from (x, y) in direction d, wrapped as the rules wrap it.
  static void Step(int x, int y, int d, int k, int& cx, int& cy) {
    cx = x + k * DirDX[d];
    cy = y + k * DirDY[d];
    WrapCell(cx, cy);
  }

  static void ExpectCounts() {
    const std::string fault = CheckObjectCounts();
    EXPECT_EQ(fault, "") << fault;
  }
};

// ---- Storm ----------------------------------------------------------------

// One ship of the player to move, with two given cells downwind of it and open
// sea behind them.
TEST_F(DriftTest, StormDriftsOverEachKindOfCell) {
  struct TCase {
    const char* name;
    int cls;
    int armor;  // before the storm; 0 for full
    int dir;
    uint8_t ter1, ter2;  // terrain one and two cells downwind
    int blocker;         // an enemy ship on downwind cell 1 or 2, 0 none
    int steps;           // cells drifted, counting the cell where it broke up
    bool sunk;
    int armorAfter;
    uint8_t ter1After, ter2After;
  };
  const std::vector<TCase> cases = {
      {"open sea", clsFrigate, 0, E, terSea, terSea, 0, 2, false, 5, terSea, terSea},
      {"open sea north-west", clsBrig, 0, NW, terSea, terSea, 0, 2, false, 3, terSea, terSea},
      {"open sea south", clsDreadnought, 0, S, terSea, terSea, 0, 2, false, 5, terSea, terSea},
      {"enemy ship on the first cell", clsFrigate, 0, E, terSea, terSea, 1, 0, false, 5, terSea, terSea},
      {"enemy ship on the second cell", clsFrigate, 0, E, terSea, terSea, 2, 1, false, 5, terSea, terSea},
      {"land on the first cell", clsFrigate, 0, E, terLand, terSea, 0, 0, false, 5, terLand, terSea},
      {"land on the second cell", clsCorvette, 0, NE, terSea, terLand, 0, 1, false, 3, terSea, terLand},
      {"reef hurts a brig", clsBrig, 0, E, terReef, terSea, 0, 1, false, 2, terReef, terSea},
      {"reef spares a cutter", clsCutter, 0, E, terReef, terSea, 0, 1, false, 2, terReef, terSea},
      {"reef spares a monitor", clsMonitor, 0, S, terReef, terSea, 0, 1, false, 7, terReef, terSea},
      {"reef on the second cell", clsDreadnought, 0, E, terSea, terReef, 0, 2, false, 4, terSea, terReef},
      {"reef breaks a worn brig", clsBrig, 1, E, terReef, terSea, 0, 1, true, 0, terReef, terSea},
      {"mine, then open sea", clsFrigate, 0, E, terMine, terSea, 0, 2, false, 3, terSea, terSea},
      {"mine on the second cell, no third step", clsFrigate, 0, W, terSea, terMine, 0, 2, false, 3, terSea, terSea},
      {"two mines", clsFrigate, 0, E, terMine, terMine, 0, 2, false, 1, terSea, terSea},
      {"mine, then a reef", clsBattleship, 0, SW, terMine, terReef, 0, 2, false, 3, terSea, terReef},
      {"mine, then land", clsFrigate, 0, E, terMine, terLand, 0, 1, false, 3, terSea, terLand},
      {"mine sinks a cutter", clsCutter, 0, E, terMine, terSea, 0, 1, true, 0, terSea, terSea},
      {"rock on the first cell", clsFlagship, 0, E, terRock, terSea, 0, 1, true, 0, Wreck(0, terRock), terSea},
      {"rock on the second cell", clsCutter, 0, N, terSea, terRock, 0, 2, true, 0, terSea, Wreck(0, terRock)},
      {"wreck on open sea stops a ship", clsBrig, 0, E, Wreck(2, terSea), terSea, 0, 1, false, 3, Wreck(2, terSea),
       terSea},
      {"wrecked rock stops a ship unharmed", clsFrigate, 0, E, Wreck(1, terRock), terSea, 0, 1, false, 5,
       Wreck(1, terRock), terSea},
      {"shallow strands a frigate", clsFrigate, 0, E, terShallow, terSea, 0, 1, false, 5, terShallow, terSea},
      {"shallow stops a cutter too", clsCutter, 0, E, terShallow, terSea, 0, 1, false, 2, terShallow, terSea},
      {"shallow on the second cell", clsDreadnought, 0, SE, terSea, terShallow, 0, 2, false, 5, terSea, terShallow},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSeaMap(20, 12);
    constexpr int x = 9, y = 6;
    int x1, y1, x2, y2, x3, y3;
    Step(x, y, c.dir, 1, x1, y1);
    Step(x, y, c.dir, 2, x2, y2);
    Step(x, y, c.dir, 3, x3, y3);
    const int i = Put(x, y, c.cls, 0);
    if (c.armor != 0) ObjTable[i].Armor = static_cast<uint8_t>(c.armor);
    ObjTable[i].Task = 13 + 2;
    SetTer(x1, y1, c.ter1);
    SetTer(x2, y2, c.ter2);
    if (c.blocker == 1) Put(x1, y1, clsBrig, 1);
    if (c.blocker == 2) Put(x2, y2, clsBrig, 1);
    const uint8_t before = PlayerObjs[0];
    Wind = Storm(c.dir);

    Form.MoveAllInStorm();

    int ex, ey;
    Step(x, y, c.dir, c.steps, ex, ey);
    if (c.sunk) {
      EXPECT_EQ(ObjTable[i].Owner, ownFree);
      EXPECT_EQ(MapCells[ex][ey].Obj, 0);
      EXPECT_EQ(PlayerObjs[0], before - 1);
    } else {
      EXPECT_EQ(ObjTable[i].Owner, 0);
      EXPECT_EQ(ObjTable[i].X, ex);
      EXPECT_EQ(ObjTable[i].Y, ey);
      EXPECT_EQ(ObjTable[i].Armor, c.armorAfter);
      EXPECT_EQ(ObjTable[i].MoveState, 1);
      EXPECT_EQ(ObjTable[i].Task, 0);
      EXPECT_EQ(PlayerObjs[0], before);
    }
    EXPECT_EQ(MapCells[x1][y1].Ter, c.ter1After);
    EXPECT_EQ(MapCells[x2][y2].Ter, c.ter2After);
    EXPECT_EQ(MapCells[x3][y3].Obj, 0);
    EXPECT_EQ(PlayerObjs[1], c.blocker != 0 ? 1 : 0);
    ExpectConsistent();
    ExpectCounts();
  }
}

// A rock breaks up every ship class and keeps its owner's wreck mark.
TEST_F(DriftTest, RockBreaksEveryShipAndKeepsTheWreck) {
  for (int p = 0; p <= 1; ++p) {
    for (int cls = clsCutter; cls <= clsMonitor; ++cls) {
      SCOPED_TRACE(std::string(TShip[cls].Name) + " of player " + std::to_string(p));
      MakeSeaMap(20, 12);
      CurPlayer = p;
      Put(2, 2, clsBrig, 0);  // a ship of each player somewhere else in a harbour
      Put(3, 3, clsBrig, 1);
      Put(3, 1, clsFort, 0);
      const int i = Put(9, 6, cls, p);
      SetTer(10, 6, terRock);
      const uint8_t own = PlayerObjs[p], other = PlayerObjs[1 - p];
      Wind = Storm(E);

      Form.MoveAllInStorm();

      EXPECT_EQ(ObjTable[i].Owner, ownFree);
      EXPECT_EQ(MapCells[10][6].Obj, 0);
      EXPECT_EQ(MapCells[9][6].Obj, 0);
      EXPECT_EQ(MapCells[10][6].Ter, Wreck(p, terRock));
      EXPECT_EQ(PlayerObjs[p], own - 1);
      EXPECT_EQ(PlayerObjs[1 - p], other);
      ExpectConsistent();
      ExpectCounts();
    }
  }
}

// A storm reports each cell it drives a ship on, and how the ship was lost;
// the form pauses for a ship sunk by a mine or a reef and sounds it, while a
// ship wrecked on a rock is only drawn.
TEST_F(DriftTest, AStormReportsEachCellDriftedAndHowAShipWasLost) {
  struct TCase {
    const char* What;
    uint8_t Ter;  // one cell downwind; open sea beyond
    std::vector<std::string> Lines;
    bool Paused;
  };
  const std::vector<TCase> cases = {
      {"open sea", terSea, {"drifted # (9,6) (10,6)", "drifted # (10,6) (11,6)"}, false},
      {"a rock", terRock, {"drifted # (9,6) (10,6)", "sunk # class 3 of 0 at (10,6) cause 3, ter 21 obj 0"}, false},
      {"a mine", terMine, {"drifted # (9,6) (10,6)", "sunk # class 3 of 0 at (10,6) cause 1, ter 16 obj 0"}, true},
      {"a reef", terReef, {"drifted # (9,6) (10,6)", "sunk # class 3 of 0 at (10,6) cause 2, ter 20 obj 0"}, true},
  };
  for (const TCase& c : cases) {
    for (const bool form : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.What << (form ? ", shown by the form" : ", heard by a listener"));
      MakeSeaMap(20, 12);
      const int i = Put(9, 6, clsFrigate, 0);
      ObjTable[i].Armor = 1;
      SetTer(10, 6, c.Ter);
      Wind = Storm(E);
      TRecordingEvents heard;
      heard.Only = {"drifted", "sunk"};
      if (!form) Form.Sink = &heard;
      Plat.Sounds.clear();
      Plat.WaitedMs = 0;

      Form.MoveAllInStorm();
      Form.Sink = nullptr;

      if (!form) {
        std::vector<std::string> expected;
        for (std::string line : c.Lines) expected.push_back(line.replace(line.find('#'), 1, std::to_string(i)));
        EXPECT_EQ(heard.Lines, expected);
        EXPECT_EQ(Plat.WaitedMs, 0);
        continue;
      }
      EXPECT_EQ(Plat.WaitedMs > 1728, c.Paused);
      EXPECT_EQ(Plat.Sounds, c.Paused ? std::vector<int>{wvSunk} : std::vector<int>{});
    }
  }
}

// A ship run onto a shallow keeps one cell of range there, even a frigate that
// could never have sailed into it.
TEST_F(DriftTest, StrandedFrigateHasOneCellOfRange) {
  MakeSeaMap(20, 12);
  const int i = Put(9, 6, clsFrigate, 0);
  SetTer(10, 6, terShallow);
  Wind = Storm(E);
  Form.MoveAllInStorm();
  ASSERT_EQ(ObjTable[i].X, 10);
  Wind = Breeze(E);
  EXPECT_EQ(GetMaxMove(clsFrigate, 10, 6), 1);
  EXPECT_TRUE(CanMoveTo(10, 6, 11, 6, clsFrigate));
  EXPECT_FALSE(CanMoveTo(10, 6, 12, 6, clsFrigate));
}

// Any present player's stronghold within two cells shelters a ship, which then
// keeps its state and any monitor order; an exposed monitor loses its order.
TEST_F(DriftTest, HarbourShelter) {
  struct TCase {
    const char* name;
    int shipX;
    int dx, dy;  // stronghold position from the ship, across the edge if need be
    int cls, owner;
    bool cycling;
    bool sheltered;
  };
  const std::vector<TCase> cases = {
      {"own fort two cells off", 9, -2, -2, clsFort, 0, false, true},
      {"own citadel two cells south", 9, 0, 2, clsCitadel, 0, false, true},
      {"enemy fort two cells off", 9, 2, 2, clsFort, 1, false, true},
      {"enemy citadel alongside", 9, -1, 0, clsCitadel, 1, false, true},
      {"own fort three cells off", 9, -3, 0, clsFort, 0, false, false},
      {"enemy fort three cells off", 9, 0, 3, clsFort, 1, false, false},
      {"fort of an absent player", 9, -2, -2, clsFort, 2, false, false},
      {"own cannon is no harbour", 9, -1, 0, clsCannon, 0, false, false},
      {"fort across the wrapped edge", 1, -2, 0, clsFort, 0, true, true},
      {"no harbour across an edge that does not wrap", 1, -2, 0, clsFort, 0, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSeaMap(20, 12, c.cycling);
    const int i = Put(c.shipX, 6, clsMonitor, 0);
    ObjTable[i].MoveState = 10 * (S + 1);  // a mine order towards the south
    ObjTable[i].Task = 13 + 4;
    Put((c.shipX + c.dx + 20) % 20, 6 + c.dy, c.cls, c.owner);
    Wind = Storm(E);

    Form.MoveAllInStorm();

    if (c.sheltered) {
      EXPECT_EQ(ObjTable[i].X, c.shipX);
      EXPECT_EQ(ObjTable[i].MoveState, 10 * (S + 1));
      EXPECT_EQ(ObjTable[i].Task, 13 + 4);
    } else {
      EXPECT_EQ(ObjTable[i].X, c.shipX + 2);
      EXPECT_EQ(ObjTable[i].MoveState, 1);
      EXPECT_EQ(ObjTable[i].Task, 0);
    }
    EXPECT_EQ(ObjTable[i].Y, 6);
    ExpectConsistent();
  }
}

// A monitor whose way is blocked still loses its order.
TEST_F(DriftTest, BlockedMonitorLosesItsOrder) {
  MakeSeaMap(20, 12);
  const int i = Put(9, 6, clsMonitor, 0);
  ObjTable[i].MoveState = 10 * (E + 1);
  ObjTable[i].Task = 2 * 13 + 6;
  SetTer(10, 6, terLand);
  Wind = Storm(E);
  Form.MoveAllInStorm();
  EXPECT_EQ(ObjTable[i].X, 9);
  EXPECT_EQ(ObjTable[i].MoveState, 1);
  EXPECT_EQ(ObjTable[i].Task, 0);
}

// Only the ships of the player to move drift: another player's ships, and the
// player's own cannons and strongholds, keep place, state and orders.
TEST_F(DriftTest, OnlyTheMoversShipsDrift) {
  MakeSeaMap(20, 12);
  const int enemy = Put(4, 2, clsFrigate, 1);
  const int cannon = Put(4, 9, clsCannon, 0);
  ObjTable[cannon].Task = 13 + 1;  // no meaning for a cannon; it must stay all the same
  const int fort = Put(16, 9, clsFort, 0);
  ObjTable[fort].Task = 2 * 13 + clsBigCannon;
  const int enemyFort = Put(16, 2, clsFort, 1);
  ObjTable[enemyFort].Task = 13 + clsCannon;
  const int mine = Put(9, 6, clsBrig, 0);
  Wind = Storm(E);

  Form.MoveAllInStorm();

  EXPECT_EQ(ObjTable[enemy].X, 4);
  EXPECT_EQ(ObjTable[enemy].MoveState, 0);
  EXPECT_EQ(ObjTable[cannon].X, 4);
  EXPECT_EQ(ObjTable[cannon].MoveState, 0);
  EXPECT_EQ(ObjTable[cannon].Task, 13 + 1);
  EXPECT_EQ(ObjTable[fort].X, 16);
  EXPECT_EQ(ObjTable[fort].MoveState, 0);
  EXPECT_EQ(ObjTable[fort].Task, 2 * 13 + clsBigCannon);
  EXPECT_EQ(ObjTable[enemyFort].Task, 13 + clsCannon);
  EXPECT_EQ(ObjTable[mine].X, 11);
  ExpectConsistent();
}

// The walk visits downwind cells first, so a tight pack of ships drifts as one
// body: each ship two cells, none twice, none held up by a neighbour.
TEST_F(DriftTest, PackDriftsTwoCellsInEveryDirection) {
  for (int d = 0; d < 8; ++d) {
    SCOPED_TRACE("storm towards " + std::to_string(d));
    MakeSeaMap(20, 20);
    std::vector<int> ids;
    for (int x = 8; x <= 10; ++x)
      for (int y = 8; y <= 10; ++y) ids.push_back(Put(x, y, clsCutter + (x + y) % 9, 0));
    Wind = Storm(d);

    Form.MoveAllInStorm();

    for (int k = 0; k < 9; ++k) {
      const TObjRec& o = ObjTable[ids[k]];
      const int x0 = 8 + k / 3, y0 = 8 + k % 3;
      EXPECT_EQ(o.X, x0 + 2 * DirDX[d]) << "ship from (" << x0 << "," << y0 << ")";
      EXPECT_EQ(o.Y, y0 + 2 * DirDY[d]) << "ship from (" << x0 << "," << y0 << ")";
      EXPECT_EQ(o.MoveState, 1);
    }
    ExpectConsistent();
  }
}

// An own ship held by land holds the one behind it as well.
TEST_F(DriftTest, OwnShipAheadHeldByLandHoldsTheNext) {
  MakeSeaMap(20, 12);
  const int back = Put(8, 6, clsFrigate, 0);
  const int front = Put(9, 6, clsBrig, 0);
  SetTer(10, 6, terLand);
  Wind = Storm(E);
  Form.MoveAllInStorm();
  EXPECT_EQ(ObjTable[front].X, 9);
  EXPECT_EQ(ObjTable[back].X, 8);
  EXPECT_EQ(ObjTable[front].MoveState, 1);
  EXPECT_EQ(ObjTable[back].MoveState, 1);
  ExpectConsistent();
}

// A ship that drifts across a wrapping edge lands on a cell the walk has not
// reached yet, and drifts again when it gets there; without wrap-around the
// edge holds it.
TEST_F(DriftTest, EdgeOfTheMap) {
  struct TCase {
    const char* name;
    int dir;
    int x, y;
    bool cycling;
    int endX, endY;
  };
  const std::vector<TCase> cases = {
      {"east from the last column, no wrap", E, 19, 5, false, 19, 5},
      {"east from the last column, wrap", E, 19, 5, true, 3, 5},
      {"east from one column in, no wrap", E, 18, 5, false, 19, 5},
      {"east from one column in, wrap", E, 18, 5, true, 2, 5},
      {"west from column 0, no wrap", W, 0, 5, false, 0, 5},
      {"west from column 0, wrap", W, 0, 5, true, 16, 5},
      {"north from row 0, no wrap", N, 5, 0, false, 5, 0},
      {"north from row 0, wrap", N, 5, 0, true, 5, 8},
      {"south from the last row, wrap", S, 5, 11, true, 5, 3},
      {"south-east from the corner, no wrap", SE, 19, 11, false, 19, 11},
      // Columns are walked one by one: a ship crossing the east edge reaches a
      // column still to come, one crossing the south edge a column already done.
      {"south-east across the east edge, wrap", SE, 19, 5, true, 3, 9},
      {"south-east across the south edge, wrap", SE, 5, 11, true, 7, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSeaMap(20, 12, c.cycling);
    const int i = Put(c.x, c.y, clsCorvette, 0);
    Wind = Storm(c.dir);
    Form.MoveAllInStorm();
    EXPECT_EQ(ObjTable[i].X, c.endX);
    EXPECT_EQ(ObjTable[i].Y, c.endY);
    EXPECT_EQ(ObjTable[i].MoveState, 1);
    ExpectConsistent();
  }
}

// A storm over a crowded sea: reefs, mines and rocks along the way, ships of
// both players, harbours; the cells and objects stay in step throughout.
TEST_F(DriftTest, CrowdedStormKeepsCellsAndObjectsInStep) {
  MakeSeaMap(30, 16, true);
  const uint8_t hazards[] = {terReef, terMine, terRock, terShallow, terLand};
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 16; ++y)
      if ((x * 7 + y * 3) % 11 == 0) SetTer(x, y, hazards[(x + y) % 5]);
  Put(20, 3, clsFort, 1);
  Put(5, 12, clsCitadel, 0);
  int n = 0;
  for (int x = 0; x < 30; x += 2)
    for (int y = 1; y < 16; y += 3)
      if (MapCells[x][y].Ter == terSea && MapCells[x][y].Obj == 0) {
        Put(x, y, clsCutter + n % 9, n % 3 == 0 ? 1 : 0);
        ++n;
      }
  for (int d = 0; d < 8; ++d) {
    SCOPED_TRACE("storm towards " + std::to_string(d));
    Wind = Storm(d);
    Form.MoveAllInStorm();
    ExpectConsistent();
    ExpectCounts();
  }
}

// ---- Calm -----------------------------------------------------------------

// Frigates, battleships and flagships of the player to move that lie next to
// one of their own strongholds are marked as moved; nothing else is.
TEST_F(DriftTest, CalmHoldsHeavyShipsBesideOwnStrongholds) {
  struct TCase {
    const char* name;
    int cls, owner;  // the ship
    int shipX;
    int dx, dy;  // the stronghold, from the ship, across the edge if need be
    int fortCls, fortOwner;
    bool cycling;
    int moveState;
  };
  const std::vector<TCase> cases = {
      {"flagship beside own citadel", clsFlagship, 0, 9, 1, 0, clsCitadel, 0, false, 1},
      {"flagship diagonal to own citadel", clsFlagship, 0, 9, -1, -1, clsCitadel, 0, false, 1},
      {"frigate beside own fort", clsFrigate, 0, 9, 0, 1, clsFort, 0, false, 1},
      {"battleship beside own fort", clsBattleship, 0, 9, 1, -1, clsFort, 0, false, 1},
      {"flagship beside an enemy fort", clsFlagship, 0, 9, 1, 0, clsFort, 1, false, 0},
      {"flagship two cells from own citadel", clsFlagship, 0, 9, 2, 0, clsCitadel, 0, false, 0},
      {"flagship beside own cannon", clsFlagship, 0, 9, 1, 0, clsCannon, 0, false, 0},
      {"corvette beside own fort", clsCorvette, 0, 9, 1, 0, clsFort, 0, false, 0},
      {"dreadnought beside own fort", clsDreadnought, 0, 9, 1, 0, clsFort, 0, false, 0},
      {"cutter beside own fort", clsCutter, 0, 9, 1, 0, clsFort, 0, false, 0},
      {"enemy flagship beside its own fort", clsFlagship, 1, 9, 1, 0, clsFort, 1, false, 0},
      {"enemy flagship beside this player's citadel", clsFlagship, 1, 9, 1, 0, clsCitadel, 0, false, 0},
      {"flagship beside own citadel across the wrapped edge", clsFlagship, 0, 0, -1, 0, clsCitadel, 0, true, 1},
      {"flagship at an edge that does not wrap", clsFlagship, 0, 0, -1, 0, clsCitadel, 0, false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSeaMap(20, 12, c.cycling);
    const int i = Put(c.shipX, 6, c.cls, c.owner);
    Put((c.shipX + c.dx + 20) % 20, 6 + c.dy, c.fortCls, c.fortOwner);
    Wind = WindCalm;
    Form.MoveAllInCalm();
    EXPECT_EQ(ObjTable[i].MoveState, c.moveState);
    EXPECT_EQ(ObjTable[i].X, c.shipX);
  }
}

// The neighbouring own stronghold met last in direction order, whatever the
// table order; enemy strongholds and cannons do not count.
TEST_F(DriftTest, ArrondFortReturnsTheLastOwnStrongholdInDirectionOrder) {
  MakeSeaMap(20, 12);
  const int west = Put(8, 6, clsFort, 0);      // direction 6, lower index
  const int north = Put(9, 5, clsCitadel, 0);  // direction 0, higher index
  const int enemy = Put(8, 5, clsFort, 1);     // direction 7: an enemy's
  Put(8, 7, clsCannon, 0);                     // direction 5: not a stronghold
  EXPECT_EQ(ArrondFort(9, 6, 0), west);
  EXPECT_EQ(ArrondFort(10, 6, 0), north);  // only the citadel, to its north-west
  EXPECT_EQ(ArrondFort(12, 6, 0), 0);
  EXPECT_EQ(ArrondFort(9, 6, 2), 0);
  EXPECT_EQ(ArrondFort(9, 6, 1), enemy);
}

}  // namespace
