// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's turn: its phases, the tasks it keeps for each object, the
// constructions it orders and drops, where it sails for safety, its pauses,
// and whole games between two computers.
#include "game/Computer.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/FrameStep.h"
#include "game/Sailing.h"
#include "support/GameFixture.h"
#include "support/RecordingEvents.h"

namespace {

// One object of a hand-made scene; Armor -1 keeps the class's full armour.
struct TPiece {
  uint8_t Cls;
  int Owner, X, Y;
  int Armor = -1;
};

struct TTerrain {
  int X, Y;
  uint8_t Ter;
};

// One action the computer took, with where its object stood right after it.
struct TSeen {
  TFilmRec Act;
  int X = -1, Y = -1;  // acSalvo and acMove: the cell of object A
};

// One round fired: the shooter's cell and the target cell.
struct TRound {
  int Shooter, X, Y, TX, TY;
  bool Hit;
};

class ComputerTest : public GameTest {
protected:
  ComputerTest() {
    Fresh();
    Form.OnAction = [this](const TFilmRec& a) { Observe(a); };
  }

  // Every rule the computer's actions must keep, checked as they happen.
  void TearDown() override {
    for (const std::string& f : Faults) ADD_FAILURE() << f;
  }

  // An empty 30 x 20 sea, player 0 a computer to move in a breeze towards
  // the east, nothing recorded.
  void Fresh() {
    MakeSeaMap(30, 20);
    PlayerKind[0] = pkComputer;
    Wind = 2;
    Log.clear();
    Plat.WaitedMs = 0;
  }

  std::vector<int> Scene(const std::vector<TPiece>& pieces, const std::vector<TTerrain>& terrain = {}) {
    for (const TTerrain& t : terrain) SetTer(t.X, t.Y, t.Ter);
    std::vector<int> placed;
    for (const TPiece& p : pieces) {
      const int i = Put(p.X, p.Y, p.Cls, p.Owner);
      if (p.Armor >= 0) ObjTable[i].Armor = static_cast<uint8_t>(p.Armor);
      placed.push_back(i);
    }
    Form.RashViewAttak();  // as the turn change leaves them
    return placed;
  }

  // Plays the computer's turn, watching every action.
  void RunTurn() {
    Snapshot();
    InComputerTurn = true;
    Form.DoCompXod();
    InComputerTurn = false;
  }

  void Snapshot() {
    std::memcpy(PrevCells, MapCells, sizeof PrevCells);
    std::memcpy(PrevObjs, ObjTable, sizeof PrevObjs);
  }

  void Fault(const std::string& what) {
    if (Faults.size() < 20) Faults.push_back("action " + std::to_string(Log.size()) + ": " + what);
  }

  void Observe(const TFilmRec& a) {
    TSeen seen{a};
    switch (a.What) {
      case acSalvo: {
        const TObjRec& o = PrevObjs[a.A];
        if (o.Owner != CurPlayer || o.Shots == 0 || a.B != 0 || a.C != 2)
          Fault("a round assigned that was not the player's to give");
        seen.X = ObjTable[a.A].X;
        seen.Y = ObjTable[a.A].Y;
        break;
      }
      case acHit:
      case acMiss: {
        if (a.A >= MapWidth || a.B >= MapHeight) {
          Fault("fired off the map");
          break;
        }
        const TCell& c = PrevCells[a.A][a.B];
        const bool enemy = c.Obj != 0 && c.Obj / 16 != CurPlayer;
        if (!enemy && c.Ter != terMine) Fault("fired at a cell with neither an enemy nor a mine");
        break;
      }
      case acMove: {
        const TObjRec& o = PrevObjs[a.A];
        if (o.Owner != CurPlayer || o.MoveState == 1) Fault("moved an object that was not free to move");
        // Ask the sailing rules about the map as it was before the move.
        std::memcpy(Scratch, MapCells, sizeof Scratch);
        std::memcpy(MapCells, PrevCells, sizeof Scratch);
        const bool legal = CanMoveTo(o.X, o.Y, a.B, a.C, o.Cls);
        std::memcpy(MapCells, Scratch, sizeof Scratch);
        if (!legal)
          Fault("move of object " + std::to_string(a.A) + " from (" + std::to_string(o.X) + "," + std::to_string(o.Y) +
                ") to (" + std::to_string(a.B) + "," + std::to_string(a.C) + ") breaks the sailing rules");
        seen.X = ObjTable[a.A].X;
        seen.Y = ObjTable[a.A].Y;
        break;
      }
      case acEndTurn:
        if (InComputerTurn && CompBusy != 1) Fault("the turn was handed on after CompBusy was cleared");
        break;
      default:
        Fault("action code " + std::to_string(a.What) + " is none the computer uses");
    }
    for (int i = 1; i <= MaxObjects; ++i) {
      const TObjRec& o = ObjTable[i];
      if (o.Owner < MaxPlayers && o.Cls == clsMonitor && PlayerKind[o.Owner] == pkComputer &&
          (o.Task != 0 || o.MoveState >= 10))
        Fault("a computer monitor was given an order");
    }
    if (CheckState) {
      const std::string cells = CheckCellInvariant();
      if (!cells.empty()) Fault(cells);
      const std::string counts = CheckObjectCounts();
      if (!counts.empty()) Fault(counts);
    }
    Log.push_back(seen);
    Snapshot();
  }

