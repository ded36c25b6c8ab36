// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's choice of targets, attack positions and mines, its salvoes of
// one round each, the view that follows them, and when its forts and citadels
// hold their fire.
#include "game/Targets.h"

#include <cstdint>
#include <vector>

#include "game/Sailing.h"
#include "support/GameFixture.h"

namespace {

// One object of a hand-made scene; Armor and Shots -1 keep the class values.
struct TPiece {
  // Class, owner, column and row have no defaults, so a piece can be as short as {clsCutter, 1,
  // 17, 10}; fifth and sixth values, when given, are armour and rounds.
  uint8_t Cls;
  int Owner, X, Y;
  int Armor = -1, Shots = -1;
};

// One cell of terrain of a hand-made scene.
struct TTerrain {
  // Scene passes these three straight to SetTer, so a list entry reads as column, row, kind of
  // terrain.
  int X, Y;
  uint8_t Ter;
};

// Tests either call a choice function directly and compare its answer, or run one of Form's firing
// methods and compare the recorded actions with an expected sequence. Both kinds start from a
// scene in which the shooter's index is known, since the functions take an index into ObjTable or
// act on what stands on the map.
class TargetsTest : public GameTest {
protected:
  TargetsTest() {
    MakeSeaMap(30, 20);
    Wind = 2;  // a breeze towards the east
    // The view is copied at the moment an action is told, because later scrolling would overwrite
    // ViewX and ViewY. Each call appends to both vectors, so entry i of one belongs to entry i of
    // the other.
    Form.OnAction = [this](const TFilmRec& a) {
      Log.push_back(a);
      ViewAtAction.push_back({ViewX, ViewY});
    };
  }

  // A fresh 30 x 20 sea with the terrain first, then the pieces; returns the
  // index of each piece in order.
  std::vector<int> Scene(const std::vector<TPiece>& pieces, const std::vector<TTerrain>& terrain = {},
                         bool cycling = false) {
    // The map is built anew because tests call Scene once per case in a loop; pieces and mines of
    // the case before must not stay in range of the next shooter.
    MakeSeaMap(30, 20, cycling);
    // Both records are emptied together, which keeps their indexes matched and leaves only the
    // actions of the coming case.
    Log.clear();
    ViewAtAction.clear();
    for (const TTerrain& t : terrain) SetTer(t.X, t.Y, t.Ter);
    std::vector<int> placed;
    for (const TPiece& p : pieces) {
      const int i = Put(p.X, p.Y, p.Cls, p.Owner);
      // Zero is a real value here, so the test is for not negative. Without it the default -1
      // would be stored as 255 by the cast to uint8_t.
      if (p.Armor >= 0) ObjTable[i].Armor = static_cast<uint8_t>(p.Armor);
      if (p.Shots >= 0) ObjTable[i].Shots = static_cast<uint8_t>(p.Shots);
      // The order of the list is kept, so a test that puts its shooter first finds it at element 0
      // of the result.
      placed.push_back(i);
    }
    return placed;
  }

  // The actions recorded, as (code, A, B) triples.
  std::vector<std::vector<int>> Actions() const {
    std::vector<std::vector<int>> out;
    // The other fields of a record are dropped to keep the expected lists short; a test that cares
    // about one, such as C of a salvo, reads Log itself.
    for (const TFilmRec& a : Log) out.push_back({a.What, a.A, a.B});
    return out;
  }

