// SPDX-License-Identifier: GPL-3.0-or-later
// The Admiral: it hunts, keeps its fleet together, counts danger from where
// enemies can sail before they fire, finishes its builds, repairs and sends
// back its damaged ships, uses a harbour's moves in a storm, and wins a whole
// game against the Classic computer, every action one a person could take.
#include "game/Admiral.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/AdmiralFleet.h"
#include "game/AdmiralRace.h"
#include "game/FrameStep.h"
#include "game/Sailing.h"
#include "support/GameFixture.h"

namespace {

// Cells apart along the longer axis, on a map that does not wrap.
int Gap(const TObjRec& a, int x, int y) { return std::max(std::abs(a.X - x), std::abs(a.Y - y)); }

class AdmiralTest : public GameTest {
protected:
  AdmiralTest() {
    SetComputerLevel(clClassic);
    Form.OnAction = [this](const TFilmRec& a) { Observe(a); };
  }
  ~AdmiralTest() override { SetComputerLevel(clClassic); }

  void TearDown() override {
    for (const std::string& f : Faults) ADD_FAILURE() << f;
  }

  // An empty sea, player 0 the Admiral to move, player 1 a person; each
  // player's citadel on a cell of land in it.
  void Sea(int width, int height, int ownX, int ownY, int enemyX, int enemyY) {
    MakeSeaMap(width, height);
    PlayerKind[0] = pkComputer;
    ComputerLevel[0] = clAdmiral;
    CompDelay = 0;
    Wind = 2;
    OwnCitadel = Put(ownX, ownY, clsCitadel, 0);
    EnemyCitadel = Put(enemyX, enemyY, clsCitadel, 1);
  }

  // Plays player 0's turn, then ends player 1's with the wind player 0 is to
  // have next.
  void Round(int nextWind) {
    Snapshot();
    Form.DoCompXod();
    if (Rejim == rjGameOver) return;
    Form.DoWhat(acEndTurn, 0, nextWind + 100, 0);
  }

  void Snapshot() {
    std::memcpy(PrevCells, MapCells, sizeof PrevCells);
    std::memcpy(PrevObjs, ObjTable, sizeof PrevObjs);
  }

  // Every action must be one the rules let a person take in its place.
  void Observe(const TFilmRec& a) {
    Log.push_back(a);
    auto fault = [&](const std::string& what) {
      if (Faults.size() < 20) Faults.push_back("action " + std::to_string(Log.size()) + ": " + what);
    };
    switch (a.What) {
      case acSalvo:
        if (PrevObjs[a.A].Owner != CurPlayer || PrevObjs[a.A].Shots == 0 || a.C != 2)
          fault("a round that was not the player's to give");
        break;
      case acHit:
      case acMiss: {
        const TCell& c = PrevCells[a.A][a.B];
        if ((c.Obj == 0 || CellOwner(c.Obj) == CurPlayer) && c.Ter != terMine)
          fault("fired at a cell with neither an enemy nor a mine");
        break;
      }
      case acMove: {
        const TObjRec& o = PrevObjs[a.A];
        if (o.Owner != CurPlayer || o.MoveState == 1) fault("moved an object that was not free to move");
        std::memcpy(Scratch, MapCells, sizeof Scratch);
        std::memcpy(MapCells, PrevCells, sizeof Scratch);
        const bool legal = CanMoveTo(o.X, o.Y, a.B, a.C, o.Cls);
        std::memcpy(MapCells, Scratch, sizeof Scratch);
        if (!legal) fault("a move the sailing rules refuse");
        break;
      }
      case acEndTurn:
        break;
      default:
        fault("action code " + std::to_string(a.What));
    }
    if (CheckState) {
      std::string f = CheckCellInvariant();
      if (f.empty()) f = CheckObjectCounts();
      if (!f.empty()) fault(f);
    }
    Snapshot();
  }