  int Count(uint8_t what, int a = -1) const {
    int n = 0;
    for (const TSeen& s : Log) n += (s.Act.What == what && (a < 0 || s.Act.A == a)) ? 1 : 0;
    return n;
  }

  // Position in the log of the first action of the kind by object a, -1 when none.
  int First(uint8_t what, int a) const {
    for (size_t k = 0; k < Log.size(); ++k)
      if (Log[k].Act.What == what && Log[k].Act.A == a) return static_cast<int>(k);
    return -1;
  }

  // Every round object i fired, with the cell it fired from and its target.
  std::vector<TRound> Rounds(int i) const {
    std::vector<TRound> out;
    for (size_t k = 0; k + 1 < Log.size(); ++k) {
      const TSeen& s = Log[k];
      const TFilmRec& next = Log[k + 1].Act;
      if (s.Act.What == acSalvo && s.Act.A == i && (next.What == acHit || next.What == acMiss))
        out.push_back({i, s.X, s.Y, next.A, next.B, next.What == acHit});
    }
    return out;
  }

  // A small battle that moves ships and fires salvoes: player 0's citadel,
  // frigate, corvette and cutter against player 1's fort, brig and cutter,
  // with a mine in the way.
  void Skirmish() {
    Fresh();
    Scene({{clsCitadel, 0, 5, 10},
           {clsFrigate, 0, 8, 8},
           {clsCorvette, 0, 8, 12},
           {clsCutter, 0, 4, 4},
           {clsFort, 1, 22, 10},
           {clsBrig, 1, 15, 8},
           {clsCutter, 1, 14, 13}},
          {{10, 3, terMine}});
  }

  int LiveObjects() const {
    int n = 0;
    for (int i = 1; i <= MaxObjects; ++i) n += IsPresent(ObjTable[i]) ? 1 : 0;
    return n;
  }

  std::vector<TSeen> Log;
  std::vector<std::string> Faults;
  bool CheckState = false;      // also check cells and object counts after each action
  bool InComputerTurn = false;  // inside DoCompXod
  TCell PrevCells[MaxMapCols][MaxMapRows];
  TCell Scratch[MaxMapCols][MaxMapRows];
  TObjRec PrevObjs[MaxObjects + 1];
};

// ---- The turn as a whole -------------------------------------------------------

TEST_F(ComputerTest, PlayerWithNoObjectsStillEndsItsTurnWithANewWind) {
  RandSeed(3);
  Form.RndDirectionWind();
  const int drawn = Wind;
  Wind = 2;
  RandSeed(3);
  RunTurn();
  ASSERT_EQ(Log.size(), 1u);
  EXPECT_EQ(int(Log[0].Act.What), acEndTurn);
  EXPECT_EQ(int(Log[0].Act.B), drawn + 100);
  EXPECT_EQ(Wind, drawn);
  EXPECT_EQ(CurPlayer, 1);
  EXPECT_EQ(CompBusy, 0);
  EXPECT_GT(Plat.WaitedMs, 1) << "the opening pause";
  EXPECT_LT(Plat.WaitedMs, 864);
}

TEST_F(ComputerTest, CompBusyHoldsForTheWholeTurn) {
  Skirmish();
  int pumps = 0, idle = 0;
  Plat.OnPump = [&] {
    ++pumps;
    if (CompBusy != 1) ++idle;
  };
  RunTurn();
  Plat.OnPump = nullptr;
  EXPECT_GT(pumps, 0);
  EXPECT_EQ(idle, 0) << "pumps that saw CompBusy 0 during the turn";
  EXPECT_EQ(CompBusy, 0);
  EXPECT_EQ(CurPlayer, 1);
  EXPECT_EQ(int(Log.back().Act.What), acEndTurn);
  EXPECT_EQ(Count(acEndTurn), 1);
  ExpectConsistent();
}

// At the classic pace, as the computer always played.
TEST_F(ComputerTest, FasterComputerTurnKeepsOnlyTheOpeningAndSalvoPauses) {
  struct TRun {
    std::vector<std::vector<int>> Actions;
    int64_t Waited = 0, Required = 0;
    int Moves = 0, Rounds = 0;
  };
  auto play = [&](int delay) {
    Skirmish();
    CompDelay = delay;
    ClassicPace = 1;
    const int before = LiveObjects();
    RandSeed(5);
    RunTurn();
    TRun r;
    for (const TSeen& s : Log) r.Actions.push_back({s.Act.What, s.Act.A, s.Act.B, s.Act.C});
    r.Waited = Plat.WaitedMs;
    // The opening pause, a hit's pause and a sinking's pause, in WaitSec units.
    const int sunk = before - LiveObjects();
    r.Required = (10 + 10 * Count(acHit) + 20 * sunk) * 864 / 10;
    r.Moves = Count(acMove);
    r.Rounds = Count(acSalvo);
    return r;
  };
  const TRun fast = play(0);
  const TRun slow = play(10);
  ASSERT_GT(fast.Moves, 0);
  ASSERT_GT(fast.Rounds, 0);
  EXPECT_EQ(fast.Actions, slow.Actions) << "the pauses change nothing in the play";
  EXPECT_GE(fast.Waited, fast.Required);
  EXPECT_LT(fast.Waited - fast.Required, 864) << "no pause of CompDelay length without CompDelay";
  // Each move and each round is followed by a pause the person can watch.
  EXPECT_GE(slow.Waited - slow.Required, int64_t(2 * (slow.Moves + slow.Rounds)) * 864);
}

// Heard by a listener other than the form, the same turn is played without
// a single pause, sound or redraw, each step told as it comes: the turn's
// start, every sail announced before its move and seen after it, every
// round laid and resolved, and at the end the turn passing.
TEST_F(ComputerTest, AComputerTurnHeardByAListenerIsPlayedAlikeWithoutPausing) {
  for (const TComputerLevel level : {clClassic, clAdmiral}) {
    SCOPED_TRACE(level == clAdmiral ? "the Admiral" : "classic");
    SetComputerLevel(level);
    auto play = [&](TRecordingEvents* heard) {
      Skirmish();
      Form.Sink = heard;
      RandSeed(5);
      RunTurn();
      Form.Sink = nullptr;
      std::vector<std::vector<int>> actions;
      for (const TSeen& s : Log) actions.push_back({s.Act.What, s.Act.A, s.Act.B, s.Act.C});
      return actions;
    };
    const auto shown = play(nullptr);
    const int pumps = Plat.Pumps, redraws = Plat.Redraws;
    Plat.Sounds.clear();
    TRecordingEvents heard;
    EXPECT_EQ(play(&heard), shown);
    EXPECT_EQ(Plat.Pumps, pumps);
    EXPECT_EQ(Plat.WaitedMs, 0);
    EXPECT_EQ(Plat.Redraws, redraws);
    EXPECT_TRUE(Plat.Sounds.empty());

    const std::vector<std::string>& l = heard.Lines;
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l.front(), "computer 0");
    EXPECT_EQ(l.back(), "turn 0 to 1");
    int sails = 0, salvoes = 0;
    for (size_t k = 0; k < l.size(); ++k) {
      if (l[k].rfind("will sail ", 0) == 0) {
        ++sails;
        ASSERT_LT(k + 2, l.size());
        EXPECT_EQ(l[k + 1].rfind("moved ", 0), 0u) << l[k + 1];
        EXPECT_EQ(l[k + 2], "acted");
      }
      if (l[k].rfind("salvo ", 0) == 0) {
        ++salvoes;
        ASSERT_GE(k, 1u);
        EXPECT_EQ(l[k - 1], "acted") << "the round laid is seen before the salvo";
      }
    }
    int moves = 0, hits = 0;
    for (const auto& a : shown) {
      moves += a[0] == acMove;
      hits += a[0] == acHit || a[0] == acMiss;
    }
    EXPECT_EQ(sails, moves);
    EXPECT_EQ(salvoes, hits);
    EXPECT_GT(sails, 0);
    EXPECT_GT(salvoes, 0);
  }
  SetComputerLevel(clClassic);
}

