// SPDX-License-Identifier: GPL-3.0-or-later
// Joint salvoes: who takes part, the hit roll, the sounds and pauses of a
// salvo, damage and sinking, experience, cancelled orders and the CanFire
// flags.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "support/GameFixture.h"
#include "support/RecordingEvents.h"

namespace {

// What the platform saw at one pump of a pause inside an action.
struct TPumpSnap {
  int64_t Now;
  std::vector<int> Sounds;
  int Redraws;
  uint8_t Ter, Obj;
  std::vector<uint8_t> Salvos;  // Salvo of the watched objects
  std::vector<uint8_t> Armors;  // and their Armor
};

bool Has(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

// The target cell of most salvoes, in the middle of a 20 x 20 map.
constexpr int TX = 10, TY = 10;

class GunfireTest : public GameTest {
protected:
  GunfireTest() { Fresh(); }

  // A new all-sea 20 x 20 map with nothing recorded yet.
  void Fresh(bool cycling = false) {
    MakeSeaMap(20, 20, cycling);
    Plat.OnPump = nullptr;
    Plat.Sounds.clear();
    Plat.Redraws = 0;
    Plat.WaitedMs = 0;
    Snaps.clear();
    for (int p = 0; p < MaxPlayers; ++p) ShotCount[p] = HitCount[p] = 0;
    FilmLen = 0;
  }

  // Assigns n rounds of object i to the pending salvo, as a Shift-click does.
  void Assign(int i, int n) {
    for (int k = 0; k < n; ++k) Form.DoWhat(acSalvo, i, 0, 2);
  }

  // Puts a shooter of player 0 and assigns n of its rounds.
  int Shooter(int x, int y, int cls, int n) {
    const int i = Put(x, y, cls, 0);
    Assign(i, n);
    return i;
  }

  // Records every pump of the pauses that follow: cell (x, y) and the Salvo of
  // the objects named.
  void Watch(int x, int y, const std::vector<int>& objects = {}) {
    Plat.OnPump = [this, x, y, objects] {
      TPumpSnap s{Plat.NowMs, Plat.Sounds, Plat.Redraws, MapCells[x][y].Ter, MapCells[x][y].Obj, {}, {}};
      for (int i : objects) {
        s.Salvos.push_back(ObjTable[i].Salvo);
        s.Armors.push_back(ObjTable[i].Armor);
      }
      Snaps.push_back(s);
    };
  }

  int Rounds(int x, int y) {
    int avg = 0;
    return Form.SumAllDamage(x, y, avg, 0);
  }

  std::vector<TPumpSnap> Snaps;
};

// ---- Gathering the salvo --------------------------------------------------

TEST_F(GunfireTest, SalvoAddsRoundsAndAveragesTheShootersHit) {
  const int target = Put(TX, TY, clsFlagship, 1);          // Armor 7
  const int frigate = Shooter(TX, TY + 4, clsFrigate, 2);  // 4 south, Range 4, Hit 25
  const int fort = Shooter(TX + 3, TY - 3, clsFort, 1);    // 3 north-east on land, Range 5, Hit 50

  int avg = -1;
  EXPECT_EQ(Form.SumAllDamage(TX, TY, avg, 0), 3);
  EXPECT_EQ(avg, 37);
  // Looking does not commit anybody.
  EXPECT_EQ(ObjTable[frigate].Salvo, 2);
  EXPECT_EQ(ObjTable[fort].Salvo, 1);

  Form.ResolveSalvo(TX, TY, true);
  EXPECT_EQ(ObjTable[target].Armor, 4);  // one point per round
  EXPECT_EQ(ObjTable[frigate].Salvo, 0);
  EXPECT_EQ(ObjTable[fort].Salvo, 0);
  EXPECT_EQ(ObjTable[frigate].Shots, 0);
  EXPECT_EQ(ObjTable[fort].Shots, 2);
}

TEST_F(GunfireTest, CommittingMarksTheShooters) {
  Put(TX, TY, clsFlagship, 1);
  const int a = Shooter(TX, TY + 2, clsFrigate, 2);
  const int b = Shooter(TX + 1, TY + 1, clsCutter, 1);
  const int away = Shooter(TX + 5, TY, clsFrigate, 1);  // out of range
  int avg = 0;
  EXPECT_EQ(Form.SumAllDamage(TX, TY, avg, 1), 3);
  EXPECT_EQ(avg, 25);
  EXPECT_EQ(ObjTable[a].Salvo, 10);
  EXPECT_EQ(ObjTable[b].Salvo, 10);
  EXPECT_EQ(ObjTable[away].Salvo, 1);
}

TEST_F(GunfireTest, WhoTakesPartAlongTheLines) {
  enum class TBlock { None, Rock, Land, OwnFort, OwnShip, EnemyShip, Reef, Shallow, WreckOnRock };
  struct TCase {
    const char* Name;
    int Cls, Owner;
    int Dx, Dy, Dist;  // where the shooter lies, seen from the target
    TBlock Block;      // what lies one cell nearer the target than the shooter
    bool TakesPart;
  };
  const std::vector<TCase> cases = {
      {"citadel at its range of 6", clsCitadel, 0, 1, 0, 6, TBlock::None, true},
      {"frigate 5 away with range 4", clsFrigate, 0, 0, 1, 5, TBlock::None, false},
      {"frigate at its range of 4, diagonal", clsFrigate, 0, -1, -1, 4, TBlock::None, true},
      {"cutter two away with range 1", clsCutter, 0, -1, 0, 2, TBlock::None, false},
      {"a rock between", clsFrigate, 0, 0, -1, 3, TBlock::Rock, false},
      {"land between", clsFrigate, 0, -1, 0, 3, TBlock::Land, false},
      {"behind an own fort on land", clsFrigate, 0, 1, 1, 3, TBlock::OwnFort, false},
      {"an own ship between", clsFrigate, 0, 1, -1, 3, TBlock::OwnShip, true},
      {"an enemy ship between", clsFrigate, 0, -1, 1, 3, TBlock::EnemyShip, true},
      {"a reef between", clsFrigate, 0, 0, 1, 3, TBlock::Reef, true},
      {"a shallow between", clsFrigate, 0, 1, 0, 3, TBlock::Shallow, true},
      {"a storm wreck on a rock between", clsFrigate, 0, 0, -1, 3, TBlock::WreckOnRock, true},
      {"cannon on land beside the target", clsCannon, 0, 1, 1, 1, TBlock::None, true},
      {"king cannon on land at range 3", clsKingCannon, 0, -1, 0, 3, TBlock::None, true},
      {"fort on land at its range of 5", clsFort, 0, 0, 1, 5, TBlock::None, true},
      {"off the eight lines", clsFrigate, 0, 1, 2, 1, TBlock::None, false},
      {"the other player's rounds", clsFrigate, 1, 1, 0, 2, TBlock::None, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    Put(TX, TY, clsFlagship, 1);
    const int bx = TX + c.Dx * (c.Dist - 1), by = TY + c.Dy * (c.Dist - 1);
    switch (c.Block) {
      case TBlock::None:
        break;
      case TBlock::Rock:
        SetTer(bx, by, terRock);
        break;
      case TBlock::Land:
        SetTer(bx, by, terLand);
        break;
      case TBlock::OwnFort:
        Put(bx, by, clsFort, 0);
        break;
      case TBlock::OwnShip:
        Put(bx, by, clsBrig, 0);
        break;  // rounds, none assigned
      case TBlock::EnemyShip:
        Put(bx, by, clsBrig, 1);
        break;
      case TBlock::Reef:
        SetTer(bx, by, terReef);
        break;
      case TBlock::Shallow:
        SetTer(bx, by, terShallow);
        break;
      case TBlock::WreckOnRock:
        SetTer(bx, by, 0x10 | terRock);
        break;
    }
    const int s = Put(TX + c.Dx * c.Dist, TY + c.Dy * c.Dist, c.Cls, c.Owner);
    Assign(s, 1);

    int avg = -1;
    EXPECT_EQ(Form.SumAllDamage(TX, TY, avg, 0), c.TakesPart ? 1 : 0);
    EXPECT_EQ(avg, c.TakesPart ? ObjTable[s].Hit : 0);
    // Rounds that did not take part stay assigned for a later salvo.
    Form.ResolveSalvo(TX, TY, false);
    EXPECT_EQ(ObjTable[s].Salvo, c.TakesPart ? 0 : 1);
  }
}

TEST_F(GunfireTest, LinesWrapRoundTheMapOnlyWhenCycling) {
  for (const bool cycling : {false, true}) {
    SCOPED_TRACE(cycling ? "cycling" : "not cycling");
    Fresh(cycling);
    Put(1, 0, clsFlagship, 1);
    Shooter(18, 0, clsFrigate, 1);  // 3 west round the edge
    Shooter(1, 18, clsFrigate, 1);  // 2 north round the edge
    Shooter(19, 19, clsCutter, 1);  // 2 west and 1 north round the corner: off the lines
    EXPECT_EQ(Rounds(1, 0), cycling ? 2 : 0);
  }
}

TEST_F(GunfireTest, OnlyAssignedRoundsOfThePlayerToMoveCount) {
  Put(TX, TY, clsFlagship, 1);
  Put(TX + 1, TY, clsFrigate, 0);  // in range, nothing assigned
  const int enemy = Put(TX - 1, TY, clsFrigate, 1);
  Assign(enemy, 2);
  EXPECT_EQ(Rounds(TX, TY), 0);
  CurPlayer = 1;
  EXPECT_EQ(Rounds(TX, TY), 2);
}

// ---- The hit roll ---------------------------------------------------------

TEST_F(GunfireTest, HitRollComesNearThePercentage) {
  constexpr int Rolls = 20000;
  for (const int p : {1, 10, 25, 37, 50, 75, 95, 99}) {
    int hits = 0;
    for (int r = 0; r < Rolls; ++r) hits += Form.VerAttak(p) ? 1 : 0;
    const double expected = p / 100.0;
    const double sigma = std::sqrt(expected * (1 - expected) / Rolls);
    EXPECT_NEAR(double(hits) / Rolls, expected, 5 * sigma + 0.002) << "p = " << p;
  }
}

TEST_F(GunfireTest, HitRollAtTheEnds) {
  for (int r = 0; r < 2000; ++r) {
    EXPECT_FALSE(Form.VerAttak(0));
    // A percentage of 100 or more (only a damaged game holds one) always hits.
    for (const int p : {100, 101, 150, 255}) EXPECT_TRUE(Form.VerAttak(p)) << "p = " << p;
  }
}

TEST_F(GunfireTest, FiringRollsOnceAndRecordsTheOutcome) {
  struct TCase {
    const char* Name;
    int Hit;  // of the one shooter
    uint8_t Recorded;
  };
  const std::vector<TCase> cases = {{"sure hit", 100, acHit}, {"sure miss", 0, acMiss}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    const int target = Put(TX, TY, clsFlagship, 1);
    const int s = Shooter(TX, TY + 1, clsBattleship, 2);
    ObjTable[s].Hit = static_cast<uint8_t>(c.Hit);
    const int before = FilmLen;
    EXPECT_TRUE(Form.FireAtCell(TX, TY));
    ASSERT_EQ(FilmLen, before + 1);
    EXPECT_EQ(int(Film[FilmLen].What), int(c.Recorded));
    EXPECT_EQ(Film[FilmLen].A, TX);
    EXPECT_EQ(Film[FilmLen].B, TY);
    EXPECT_EQ(Film[FilmLen].C, 0);
    EXPECT_EQ(ObjTable[target].Armor, c.Recorded == acHit ? 5 : 7);
    EXPECT_EQ(ShotCount[0], 1);
    EXPECT_EQ(HitCount[0], c.Recorded == acHit ? 1 : 0);
  }
}

TEST_F(GunfireTest, FiringWithoutAnyRoundDoesNothing) {
  const int target = Put(TX, TY, clsFlagship, 1);
  Put(TX, TY + 1, clsBattleship, 0);   // rounds, none assigned
  Shooter(TX, TY + 5, clsFrigate, 2);  // assigned, out of range
  const int before = FilmLen;
  EXPECT_FALSE(Form.FireAtCell(TX, TY));
  EXPECT_EQ(FilmLen, before);
  EXPECT_TRUE(Plat.Sounds.empty());
  EXPECT_EQ(ShotCount[0], 0);
  EXPECT_EQ(ObjTable[target].Armor, 7);
}

// ---- Sounds, pauses and counters ------------------------------------------

TEST_F(GunfireTest, SalvoSoundBySizeAndHitCueAfterThePause) {
  struct TCase {
    int Rounds, Sound;
  };
  const std::vector<TCase> cases = {{1, wvSalvo1}, {2, wvSalvo2}, {3, wvSalvo3}, {4, wvSalvo4}, {6, wvSalvo4}, {0, -1}};
  for (const TCase& c : cases) {
    for (const bool hit : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Rounds << " rounds, " << (hit ? "hit" : "miss"));
      Fresh();
      const int target = Put(TX, TY, clsCitadel, 1);  // Armor 9: survives every case
      for (int d = 0; d < c.Rounds; ++d) Shooter(TX + DirDX[d], TY + DirDY[d], clsCutter, 1);
      Watch(TX, TY, {target});
      const int64_t start = Plat.NowMs;

      Form.DoWhat(hit ? acHit : acMiss, TX, TY, 0);

      EXPECT_EQ(ObjTable[target].Armor, hit ? 9 - c.Rounds : 9);
      if (c.Rounds == 0) {
        // Nobody could fire (as when a film repeats a salvo): no salvo to count.
        EXPECT_EQ(ShotCount[0], 0);
        EXPECT_FALSE(Has(Plat.Sounds, wvSalvo1) || Has(Plat.Sounds, wvSalvo2) || Has(Plat.Sounds, wvSalvo3) ||
                     Has(Plat.Sounds, wvSalvo4));
        continue;
      }
      EXPECT_EQ(ShotCount[0], 1);
      EXPECT_EQ(HitCount[0], hit ? 1 : 0);
      if (!hit) {
        EXPECT_EQ(Plat.Sounds, std::vector<int>{c.Sound});
        EXPECT_EQ(Plat.NowMs, start);  // a miss does not pause
        continue;
      }
      EXPECT_EQ(Plat.Sounds, (std::vector<int>{c.Sound, wvHit}));
      // 10 units of a millionth of a day are 864 ms; the pause lasts longer
      // than that, and less than the 20 units of a sinking.
      EXPECT_GT(Plat.WaitedMs, 864);
      EXPECT_LT(Plat.WaitedMs, 1728);
      // Sound 4 comes after the whole pause, and the damage after that.
      ASSERT_FALSE(Snaps.empty());
      for (const TPumpSnap& s : Snaps) {
        EXPECT_EQ(s.Sounds, std::vector<int>{c.Sound});
        EXPECT_EQ(s.Armors, std::vector<uint8_t>{9});
      }
    }
  }
}

// ---- Damage and sinking ---------------------------------------------------

TEST_F(GunfireTest, DamageAgainstArmor) {
  struct TCase {
    int Armor, Rounds;
    bool Destroyed;
  };
  const std::vector<TCase> cases = {{2, 2, true}, {3, 2, false}, {1, 3, true}, {5, 1, false}, {3, 3, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "Armor " << c.Armor << ", " << c.Rounds << " rounds");
    Fresh();
    const int target = Put(TX, TY, clsFrigate, 1);
    Put(2, 2, clsBrig, 1);
    ObjTable[target].Armor = static_cast<uint8_t>(c.Armor);
    for (int d = 0; d < c.Rounds; ++d) Shooter(TX + DirDX[d], TY + DirDY[d], clsCutter, 1);

    Form.ResolveSalvo(TX, TY, true);

    EXPECT_EQ(IsPresent(ObjTable[target]), !c.Destroyed);
    EXPECT_EQ(PlayerObjs[1], c.Destroyed ? 1 : 2);
    if (!c.Destroyed) {
      EXPECT_EQ(ObjTable[target].Armor, c.Armor - c.Rounds);
    }
    EXPECT_EQ(MapCells[TX][TY].Obj, c.Destroyed ? 0 : clsFrigate + 16);
    EXPECT_EQ(Has(Plat.Sounds, wvSunk), c.Destroyed);
    ExpectConsistent();
  }
}

TEST_F(GunfireTest, SunkShipShowsItsWreckOnlyDuringThePause) {
  struct TCase {
    int Owner;  // of the sunk cutter; the other player fires
    uint8_t Ter;
    uint8_t Mark;  // the cell's Ter byte while the wreck shows
  };
  const std::vector<TCase> cases = {{1, terSea, 0x20}, {0, terShallow, 0x11}, {1, terReef, 0x24}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "owner " << c.Owner << ", terrain " << int(c.Ter));
    Fresh();
    SetTer(TX, TY, c.Ter);
    const int shooterOwner = 1 - c.Owner;
    CurPlayer = shooterOwner;
    const int target = Put(TX, TY, clsCutter, c.Owner);
    const int s = Put(TX, TY + 2, clsFrigate, shooterOwner);
    Assign(s, 2);
    const int objsBefore = PlayerObjs[c.Owner];
    Watch(TX, TY);

    Form.ResolveSalvo(TX, TY, true);

    EXPECT_FALSE(IsPresent(ObjTable[target]));
    EXPECT_EQ(PlayerObjs[c.Owner], objsBefore - 1);
    EXPECT_EQ(MapCells[TX][TY].Obj, 0);
    EXPECT_EQ(MapCells[TX][TY].Ter, c.Ter);  // the mark is gone again
    EXPECT_EQ(Plat.Redraws, 1);
    EXPECT_EQ(Plat.Sounds, (std::vector<int>{wvSalvo2, wvHit, wvSunk}));
    ExpectConsistent();

    // The wreck showed on the emptied cell, already drawn, before sound 5; and
    // sound 5 came more than 20 units (1728 ms) after the wreck appeared.
    const auto first =
        std::find_if(Snaps.begin(), Snaps.end(), [&](const TPumpSnap& snap) { return snap.Ter == c.Mark; });
    ASSERT_NE(first, Snaps.end());
    EXPECT_GT(Plat.NowMs - first->Now, 1728);
    for (auto it = first; it != Snaps.end(); ++it) {
      EXPECT_EQ(it->Ter, c.Mark);
      EXPECT_EQ(it->Obj, 0);
      EXPECT_EQ(it->Redraws, 1);
      EXPECT_FALSE(Has(it->Sounds, wvSunk));
    }
  }
}

TEST_F(GunfireTest, DestroyedFortOrCannonLeavesNoWreck) {
  for (const int cls : {int(clsFort), int(clsCannon)}) {
    SCOPED_TRACE(TShip[cls].Name);
    Fresh();
    const int target = Put(TX, TY, cls, 1);
    ObjTable[target].Armor = 1;
    Shooter(TX, TY + 2, clsFrigate, 2);
    Watch(TX, TY);

    Form.ResolveSalvo(TX, TY, true);

    EXPECT_FALSE(IsPresent(ObjTable[target]));
    EXPECT_EQ(PlayerObjs[1], 0);
    EXPECT_EQ(Plat.Redraws, 0);
    EXPECT_EQ(Plat.Sounds, (std::vector<int>{wvSalvo2, wvHit, wvSunk}));
    EXPECT_GT(Plat.WaitedMs, 864 + 1728);
    for (const TPumpSnap& s : Snaps) EXPECT_EQ(s.Ter, terLand);
    EXPECT_EQ(MapCells[TX][TY].Ter, terLand);
    ExpectConsistent();
  }
}

TEST_F(GunfireTest, LossScrollsTheListOfShipsBack) {
  struct TCase {
    int ListTop, ListPage, ObjsBefore, ListTopAfter;
  };
  const std::vector<TCase> cases = {
      {0, 13, 5, 0},   // at the top already
      {2, 13, 20, 2},  // 2 + 13 rows still fit into 19 objects
      {2, 13, 16, 2},  // 15 rows, 15 objects left
      {2, 13, 15, 1},  // 15 rows, 14 objects left
      {5, 4, 8, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "ListTop " << c.ListTop << ", page " << c.ListPage << ", " << c.ObjsBefore
                                    << " objects");
    Fresh();
    const int i = Put(TX, TY, clsBrig, 1);
    PlayerObjs[1] = static_cast<uint8_t>(c.ObjsBefore);
    ListTop = c.ListTop;
    ListPage = c.ListPage;
    Form.DelShipTo(i, 1, TX, TY);
    EXPECT_EQ(PlayerObjs[1], c.ObjsBefore - 1);
    EXPECT_EQ(ListTop, c.ListTopAfter);
    EXPECT_EQ(MapCells[TX][TY].Obj, 0);
    EXPECT_FALSE(IsPresent(ObjTable[i]));
  }
}

TEST_F(GunfireTest, DestroyedCitadelEndsTheGameAfterTheSalvo) {
  const int citadel = Put(TX, TY, clsCitadel, 1);
  ObjTable[citadel].Armor = 2;
  const int a = Shooter(TX, TY + 1, clsCutter, 1);
  const int b = Shooter(TX + 1, TY, clsCutter, 1);
  ASSERT_EQ(Rejim, rjGame);

  Form.DoWhat(acHit, TX, TY, 0);

  EXPECT_EQ(Rejim, rjGameOver);
  EXPECT_FALSE(IsPresent(ObjTable[citadel]));
  EXPECT_EQ(MapCells[TX][TY].Ter, terLand);  // no wreck for a citadel
  // The salvo still ran to its end.
  EXPECT_EQ(Plat.Sounds, (std::vector<int>{wvSalvo2, wvHit, wvSunk}));
  EXPECT_EQ(ObjTable[a].Salvo, 0);
  EXPECT_EQ(ObjTable[b].Salvo, 0);
  EXPECT_EQ(ObjTable[a].Hit, 26);
  EXPECT_EQ(ObjTable[b].Hit, 26);
  EXPECT_EQ(HitCount[0], 1);
  ExpectConsistent();
}

TEST_F(GunfireTest, TheGameEndTellsWhoseCitadelFellToWhomInWhichTurn) {
  const int citadel = Put(TX, TY, clsCitadel, 1);
  Put(2, 2, clsCutter, 0);
  EXPECT_EQ(GameEnd.Fallen, -1) << "before any citadel fell";
  Form.EndTurn();
  Form.EndTurn();  // turn 3, player 0's again
  ObjTable[citadel].Armor = 1;
  Shooter(TX, TY + 2, clsFrigate, 1);
  Form.DoWhat(acHit, TX, TY, 0);
  ASSERT_EQ(Rejim, rjGameOver);
  EXPECT_EQ(GameEnd.Fallen, 1);
  EXPECT_EQ(GameEnd.By, 0);
  EXPECT_EQ(GameEnd.Turn, 3);
  EXPECT_FALSE(GameEnd.FromLoad);
}

TEST_F(GunfireTest, AMissSplashesOnItsCellUntilTheNextSalvo) {
  Put(TX, TY, clsBattleship, 1);
  const int s = Put(TX, TY + 2, clsFrigate, 0);
  const auto fire = [&](bool hit, int x, int y) {
    Assign(s, 1);
    Form.DoWhat(hit ? acHit : acMiss, x, y, 0);
  };
  fire(false, TX, TY);
  EXPECT_EQ(Form.SplashFrames, TForm1::SplashShownFrames);
  EXPECT_EQ(Form.SplashX * 100 + Form.SplashY, TX * 100 + TY);
  Form.StepFrame();
  EXPECT_EQ(Form.SplashFrames, TForm1::SplashShownFrames - 1) << "each frame counts it down";
  fire(true, TX, TY);
  EXPECT_EQ(Form.SplashFrames, 0) << "a hit shows its damage instead";
  // A salvo that nobody could fire (a film's repeat) splashes nothing.
  Form.DoWhat(acMiss, TX + 3, TY, 0);
  EXPECT_EQ(Form.SplashFrames, 0);
}

TEST_F(GunfireTest, SalvoAtAMine) {
  for (const bool hit : {false, true}) {
    SCOPED_TRACE(hit ? "hit" : "miss");
    Fresh();
    RuleExperience = 1;
    SetTer(TX, TY, terMine);
    const int a = Shooter(TX, TY + 2, clsFrigate, 2);
    const int b = Shooter(TX + 1, TY - 1, clsCutter, 1);
    Watch(TX, TY, {a, b});

    Form.ResolveSalvo(TX, TY, hit);

    EXPECT_EQ(MapCells[TX][TY].Ter, hit ? terSea : terMine);
    EXPECT_EQ(ShotCount[0], 1);
    EXPECT_EQ(HitCount[0], hit ? 1 : 0);
    // Shooting at a mine is marked 11 while it resolves, and earns nothing.
    for (const TPumpSnap& s : Snaps) EXPECT_EQ(s.Salvos, (std::vector<uint8_t>{11, 11}));
    EXPECT_EQ(ObjTable[a].Hit, 25);
    EXPECT_EQ(ObjTable[b].Hit, 25);
    EXPECT_EQ(ObjTable[a].Salvo, 0);
    EXPECT_EQ(ObjTable[b].Salvo, 0);
    EXPECT_EQ(Plat.Redraws, 0);
  }
  int avg = 0;
  Fresh();
  SetTer(TX, TY, terMine);
  const int s = Shooter(TX, TY + 1, clsCutter, 1);
  EXPECT_EQ(Form.SumAllDamage(TX, TY, avg, 1), 1);
  EXPECT_EQ(ObjTable[s].Salvo, 11);
}

// ---- What a salvo reports ---------------------------------------------------

// A listener other than the form hears every step of the salvo, in order and
// with the cell as it stands at that step, and nothing pauses, sounds, is
// redrawn or changes mode.
TEST_F(GunfireTest, ASalvoReportsEachStepInOrderWithoutPausing) {
  const std::string at = TRecordingEvents::Cell(TX, TY);
  const std::string salvo = "salvo of player 0 at " + at + " rounds 2";
  struct TCase {
    const char* What;
    int Cls;
    bool Hit;
    std::vector<std::string> Lines;  // "#" stands for the target's number
  };
  const std::vector<TCase> cases = {
      {"a cutter sunk, its wreck on the cell",
       clsCutter,
       true,
       {salvo + " hit", "hit " + at + " damage 2 on #, ter 0 obj 17",
        "sunk # class 1 of 1 at " + at + " cause 0, ter 32 obj 0"}},
      {"a battleship damaged", clsBattleship, true, {salvo + " hit", "hit " + at + " damage 2 on #, ter 0 obj 20"}},
      {"a miss", clsBattleship, false, {salvo + " miss", "missed " + at + " rounds 2"}},
      {"a citadel falls, told before it goes down",
       clsCitadel,
       true,
       {salvo + " hit", "hit " + at + " damage 2 on #, ter 2 obj 30", "citadel of 1 fell to 0 in turn 1",
        "sunk # class 14 of 1 at " + at + " cause 0, ter 2 obj 0"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Fresh();
    const int target = Put(TX, TY, c.Cls, 1);
    if (c.Cls == clsCitadel) ObjTable[target].Armor = 2;
    Shooter(TX, TY + 2, clsFrigate, 2);
    TRecordingEvents heard;
    Form.Sink = &heard;
    const int pumps = Plat.Pumps;

    Form.DoWhat(c.Hit ? acHit : acMiss, TX, TY, 0);

    std::vector<std::string> expected;
    for (std::string line : c.Lines) {
      if (const size_t hash = line.find('#'); hash != std::string::npos) line.replace(hash, 1, std::to_string(target));
      expected.push_back(line);
    }
    EXPECT_EQ(heard.Lines, expected);
    EXPECT_EQ(Plat.Pumps, pumps);
    EXPECT_EQ(Plat.WaitedMs, 0);
    EXPECT_TRUE(Plat.Sounds.empty());
    EXPECT_EQ(Plat.Redraws, 0);
    EXPECT_EQ(Form.SplashFrames, 0) << "the splash is the form's";
    EXPECT_EQ(Rejim, rjGame) << "the game-over screen is the form's";
    EXPECT_EQ(TerrainOf(MapCells[TX][TY].Ter), MapCells[TX][TY].Ter) << "the wreck mark is cleared all the same";
    EXPECT_EQ(GameEnd.Fallen, c.Cls == clsCitadel ? 1 : -1);
    Form.Sink = nullptr;
  }
}

// ---- Experience and cancelled orders --------------------------------------

TEST_F(GunfireTest, ExperienceForEveryShooterOfAHit) {
  struct TCase {
    const char* Name;
    int Rule;
    bool Hit;
    int HitBefore, HitAfter;
  };
  const std::vector<TCase> cases = {
      {"hit", 1, true, 25, 26},   {"hit up to the cap", 1, true, 94, 95}, {"hit at the cap", 1, true, 95, 95},
      {"miss", 1, false, 25, 25}, {"rule off", 0, true, 25, 25},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    RuleExperience = c.Rule;
    Put(TX, TY, clsFlagship, 1);
    const int a = Shooter(TX, TY + 3, clsFrigate, 1);
    const int b = Shooter(TX - 2, TY - 2, clsMonitor, 1);
    const int away = Shooter(TX + 5, TY, clsFrigate, 1);  // assigned, out of range
    Watch(TX, TY, {a, b, away});
    for (int i : {a, b, away}) ObjTable[i].Hit = static_cast<uint8_t>(c.HitBefore);

    Form.ResolveSalvo(TX, TY, c.Hit);

    EXPECT_EQ(ObjTable[a].Hit, c.HitAfter);
    EXPECT_EQ(ObjTable[b].Hit, c.HitAfter);
    EXPECT_EQ(ObjTable[away].Hit, c.HitBefore);
    for (const TPumpSnap& s : Snaps) EXPECT_EQ(s.Salvos, (std::vector<uint8_t>{10, 10, 1}));
  }
}

TEST_F(GunfireTest, FiringCancelsOrdersOfTheShooters) {
  for (const bool hit : {false, true}) {
    SCOPED_TRACE(hit ? "hit" : "miss");
    Fresh();
    Put(TX, TY, clsFlagship, 1);
    const int monitor = Shooter(TX + 2, TY, clsMonitor, 1);
    ObjTable[monitor].Task = 6;  // building a fort
    ObjTable[monitor].MoveState = 30;
    const int citadel = Shooter(TX, TY - 6, clsCitadel, 1);
    ObjTable[citadel].Task = 14;  // a cutter, one turn done
    const int idle = Put(TX - 3, TY - 3, clsFort, 0);
    ObjTable[idle].Task = 11;  // building, not firing

    Form.ResolveSalvo(TX, TY, hit);

    EXPECT_EQ(ObjTable[monitor].Task, 0);
    EXPECT_EQ(ObjTable[citadel].Task, 0);
    EXPECT_EQ(ObjTable[idle].Task, 11);
  }
}

// ---- CanFire --------------------------------------------------------------

TEST_F(GunfireTest, CanFireFlags) {
  enum class TNear { None, Enemy, EnemyCannon, Own, Mine };
  struct TCase {
    const char* Name;
    TNear What;
    int Dx, Dy;  // of the neighbour from the frigate (Range 4)
    int Shots, Salvo;
    bool RockBetween;
    bool CanFire;
  };
  const std::vector<TCase> cases = {
      {"enemy beside", TNear::Enemy, 1, 0, 2, 0, false, true},
      {"enemy beside, no rounds left", TNear::Enemy, 1, 0, 0, 0, false, false},
      {"enemy beside, rounds assigned", TNear::Enemy, 1, 0, 0, 1, false, true},
      {"enemy at the range", TNear::Enemy, -4, 4, 2, 0, false, true},
      {"enemy beyond the range", TNear::Enemy, 0, 5, 2, 0, false, false},
      {"enemy behind a rock", TNear::Enemy, 0, -3, 2, 0, true, false},
      {"enemy cannon on land", TNear::EnemyCannon, 2, 2, 2, 0, false, true},
      {"enemy off the lines", TNear::Enemy, 1, 2, 2, 0, false, false},
      {"own ship beside", TNear::Own, 1, 0, 2, 0, false, false},
      {"mine beside", TNear::Mine, 1, 0, 2, 0, false, false},
      {"nothing near", TNear::None, 0, 0, 2, 0, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    const int f = Put(TX, TY, clsFrigate, 0);
    ObjTable[f].Shots = static_cast<uint8_t>(c.Shots);
    ObjTable[f].Salvo = static_cast<uint8_t>(c.Salvo);
    ObjTable[f].CanFire = 1;  // stale from before
    const int nx = TX + c.Dx, ny = TY + c.Dy;
    int other = 0;
    switch (c.What) {
      case TNear::None:
        break;
      case TNear::Enemy:
        other = Put(nx, ny, clsBrig, 1);
        break;
      case TNear::EnemyCannon:
        other = Put(nx, ny, clsCannon, 1);
        break;
      case TNear::Own:
        other = Put(nx, ny, clsBrig, 0);
        break;
      case TNear::Mine:
        SetTer(nx, ny, terMine);
        break;
    }
    if (c.RockBetween) SetTer(TX + c.Dx / 3, TY + c.Dy / 3, terRock);

    Form.RashViewAttak();

    EXPECT_EQ(ObjTable[f].CanFire, c.CanFire ? 1 : 0);
    // Only the player to move has its flags recomputed.
    if (other != 0 && ObjTable[other].Owner == 1) {
      EXPECT_EQ(ObjTable[other].CanFire, 0);
    }
  }
}

}  // namespace