  int Salvoes(int i) const {
    int n = 0;
    for (const TFilmRec& a : Log) n += a.What == acSalvo && a.A == i;
    return n;
  }

  // The cells enemy object e could fire at in its next turn if that turn
  // were calm: from its cell, or from any cell it may sail to first.
  std::set<std::pair<int, int>> CalmReach(int e) {
    const int saved = Wind;
    Wind = WindCalm;
    const TObjRec& o = ObjTable[e];
    std::vector<std::pair<int, int>> from = {{o.X, o.Y}};
    for (int x = 0; x < MapWidth; ++x)
      for (int y = 0; y < MapHeight; ++y)
        if (CanMoveTo(o.X, o.Y, x, y, o.Cls)) from.emplace_back(x, y);
    Wind = saved;
    std::set<std::pair<int, int>> hit;
    for (const auto& [px, py] : from)
      LineScan(px, py, TShip[o.Cls].Range, [&](int cx, int cy, int) { hit.emplace(cx, cy); });
    return hit;
  }

  int OwnCitadel = 0, EnemyCitadel = 0;
  bool CheckState = true;
  std::vector<TFilmRec> Log;
  std::vector<std::string> Faults;
  TCell PrevCells[MaxMapCols][MaxMapRows];
  TCell Scratch[MaxMapCols][MaxMapRows];
  TObjRec PrevObjs[MaxObjects + 1];
};

// ---- Hunting -------------------------------------------------------------------

TEST_F(AdmiralTest, ShipWithNoTargetInReachSailsForTheEnemyCitadel) {
  // The Classic computer lets such a ship lie; the Admiral sends it.
  for (const TComputerLevel level : {clClassic, clAdmiral}) {
    SCOPED_TRACE(level == clAdmiral ? "Admiral" : "Classic");
    Sea(60, 21, 1, 10, 58, 10);
    ComputerLevel[0] = level;
    const int ship = Put(20, 10, clsDreadnought, 0);
    const int before = Gap(ObjTable[ship], 58, 10);
    Round(2);
    const int after = Gap(ObjTable[ship], 58, 10);
    if (level == clAdmiral)
      EXPECT_LT(after, before) << "it closes in";
    else
      EXPECT_EQ(after, before);
  }
}

TEST_F(AdmiralTest, CaptainsFleetClosesUpBeforeItClosesIn) {
  // One dreadnought far ahead of three: the three come up, the leader waits
  // out of the citadel's reach rather than arrive alone. (The Admiral goes
  // in at once against a citadel with no guns about it: the race decides.)
  Sea(70, 21, 1, 10, 68, 10);
  ComputerLevel[0] = clCaptain;
  const int leader = Put(56, 10, clsDreadnought, 0);
  const int rest[] = {Put(12, 6, clsDreadnought, 0), Put(12, 10, clsDreadnought, 0), Put(12, 14, clsDreadnought, 0)};
  for (int round = 0; round < 3; ++round) {
    const int leaderGap = Gap(ObjTable[leader], 68, 10);
    int restGap[3];
    for (int k = 0; k < 3; ++k) restGap[k] = Gap(ObjTable[rest[k]], 68, 10);
    Round(2);
    EXPECT_GE(Gap(ObjTable[leader], 68, 10), std::min(leaderGap, 7)) << "round " << round;
    for (int k = 0; k < 3; ++k) EXPECT_LT(Gap(ObjTable[rest[k]], 68, 10), restGap[k]) << "round " << round;
  }
  EXPECT_EQ(Salvoes(leader), 0) << "nothing of the enemy was in its reach";
}

// ---- The race for the citadels ---------------------------------------------------

TEST(AdmiralRace, TurnsToSinkCountEachShipFromItsArrival) {
  struct TCase {
    const char* Name;
    std::vector<TRacer> Racers;
    int Armor;
    float Turns;
  };
  // clang-format off
  const TCase cases[] = {
    // what                                     racers (arrives, hits)    armour  turns
    {"one ship, from its arrival on",          {{2.0f, 1.0f}},               3,    5.0f},
    {"the latecomer speeds up the end",        {{4.0f, 0.5f}, {0.0f, 0.5f}}, 4,    6.0f},
    {"done before the latecomer comes",        {{0.0f, 1.0f}, {9.0f, 5.0f}}, 4,    4.0f},
    {"a ship with no way there brings nothing", {{RaceNever, 1.0f}},         3,    RaceNever},
    {"no ships",                               {},                           3,    RaceNever},
  };
  // clang-format on
  for (const TCase& c : cases) EXPECT_FLOAT_EQ(TurnsToSink(c.Racers, c.Armor), c.Turns) << c.Name;
}

TEST_F(AdmiralTest, WinningTheRaceTheFleetStrikesThroughTheDanger) {
  // Three dreadnoughts ten cells off a citadel with two forts beside it,
  // and no enemy ship to race them home: striking wins, so they go in where
  // the forts' guns reach them rather than pick their cells as a fleet that
  // heeds the danger does.
  Sea(60, 21, 1, 10, 58, 10);
  const int fleet[] = {Put(48, 8, clsDreadnought, 0), Put(48, 10, clsDreadnought, 0), Put(48, 12, clsDreadnought, 0)};
  for (const auto& [x, y] : {std::pair{55, 6}, std::pair{55, 14}}) Put(x, y, clsFort, 1);
  TAdmiralChart chart(0, StyleOf(clAdmiral));
  TFleetPlan plan;
  PlanHunt(chart, plan);
  const TRace race = ReckonRace(chart, plan);
  EXPECT_LT(race.Strike, 30.0f);
  EXPECT_EQ(race.Defend, RaceNever) << "no enemy ship can reach the own citadel";
  PlanRace(chart, plan);
  EXPECT_TRUE(plan.Strike);
  TFleetPlan heeding = plan;
  heeding.Strike = false;
  // Heedless, the fleet stands where the forts' guns reach it, for a cell
  // nearer or a shot more; heeding, it keeps out of the worst of them.
  float struck = 0.0f, heeded = 0.0f;
  for (int i : fleet) {
    const TBerth in = ChooseBerth(chart, plan, i), out = ChooseBerth(chart, heeding, i);
    struck += chart.Threat(in.X, in.Y);
    heeded += chart.Threat(out.X, out.Y);
  }
  EXPECT_GT(struck, heeded);
  Round(2);
  for (int i : fleet) EXPECT_LT(Gap(ObjTable[i], 58, 10), 12) << "ship " << i;
}

TEST_F(AdmiralTest, LosingTheRaceShipsNearHomeTurnBackAndTheRestHunt) {
  // Three enemy flagships eight cells off the own citadel, the own strike
  // far off: the ship near home turns on them, the one far ahead hunts on.
  // Neither the Captain nor the Admiral's raid watch alone counts ships
  // that far out as raiders.
  for (const TComputerLevel level : {clAdmiral, clCaptain}) {
    SCOPED_TRACE(level == clAdmiral ? "Admiral" : "Captain");
    Sea(60, 21, 1, 10, 58, 10);
    ComputerLevel[0] = level;
    for (const int y : {6, 10, 14}) Put(10, y, clsFlagship, 1);
    const int nearHome = Put(14, 3, clsDreadnought, 0), ahead = Put(44, 10, clsDreadnought, 0);
    TAdmiralChart chart(0, StyleOf(level));
    TFleetPlan plan;
    PlanHunt(chart, plan);
    const TRace race = ReckonRace(chart, plan);
    EXPECT_LT(race.Defend + 1.0f, race.Strike) << "the raiders' strike lands first";
    EXPECT_EQ(race.Raider, 1);
    const int homeBefore = Gap(ObjTable[nearHome], 1, 10), aheadBefore = Gap(ObjTable[ahead], 58, 10);
    Round(2);
    if (level == clAdmiral)
      EXPECT_LT(Gap(ObjTable[nearHome], 1, 10), homeBefore) << "it turns back to meet the raiders";
    else
      EXPECT_GE(Gap(ObjTable[nearHome], 1, 10), homeBefore);
    if (level == clAdmiral) {
      EXPECT_LT(Gap(ObjTable[ahead], 58, 10), aheadBefore) << "the far ship hunts on";
    }
  }
}

// ---- Danger --------------------------------------------------------------------

TEST_F(AdmiralTest, ShipKeepsOutOfCellsEnemiesCanSailToAndHit) {
  // Two enemy dreadnoughts ahead, each of range 4 and sailing 3 in a calm:
  // cells beyond their range today are within it after one move.
  Sea(60, 31, 1, 15, 58, 15);
  Wind = WindCalm;
  const int ship = Put(20, 15, clsSteamship, 0);
  const int foes[] = {Put(29, 13, clsDreadnought, 1), Put(29, 17, clsDreadnought, 1)};
  std::set<std::pair<int, int>> unsafe;
  for (int e : foes)
    for (const auto& c : CalmReach(e)) unsafe.insert(c);
  ASSERT_FALSE(unsafe.count({20, 15})) << "the ship starts out of their reach";
  const TGameState withFoes = GameState;

  // Without them the steamship sails on into those cells ...
  for (int e : foes) {
    MapCells[ObjTable[e].X][ObjTable[e].Y].Obj = 0;
    ObjTable[e].Owner = ownFree;
    --PlayerObjs[1];
  }
  Round(8);
  ASSERT_TRUE(unsafe.count({ObjTable[ship].X, ObjTable[ship].Y})) << "the scene would test nothing";

  // ... with them it keeps out.
  GameState = withFoes;
  Round(8);
  EXPECT_FALSE(unsafe.count({ObjTable[ship].X, ObjTable[ship].Y}))
      << "ended on (" << int(ObjTable[ship].X) << "," << int(ObjTable[ship].Y) << ")";
}

// ---- Building --------------------------------------------------------------------

TEST_F(AdmiralTest, StrongholdsFinishWhatTheyBuildAndHoldFireMeanwhile) {
  // The Classic computer gives up any order with more than three turns to
  // go, and fires its strongholds at whatever comes by.
  struct TCase {
    const char* Name;
    bool Fort;
    TComputerLevel Level;
    bool Built;
  };
  const TCase cases[] = {
      {"Admiral's citadel", false, clAdmiral, true},
      {"Admiral's fort", true, clAdmiral, true},
      {"Classic citadel", false, clClassic, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Sea(60, 21, 10, 10, 58, 10);
    ComputerLevel[0] = c.Level;
    Log.clear();
    int builder = OwnCitadel;
    if (c.Fort) {
      builder = Put(20, 4, clsFort, 0);
      for (int x = 18; x <= 22; ++x) SetTer(x, 3, terLand);  // room for a cannon
    }
    const int objects = PlayerObjs[0];
    bool intruder = false;
    int order = 0;
    for (int round = 0; round < 12 && PlayerObjs[0] == objects; ++round) {
      Round(2);
      const TObjRec& b = ObjTable[builder];
      if (order == 0 && b.Task != 0) order = TaskOrder(b.Task);
      if (order != 0 && !intruder) {
        // An enemy brig comes within the builder's range and lies there.
        Put(b.X + 4, b.Y + 4, clsBrig, 1);
        intruder = true;
      }
    }
    EXPECT_EQ(PlayerObjs[0] > objects, c.Built);
    if (!c.Built) continue;
    EXPECT_EQ(Salvoes(builder), 0) << "it held its fire";
    bool found = false;
    for (int i = 1; i <= MaxObjects; ++i) {
      const TObjRec& o = ObjTable[i];
      if (o.Owner == 0 && o.Cls == order && Gap(o, ObjTable[builder].X, ObjTable[builder].Y) <= 3) found = true;
    }
    EXPECT_TRUE(found) << "a new object of class " << order << " beside the builder";
  }
}

// ---- Repairs ---------------------------------------------------------------------

TEST_F(AdmiralTest, BadlyDamagedShipIsRepairedAtAFortAndSentBack) {
  Sea(60, 21, 1, 18, 55, 10);
  const int fort = Put(20, 10, clsFort, 0);
  const int frigate = Put(25, 10, clsFrigate, 0);
  ObjTable[frigate].Armor = 2;
  // An enemy cannon that cannot leave its rock-bound land, in reach of a berth.
  const int cannon = Put(24, 13, clsCannon, 1);
  (void)cannon;
  int repairedAt = -1;
  for (int round = 0; round < 14 && repairedAt < 0; ++round) {
    Round(6);  // a breeze towards the fort
    const TObjRec& f = ObjTable[frigate];
    if (f.Armor < TShip[clsFrigate].MaxArmor) {
      EXPECT_EQ(Salvoes(frigate), 0) << "a ship waiting for repair holds its fire";
    } else {
      repairedAt = round;
    }
  }
  ASSERT_GE(repairedAt, 0) << "never repaired";
  EXPECT_LE(Gap(ObjTable[frigate], ObjTable[fort].X, ObjTable[fort].Y), 1);
  const int atRepair = Gap(ObjTable[frigate], 55, 10);
  for (int round = 0; round < 3; ++round) Round(2);
  EXPECT_LT(Gap(ObjTable[frigate], 55, 10), atRepair) << "back to the hunt";
}

// ---- Storms ----------------------------------------------------------------------

TEST_F(AdmiralTest, ShipInAHarbourSailsAgainstAStorm) {
  // A storm towards the west; the quarry lies east. Only the harbour's two
  // cells every way let the corvette go there.
  Sea(60, 21, 1, 18, 55, 10);
  Put(20, 10, clsFort, 0);
  const int corvette = Put(22, 10, clsCorvette, 0);
  Wind = -(6 + 1);
  ASSERT_EQ(StormDir(), 6);
  const int before = Gap(ObjTable[corvette], 55, 10);
  Round(2);
  const TObjRec& c = ObjTable[corvette];
  EXPECT_LT(Gap(c, 55, 10), before);
  EXPECT_NE(GetDirection(22, 10, c.X, c.Y), 6) << "not the way the storm blows";
}

// ---- The level -------------------------------------------------------------------

TEST_F(AdmiralTest, LevelChangedDuringATurnCountsFromTheNext) {
  Sea(60, 21, 1, 10, 58, 10);
  Put(20, 10, clsDreadnought, 0);
  Put(24, 12, clsCutter, 1);
  const TGameState start = GameState;
  RandSeed(9);
  Round(2);
  const std::vector<TFilmRec> plain = Log;

  GameState = start;
  RandSeed(9);
  Log.clear();
  Form.OnAction = [this](const TFilmRec& a) {
    Observe(a);
    SetComputerLevel(clClassic);  // the Options toggle, mid-turn
  };
  Snapshot();
  Form.DoCompXod();
  ASSERT_EQ(Log.size(), plain.size() - 1) << "the whole turn played as the Admiral";
  for (size_t k = 0; k < Log.size(); ++k)
    EXPECT_EQ(std::memcmp(&Log[k], &plain[k], sizeof(TFilmRec)), 0) << "action " << k;
  EXPECT_EQ(ComputerLevel[0], clClassic);
}

// ---- Dead ends and fair sight --------------------------------------------------

TEST_F(AdmiralTest, ShipStrandedOnAShallowItMayNotUseSailsOffWhenItMay) {
  // A storm drove a dreadnought onto a shallow: no route leads on from it.
  // The Captain plays as the Admiral first did, and stays; the Admiral
  // leaves in the first breeze.
  struct TCase {
    TComputerLevel Level;
    bool Leaves;
  };
  for (const TCase c : {TCase{clCaptain, false}, TCase{clAdmiral, true}}) {
    SCOPED_TRACE(c.Level == clAdmiral ? "Admiral" : "Captain");
    Sea(60, 21, 1, 10, 58, 10);
    ComputerLevel[0] = c.Level;
    SetTer(20, 10, terShallow);
    const int ship = Put(20, 10, clsDreadnought, 0);
    ASSERT_FALSE(MayStopOn(clsDreadnought, terShallow)) << "the scene would test nothing";
    Round(2);
    const bool left = ObjTable[ship].X != 20 || ObjTable[ship].Y != 10;
    EXPECT_EQ(left, c.Leaves);
    if (left) {
      EXPECT_EQ(MapCells[ObjTable[ship].X][ObjTable[ship].Y].Ter, terSea);
    }
  }
}

TEST_F(AdmiralTest, AdmiralReadsOnlyTheEnemyHitPercentageAPersonSees) {
  // An enemy's percentage shows only when it is selected, which its enemy
  // cannot do: the Admiral's choices stay the same whatever it is. The
  // Captain reads it, as the Admiral first did: the scene shows a difference.
  auto play = [&](TComputerLevel level, int enemyHit) {
    Sea(40, 21, 1, 10, 38, 10);
    ComputerLevel[0] = level;
    Wind = WindCalm;
    Put(14, 6, clsDreadnought, 0);
    Put(14, 14, clsFrigate, 0);
    const int strong = Put(22, 8, clsDreadnought, 1);
    const int weak = Put(22, 13, clsBrig, 1);
    ObjTable[strong].Hit = static_cast<uint8_t>(enemyHit);
    ObjTable[weak].Hit = static_cast<uint8_t>(100 - enemyHit);
    Log.clear();
    Round(WindCalm);
    return Log;
  };
  auto same = [](const std::vector<TFilmRec>& a, const std::vector<TFilmRec>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
      if (std::memcmp(&a[k], &b[k], sizeof a[k]) != 0) return false;
    return true;
  };
  EXPECT_FALSE(same(play(clCaptain, 5), play(clCaptain, 100))) << "the scene would test nothing";
  EXPECT_TRUE(same(play(clAdmiral, 5), play(clAdmiral, 100)));
}

// ---- A whole game ----------------------------------------------------------------

TEST_F(AdmiralTest, AdmiralBeatsTheClassicComputerInAWholeGame) {
  ResetGameState();
  PlayerKind[0] = pkComputer;
  PlayerKind[1] = pkComputer;
  PlayerKind[2] = pkNone;
  PlayerKind[3] = pkNone;
  PlayerCount = 2;
  CompDelay = 0;
  ComputerLevel[1] = clAdmiral;
  Plat.Seed = 7;
  Form.NewGame();
  ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
  for (int f = 0; f <= FlySteps && Rejim == rjFlyIn; ++f) Form.GameTick();
  ASSERT_EQ(Rejim, rjGame);
  int shooter = -1;
  Plat.OnPump = [&] {
    if (Rejim == rjGameOver && shooter < 0) shooter = CurPlayer;
  };
  Snapshot();
  int turns = 0;
  for (; turns < 400 && Rejim != rjGameOver; ++turns) {
    Form.DoCompXod();
    ASSERT_TRUE(Faults.empty()) << "turn " << turns;
  }
  ASSERT_EQ(Rejim, rjGameOver) << "no citadel fell in " << turns << " turns";
  EXPECT_EQ(shooter, 1) << "the Admiral's salvo";
  bool classicCitadel = false, admiralCitadel = false;
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (IsPresent(o) && o.Cls == clsCitadel) (o.Owner == 0 ? classicCitadel : admiralCitadel) = true;
  }
  EXPECT_FALSE(classicCitadel);
  EXPECT_TRUE(admiralCitadel);
}

}  // namespace