// ---- Tasks of the objects ----------------------------------------------------------

TEST_F(ComputerTest, SetTasksSendsBadlyDamagedShipsBackUntilRepaired) {
  struct TCase {
    const char* Name;
    uint8_t Cls;
    int Armor, MoveState;
    uint8_t From, To;
  };
  const TCase cases[] = {
      {"frigate with armour 2", clsFrigate, 2, 0, aiNone, aiRetreat},
      {"frigate with armour 3", clsFrigate, 3, 0, aiNone, aiNone},
      {"brig with armour 1", clsBrig, 1, 0, aiNone, aiNone},
      {"cutter with armour 1", clsCutter, 1, 0, aiNone, aiNone},
      {"corvette with armour 1", clsCorvette, 1, 0, aiNone, aiRetreat},
      {"battleship with armour 3", clsBattleship, 3, 0, aiNone, aiRetreat},
      {"battleship with armour 4", clsBattleship, 4, 0, aiNone, aiNone},
      {"cannon with armour 1", clsCannon, 1, 0, aiNone, aiRetreat},
      {"frigate with armour 2 that has moved", clsFrigate, 2, 1, aiNone, aiNone},
      {"retreat lasts while damaged", clsFrigate, 4, 0, aiRetreat, aiRetreat},
      {"retreat ends at full armour", clsFrigate, 5, 0, aiRetreat, aiNone},
      {"repair lasts while damaged", clsFrigate, 4, 0, aiRepair, aiRepair},
      {"repair ends at full armour", clsFrigate, 5, 0, aiRepair, aiNone},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    const auto ids = Scene({{c.Cls, 0, 15, 10, c.Armor}, {clsFrigate, 1, 25, 15, 2}});
    ObjTable[ids[0]].MoveState = static_cast<uint8_t>(c.MoveState);
    ObjTable[ids[0]].AiTask = c.From;
    Form.SetTasks();
    EXPECT_EQ(int(ObjTable[ids[0]].AiTask), int(c.To));
    EXPECT_EQ(int(ObjTable[ids[1]].AiTask), int(aiNone)) << "the other player's ships are not the computer's";
  }
}