  // Filled by the OnAction handler in the order the actions are told, so a sequence like salvo,
  // hit, salvo, hit can be compared as a whole.
  std::vector<TFilmRec> Log;
  std::vector<std::pair<int, int>> ViewAtAction;  // ViewX, ViewY when each action was told
};

// ---- Target choice ----------------------------------------------------------

// A frigate of player 0 (range 4) at (15, 10) looks for enemies around it.
TEST_F(TargetsTest, SelectTargetPrefersTheLowestScoreAndTheFirstInScanOrder) {
  // Others are added after the frigate, and TX and TY count only when Found is true.
  struct TCase {
    const char* Name;
    std::vector<TPiece> Others;
    std::vector<TTerrain> Terrain;
    bool Found;
    int TX, TY;
  };
  // The lowest score wins: brig 3/1 gives 9 - 2 = 7, frigate 2/2 gives 6 - 4 = 2, citadel 4/1
  // gives 12 - 2 - 6 = 4. On a tie the first one met stays, which is why the tied pairs appear in
  // both orders. The scan starts north and goes clockwise, and outwards along each line, so
  // north-east comes before east and (15, 9) before (15, 7).
  const std::vector<TCase> cases = {
      // Score 3 x Armor - 2 x Shots, 6 less for a citadel.
      {"brig 3/1 (7) scanned first loses to frigate 2/2 (2)",
       {{clsBrig, 1, 15, 8, 3, 1}, {clsFrigate, 1, 15, 12, 2, 2}},
       {},
       true,
       15,
       12},
      {"frigate 2/2 (2) scanned first beats brig 3/1 (7)",
       {{clsFrigate, 1, 15, 8, 2, 2}, {clsBrig, 1, 15, 12, 3, 1}},
       {},
       true,
       15,
       8},
      {"citadel 4/1 (4) ties cutter 2/1 (4) and is scanned first",
       {{clsCitadel, 1, 15, 7, 4, 1}, {clsCutter, 1, 15, 13, 2, 1}},
       {},
       true,
       15,
       7},
      {"cutter 2/1 (4) ties citadel 4/1 (4) and is scanned first",
       {{clsCutter, 1, 15, 7, 2, 1}, {clsCitadel, 1, 15, 13, 4, 1}},
       {},
       true,
       15,
       7},
      {"citadel 3/1 (1) wins though scanned last",
       {{clsCutter, 1, 15, 7, 2, 1}, {clsCitadel, 1, 15, 13, 3, 1}},
       {},
       true,
       15,
       13},
      {"north-east comes before east", {{clsCutter, 1, 17, 10}, {clsCutter, 1, 17, 8}}, {}, true, 17, 8},
      {"the nearer of two equals on one line", {{clsCutter, 1, 15, 7}, {clsCutter, 1, 15, 9}}, {}, true, 15, 9},
      {"an enemy behind an enemy is a candidate",
       {{clsBrig, 1, 15, 9, 3, 1}, {clsCutter, 1, 15, 7, 1, 1}},
       {},
       true,
       15,
       7},
      {"an enemy behind a rock is not",
       {{clsCutter, 1, 15, 7, 1, 1}, {clsBrig, 1, 15, 12, 3, 1}},
       {{15, 8, terRock}},
       true,
       15,
       12},
      {"an enemy behind land is not",
       {{clsCutter, 1, 15, 7, 1, 1}, {clsBrig, 1, 15, 12, 3, 1}},
       {{15, 8, terLand}},
       true,
       15,
       12},
      {"a cannon on land is seen, nothing behind it",
       {{clsCannon, 1, 15, 8}, {clsCutter, 1, 15, 7, 1, 1}},
       {},
       true,
       15,
       8},
      {"reefs and shallows do not stop a line",
       {{clsCutter, 1, 15, 7}},
       {{15, 9, terReef}, {15, 8, terShallow}},
       true,
       15,
       7},
      {"own objects are no targets", {{clsCutter, 0, 15, 9, 1, 1}, {clsBrig, 1, 15, 7}}, {}, true, 15, 7},
      {"an enemy at the end of the range", {{clsCutter, 1, 15, 6}}, {}, true, 15, 6},
      {"an enemy one cell beyond the range", {{clsCutter, 1, 15, 5}}, {}, false, 0, 0},
      {"a diagonal counts", {{clsCutter, 1, 18, 13}}, {}, true, 18, 13},
      {"an enemy off the eight lines", {{clsCutter, 1, 17, 9}}, {}, false, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TPiece> pieces = {{clsFrigate, 0, 15, 10}};
    pieces.insert(pieces.end(), c.Others.begin(), c.Others.end());
    // The frigate heads the list, so element 0 is its index whatever the case adds.
    const int f = Scene(pieces, c.Terrain)[0];
    // No cell of the map has the coordinate -7, so finding it afterwards shows that the function
    // wrote nothing.
    int tx = -7, ty = -7;
    EXPECT_EQ(SelectTarget(f, 15, 10, tx, ty), c.Found);
    if (c.Found) {
      EXPECT_EQ(tx, c.TX);
      EXPECT_EQ(ty, c.TY);
    } else {
      EXPECT_EQ(tx, -7) << "the target cell is left alone";
      EXPECT_EQ(ty, -7);
    }
  }
}

TEST_F(TargetsTest, SelectTargetLooksFromTheCellItIsGiven) {
  // The cutter is ten columns away from the frigate's own cell, far beyond its range of 4.
  const int f = Scene({{clsFrigate, 0, 15, 10}, {clsCutter, 1, 5, 10}})[0];
  int tx = 0, ty = 0;
  EXPECT_FALSE(SelectTarget(f, 15, 10, tx, ty));
  // The frigate has not been moved and still stands at (15, 10) on the map. Only the cell passed
  // in counts: 9 - 5 = 4 is just within range.
  ASSERT_TRUE(SelectTarget(f, 9, 10, tx, ty));  // four cells east of the cutter
  EXPECT_EQ(tx, 5);
  EXPECT_EQ(ty, 10);
}

TEST_F(TargetsTest, SelectTargetSeesRoundTheMapOnlyWhenItWraps) {
  for (const bool cycling : {false, true}) {
    SCOPED_TRACE(cycling ? "wrapping" : "not wrapping");
    // Three cells west across the left edge, and three north across the top.
    int f = Scene({{clsFrigate, 0, 1, 10}, {clsCutter, 1, 28, 10}}, {}, cycling)[0];
    int tx = 0, ty = 0;
    EXPECT_EQ(SelectTarget(f, 1, 10, tx, ty), cycling);
    if (cycling) {
      EXPECT_EQ(tx, 28);
      EXPECT_EQ(ty, 10);
    }
    // The same in the other direction of the map: row 1 - 3 = -2 becomes row 18 of 20. Here only
    // the answer is checked, so tx and ty may keep what the first search left.
    f = Scene({{clsFrigate, 0, 15, 1}, {clsCutter, 1, 15, 18}}, {}, cycling)[0];
    EXPECT_EQ(SelectTarget(f, 15, 1, tx, ty), cycling);
  }
}

// ---- Mines --------------------------------------------------------------------

TEST_F(TargetsTest, SelectMineTakesTheFirstMineInDirectionOrder) {
  struct TCase {
    const char* Name;
    std::vector<TTerrain> Terrain;
    bool Found;
    int TX, TY;
  };
  // Mines have no score, so the first one met ends the search. Direction counts before distance:
  // north at three cells beats east at one. Distance decides only between mines on the same line.
  // Range and obstacles work as for enemy targets.
  const std::vector<TCase> cases = {
      {"north at 3 before east at 1", {{16, 10, terMine}, {15, 7, terMine}}, true, 15, 7},
      {"the nearer on one line", {{15, 7, terMine}, {15, 9, terMine}}, true, 15, 9},
      {"at the end of the range", {{15, 6, terMine}}, true, 15, 6},
      {"beyond the range", {{15, 5, terMine}}, false, 0, 0},
      {"behind a rock", {{15, 8, terRock}, {15, 7, terMine}}, false, 0, 0},
      {"behind land", {{15, 8, terLand}, {15, 7, terMine}}, false, 0, 0},
      {"off the eight lines", {{17, 9, terMine}}, false, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // No enemy is placed, so a result can come only from the terrain.
    const int f = Scene({{clsFrigate, 0, 15, 10}}, c.Terrain)[0];
    int tx = -7, ty = -7;
    EXPECT_EQ(SelectMine(f, 15, 10, tx, ty), c.Found);
    if (c.Found) {
      EXPECT_EQ(tx, c.TX);
      EXPECT_EQ(ty, c.TY);
    }
  }
}

// ---- Attack positions -----------------------------------------------------------

// A corvette of player 0 at (15, 10) in a calm: it may sail 1 or 2 cells in
// every direction and fires 3 cells.
TEST_F(TargetsTest, CanMoveAndAttakeTakesTheCellWithTheWeakestTarget) {
  // MX and MY are the cell to fire from, not the cell of the enemy.
  struct TCase {
    const char* Name;
    std::vector<TPiece> Enemies;
    std::vector<TTerrain> Terrain;
    bool Found;
    int MX, MY;
  };
  // Each reachable cell is as good as the weakest target seen from it, and a new cell must offer a
  // lower score to replace the one held. In the second case the brig scores 7 from (15, 10), while
  // the cutter at (20, 10) scores 3 - 2 = 1 and comes within 3 cells only at (17, 10), so that
  // cell wins. With that cell blocked by a reef or a ship, the corvette stays where it is.
  const std::vector<TCase> cases = {
      {"its own cell when no cell offers more", {{clsCutter, 1, 15, 7, 2, 1}}, {}, true, 15, 10},
      {"a cell with a weaker target than its own",
       {{clsBrig, 1, 15, 7, 3, 1}, {clsCutter, 1, 20, 10, 1, 1}},
       {},
       true,
       17,
       10},
      // (15, 8) is direction 0, (17, 8) direction 1, (14, 9) direction 7 but nearer.
      {"the first of equal cells in scan order", {{clsCutter, 1, 17, 6, 1, 1}}, {}, true, 15, 8},
      {"a later cell with a weaker target",
       {{clsCutter, 1, 17, 6, 2, 1}, {clsCutter, 1, 10, 10, 1, 1}},
       {},
       true,
       13,
       10},
      {"a cell it cannot sail to is no candidate",
       {{clsBrig, 1, 15, 7, 3, 1}, {clsCutter, 1, 20, 10, 1, 1}},
       {{17, 10, terReef}},
       true,
       15,
       10},
      {"an occupied cell is no candidate either",
       {{clsBrig, 1, 15, 7, 3, 1}, {clsCutter, 1, 20, 10, 1, 1}, {clsBrig, 1, 17, 10, 3, 1}},
       {},
       true,
       15,
       10},
      {"no target from anywhere", {{clsCutter, 1, 25, 18}}, {}, false, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TPiece> pieces = {{clsCorvette, 0, 15, 10}};
    pieces.insert(pieces.end(), c.Enemies.begin(), c.Enemies.end());
    const int v = Scene(pieces, c.Terrain)[0];
    Wind = WindCalm;
    int mx = -7, my = -7;
    EXPECT_EQ(CanMoveAndAttake(v, mx, my), c.Found);
    if (c.Found) {
      EXPECT_EQ(mx, c.MX);
      EXPECT_EQ(my, c.MY);
      // Staying put is a valid answer but not a move, so the own cell is accepted apart; anything
      // else must be a cell that CanMoveTo allows for a corvette.
      EXPECT_TRUE((mx == 15 && my == 10) || CanMoveTo(15, 10, mx, my, clsCorvette));
    }
  }
}

// ---- Salvoes of one round ----------------------------------------------------------

TEST_F(TargetsTest, FireAllBy1FiresOneRoundPerSalvoAndAimsAfresh) {
  // A frigate that always hits: its first round sinks the cutter (score 1),
  // its second goes to the brig (score 7).
  const auto ids = Scene({{clsFrigate, 0, 15, 10}, {clsCutter, 1, 15, 8, 1, 1}, {clsBrig, 1, 15, 13}});
  const int f = ids[0];
  ObjTable[f].Hit = 100;
  Form.FireAllBy1(f);
  // The cutter scores 3 x 1 - 2 x 1 = 1 against the brig's 7, so it is shot at first. Once it is
  // gone the second choice finds only the brig. Aiming once for both rounds would not give this
  // list.
  const std::vector<std::vector<int>> expected = {{acSalvo, f, 0}, {acHit, 15, 8}, {acSalvo, f, 0}, {acHit, 15, 13}};
  EXPECT_EQ(Actions(), expected);
  for (const TFilmRec& a : Log) {
    if (a.What == acSalvo) {
      // Actions() leaves C out, so it is checked here for both salvoes.
      EXPECT_EQ(int(a.C), 2) << "one round at a time";
    }
  }
  // SeekSHIP gives 0 for a cell without an object, so the cutter has left the map and is not
  // merely damaged.
  EXPECT_EQ(SeekSHIP(15, 8), 0);
  // The brig starts with armour 3 and takes one hit.
  EXPECT_EQ(int(ObjTable[ids[2]].Armor), 2);
  EXPECT_EQ(int(ObjTable[f].Shots), 0);
  // The count of rounds assigned to a salvo must be back at zero, or the ship would be left with a
  // salvo still pending.
  EXPECT_EQ(int(ObjTable[f].Salvo), 0);
}

TEST_F(TargetsTest, FireAllBy1KeepsAimingAtTheWeakestAfterAMiss) {
  const int f = Scene({{clsFrigate, 0, 15, 10}, {clsCutter, 1, 15, 8, 1, 1}, {clsBrig, 1, 15, 13}})[0];
  ObjTable[f].Hit = 0;  // never hits
  Form.FireAllBy1(f);
  // A miss changes no armour, so the second choice sees the same scores, 1 against 7, and comes to
  // the cutter again.
  const std::vector<std::vector<int>> expected = {{acSalvo, f, 0}, {acMiss, 15, 8}, {acSalvo, f, 0}, {acMiss, 15, 8}};
  EXPECT_EQ(Actions(), expected);
}

TEST_F(TargetsTest, FireAllBy1HoldsFire) {
  struct TCase {
    const char* Name;
    uint8_t AiTask;
    int Shots;
    int EnemyY;  // the cutter's row; 4 lies beyond the frigate's range
  };
  // Each row has one reason to hold fire and is otherwise ready to shoot: in the first two the
  // cutter is two cells off, well within range, and in the last the frigate has both rounds but
  // the cutter is 10 - 4 = 6 rows away.
  const TCase cases[] = {
      {"waiting for repair", aiRepair, 2, 8},
      {"no rounds left", aiNone, 0, 8},
      {"nothing within range", aiNone, 2, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const int f = Scene({{clsFrigate, 0, 15, 10, -1, c.Shots}, {clsCutter, 1, 15, c.EnemyY}})[0];
    ObjTable[f].AiTask = c.AiTask;
    Form.FireAllBy1(f);
    EXPECT_TRUE(Log.empty());
    // Holding fire must not use up rounds either, so the number set by the scene is still there.
    EXPECT_EQ(int(ObjTable[f].Shots), c.Shots);
  }
}

TEST_F(TargetsTest, FireAllBy1ScrollsToATargetSixColumnsLeftOfTheView) {
  // A citadel fires six cells; the view's left column is the citadel's own.
  const int c = Scene({{clsCitadel, 0, 15, 10}, {clsCutter, 1, 9, 10}})[0];
  ObjTable[c].Hit = 0;
  // Column 9 is 15 - 9 = 6 to the left of the view, the farthest that View2Ship still follows. Row
  // 10 is already in sight from row 5, so only ViewX should change.
  ViewX = 15;
  ViewY = 5;
  Form.FireAllBy1(c);
  // An assertion rather than an expectation, because the lines below read the first element.
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(int(Log[0].What), acSalvo);
  EXPECT_EQ(ViewAtAction[0], (std::pair<int, int>{9, 5})) << "the view moved before the round was assigned";
}

// ---- Mine clearing --------------------------------------------------------------------

TEST_F(TargetsTest, FireAllByMineStopsWhenTheMineIsGone) {
  const int f = Scene({{clsFrigate, 0, 15, 10}}, {{15, 7, terMine}})[0];
  ObjTable[f].Hit = 100;
  Form.FireAllByMine();
  // After the hit the cell is sea, so the next search finds no mine and the loop ends with a round
  // to spare.
  const std::vector<std::vector<int>> expected = {{acSalvo, f, 0}, {acHit, 15, 7}};
  EXPECT_EQ(Actions(), expected);
  EXPECT_EQ(MapCells[15][7].Ter, terSea);
  EXPECT_EQ(int(ObjTable[f].Shots), 1) << "the second round is kept";
}

TEST_F(TargetsTest, FireAllByMineGoesOnToTheNextMine) {
  const int f = Scene({{clsFrigate, 0, 15, 10}}, {{15, 7, terMine}, {17, 10, terMine}})[0];
  ObjTable[f].Hit = 100;
  Form.FireAllByMine();
  // Both mines are in range from the start; north is looked at before east, so (15, 7) goes first
  // and the second search finds (17, 10).
  const std::vector<std::vector<int>> expected = {{acSalvo, f, 0}, {acHit, 15, 7}, {acSalvo, f, 0}, {acHit, 17, 10}};
  EXPECT_EQ(Actions(), expected);
  EXPECT_EQ(MapCells[17][10].Ter, terSea);
}

TEST_F(TargetsTest, FireAllByMineSpendsEveryRoundOnAMineItMisses) {
  const int f = Scene({{clsFrigate, 0, 15, 10}}, {{15, 7, terMine}})[0];
  ObjTable[f].Hit = 0;
  Form.FireAllByMine();
  // A missed mine stays on the map and is found again, so only running out of rounds ends the
  // firing.
  const std::vector<std::vector<int>> expected = {{acSalvo, f, 0}, {acMiss, 15, 7}, {acSalvo, f, 0}, {acMiss, 15, 7}};
  EXPECT_EQ(Actions(), expected);
  EXPECT_EQ(MapCells[15][7].Ter, terMine);
  EXPECT_EQ(int(ObjTable[f].Shots), 0);
}

TEST_F(TargetsTest, FireAllByMineUsesOwnShipsAndCannonsThatAreNotWaitingForRepair) {
  struct TCase {
    const char* Name;
    uint8_t Cls;
    int Owner;
    uint8_t AiTask;
    int Salvoes;  // the class's rounds, or 0
  };
  // The mine lies right beside the shooter in every row, so a count of 0 comes from the class, the
  // owner or the task and not from range.
  const TCase cases[] = {
      {"a frigate", clsFrigate, 0, aiNone, 2},
      {"a retreating frigate", clsFrigate, 0, aiRetreat, 2},
      {"a frigate waiting for repair", clsFrigate, 0, aiRepair, 0},
      {"a cannon", clsCannon, 0, aiNone, 1},
      {"a fort", clsFort, 0, aiNone, 0},
      {"a citadel", clsCitadel, 0, aiNone, 0},
      {"the other player's frigate", clsFrigate, 1, aiNone, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const int i = Scene({{c.Cls, c.Owner, 15, 10}}, {{15, 9, terMine}})[0];
    // With no hits the mine is never cleared, so a shooter that may fire uses all its rounds and
    // the number of salvoes equals them.
    ObjTable[i].Hit = 0;
    ObjTable[i].AiTask = c.AiTask;
    Form.FireAllByMine();
    int salvoes = 0;
    // Misses are recorded too, so only the acSalvo entries are counted.
    for (const TFilmRec& a : Log) salvoes += a.What == acSalvo ? 1 : 0;
    EXPECT_EQ(salvoes, c.Salvoes);
  }
}

TEST_F(TargetsTest, FireAllByMineCentresTheViewOnTheShooterFirst) {
  // Scene always makes a 30 x 20 map, so this larger one is built by hand; nothing has been
  // recorded yet in this test.
  MakeSeaMap(40, 30, true);
  const int f = Put(20, 15, clsFrigate, 0);
  SetTer(20, 13, terMine);
  ObjTable[f].Hit = 0;
  ViewX = 0;
  ViewY = 0;
  Form.FireAllByMine();
  // Two rounds that miss give two salvoes and two misses.
  ASSERT_EQ(Log.size(), 4u);
  // Integer division gives 20 - 6 = 14 and 15 - 5 = 10. The first record is taken at the first
  // salvo, so the view had already moved by then.
  EXPECT_EQ(ViewAtAction[0], (std::pair<int, int>{20 - 13 / 2, 15 - 10 / 2}));
}

// ---- Following the salvoes with the view -----------------------------------------------

TEST_F(TargetsTest, View2ShipScrollsOnlyToCellsAtOrJustBeyondTheEdge) {
  // The view is 13 x 10 cells.
  struct TCase {
    const char* Name;
    int W, H;
    bool Cycling;
    int VX, VY, X, Y, ToX, ToY;
  };
  // To the left or upwards the target becomes the first column or row. To the right it ends at
  // offset 11 and downwards at offset 8: column 27 gives 27 - 11 = 16, row 24 gives 24 - 8 = 16.
  // In the last case column 16 is 4 to the left round the map and also 16 to the right, which
  // would give 5; left is tried first, so the view goes to 16.
  const TCase cases[] = {
      {"six columns left", 40, 30, false, 10, 10, 4, 12, 4, 10},
      {"seven columns left is too far", 40, 30, false, 10, 10, 3, 12, 10, 10},
      {"one column left", 40, 30, false, 10, 10, 9, 12, 9, 10},
      {"inside the view", 40, 30, false, 10, 10, 15, 12, 10, 10},
      {"the last visible column", 40, 30, false, 10, 10, 22, 12, 11, 10},
      {"five beyond the right edge", 40, 30, false, 10, 10, 27, 12, 16, 10},
      {"six beyond the right edge is too far", 40, 30, false, 10, 10, 28, 12, 10, 10},
      {"five rows up", 40, 30, false, 10, 10, 15, 5, 10, 5},
      {"the last visible row", 40, 30, false, 10, 10, 15, 19, 10, 11},
      {"five beyond the bottom edge", 40, 30, false, 10, 10, 15, 24, 10, 16},
      {"both ways at once", 40, 30, false, 10, 10, 4, 24, 4, 16},
      {"left round the map that wraps", 40, 30, true, 2, 10, 38, 12, 38, 10},
      {"right round the map", 40, 30, true, 38, 10, 12, 12, 1, 10},
      {"up round the map", 40, 30, true, 10, 1, 15, 28, 10, 28},
      {"left is looked at before right", 20, 20, true, 0, 5, 16, 8, 16, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSeaMap(c.W, c.H, c.Cycling);
    ViewX = c.VX;
    ViewY = c.VY;
    // The platform's counters run on through the whole loop, so each case compares with its own
    // starting values.
    const int redraws = Plat.Redraws;
    const int64_t waited = Plat.WaitedMs;
    Form.View2Ship(c.X, c.Y);
    EXPECT_EQ(ViewX, c.ToX);
    EXPECT_EQ(ViewY, c.ToY);
    const bool moved = c.ToX != c.VX || c.ToY != c.VY;
    EXPECT_EQ(Plat.Redraws > redraws, moved) << "a moved view is redrawn";
    if (moved) {
      EXPECT_GT(Plat.WaitedMs - waited, 1) << "and paused to show it";
    } else {
      // A view that stays must cost no time at all, or firing within sight would be slowed down.
      EXPECT_EQ(Plat.WaitedMs, waited);
    }
  }
}

TEST_F(TargetsTest, View2ShipKeepsTheViewWithinTheMapWhenItDoesNotWrap) {
  // The view is 13 x 10 cells; on a 40 x 30 map that does not wrap its
  // origin stays within 0..28 and 0..21, as at the screen edges.
  struct TCase {
    const char* Name;
    int W, H;
    bool Cycling;
    int VX, VY, X, Y, ToX, ToY;
  };
  // The bounds come from the same offsets: the last column gives 39 - 11 = 28 and the last row 29
  // - 8 = 21. With wrapping the origin may pass them: column 1 seen from 28 gives 1 + 40 - 11 =
  // 30. Without it, column 30 seen from 35 would put the origin at 30, which is brought back to
  // 28.
  const TCase cases[] = {
      {"top left: the far corner is not beside it", 40, 30, false, 0, 0, 39, 29, 0, 0},
      {"top left: round the corner of a map that wraps", 40, 30, true, 0, 0, 39, 29, 39, 29},
      {"left edge: the last columns are not left of it", 40, 30, false, 2, 10, 38, 12, 2, 10},
      {"left edge: down to column 0", 40, 30, false, 3, 10, 0, 12, 0, 10},
      {"right bound: column 1 is not right of it", 40, 30, false, 28, 10, 1, 12, 28, 10},
      {"right bound: round the edge of a map that wraps", 40, 30, true, 28, 10, 1, 12, 30, 10},
      {"right edge: the last column brings the view to the bound", 40, 30, false, 22, 10, 39, 12, 28, 10},
      {"top edge: the last rows are not above it", 40, 30, false, 10, 1, 15, 28, 10, 1},
      {"bottom bound: row 0 is not below it", 40, 30, false, 10, 21, 15, 0, 10, 21},
      {"bottom edge: the last row brings the view to the bound", 40, 30, false, 10, 20, 15, 29, 10, 21},
      {"bottom right: round both edges of a map that wraps", 40, 30, true, 28, 21, 0, 0, 29, 22},
      {"bottom right: neither way on a map that does not", 40, 30, false, 28, 21, 0, 0, 28, 21},
      {"narrow map: only the right edge is beside the view", 20, 20, false, 0, 5, 16, 8, 5, 5},
      {"a view left beyond the bound comes back inside", 40, 30, false, 35, 10, 30, 12, 28, 10},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSeaMap(c.W, c.H, c.Cycling);
    ViewX = c.VX;
    ViewY = c.VY;
    const int redraws = Plat.Redraws;
    Form.View2Ship(c.X, c.Y);
    EXPECT_EQ(ViewX, c.ToX);
    EXPECT_EQ(ViewY, c.ToY);
    // A target refused or already in sight must not cause a redraw.
    EXPECT_EQ(Plat.Redraws > redraws, c.ToX != c.VX || c.ToY != c.VY);
  }
}

// ---- When strongholds hold their fire -------------------------------------------------------

TEST_F(TargetsTest, FortBeFireHoldsFireForAConstructionNearlyDone) {
  // A citadel (armour 9) builds a steamship (6 turns) or a fort (armour 7) a
  // cannon (4 turns); r is the number of turns still needed.
  struct TCase {
    const char* Name;
    uint8_t Cls;
    int Task, Armor;
    bool Fires;
  };
  // Task holds the turns already done times 13 plus the thing being built, here 7 or 10. So 5 * 13
  // + 7 is a steamship after five of six turns, r = 1, and plain 7 is one just begun, r = 6. The
  // more turns are left, the more armour it takes to hold fire: at r 3 armour 5 holds and 4 fires,
  // and at r 6 even a full 9 fires.
  const TCase cases[] = {
      {"r 1, armour 3", clsCitadel, 5 * 13 + 7, 3, false},     {"r 1, armour 2", clsCitadel, 5 * 13 + 7, 2, true},
      {"r 2, armour 3", clsCitadel, 4 * 13 + 7, 3, true},      {"r 3, armour 5", clsCitadel, 3 * 13 + 7, 5, false},
      {"r 3, armour 4", clsCitadel, 3 * 13 + 7, 4, true},      {"r 4, armour 5", clsCitadel, 2 * 13 + 7, 5, true},
      {"r 4, armour 7", clsCitadel, 2 * 13 + 7, 7, false},     {"r 5, armour 7", clsCitadel, 1 * 13 + 7, 7, false},
      {"r 5, armour 6", clsCitadel, 1 * 13 + 7, 6, true},      {"r 6, full armour", clsCitadel, 7, 9, true},
      {"fort, r 4, full armour", clsFort, 10, 7, false},       {"fort, r 4, armour 6", clsFort, 10, 6, true},
      {"fort, r 1, armour 3", clsFort, 3 * 13 + 10, 3, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const int s = Scene({{c.Cls, 0, 10, 10, c.Armor}})[0];
    ObjTable[s].Task = static_cast<uint8_t>(c.Task);
    EXPECT_EQ(FortBeFire(s), c.Fires);
  }
}

TEST_F(TargetsTest, FortBeFireWhileBuildingIgnoresDamagedNeighbours) {
  // An idle citadel would hold its fire for this brig, which has 1 of its 3 armour points.
  const int s = Scene({{clsCitadel, 0, 10, 10}, {clsBrig, 0, 11, 10, 1}})[0];
  ObjTable[s].Task = 7;  // six turns still to go
  EXPECT_TRUE(FortBeFire(s));
}

TEST_F(TargetsTest, FortBeFireIdleHoldsWhenBadlyDamagedOrARepairWaits) {
  struct TCase {
    const char* Name;
    uint8_t Cls;
    int Armor;
    std::vector<TPiece> Others;
    bool Fires;
  };
  // Three points lost are still accepted and four are not, whatever the class: 9 - 5 and 7 - 3
  // both hold. The neighbour cases keep the stronghold at full armour, so only the ship or cannon
  // decides. Diagonal cells count as neighbours.
  const std::vector<TCase> cases = {
      {"citadel at full armour", clsCitadel, 9, {}, true},
      {"citadel three points down", clsCitadel, 6, {}, true},
      {"citadel four points down", clsCitadel, 5, {}, false},
      {"fort three points down", clsFort, 4, {}, true},
      {"fort four points down", clsFort, 3, {}, false},
      {"a damaged own ship beside it", clsCitadel, 9, {{clsBrig, 0, 11, 11, 2}}, false},
      {"a damaged own cannon beside it", clsFort, 7, {{clsCannon, 0, 9, 9, 3}}, false},
      {"an undamaged own ship beside it", clsCitadel, 9, {{clsBrig, 0, 11, 11}}, true},
      {"a damaged enemy ship beside it", clsCitadel, 9, {{clsBrig, 1, 11, 11, 1}}, true},
      {"a damaged own ship two cells off", clsCitadel, 9, {{clsBrig, 0, 12, 10, 1}}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TPiece> pieces = {{c.Cls, 0, 10, 10, c.Armor}};
    pieces.insert(pieces.end(), c.Others.begin(), c.Others.end());
    const int s = Scene(pieces)[0];
    EXPECT_EQ(FortBeFire(s), c.Fires);
  }
}

TEST_F(TargetsTest, ArrDamageShipCountsDamagedOwnNeighboursRoundTheMapWhenItWraps) {
  for (const bool cycling : {false, true}) {
    SCOPED_TRACE(cycling ? "wrapping" : "not wrapping");
    // A citadel on the left edge; its west neighbours lie in the last column.
    const auto ids = Scene({{clsCitadel, 0, 0, 10},
                            {clsBrig, 0, 1, 10, 1},
                            {clsFrigate, 0, 1, 11, 4},
                            {clsBrig, 1, 0, 11, 1},
                            {clsCutter, 0, 0, 9},
                            {clsBrig, 0, 2, 10, 1},
                            {clsCutter, 0, 29, 10, 1}},
                           {}, cycling);
    // Counted are the brig at (1, 10) and the frigate at (1, 11), and with wrapping the cutter at
    // (29, 10). Left out are the enemy brig, the undamaged cutter and the brig two columns away.
    EXPECT_EQ(ArrDamageShip(0, 10), cycling ? 3 : 2);
    EXPECT_FALSE(FortBeFire(ids[0]));
    // Without the ships east of it, only the one across the edge is left.
    for (const int i : {ids[1], ids[2]}) {
      // A piece is known both by its map cell and by its table entry, so both are cleared;
      // otherwise a search through either one could still find it.
      MapCells[ObjTable[i].X][ObjTable[i].Y].Obj = 0;
      ObjTable[i].Owner = ownFree;
    }
    // Now only the cutter in column 29 can hold the citadel back, and it is a neighbour only when
    // the map wraps.
    EXPECT_EQ(FortBeFire(ids[0]), !cycling);
  }
}

}  // namespace