TEST_F(ComputerTest, SetTasksWaitsForRepairBesideAnOwnStrongholdThatHoldsFire) {
  // A frigate with armour 2 at (11, 10), and a stronghold near it.
  struct TCase {
    const char* Name;
    TPiece Stronghold;
    int Task;
    uint8_t To;
  };
  const TCase cases[] = {
      // The damaged frigate beside it is reason enough to hold fire. A cannon
      // ordered in the fort's last turn has 3 turns to go and is kept.
      {"beside an own fort", {clsFort, 0, 10, 10}, 0, aiRepair},
      {"beside an own citadel", {clsCitadel, 0, 10, 11}, 0, aiRepair},
      {"beside an own fort holding fire for its cannon", {clsFort, 0, 10, 10}, 13 + 10, aiRepair},
      {"beside an own fort that would fire while it builds", {clsFort, 0, 10, 10, 2}, 13 + 10, aiRetreat},
      {"beside the other player's fort", {clsFort, 1, 10, 10}, 0, aiRetreat},
      {"two cells from an own fort", {clsFort, 0, 9, 10}, 0, aiRetreat},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    const auto ids = Scene({c.Stronghold, {clsFrigate, 0, 11, 10, 2}});
    ObjTable[ids[0]].Task = static_cast<uint8_t>(c.Task);
    Form.SetTasks();
    EXPECT_EQ(int(ObjTable[ids[1]].AiTask), int(c.To));
  }
}

TEST_F(ComputerTest, SetTasksDropsConstructionsWithMoreThanThreeTurnsToGo) {
  struct TCase {
    const char* Name;
    uint8_t Cls;
    int Task;  // 13 x turns done + class
    bool Kept;
  };
  const TCase cases[] = {
      {"dreadnought ordered last turn (7 to go)", clsCitadel, 13 + 8, false},
      {"dreadnought with 4 to go", clsCitadel, 4 * 13 + 8, false},
      {"dreadnought with 3 to go", clsCitadel, 5 * 13 + 8, true},
      {"steamship with 4 to go", clsCitadel, 2 * 13 + 7, false},
      {"steamship with 3 to go", clsCitadel, 3 * 13 + 7, true},
      {"monitor ordered last turn (6 to go)", clsCitadel, 13 + 9, false},
      {"cutter just ordered (2 to go)", clsCitadel, 1, true},
      {"cannon ordered last turn (3 to go)", clsFort, 13 + 10, true},
      {"cannon just ordered (4 to go)", clsFort, 10, false},
      {"big cannon ordered last turn (5 to go)", clsFort, 13 + 11, false},
      {"king cannon with 4 to go", clsFort, 4 * 13 + 12, false},
      {"king cannon with 3 to go", clsFort, 5 * 13 + 12, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    const auto ids = Scene({{c.Cls, 0, 10, 10}, {c.Cls, 1, 20, 10}});
    for (const int i : ids) ObjTable[i].Task = static_cast<uint8_t>(c.Task);
    Form.SetTasks();
    EXPECT_EQ(int(ObjTable[ids[0]].Task), c.Kept ? c.Task : 0);
    EXPECT_EQ(int(ObjTable[ids[1]].Task), c.Task) << "the other player's orders stand";
  }
}

// ---- Retreat and repair in play --------------------------------------------------------

TEST_F(ComputerTest, RetreatingShipFiresFromWhereItStandsAndHealthyOneAdvances) {
  // A frigate at (10, 10): a brig (score 7) four cells north is in range
  // from there; a cutter (score 1) seven cells east is in range from (13, 10).
  struct TCase {
    const char* Name;
    int Armor;
    int FromX, TX, TY;
  };
  const TCase cases[] = {
      {"healthy", 5, 13, 17, 10},
      {"retreating", 2, 10, 10, 6},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    const int f = Scene({{clsFrigate, 0, 10, 10, c.Armor}, {clsBrig, 1, 10, 6, 3}, {clsCutter, 1, 17, 10, 1}})[0];
    ObjTable[f].Hit = 0;
    RunTurn();
    const std::vector<TRound> rounds = Rounds(f);
    ASSERT_EQ(rounds.size(), 2u);
    for (const TRound& r : rounds) {
      EXPECT_EQ(r.X, c.FromX);
      EXPECT_EQ(r.Y, 10);
      EXPECT_EQ(r.TX, c.TX);
      EXPECT_EQ(r.TY, c.TY);
    }
    const int move = First(acMove, f);
    if (c.Armor == 5) {
      ASSERT_GE(move, 0);
      EXPECT_LT(move, First(acSalvo, f)) << "it sails first, then fires";
    } else {
      EXPECT_TRUE(move < 0 || move > First(acSalvo, f)) << "it does not advance before firing";
    }
  }
}

TEST_F(ComputerTest, ShipWaitingForRepairHoldsFireUntilItIsWholeAgain) {
  // A frigate with armour 2 beside its own fort; an enemy cannon on the shore
  // three cells east, in range of both but itself reaching only its neighbours.
  const auto ids = Scene({{clsFort, 0, 10, 10}, {clsFrigate, 0, 11, 10, 2}, {clsCannon, 1, 14, 10}});
  const int fort = ids[0], f = ids[1];
  ObjTable[fort].Hit = 0;
  for (int armor = 3; armor <= 5; ++armor) {
    SCOPED_TRACE("turn that repairs it to armour " + std::to_string(armor));
    Log.clear();
    RunTurn();
    EXPECT_EQ(int(ObjTable[f].AiTask), int(aiRepair));
    EXPECT_EQ(Count(acSalvo, f), 0);
    EXPECT_EQ(Count(acMove, f), 0);
    EXPECT_EQ(SeekSHIP(11, 10), f);
    EXPECT_EQ(int(ObjTable[f].Armor), armor) << "repaired at the end of the turn";
    EXPECT_EQ(int(ObjTable[fort].Task), 0) << "no cannon ordered while a ship waits beside the fort";
    // The other player passes, with a breeze that moves nobody.
    ASSERT_EQ(CurPlayer, 1);
    Form.DoWhat(acEndTurn, 0, 2 + 100, 0);
  }
  Log.clear();
  RunTurn();
  EXPECT_EQ(int(ObjTable[f].AiTask), int(aiNone)) << "whole again, it fights";
  EXPECT_GT(Count(acSalvo, f), 0);
}

TEST_F(ComputerTest, ShipWaitingForRepairMaySailToAttackButNeverFires) {
  // A corvette with armour 1 beside its own fort; an enemy cannon it can
  // reach only by sailing six cells east.
  const auto ids = Scene({{clsFort, 0, 10, 10}, {clsCorvette, 0, 11, 10, 1}, {clsCannon, 1, 20, 10}});
  const int v = ids[1];
  RunTurn();
  EXPECT_EQ(int(ObjTable[v].AiTask), int(aiRepair));
  const int move = First(acMove, v);
  ASSERT_GE(move, 0);
  EXPECT_EQ(Log[move].X, 17);
  EXPECT_EQ(Log[move].Y, 10);
  EXPECT_EQ(Count(acSalvo, v), 0);
}

// ---- The order of the phases --------------------------------------------------------------

TEST_F(ComputerTest, ShipThatCanNoLongerMoveFiresBeforeAnythingSails) {
  // Object 1 sails to attack; object 2 was driven by the storm and fires at
  // the cannon beside it.
  const auto ids =
      Scene({{clsCorvette, 0, 5, 5}, {clsFrigate, 0, 5, 15}, {clsCannon, 1, 12, 5}, {clsCannon, 1, 5, 18}});
  ObjTable[ids[1]].MoveState = 1;
  Form.RashViewAttak();
  RunTurn();
  const int move = First(acMove, ids[0]);
  const int fire = First(acSalvo, ids[1]);
  ASSERT_GE(move, 0);
  ASSERT_GE(fire, 0);
  EXPECT_LT(fire, move);
}

TEST_F(ComputerTest, ShipThatClearedItsRangeSailsOnAndFiresItsLastRound) {
  // A frigate that always hits sinks the cutter (score 1) beside it with its
  // first round, then sails to reach the brig with its second.
  const auto ids = Scene({{clsFrigate, 0, 10, 10}, {clsCutter, 1, 10, 8, 1}, {clsBrig, 1, 17, 10}});
  const int f = ids[0];
  ObjTable[f].Hit = 100;
  RunTurn();
  const std::vector<TRound> rounds = Rounds(f);
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].X, 10);
  EXPECT_EQ(rounds[0].TX, 10);
  EXPECT_EQ(rounds[0].TY, 8);
  EXPECT_EQ(rounds[1].X, 13) << "fired from the cell it sailed to";
  EXPECT_EQ(rounds[1].TX, 17);
  EXPECT_EQ(int(ObjTable[ids[2]].Armor), 2);
  const int move = First(acMove, f);
  ASSERT_GE(move, 0);
  EXPECT_EQ(Log[move].X, 13);
  EXPECT_EQ(Log[move].Y, 10);
}

TEST_F(ComputerTest, ShipFightsFromItsCellThenSailsOutOfReach) {
  // A corvette in a calm, in a cove open only to the north, fires at the
  // enemy cannon on the shore beside it, then sails past the mine north of
  // it to the first cell the cannon cannot reach.
  Wind = WindCalm;
  std::vector<TTerrain> shore;
  for (int d = 1; d < 8; ++d) shore.push_back({10 + DirDX[d], 10 + DirDY[d], terLand});
  shore.push_back({10, 9, terMine});
  const int v = Scene({{clsCorvette, 0, 10, 10}, {clsCannon, 1, 11, 10}}, shore)[0];
  ObjTable[v].Hit = 0;
  RunTurn();
  const std::vector<TRound> rounds = Rounds(v);
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_EQ(rounds[0].X, 10);
  EXPECT_EQ(rounds[0].Y, 10);
  EXPECT_EQ(rounds[0].TX, 11);
  const int move = First(acMove, v);
  ASSERT_GT(move, First(acSalvo, v));
  EXPECT_EQ(Log[move].X, 10);
  EXPECT_EQ(Log[move].Y, 8);
}

// ---- Constructions -------------------------------------------------------------------------

TEST_F(ComputerTest, CitadelOrdersAShipOnlyWhenIdleUnharmedAndSilent) {
  struct TCase {
    const char* Name;
    int RuleBuildShips, Armor, StartTask;
    std::vector<TPiece> Others;
    bool Orders;
  };
  const std::vector<TCase> cases = {
      {"idle", 1, 9, 0, {}, true},
      {"ships may not be built", 0, 9, 0, {}, false},
      {"four points down", 1, 5, 0, {}, false},
      {"it fired this turn", 1, 9, 0, {{clsCannon, 1, 10, 6}}, false},
      {"a damaged own ship beside it", 1, 9, 0, {{clsBrig, 0, 11, 11, 2}}, false},
      // Ordered in its last turn: needs 7 more turns, dropped, and ordered anew.
      {"a dreadnought under way", 1, 9, 13 + 8, {}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    RuleBuildShips = c.RuleBuildShips;
    std::vector<TPiece> pieces = {{clsCitadel, 0, 10, 10, c.Armor}};
    pieces.insert(pieces.end(), c.Others.begin(), c.Others.end());
    const int cit = Scene(pieces)[0];
    ObjTable[cit].Task = static_cast<uint8_t>(c.StartTask);
    RunTurn();
    const int task = ObjTable[cit].Task;
    if (c.Orders) {
      EXPECT_EQ(task / 13, 1) << "ordered this turn, counted once at its end";
      EXPECT_GE(task % 13, 7);
      EXPECT_LE(task % 13, 9);
    } else {
      EXPECT_EQ(task, 0);
    }
  }
}

TEST_F(ComputerTest, CitadelKeepsAnOrderCloseToDoneAndCompletesIt) {
  // A cutter ordered in the citadel's last turn needs one turn more.
  const int cit = Scene({{clsCitadel, 0, 10, 10}})[0];
  ObjTable[cit].Task = 13 + clsCutter;
  RunTurn();
  EXPECT_EQ(int(ObjTable[cit].Task), 0);
  EXPECT_EQ(int(PlayerObjs[0]), 2);
  int cutters = 0;
  for (int i = 1; i <= MaxObjects; ++i) cutters += (ObjTable[i].Owner == 0 && ObjTable[i].Cls == clsCutter) ? 1 : 0;
  EXPECT_EQ(cutters, 1);
}

TEST_F(ComputerTest, FortOrdersACannonOnlyWhenAllowedAndIdle) {
  struct TCase {
    const char* Name;
    int RuleBuildCannons, Armor;
    bool Orders;
  };
  const TCase cases[] = {
      {"idle", 1, 7, true},
      {"cannons may not be built", 0, 7, false},
      {"four points down", 1, 3, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    RuleBuildCannons = c.RuleBuildCannons;
    const int fort = Scene({{clsFort, 0, 10, 10, c.Armor}})[0];
    RunTurn();
    const int task = ObjTable[fort].Task;
    if (c.Orders) {
      EXPECT_EQ(task / 13, 1);
      EXPECT_GE(task % 13, 10);
      EXPECT_LE(task % 13, 12);
    } else {
      EXPECT_EQ(task, 0);
    }
  }
}

TEST_F(ComputerTest, OrdersAreDrawnFromTheThreeLastShipsAndTheThreeCannons) {
  std::set<int> ships, cannons;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Fresh();
    const auto ids = Scene({{clsCitadel, 0, 5, 10}, {clsFort, 0, 20, 10}});
    RandSeed(seed);
    RunTurn();
    ships.insert(ObjTable[ids[0]].Task % 13);
    cannons.insert(ObjTable[ids[1]].Task % 13);
  }
  EXPECT_EQ(ships, (std::set<int>{clsSteamship, clsDreadnought, clsMonitor}));
  EXPECT_EQ(cannons, (std::set<int>{clsCannon, clsBigCannon, clsKingCannon}));
}

TEST_F(ComputerTest, FortBesideADamagedShipFiresOnlyAtTheEndAndOrdersNothing) {
  // The fort's damaged cannon on the shore beside it cannot move. A frigate
  // far away clears a mine in between the strongholds' turn and the last
  // volleys, which shows when the fort fires.
  const auto ids =
      Scene({{clsFort, 0, 10, 10}, {clsCannon, 0, 11, 10, 3}, {clsFrigate, 0, 25, 15}, {clsFort, 1, 10, 5}},
            {{25, 12, terMine}});
  const int fort = ids[0], f = ids[2];
  ObjTable[fort].Hit = 0;
  ObjTable[f].Hit = 0;
  RunTurn();
  const std::vector<TRound> mine = Rounds(f);
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0].TX, 25);
  EXPECT_EQ(mine[0].TY, 12);
  const int fortFires = First(acSalvo, fort);
  ASSERT_GE(fortFires, 0) << "the last volleys let the fort fire";
  EXPECT_GT(fortFires, First(acSalvo, f)) << "not in the strongholds' turn";
  EXPECT_EQ(Count(acSalvo, fort), 3);
  EXPECT_EQ(int(ObjTable[fort].Task), 0) << "no cannon ordered";
}

TEST_F(ComputerTest, ComputerNeverGivesMonitorOrders) {
  RuleLayMines = 1;
  RuleBuildForts = 1;
  // A monitor beside a free shore, far from every stronghold.
  const int m = Scene({{clsMonitor, 0, 10, 10}}, {{10, 9, terLand}, {11, 9, terLand}})[0];
  for (int turn = 0; turn < 4; ++turn) {
    RunTurn();
    Form.DoWhat(acEndTurn, 0, WindCalm + 100, 0);
  }
  EXPECT_EQ(int(ObjTable[m].Task), 0);
  for (int x = 0; x < MapWidth; ++x)
    for (int y = 0; y < MapHeight; ++y) EXPECT_NE(MapCells[x][y].Ter, terMine);
  EXPECT_EQ(int(PlayerObjs[0]), 1);
}

// ---- Danger, rocks and the safest cell ----------------------------------------------------------

TEST_F(ComputerTest, SumBeDamageAddsTheRoundsOfEnemiesThatReachTheCell) {
  // Danger at (10, 10) for player 0.
  struct TCase {
    const char* Name;
    std::vector<TPiece> Pieces;
    std::vector<TTerrain> Terrain;
    int Rounds;
  };
  const std::vector<TCase> cases = {
      {"a frigate at its range of 4", {{clsFrigate, 1, 10, 6}}, {}, 2},
      {"a frigate one cell further", {{clsFrigate, 1, 10, 5}}, {}, 0},
      {"a frigate on a diagonal", {{clsFrigate, 1, 13, 13}}, {}, 2},
      {"a frigate off the lines", {{clsFrigate, 1, 12, 13}}, {}, 0},
      {"a citadel six cells off", {{clsCitadel, 1, 16, 10}}, {}, 1},
      {"an own frigate", {{clsFrigate, 0, 10, 8}}, {}, 0},
      {"an enemy behind an enemy", {{clsCutter, 1, 9, 10}, {clsBrig, 1, 8, 10}}, {}, 2},
      {"an enemy behind a rock", {{clsFrigate, 1, 10, 7}}, {{10, 8, terRock}}, 0},
      {"a cannon on the shore and a frigate behind it", {{clsCannon, 1, 11, 11}, {clsFrigate, 1, 12, 12}}, {}, 1},
      {"enemies all round", {{clsFrigate, 1, 10, 8}, {clsBattleship, 1, 15, 10}, {clsCutter, 1, 9, 11}}, {}, 2 + 3 + 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    Scene(c.Pieces, c.Terrain);
    EXPECT_EQ(SumBeDamage(10, 10), c.Rounds);
  }
}

TEST_F(ComputerTest, SumBeDamageCountsOnlyRoundsNotYetFired) {
  const int e = Scene({{clsFrigate, 1, 10, 7}})[0];
  ObjTable[e].Shots = 1;
  EXPECT_EQ(SumBeDamage(10, 10), 1);
  ObjTable[e].Shots = 0;
  EXPECT_EQ(SumBeDamage(10, 10), 0);
}

TEST_F(ComputerTest, SumAllStoneCountsDirectionsWithARockWithinTwoCells) {
  // Rocks around (10, 10) for a frigate, unless the case names a class.
  struct TCase {
    const char* Name;
    uint8_t Cls;
    std::vector<TTerrain> Terrain;
    std::vector<TPiece> Pieces;
    int Count;
  };
  const std::vector<TCase> cases = {
      {"none", clsFrigate, {}, {}, 0},
      {"one next to it", clsFrigate, {{10, 9, terRock}}, {}, 1},
      {"one two cells off", clsFrigate, {{10, 8, terRock}}, {}, 1},
      {"one three cells off", clsFrigate, {{10, 7, terRock}}, {}, 0},
      {"two in one direction", clsFrigate, {{10, 9, terRock}, {10, 8, terRock}}, {}, 1},
      {"three directions", clsFrigate, {{10, 9, terRock}, {12, 10, terRock}, {8, 12, terRock}}, {}, 3},
      {"all eight",
       clsFrigate,
       {{10, 9, terRock},
        {11, 9, terRock},
        {11, 10, terRock},
        {11, 11, terRock},
        {10, 11, terRock},
        {9, 11, terRock},
        {9, 10, terRock},
        {9, 9, terRock}},
       {},
       8},
      {"behind land", clsFrigate, {{10, 9, terLand}, {10, 8, terRock}}, {}, 0},
      {"behind a reef", clsFrigate, {{10, 9, terReef}, {10, 8, terRock}}, {}, 1},
      {"behind a shallow, for a frigate", clsFrigate, {{10, 9, terShallow}, {10, 8, terRock}}, {}, 0},
      {"behind a shallow, for a brig", clsBrig, {{10, 9, terShallow}, {10, 8, terRock}}, {}, 1},
      {"for a cannon", clsCannon, {{10, 9, terRock}}, {}, 0},
      {"within two cells of a fort", clsFrigate, {{10, 9, terRock}}, {{clsFort, 1, 12, 12}}, 0},
      {"three cells from a fort", clsFrigate, {{10, 9, terRock}}, {{clsFort, 1, 13, 10}}, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    std::vector<TPiece> pieces = {{c.Cls, 0, 20, 5}};
    pieces.insert(pieces.end(), c.Pieces.begin(), c.Pieces.end());
    const int i = Scene(pieces, c.Terrain)[0];
    EXPECT_EQ(SumAllStone(i, 10, 10), c.Count);
  }
}

TEST_F(ComputerTest, SumAllStoneLooksRoundTheMapOnlyWhenItWraps) {
  for (const bool cycling : {false, true}) {
    SCOPED_TRACE(cycling ? "wrapping" : "not wrapping");
    MakeSeaMap(30, 20, cycling);
    const int f = Put(15, 15, clsFrigate, 0);
    SetTer(29, 10, terRock);  // west of (0, 10) across the edge
    SetTer(0, 19, terRock);   // two north of (0, 1) across the edge
    EXPECT_EQ(SumAllStone(f, 0, 10), cycling ? 1 : 0);
    EXPECT_EQ(SumAllStone(f, 0, 1), cycling ? 1 : 0);
  }
}

TEST_F(ComputerTest, ShipBeToMoveTakesTheLeastDangerThenTheFewestRocks) {
  // A corvette at (10, 10) in a calm may sail 1 or 2 cells any way. An enemy
  // frigate four cells north threatens its cell; an enemy cutter at (12, 9)
  // threatens the cells beside it.
  struct TCase {
    const char* Name;
    std::vector<TTerrain> Terrain;
    int MX, MY;
  };
  const std::vector<TCase> cases = {
      {"the first cell out of reach", {}, 11, 11},
      // (11, 11) now has a rock two cells south and (12, 12) one south-west;
      // (10, 11) is out of reach too and has none.
      {"then the fewest rocks", {{11, 13, terRock}}, 10, 11},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    const int v = Scene({{clsCorvette, 0, 10, 10}, {clsFrigate, 1, 10, 6}, {clsCutter, 1, 12, 9}}, c.Terrain)[0];
    Wind = WindCalm;
    int mx = -1, my = -1;
    EXPECT_TRUE(ShipBeToMove(v, mx, my));
    EXPECT_EQ(mx, c.MX);
    EXPECT_EQ(my, c.MY);
  }
}

TEST_F(ComputerTest, ShipBeToMoveWithoutDangerMovesOnlyForFewerRocks) {
  Wind = WindCalm;
  const int v = Scene({{clsCorvette, 0, 10, 10}})[0];
  int mx = -1, my = -1;
  EXPECT_FALSE(ShipBeToMove(v, mx, my)) << "nothing better than its own cell";
  EXPECT_EQ(mx, 10);
  EXPECT_EQ(my, 10);
  // A rock two cells north: (10, 9), (11, 9) and (12, 8) see it too, (11, 10)
  // is the first cell that does not.
  SetTer(10, 8, terRock);
  EXPECT_TRUE(ShipBeToMove(v, mx, my));
  EXPECT_EQ(mx, 11);
  EXPECT_EQ(my, 10);
}

TEST_F(ComputerTest, ShipBeToMoveLooksPastACellItCannotStopOn) {
  // A corvette in a cove open only to the north, an enemy cannon on the
  // shore beside it; the first cell north cannot be stopped on, the second is
  // out of the cannon's reach.
  struct TCase {
    const char* Name;
    bool Mine;  // else an own brig stands on the first cell north
  };
  for (const TCase& c : {TCase{"a mine", true}, TCase{"an own brig", false}}) {
    SCOPED_TRACE(c.Name);
    Fresh();
    Wind = WindCalm;
    std::vector<TTerrain> shore;
    for (int d = 1; d < 8; ++d) shore.push_back({10 + DirDX[d], 10 + DirDY[d], terLand});
    if (c.Mine) shore.push_back({10, 9, terMine});
    std::vector<TPiece> pieces = {{clsCorvette, 0, 10, 10}, {clsCannon, 1, 11, 10}};
    if (!c.Mine) pieces.push_back({clsBrig, 0, 10, 9});
    const int v = Scene(pieces, shore)[0];
    ASSERT_EQ(SumBeDamage(10, 10), 1);
    int mx = -1, my = -1;
    EXPECT_TRUE(ShipBeToMove(v, mx, my));
    EXPECT_EQ(mx, 10);
    EXPECT_EQ(my, 8);
  }
}

TEST_F(ComputerTest, ShipBeToMoveWeighsDangerBeforeRocks) {
  // A corvette in a calm, in a cove open only to the north, an enemy cannon on
  // the shore beside it. (10, 9) is as dangerous as its own cell and free of
  // rocks; (10, 8) is out of the cannon's reach but has a rock two cells west.
  Wind = WindCalm;
  std::vector<TTerrain> shore;
  for (int d = 1; d < 8; ++d) shore.push_back({10 + DirDX[d], 10 + DirDY[d], terLand});
  shore.push_back({8, 8, terRock});
  const int v = Scene({{clsCorvette, 0, 10, 10}, {clsCannon, 1, 11, 10}}, shore)[0];
  ASSERT_EQ(SumBeDamage(10, 9), 1);
  ASSERT_EQ(SumAllStone(v, 10, 8), 1);
  int mx = -1, my = -1;
  EXPECT_TRUE(ShipBeToMove(v, mx, my));
  EXPECT_EQ(mx, 10);
  EXPECT_EQ(my, 8);
}

// ---- Two computers play a whole game -------------------------------------------------------------

TEST_F(ComputerTest, TwoComputersPlayUntilACitadelFalls) {
  ResetGameState();
  MapWidth = 72;
  MapHeight = 24;
  PlayerKind[0] = pkComputer;
  PlayerKind[1] = pkComputer;
  PlayerKind[2] = pkNone;
  PlayerKind[3] = pkNone;
  PlayerCount = 2;
  CompDelay = 0;
  Plat.Seed = 13;
  Form.NewGame();
  ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
  for (int f = 0; f <= FlySteps && Rejim == rjFlyIn; ++f) Form.GameTick();  // the fly-in, undrawn
  ASSERT_EQ(Rejim, rjGame);
  ASSERT_EQ(CurPlayer, 0);
  CheckState = true;
  Snapshot();

  int turns = 0;
  for (; turns < 400 && Rejim != rjGameOver; ++turns) {
    const int player = CurPlayer;
    const int ends = Count(acEndTurn);
    Form.DoCompXod();
    ASSERT_EQ(Count(acEndTurn), ends + 1) << "turn " << turns;
    ASSERT_EQ(CurPlayer, 1 - player) << "turn " << turns;
    ASSERT_EQ(CompBusy, 0);
    ASSERT_TRUE(Faults.empty());
  }
  EXPECT_EQ(Rejim, rjGameOver) << "no citadel fell in " << turns << " turns";
  int citadels = 0;
  for (int i = 1; i <= MaxObjects; ++i) citadels += (IsPresent(ObjTable[i]) && ObjTable[i].Cls == clsCitadel) ? 1 : 0;
  EXPECT_EQ(citadels, 1);
  EXPECT_GT(Count(acMove), 0);
  EXPECT_GT(Count(acHit), 0);
  EXPECT_GT(Count(acMiss), 0);
}

}  // namespace
