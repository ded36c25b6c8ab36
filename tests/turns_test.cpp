// SPDX-License-Identifier: GPL-3.0-or-later
// The action executor and its film, the turn change with repairs, refilled
// rounds and finished constructions, and the construction orders.
#include "game/Turns.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/Sailing.h"
#include "support/GameFixture.h"
#include "support/RecordingEvents.h"

namespace {

// The parts of the game state an action may change.
struct TRulesSnapshot {
  // Slot 0 is never an object, so the table has MaxObjects + 1 entries and the object numbers run
  // from 1 to MaxObjects.
  TObjRec Objs[MaxObjects + 1];
  TCell Cells[MaxMapCols][MaxMapRows];
  int32_t CurPlayer, SelObj, Wind, Rejim;
  int32_t ShotCount[MaxPlayers], HitCount[MaxPlayers];
  uint8_t PlayerObjs[MaxPlayers];
};

// Copies raw bytes, padding included, so that two snapshots of an untouched state are equal under
// memcmp. The array sizes here must match the globals they are copied from.
void Take(TRulesSnapshot& s) {
  std::memcpy(s.Objs, ObjTable, sizeof s.Objs);
  std::memcpy(s.Cells, MapCells, sizeof s.Cells);
  s.CurPlayer = CurPlayer;
  s.SelObj = SelObj;
  s.Wind = Wind;
  s.Rejim = Rejim;
  std::memcpy(s.ShotCount, ShotCount, sizeof s.ShotCount);
  std::memcpy(s.HitCount, HitCount, sizeof s.HitCount);
  std::memcpy(s.PlayerObjs, PlayerObjs, sizeof s.PlayerObjs);
}

// The film is left out on purpose: a refused or unknown action still adds a record, so the callers
// check FilmLen and the new record themselves.
void ExpectSame(const TRulesSnapshot& a, const TRulesSnapshot& b) {
  EXPECT_EQ(std::memcmp(a.Objs, b.Objs, sizeof a.Objs), 0) << "the object table changed";
  EXPECT_EQ(std::memcmp(a.Cells, b.Cells, sizeof a.Cells), 0) << "the map changed";
  EXPECT_EQ(a.CurPlayer, b.CurPlayer);
  EXPECT_EQ(a.SelObj, b.SelObj);
  EXPECT_EQ(a.Wind, b.Wind);
  EXPECT_EQ(a.Rejim, b.Rejim);
  EXPECT_EQ(std::memcmp(a.ShotCount, b.ShotCount, sizeof a.ShotCount), 0);
  EXPECT_EQ(std::memcmp(a.HitCount, b.HitCount, sizeof a.HitCount), 0);
  EXPECT_EQ(std::memcmp(a.PlayerObjs, b.PlayerObjs, sizeof a.PlayerObjs), 0);
}

// Slots count from 1, so the first action after the film is emptied is found in slot 1. The
// callers pass the bytes they expect to be stored, already cut to 0..255.
void ExpectRecord(int slot, int what, int a, int b, int c) {
  EXPECT_EQ(int(Film[slot].What), what) << "slot " << slot;
  EXPECT_EQ(int(Film[slot].A), a) << "slot " << slot;
  EXPECT_EQ(int(Film[slot].B), b) << "slot " << slot;
  EXPECT_EQ(int(Film[slot].C), c) << "slot " << slot;
}

// Walks the whole table instead of stopping at the first free slot, because a removed object
// leaves a hole below the ones that are still there.
int PresentObjects() {
  int n = 0;
  for (int i = 1; i <= MaxObjects; ++i) n += IsPresent(ObjTable[i]) ? 1 : 0;
  return n;
}

constexpr int Breeze = 2;  // a wind that moves nobody at the turn change

// The helpers end turns through DoWhat with a chosen wind, because Form.EndTurn draws one at
// random and a storm could carry ships off the cells the tests look at.
class TurnsTest : public GameTest {
protected:
  // Tests that loop over cases call MakeSeaMap again for each one, which empties the object table
  // and gives the turn back to player 0. The film and the message boxes are cleared by hand where
  // a case counts them.
  TurnsTest() { MakeSeaMap(20, 20); }

  // Ends the turn of the player to move with the given wind.
  void EndTurnWith(int wind = Breeze) { Form.DoWhat(acEndTurn, 0, wind + 100, 0); }

  // With players 0 and 1: ends n turns of player 0 (and player 1's in
  // between), starting in player 0's turn and ending in it.
  void EndRounds(int n) {
    // A construction advances when its owner's turn ends, so n rounds add n steps to player 0's
    // orders. Tests that want to see a work finished follow this with one more EndTurnWith, which
    // ends player 0's turn without going on to player 1's.
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(CurPlayer, 0);
      EndTurnWith();
      EndTurnWith();
    }
  }

  // Takes object i off the map, leaving its slot free.
  void Remove(int i) {
    // The cell and the player's count are found through the record's X, Y and Owner, so the owner
    // must be overwritten last. Setting ownFree first would lose the index into PlayerObjs.
    MapCells[ObjTable[i].X][ObjTable[i].Y].Obj = 0;
    --PlayerObjs[ObjTable[i].Owner];
    ObjTable[i].Owner = ownFree;
  }
};

// ---- The action executor --------------------------------------------------

TEST_F(TurnsTest, SalvoActionMovesRoundsBothWaysAndSelects) {
  const int f = Put(3, 3, clsFrigate, 0);
  Put(8, 8, clsBrig, 1);
  // Selects the brig, which took slot 2, so that the change of SelObj to the frigate can be seen.
  SelObj = 2;

  // The last argument is 2 to assign a round and 0 to take one back. The frigate starts with 2
  // rounds, so Shots and Salvo go 2/0, 1/1, 0/2 and then back to 1/1; their sum stays 2 as long as
  // nothing is fired.
  Form.DoWhat(acSalvo, f, 0, 2);
  EXPECT_EQ(ObjTable[f].Shots, 1);
  EXPECT_EQ(ObjTable[f].Salvo, 1);
  EXPECT_EQ(SelObj, f);
  Form.DoWhat(acSalvo, f, 0, 2);
  EXPECT_EQ(ObjTable[f].Shots, 0);
  EXPECT_EQ(ObjTable[f].Salvo, 2);
  // Selects the brig again, so that taking a round back is shown to select the ship as well.
  SelObj = 2;
  Form.DoWhat(acSalvo, f, 0, 0);  // one round taken back
  EXPECT_EQ(ObjTable[f].Shots, 1);
  EXPECT_EQ(ObjTable[f].Salvo, 1);
  EXPECT_EQ(SelObj, f);

  ASSERT_EQ(FilmLen, 3);
  ExpectRecord(1, acSalvo, f, 0, 2);
  ExpectRecord(3, acSalvo, f, 0, 0);
}

TEST_F(TurnsTest, MoveActionSelectsAndMovesWithoutAsking) {
  const int m = Put(3, 3, clsMonitor, 0);
  // Direction and order are both set, so that the move has something to wipe out: MoveState 30
  // must become 1 and Task 4 must become 0.
  ObjTable[m].Task = 4;  // laying a mine east
  ObjTable[m].MoveState = 30;
  SetTer(4, 3, terLand);  // in the way
  Wind = WindCalm;        // and the monitor may sail 2 at most
  SelObj = 0;

  // Six cells east, through land, in a calm and beyond the monitor's range. The executor carries
  // out the move as given; it does not check whether the rules of sailing allow it.
  Form.DoWhat(acMove, m, 9, 3);

  EXPECT_EQ(SelObj, m);
  EXPECT_EQ(ObjTable[m].X, 9);
  EXPECT_EQ(ObjTable[m].Y, 3);
  EXPECT_EQ(ObjTable[m].MoveState, 1);
  EXPECT_EQ(ObjTable[m].Task, 0);  // moving loses the order
  EXPECT_EQ(MapCells[3][3].Obj, 0);
  EXPECT_EQ(MapCells[9][3].Obj, clsMonitor);
  ASSERT_EQ(FilmLen, 1);
  ExpectRecord(1, acMove, m, 9, 3);
  ExpectConsistent();
}

TEST_F(TurnsTest, EndTurnActionSetsTheWindAndPassesTheTurn) {
  struct TCase {
    // B is the wind plus 100, which keeps the storms, -1 to -8, above zero in a one-byte film
    // field. The range -8 to 8 is thus stored as 92 to 108.
    int B, Wind;
  };
  // Storm toward direction 2 is Wind -3, stored as 97.
  const std::vector<TCase> cases = {{102, 2}, {100, 0}, {107, 7}, {108, WindCalm}, {97, -3}, {92, -8}, {99, -1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "B = " << c.B);
    MakeSeaMap(20, 20);
    // Empties the film, so that the record of each case lands in slot 1.
    FilmLen = 0;
    Form.DoWhat(acEndTurn, 0, c.B, 0);
    EXPECT_EQ(Wind, c.Wind);
    EXPECT_EQ(CurPlayer, 1);
    ASSERT_EQ(FilmLen, 1);
    ExpectRecord(1, acEndTurn, 0, c.B, 0);
  }
}

TEST_F(TurnsTest, EndTurnDrawsTheWindItRecords) {
  for (int k = 1; k <= 40; ++k) {
    // Remembered before the call because EndTurn changes CurPlayer; with players 0 and 1 the next
    // one is 1 - mover.
    const int mover = CurPlayer;
    Form.EndTurn();
    ASSERT_EQ(FilmLen, k);
    EXPECT_GE(Wind, -8);
    EXPECT_LE(Wind, 8);
    // The wind that was drawn must be the wind in the record, since running the action again with
    // that value sets the same wind without another draw.
    ExpectRecord(k, acEndTurn, 0, Wind + 100, 0);
    EXPECT_EQ(CurPlayer, 1 - mover);
  }
}

TEST_F(TurnsTest, UnknownActionIsRecordedAndDoesNothing) {
  // The arguments name a real object and an occupied cell, so a code wrongly taken for a move, a
  // hit or a salvo would have something to change and the snapshots would differ.
  const int f = Put(3, 3, clsFrigate, 0);
  Put(4, 4, clsBrig, 1);
  Wind = 4;
  for (const int code : {0, 1, 6, 10, 16, 18, 255}) {
    SCOPED_TRACE(testing::Message() << "code " << code);
    TRulesSnapshot before, after;
    Take(before);
    // The film grows by one record for each code, so the length is read before the action and
    // compared after it.
    const int len = FilmLen;
    Form.DoWhat(static_cast<uint8_t>(code), f, 4, 4);
    Take(after);
    ExpectSame(before, after);
    ASSERT_EQ(FilmLen, len + 1);
    ExpectRecord(FilmLen, code, f, 4, 4);
  }
  EXPECT_TRUE(Plat.Sounds.empty());
}

TEST_F(TurnsTest, ActionsOutsideTheTablesAreRecordedAndRefused) {
  const int f = Put(3, 3, clsFrigate, 0);
  Put(3, 4, clsBrig, 1);
  Form.DoWhat(acSalvo, f, 0, 2);
  Remove(Put(10, 10, clsCutter, 1));  // a free slot below the top
  // The frigate took slot 1 and the brig slot 2, so the cutter that was just removed leaves slot 3
  // free.
  const int freeSlot = 3;
  struct TCase {
    const char* Name;
    uint8_t What;
    int A, B, C;
  };
  // The map is 20 by 20, so 20 is the first coordinate beyond the right and lower edges and -1 the
  // first beyond the left and upper ones.
  const std::vector<TCase> cases = {
      {"salvo of object 0", acSalvo, 0, 0, 2},          {"salvo of object 256", acSalvo, 256, 0, 2},
      {"salvo of object -1", acSalvo, -1, 0, 0},        {"move of object 0", acMove, 0, 5, 5},
      {"move of object 300", acMove, 300, 5, 5},        {"move of a free slot", acMove, freeSlot, 5, 5},
      {"move beyond the right edge", acMove, f, 20, 3}, {"move above the top", acMove, f, 3, -1},
      {"hit left of the map", acHit, -1, 4, 0},         {"hit below the map", acHit, 3, 20, 0},
      {"miss beyond the corner", acMiss, 20, 20, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRulesSnapshot before, after;
    Take(before);
    const int len = FilmLen;
    Form.DoWhat(c.What, c.A, c.B, c.C);
    Take(after);
    ExpectSame(before, after);
    ASSERT_EQ(FilmLen, len + 1);
    // Refusal has to look at the full numbers, because the film keeps low bytes: object 300 is
    // recorded as 44, object 256 as 0 and object -1 as 255.
    ExpectRecord(FilmLen, c.What, c.A & 0xFF, c.B & 0xFF, c.C & 0xFF);
  }
  EXPECT_TRUE(Plat.Sounds.empty());
  ExpectConsistent();
}

// ---- The film -------------------------------------------------------------

TEST_F(TurnsTest, FilmIsARingOf999Records) {
  // Action 42 does nothing, so any arguments serve to tell the records apart.
  auto act = [&](int k) { Form.DoWhat(42, k & 0xFF, k >> 8, 7); };
  // The number of the action is split over two fields, since one byte cannot hold it: 999 is 3 *
  // 256 + 231, so record 999 has A = 231 and B = 3.
  for (int k = 1; k <= 999; ++k) act(k);
  EXPECT_EQ(FilmLen, 999);
  ExpectRecord(1, 42, 1, 0, 7);
  ExpectRecord(999, 42, 999 & 0xFF, 999 >> 8, 7);

  act(1000);  // overwrites the first record and starts the count again
  EXPECT_EQ(FilmLen, 1);
  ExpectRecord(1, 42, 1000 & 0xFF, 1000 >> 8, 7);
  ExpectRecord(FilmSlots, 0, 0, 0, 0);  // the last slot is never used
  act(1001);
  EXPECT_EQ(FilmLen, 2);
  ExpectRecord(2, 42, 1001 & 0xFF, 1001 >> 8, 7);
  ExpectRecord(3, 42, 3, 0, 7);  // older, and no longer part of the film
}

TEST_F(TurnsTest, FilmKeepsTheLowByteOfEachArgument) {
  // 300 is 256 + 44, -1 has the low byte 255, and 513 is 2 * 256 + 1, which leaves 44, 255 and 1.
  Form.DoWhat(42, 300, -1, 513);
  ExpectRecord(1, 42, 44, 255, 1);
  Form.DoWhat(acEndTurn, 0, -3 + 100, 0);  // a storm toward the east
  // The literal 9 also pins the stored code of acEndTurn. Without the offset of 100, the wind -3
  // would be kept as 253 instead of 97.
  ExpectRecord(2, 9, 0, 97, 0);
}

TEST_F(TurnsTest, NothingIsRecordedDuringAReplay) {
  const int f = Put(3, 3, clsFrigate, 0);
  // In this mode DoWhat carries out actions without adding records, so playing a film does not
  // lengthen or overwrite it.
  Rejim = rjReplay;
  // The actions themselves still happen.
  Form.DoWhat(acSalvo, f, 0, 2);
  EXPECT_EQ(ObjTable[f].Salvo, 1);
  Form.DoWhat(acEndTurn, 0, 102, 0);
  EXPECT_EQ(CurPlayer, 1);
  EXPECT_EQ(Wind, 2);
  Form.DoWhat(42, 1, 2, 3);
  // A salvo, a turn change and an unknown code have gone by, and the film must still be empty,
  // with slot 1 untouched.
  EXPECT_EQ(FilmLen, 0);
  ExpectRecord(1, 0, 0, 0, 0);
}

// ---- The turn change ------------------------------------------------------

TEST_F(TurnsTest, TurnChangeClearsEveryWreckMark) {
  // The marks sit in the high four bits of Ter and the terrain in the low four. Clearing keeps the
  // low part, so 0x31, which carries two marks, becomes 1, a shallow.
  SetTer(0, 0, 0x10 | terSea);
  SetTer(19, 19, 0x20 | terSea);  // the last cell of the map too
  SetTer(7, 3, 0x40 | terRock);   // a ship wrecked on a rock in a storm
  SetTer(5, 5, 0x31);
  // A mine and a reef carry no mark; they show that the clearing leaves plain terrain as it is.
  SetTer(8, 8, terMine);
  SetTer(9, 9, terReef);
  EndTurnWith();
  EXPECT_EQ(MapCells[0][0].Ter, terSea);
  EXPECT_EQ(MapCells[19][19].Ter, terSea);
  EXPECT_EQ(MapCells[7][3].Ter, terRock);
  EXPECT_EQ(MapCells[5][5].Ter, terShallow);
  EXPECT_EQ(MapCells[8][8].Ter, terMine);
  EXPECT_EQ(MapCells[9][9].Ter, terReef);
}

TEST_F(TurnsTest, TurnPassesToTheNextPresentPlayer) {
  struct TCase {
    uint8_t Kinds[MaxPlayers];
    int Start;
    // The player to move after each turn end. The search starts at the next number, wraps from 3
    // to 0 and skips pkNone, so from player 3 with 0 and 3 present the order is 0, 3, 0.
    std::vector<int> Order;
  };
  const std::vector<TCase> cases = {
      {{pkHuman, pkHuman, pkNone, pkNone}, 0, {1, 0, 1}},
      {{pkHuman, pkNone, pkComputer, pkNone}, 0, {2, 0, 2, 0}},
      {{pkNone, pkHuman, pkNone, pkComputer}, 1, {3, 1, 3}},
      {{pkHuman, pkNone, pkNone, pkHuman}, 3, {0, 3, 0}},
      {{pkComputer, pkComputer, pkComputer, pkComputer}, 2, {3, 0, 1, 2}},
      {{pkNone, pkNone, pkHuman, pkNone}, 2, {2, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "from player " << c.Start);
    MakeSeaMap(20, 20);
    for (int p = 0; p < MaxPlayers; ++p) PlayerKind[p] = c.Kinds[p];
    CurPlayer = c.Start;
    // The whole sequence is collected before it is compared, so a failure shows the full order of
    // play. A lone player 2 gets the turn back each time, giving 2, 2.
    std::vector<int> order;
    for (size_t k = 0; k < c.Order.size(); ++k) {
      EndTurnWith();
      order.push_back(CurPlayer);
    }
    EXPECT_EQ(order, c.Order);
  }
}

TEST_F(TurnsTest, TurnStaysWhenNobodyIsPresent) {
  Put(3, 3, clsFrigate, 1);
  // Player 1 still owns a ship, but presence goes by PlayerKind, so the search finds nobody. It
  // must give up after a full circle, or the turn change would never return.
  for (auto& k : PlayerKind) k = pkNone;
  CurPlayer = 1;
  EndTurnWith();  // must come back
  EXPECT_EQ(CurPlayer, 1);
}

TEST_F(TurnsTest, TurnChangeRefillsRoundsAndFreesTheMovedOnes) {
  const int frigate = Put(2, 2, clsFrigate, 0);  // 1
  const int brig = Put(12, 2, clsBrig, 1);       // 2
  const int cutter = Put(12, 12, clsCutter, 1);  // 3
  const int monitor = Put(5, 5, clsMonitor, 0);  // 4
  const int cannon = Put(8, 8, clsCannon, 0);    // 5
  const int fort = Put(15, 15, clsFort, 1);      // 6
  const int gone = Put(1, 18, clsBrig, 1);       // 7, sunk this turn
  Remove(gone);
  ObjTable[frigate].Shots = 0;  // both rounds assigned and never fired
  ObjTable[frigate].Salvo = 2;
  ObjTable[frigate].MoveState = 1;
  // The state is spoilt for both players' objects, because the turn change refills rounds and
  // clears finished moves for all of them, not just for the player whose turn ends.
  ObjTable[cannon].Shots = 0;
  ObjTable[cannon].MoveState = 1;
  ObjTable[monitor].Shots = 0;
  ObjTable[monitor].Salvo = 1;
  ObjTable[monitor].MoveState = 20;  // a mine order toward the north-east
  ObjTable[monitor].Task = 4;
  ObjTable[brig].Shots = 0;
  ObjTable[brig].MoveState = 1;
  ObjTable[fort].Shots = 1;
  ObjTable[fort].Salvo = 1;
  // Any value other than 0 serves here; the turn change has to set the list back to its start.
  ListTop = 4;
  SelObj = frigate;

  EndTurnWith();

  EXPECT_EQ(CurPlayer, 1);
  // Slot 7 was also player 1's and is higher, but it has been freed, so the search from the top
  // must pass over it and stop at the fort in slot 6.
  EXPECT_EQ(SelObj, fort);  // player 1's highest index
  EXPECT_EQ(ListTop, 0);
  for (const int i : {frigate, brig, cutter, monitor, cannon, fort}) {
    SCOPED_TRACE(TShip[ObjTable[i].Cls].Name);
    // A full load is the class's Fire value. The rounds still in the salvo are not added to it:
    // the frigate ends with Shots at Fire and Salvo at 0, not with two rounds more.
    EXPECT_EQ(ObjTable[i].Shots, TShip[ObjTable[i].Cls].Fire);
    EXPECT_EQ(ObjTable[i].Salvo, 0);
  }
  EXPECT_EQ(ObjTable[frigate].MoveState, 0);
  EXPECT_EQ(ObjTable[cannon].MoveState, 0);
  EXPECT_EQ(ObjTable[brig].MoveState, 0);
  EXPECT_EQ(ObjTable[monitor].MoveState, 20);  // the order keeps its direction
  // One turn of the order has passed. Task holds the order's code plus 13 for each of the owner's
  // finished turns, so the mine order goes from 4 to 17.
  EXPECT_EQ(ObjTable[monitor].Task, 17);

  EndTurnWith();
  // The cannon is in slot 5, above the monitor in 4 and the frigate in 1.
  EXPECT_EQ(SelObj, cannon);  // player 0's highest index
}

TEST_F(TurnsTest, TurnChangeRecomputesCanFireForTheNewPlayer) {
  const int mine = Put(5, 5, clsFrigate, 0);
  const int theirs = Put(6, 6, clsBrig, 1);
  const int far = Put(15, 5, clsBrig, 1);
  // A stale mark: this brig is ten columns away from the enemy, so the turn change has to clear it
  // and not just add new marks.
  ObjTable[far].CanFire = 1;
  EndTurnWith();
  EXPECT_EQ(ObjTable[theirs].CanFire, 1);
  EXPECT_EQ(ObjTable[far].CanFire, 0);
  EXPECT_EQ(ObjTable[mine].CanFire, 0);  // not the player to move
}

// ---- Harbour repairs ------------------------------------------------------

TEST_F(TurnsTest, HarbourRepairs) {
  // A repair needs all of these at once: the owner's turn is ending, one of his forts is on a
  // neighbouring cell or is the object itself, that fort is not building, and the object has not
  // moved, has not fired and is under no order.
  struct TCase {
    const char* Name;
    int Cls, Owner;  // of the damaged object
    int Dx, Dy;      // from player FortOwner's fort at (10, 10); 0, 0 is the fort itself
    int FortOwner;
    int Fired;  // rounds fired this turn
    int Assigned;
    // MoveState 1 means moved. A multiple of 10 is the direction of an order and does not count as
    // a move, which is why the monitor with MoveState 30 and Task 0 is still repaired.
    int MoveState, Task, FortTask;
    bool Repaired;
  };
  const std::vector<TCase> cases = {
      {"idle ship beside its fort", clsFrigate, 0, 1, 0, 0, 0, 0, 0, 0, 0, true},
      {"idle ship at a corner of its fort", clsBrig, 0, -1, -1, 0, 0, 0, 0, 0, 0, true},
      {"rounds assigned, none fired", clsFrigate, 0, 0, 1, 0, 0, 2, 0, 0, 0, true},
      {"fired", clsFrigate, 0, 1, 0, 0, 1, 0, 0, 0, 0, false},
      {"moved", clsFrigate, 0, 1, 0, 0, 0, 0, 1, 0, 0, false},
      {"two cells away", clsFrigate, 0, 2, 0, 0, 0, 0, 0, 0, 0, false},
      {"the fort is building", clsFrigate, 0, 1, 0, 0, 0, 0, 0, 0, 11, false},
      {"a monitor under an order", clsMonitor, 0, 1, 1, 0, 0, 0, 30, 19, 0, false},
      {"beside an enemy fort", clsFrigate, 0, 1, 0, 1, 0, 0, 0, 0, 0, false},
      {"the other player's ship beside its fort", clsFrigate, 1, 1, 0, 1, 0, 0, 0, 0, 0, false},
      {"the other player's ship beside our fort", clsFrigate, 1, 1, 0, 0, 0, 0, 0, 0, 0, false},
      {"a monitor whose order was lost to firing", clsMonitor, 0, 1, 1, 0, 0, 0, 30, 0, 0, true},
      {"a cannon beside its fort", clsCannon, 0, 0, -1, 0, 0, 0, 0, 0, 0, true},
      {"the fort itself", clsFort, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
      {"the fort itself, having fired", clsFort, 0, 0, 0, 0, 2, 0, 0, 0, 0, false},
      {"the fort itself, building", clsFort, 0, 0, 0, 0, 0, 0, 0, 0, 12, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSeaMap(20, 20);
    const int fort = Put(10, 10, clsFort, c.FortOwner);
    ObjTable[fort].Task = static_cast<uint8_t>(c.FortTask);
    // With offset 0, 0 the damaged object is the fort just placed; a second Put would land on an
    // occupied cell.
    const int i = (c.Dx == 0 && c.Dy == 0) ? fort : Put(10 + c.Dx, 10 + c.Dy, c.Cls, c.Owner);
    TObjRec& o = ObjTable[i];
    // Three points below full, so that a repair of one point, or a wrong one of two, is not hidden
    // by the upper limit.
    o.Armor = static_cast<uint8_t>(TShip[c.Cls].MaxArmor - 3);
    // Assigned rounds leave Shots but stay in Salvo, while fired ones are in neither. A frigate
    // with 2 assigned has 0 + 2 = 2, a full load, and counts as not having fired; with 1 fired it
    // has 1 + 0 and does not.
    o.Shots = static_cast<uint8_t>(o.Shots - c.Fired - c.Assigned);
    o.Salvo = static_cast<uint8_t>(c.Assigned);
    o.MoveState = static_cast<uint8_t>(c.MoveState);
    // For the fort itself the task was set from FortTask above. Writing c.Task, which is 0 there,
    // would wipe out the order that the last case depends on.
    if (i != fort) o.Task = static_cast<uint8_t>(c.Task);
    const int before = o.Armor;

    EndTurnWith();  // player 0's turn ends

    EXPECT_EQ(ObjTable[i].Armor, before + (c.Repaired ? 1 : 0));
  }
}

TEST_F(TurnsTest, RepairStopsAtFullArmor) {
  Put(10, 10, clsFort, 0);
  const int brig = Put(11, 10, clsBrig, 0);
  ObjTable[brig].Armor = 1;
  // Four rounds offer four points on top of the 1 that is left, and the armour must settle at
  // exactly MaxArmor.
  for (int k = 0; k < 4; ++k) EndRounds(1);
  EXPECT_EQ(ObjTable[brig].Armor, TShip[clsBrig].MaxArmor);
}

// ---- Construction ---------------------------------------------------------

TEST_F(TurnsTest, CitadelBuildsACutterAtTheEndOfItsSecondTurn) {
  const int citadel = Put(5, 5, clsCitadel, 0);  // 1
  // Around the citadel, row by row: (4,4) land; (5,4) taken; (6,4) sea but
  // with only two sea cells in its square; (4,5) shallow; (6,5) land; then
  // (4,6), the first that suits.
  SetTer(4, 4, terLand);
  Put(5, 4, clsBrig, 1);  // 2
  // Hems in (6,4), so that it is still sea but has too little open water around it for a new ship.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{5, 3}, {6, 3}, {7, 3}, {7, 4}, {6, 5}, {7, 5}})
    SetTer(x, y, terLand);
  SetTer(4, 5, terShallow);
  // Slot 3 is freed while slot 4 stays in use, so the new cutter shows whether the lowest free
  // slot is taken or the one after the highest object.
  const int freed = Put(15, 15, clsBrig, 1);  // 3
  Put(16, 16, clsBrig, 1);                    // 4
  Remove(freed);

  // The order is stored as the bare class number, 1 for a cutter. The first own turn end makes it
  // 1 + 13 = 14, and the second finishes the ship instead of adding again.
  ASSERT_TRUE(Form.OrderBuild(citadel, clsCutter));
  EXPECT_EQ(ObjTable[citadel].Task, 1);
  EndTurnWith();  // the end of the turn of the order
  EXPECT_EQ(ObjTable[citadel].Task, 14);
  EndTurnWith();  // the other player's turn does not count
  EXPECT_EQ(ObjTable[citadel].Task, 14);
  EXPECT_EQ(PresentObjects(), 3);
  EndTurnWith();

  EXPECT_EQ(ObjTable[citadel].Task, 0);
  // The three objects from before, in slots 1, 2 and 4, and the cutter in slot 3.
  ASSERT_EQ(PresentObjects(), 4);
  const TObjRec& cutter = ObjTable[3];  // the lowest free slot
  EXPECT_EQ(cutter.Owner, 0);
  EXPECT_EQ(cutter.Cls, clsCutter);
  EXPECT_EQ(cutter.X, 4);
  EXPECT_EQ(cutter.Y, 6);
  EXPECT_EQ(cutter.Armor, TShip[clsCutter].MaxArmor);
  EXPECT_EQ(cutter.Shots, TShip[clsCutter].Fire);
  EXPECT_EQ(PlayerObjs[0], 2);
  ExpectConsistent();
}

TEST_F(TurnsTest, NewShipGoesToTheNearestSquareFirst) {
  struct TCase {
    int LandRadius;  // every cell this close to the citadel is land
    bool Built;
    int X, Y;
  };
  // The search goes outward one square at a time and takes the top left cell first: (4,4) at
  // distance 1, (3,3) at 2, (2,2) at 3. With land up to distance 3 it finds nothing, since it
  // looks no further.
  const std::vector<TCase> cases = {{0, true, 4, 4}, {1, true, 3, 3}, {2, true, 2, 2}, {3, false, 0, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "land up to " << c.LandRadius);
    MakeSeaMap(20, 20);
    // A sea cell near the corner of the radius-3 square comes first in its
    // rows, so only a search square by square finds the nearer cells.
    const int citadel = Put(5, 5, clsCitadel, 0);
    for (int x = 5 - c.LandRadius; x <= 5 + c.LandRadius; ++x)
      for (int y = 5 - c.LandRadius; y <= 5 + c.LandRadius; ++y) SetTer(x, y, terLand);
    // Any order would do: BildNewShip is called directly, without a turn change, and the value
    // just has to differ from 0 for the clearing to be seen.
    ObjTable[citadel].Task = 27;

    Form.BildNewShip(citadel, 0, clsCutter);

    EXPECT_EQ(ObjTable[citadel].Task, 0);  // spent either way
    EXPECT_EQ(PresentObjects(), c.Built ? 2 : 1);
    if (c.Built) {
      EXPECT_EQ(ObjTable[2].X, c.X);
      EXPECT_EQ(ObjTable[2].Y, c.Y);
    }
    // Finding no cell passes without a message; a box comes up when the object table is full.
    EXPECT_TRUE(Plat.Boxes.empty());
    ExpectConsistent();
  }
}

TEST_F(TurnsTest, NewShipSearchDoesNotWrapRoundTheMap) {
  MakeSeaMap(20, 20, true);
  // In the corner, a search that wrapped would begin with (19,19). Without wrapping, the
  // neighbours left are (1,0), (0,1) and (1,1), and (1,0) comes first by rows.
  const int citadel = Put(0, 0, clsCitadel, 0);
  Form.BildNewShip(citadel, 0, clsCutter);
  ASSERT_EQ(PresentObjects(), 2);
  EXPECT_EQ(ObjTable[2].X, 1);
  EXPECT_EQ(ObjTable[2].Y, 0);
}

TEST_F(TurnsTest, FortBuildsACannonOnLandWithinThree) {
  const int fort = Put(5, 5, clsFort, 0);
  // Distance is the larger of the two offsets: (8,7) is 3 columns and 2 rows away, so 3. Row 7 is
  // searched before row 8, which decides between the two cells at that distance.
  SetTer(8, 7, terLand);  // radius 3, in an earlier row than (3, 8)
  SetTer(3, 8, terLand);
  SetTer(6, 9, terLand);  // radius 4: too far
  SetTer(9, 5, terLand);

  ASSERT_TRUE(Form.OrderBuild(fort, clsCannon));
  for (int k = 1; k <= 3; ++k) {
    EndRounds(1);
    // With the cannon's number 10 the task reads 23, 36 and 49 after the first three turns.
    EXPECT_EQ(ObjTable[fort].Task, clsCannon + 13 * k);
  }
  EXPECT_EQ(PresentObjects(), 1);
  EndTurnWith();  // the end of the fourth turn

  EXPECT_EQ(ObjTable[fort].Task, 0);
  ASSERT_EQ(PresentObjects(), 2);
  EXPECT_EQ(ObjTable[2].Cls, clsCannon);
  EXPECT_EQ(ObjTable[2].Owner, 0);
  EXPECT_EQ(ObjTable[2].X, 8);
  EXPECT_EQ(ObjTable[2].Y, 7);
  EXPECT_EQ(PlayerObjs[0], 2);
  ExpectConsistent();
}

TEST_F(TurnsTest, MineIsLaidAtTheEndOfTheThirdTurnAfterTheOrder) {
  for (const bool shipOnIt : {false, true}) {
    SCOPED_TRACE(shipOnIt ? "a ship sails onto the cell" : "the cell stays empty");
    MakeSeaMap(20, 20);
    const int monitor = Put(5, 5, clsMonitor, 0);
    ASSERT_TRUE(Form.OrderMonitor(monitor, 6, 5, bmMine));
    EXPECT_EQ(ObjTable[monitor].MoveState, 30);  // east
    EXPECT_EQ(ObjTable[monitor].Task, 4);
    // Put after the order was given, because a ship already on the cell would have had the order
    // refused. Once given, the order is not stopped by a ship: the mine is laid in the terrain
    // under it.
    if (shipOnIt) Put(6, 5, clsBrig, 1);

    EndRounds(3);  // the turn of the order and two more
    // 4 + 39 = 43, the last value a mine order reaches. The next turn end of the owner lays the
    // mine and clears both Task and MoveState.
    EXPECT_EQ(ObjTable[monitor].Task, 4 + 13 * 3);
    EXPECT_EQ(MapCells[6][5].Ter, terSea);
    EndTurnWith();  // the end of the third turn after the order

    EXPECT_EQ(MapCells[6][5].Ter, terMine);
    EXPECT_EQ(ObjTable[monitor].MoveState, 0);
    EXPECT_EQ(ObjTable[monitor].Task, 0);
    EXPECT_EQ(ObjTable[monitor].X, 5);
    ExpectConsistent();
  }
}

TEST_F(TurnsTest, MonitorBuildsAFortAtTheEndOfTheFifthTurnAfterTheOrder) {
  const int monitor = Put(5, 5, clsMonitor, 0);
  SetTer(5, 4, terLand);
  SetTer(5, 3, terLand);
  SetTer(4, 3, terLand);
  ASSERT_TRUE(Form.OrderMonitor(monitor, 5, 4, bmFort));
  EXPECT_EQ(ObjTable[monitor].MoveState, 10);  // north
  EXPECT_EQ(ObjTable[monitor].Task, 6);

  EndRounds(5);
  // 6 + 65 = 71. A fort takes six turn ends of its owner, counting the turn in which the order was
  // given, so nothing stands there yet.
  EXPECT_EQ(ObjTable[monitor].Task, 6 + 13 * 5);
  EXPECT_EQ(PresentObjects(), 1);
  EndTurnWith();

  ASSERT_EQ(PresentObjects(), 2);
  EXPECT_EQ(ObjTable[2].Cls, clsFort);
  EXPECT_EQ(ObjTable[2].Owner, 0);
  EXPECT_EQ(ObjTable[2].X, 5);
  // The fort goes up on the neighbouring cell to the north, where the order pointed; the monitor
  // remains an object of its own, so player 0 now has two.
  EXPECT_EQ(ObjTable[2].Y, 4);
  EXPECT_EQ(PlayerObjs[0], 2);
  EXPECT_EQ(ObjTable[monitor].MoveState, 0);
  EXPECT_EQ(ObjTable[monitor].Task, 0);
  ExpectConsistent();
}

TEST_F(TurnsTest, FortIsNotBuiltWhereItNoLongerSuits) {
  // What happens between the order and its completion. The cell is checked when the order is given
  // and once more when the work is done, and these cases make the second check matter.
  enum class TLater { StrongholdAt3, StrongholdAt4, Occupied };
  struct TCase {
    const char* Name;
    TLater What;
    bool Built;
  };
  const std::vector<TCase> cases = {
      {"an enemy fort went up 3 cells away", TLater::StrongholdAt3, false},
      {"an enemy fort went up 4 cells away", TLater::StrongholdAt4, true},
      {"a cannon stands on the cell", TLater::Occupied, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSeaMap(20, 20);
    const int monitor = Put(5, 5, clsMonitor, 0);
    SetTer(6, 4, terLand);
    ASSERT_TRUE(Form.OrderMonitor(monitor, 6, 4, bmFort));
    EXPECT_EQ(ObjTable[monitor].MoveState, 20);  // north-east
    switch (c.What) {
      case TLater::StrongholdAt3:
        // From the chosen cell (6,4) this is 3 columns and 3 rows away, so the distance is 3 and
        // too close. The fort at (10,4) is 4 columns away and does no harm.
        Put(9, 1, clsFort, 1);
        break;
      case TLater::StrongholdAt4:
        Put(10, 4, clsFort, 1);
        break;
      case TLater::Occupied:
        Put(6, 4, clsCannon, 1);
        break;
    }
    // Counted after the later arrival has been placed, so that the difference at the end is the
    // new fort alone.
    const int before = PresentObjects();
    EndRounds(5);
    EndTurnWith();

    EXPECT_EQ(PresentObjects(), before + (c.Built ? 1 : 0));
    // With a cannon on the cell its content is neither empty nor a fort, so the count of objects
    // has to tell that nothing was built.
    if (c.What != TLater::Occupied) {
      EXPECT_EQ(MapCells[6][4].Obj, c.Built ? clsFort : 0);
    }
    // A failed building spends the order too: the monitor is free again, and does not try once
    // more at the next turn end.
    EXPECT_EQ(ObjTable[monitor].MoveState, 0);
    EXPECT_EQ(ObjTable[monitor].Task, 0);
    ExpectConsistent();
  }
}

// The turn change tells what it finished, object by object, and then that
// the turn has passed; the banner and the autosave that hang on it are the
// form's, while the turn is counted all the same.
TEST_F(TurnsTest, TheTurnChangeReportsWhatItFinishedAndThenTheTurnPassing) {
  const int citadel = Put(5, 5, clsCitadel, 0);
  ObjTable[citadel].Task = clsCutter + 13;  // one of its two turns done
  const int layer = Put(10, 10, clsMonitor, 0);
  ObjTable[layer].MoveState = 30;  // east
  // Like the citadel's 14 and the builder's 71, this 43 is the last step of its order, so all
  // three works finish at the same turn end.
  ObjTable[layer].Task = 4 + 13 * 3;
  const int builder = Put(15, 5, clsMonitor, 0);
  SetTer(15, 4, terLand);
  ObjTable[builder].MoveState = 10;  // north
  ObjTable[builder].Task = 6 + 13 * 5;
  TRecordingEvents heard;
  Form.Sink = &heard;

  EndTurnWith();
  // The recorder is a local of this test, so Form must let go of it before it is destroyed.
  Form.Sink = nullptr;

  // The reports follow the object numbers of the builders, 1, 2 and 3, and the turn line closes
  // them. The new objects take the next free slots, 4 for the cutter and 5 for the fort.
  EXPECT_EQ(heard.Lines, (std::vector<std::string>{"built 4 class 1 of 0 at (4,4) by 1", "mine by 2 at (11,10)",
                                                   "built 5 class 13 of 0 at (15,4) by 3", "turn 0 to 1"}));
  // Column and row packed into one number: 404 stands for (4,4).
  EXPECT_EQ(ObjTable[4].X * 100 + ObjTable[4].Y, 404);
  EXPECT_EQ(MapCells[11][10].Ter, terMine);
  EXPECT_EQ(CellClass(MapCells[15][4].Obj), clsFort);
  EXPECT_EQ(TurnNumber, 2);
  EXPECT_EQ(Form.BannerDue, -1) << "two persons' banner is the form's";
}

TEST_F(TurnsTest, FullObjectTablePlacesNothing) {
  enum class TBuilder { Citadel, Monitor };
  for (const TBuilder b : {TBuilder::Citadel, TBuilder::Monitor}) {
    SCOPED_TRACE(b == TBuilder::Citadel ? "citadel" : "monitor");
    // The larger map makes room for 254 filler ships that stay well away from the builder.
    MakeSeaMap(40, 40);
    // The list of boxes outlives a case, and below exactly one box is expected.
    Plat.Boxes.clear();
    int builder = 0;
    if (b == TBuilder::Citadel) {
      builder = Put(5, 5, clsCitadel, 0);
      ObjTable[builder].Task = clsCutter + 13;  // one of its two turns done
    } else {
      builder = Put(5, 5, clsMonitor, 0);
      SetTer(5, 4, terLand);
      ObjTable[builder].MoveState = 10;  // north
      ObjTable[builder].Task = 6 + 13 * 5;
    }
    // Places 254 cutters, 40 to a row, from (1,20) to (14,26). With the builder that makes 255
    // objects and leaves no free slot, though there is still a suitable cell to build on.
    for (int n = 1; n < MaxObjects; ++n) Put(n % 40, 20 + n / 40, clsCutter, 1);
    ASSERT_EQ(PresentObjects(), MaxObjects);

    EndTurnWith();

    EXPECT_EQ(PresentObjects(), MaxObjects);
    // The count of player 0's objects must not go up for a piece that could not be placed.
    EXPECT_EQ(PlayerObjs[0], 1);
    ASSERT_EQ(Plat.Boxes.size(), 1u);
    EXPECT_EQ(Plat.Boxes[0].Caption, "Sorry!");
    EXPECT_EQ(Plat.Boxes[0].Text, "Max Objects = 255");
    EXPECT_EQ(ObjTable[builder].Task, 0);  // the order is spent
    if (b == TBuilder::Monitor) {
      EXPECT_EQ(ObjTable[builder].MoveState, 0);
    }
    ExpectConsistent();
  }
}

// ---- Construction orders --------------------------------------------------

TEST_F(TurnsTest, BuildOrders) {
  struct TCase {
    const char* Name;
    int Cls, Owner;
    // Shots and Salvo together tell whether the builder has fired: the full load is 1 for a
    // citadel and 3 for a fort. A fort with 1 + 2 may still take an order, one with 2 + 0 may not.
    int Shots, Salvo;
    int RuleShips, RuleCannons;
    int Order;
    bool Allowed;
  };
  // A citadel takes the ship classes 1 to 9 and a fort the cannon classes 10 to 12. Each kind of
  // builder obeys its own rule switch and ignores the other one.
  const std::vector<TCase> cases = {
      {"citadel, cutter", clsCitadel, 0, 1, 0, 1, 1, 1, true},
      {"citadel, monitor", clsCitadel, 0, 1, 0, 1, 1, 9, true},
      {"citadel, class 0", clsCitadel, 0, 1, 0, 1, 1, 0, false},
      {"citadel, cannon", clsCitadel, 0, 1, 0, 1, 1, 10, false},
      {"citadel, round assigned", clsCitadel, 0, 0, 1, 1, 1, 5, true},
      {"citadel, round fired", clsCitadel, 0, 0, 0, 1, 1, 5, false},
      {"citadel of the other player", clsCitadel, 1, 1, 0, 1, 1, 5, false},
      {"citadel, ship building off", clsCitadel, 0, 1, 0, 0, 1, 5, false},
      {"citadel, cannon building off", clsCitadel, 0, 1, 0, 1, 0, 5, true},
      {"fort, cannon", clsFort, 0, 3, 0, 1, 1, 10, true},
      {"fort, king cannon", clsFort, 0, 3, 0, 1, 1, 12, true},
      {"fort, monitor", clsFort, 0, 3, 0, 1, 1, 9, false},
      {"fort, fort", clsFort, 0, 3, 0, 1, 1, 13, false},
      {"fort, rounds assigned", clsFort, 0, 1, 2, 1, 1, 11, true},
      {"fort, one round fired", clsFort, 0, 2, 0, 1, 1, 11, false},
      {"fort of the other player", clsFort, 1, 3, 0, 1, 1, 11, false},
      {"fort, cannon building off", clsFort, 0, 3, 0, 1, 0, 11, false},
      {"fort, ship building off", clsFort, 0, 3, 0, 0, 1, 11, true},
      {"frigate", clsFrigate, 0, 2, 0, 1, 1, 1, false},
      {"monitor", clsMonitor, 0, 1, 0, 1, 1, 1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSeaMap(20, 20);
    RuleBuildShips = c.RuleShips;
    RuleBuildCannons = c.RuleCannons;
    const int i = Put(5, 5, c.Cls, c.Owner);
    ObjTable[i].Shots = static_cast<uint8_t>(c.Shots);
    ObjTable[i].Salvo = static_cast<uint8_t>(c.Salvo);
    ObjTable[i].Task = 0;
    EXPECT_EQ(Form.OrderBuild(i, c.Order), c.Allowed);
    // A refused order must leave the task at 0, so the return value and the state agree.
    EXPECT_EQ(ObjTable[i].Task, c.Allowed ? c.Order : 0);
  }
  // The object numbers end at 255, so 0 and 256 are the nearest ones outside the table on either
  // side.
  EXPECT_FALSE(Form.OrderBuild(0, 1));
  EXPECT_FALSE(Form.OrderBuild(256, 1));
}

TEST_F(TurnsTest, NewBuildOrderStartsTheCountAgain) {
  const int citadel = Put(5, 5, clsCitadel, 0);
  ASSERT_TRUE(Form.OrderBuild(citadel, clsBrig));  // 3 turns
  EndRounds(1);
  EXPECT_EQ(ObjTable[citadel].Task, clsBrig + 13);
  ASSERT_TRUE(Form.OrderBuild(citadel, clsCutter));  // 2 turns, from now
  // The new order overwrites the whole task, so the 13 earned by the brig is lost. The cutter goes
  // from 1 to 14 and is finished at the second turn end from here.
  EXPECT_EQ(ObjTable[citadel].Task, clsCutter);
  EndRounds(1);
  EXPECT_EQ(PresentObjects(), 1);
  EndTurnWith();
  ASSERT_EQ(PresentObjects(), 2);
  EXPECT_EQ(ObjTable[2].Cls, clsCutter);
}

TEST_F(TurnsTest, WhenAMonitorTakesOrders) {
  struct TCase {
    const char* Name;
    int Cls, Owner;
    int RuleMines, RuleForts;
    int MoveState, Shots, Salvo;
    bool Can;
  };
  // One of the two rules is enough. MoveState 1 rules the monitor out but 30 does not, so an order
  // can be replaced by another; and a round that is assigned but not fired does no harm.
  const std::vector<TCase> cases = {
      {"both rules", clsMonitor, 0, 1, 1, 0, 1, 0, true},
      {"mines only", clsMonitor, 0, 1, 0, 0, 1, 0, true},
      {"forts only", clsMonitor, 0, 0, 1, 0, 1, 0, true},
      {"neither rule", clsMonitor, 0, 0, 0, 0, 1, 0, false},
      {"moved", clsMonitor, 0, 1, 1, 1, 1, 0, false},
      {"under an order already", clsMonitor, 0, 1, 1, 30, 1, 0, true},
      {"round assigned", clsMonitor, 0, 1, 1, 0, 0, 1, true},
      {"round fired", clsMonitor, 0, 1, 1, 0, 0, 0, false},
      {"the other player's", clsMonitor, 1, 1, 1, 0, 1, 0, false},
      {"not a monitor", clsSteamship, 0, 1, 1, 0, 2, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSeaMap(20, 20);
    RuleLayMines = c.RuleMines;
    RuleBuildForts = c.RuleForts;
    const int i = Put(5, 5, c.Cls, c.Owner);
    ObjTable[i].MoveState = static_cast<uint8_t>(c.MoveState);
    ObjTable[i].Shots = static_cast<uint8_t>(c.Shots);
    ObjTable[i].Salvo = static_cast<uint8_t>(c.Salvo);
    EXPECT_EQ(MonitorCanTakeOrder(i), c.Can);
  }
}

TEST_F(TurnsTest, MonitorOrderPointsAtTheChosenNeighbour) {
  for (int d = 0; d < 8; ++d) {
    SCOPED_TRACE(testing::Message() << "direction " << d);
    MakeSeaMap(20, 20);
    const int m = Put(5, 5, clsMonitor, 0);
    ASSERT_TRUE(Form.OrderMonitor(m, 5 + DirDX[d], 5 + DirDY[d], bmMine));
    // The direction is stored as 10 to 80. Adding 1 keeps direction 0 apart from no order at all,
    // and the factor 10 keeps direction 0 apart from 1, which means moved.
    EXPECT_EQ(ObjTable[m].MoveState, 10 * (d + 1));
    EXPECT_EQ(ObjTable[m].Task, 4);
  }
}

TEST_F(TurnsTest, MonitorOrderNeedsASuitableCell) {
  enum class TNear { None, Ship, EnemyFortAt3, OwnFortAt3, FortAt4 };
  struct TCase {
    const char* Name;
    int X, Y;      // the chosen cell; the monitor lies at (5, 5)
    uint8_t Ter;   // of the chosen cell
    uint8_t Mode;  // bmMine, bmFort, or bmNone for no order mode
    TNear Near;
    bool Given;
  };
  // A fort needs land with no stronghold of either player within 3 cells; a mine needs plain sea
  // with no wreck mark and no ship. Both need a cell next to the monitor, and its own cell does
  // not count.
  const std::vector<TCase> cases = {
      {"fort on land", 6, 6, terLand, bmFort, TNear::None, true},
      {"fort, an enemy stronghold 3 away", 6, 6, terLand, bmFort, TNear::EnemyFortAt3, false},
      {"fort, an own stronghold 3 away", 6, 6, terLand, bmFort, TNear::OwnFortAt3, false},
      {"fort, a stronghold 4 away", 6, 6, terLand, bmFort, TNear::FortAt4, true},
      {"fort on sea", 6, 6, terSea, bmFort, TNear::None, false},
      {"fort on a shallow", 6, 6, terShallow, bmFort, TNear::None, false},
      {"fort two cells away", 7, 5, terLand, bmFort, TNear::None, false},
      {"mine on sea", 4, 6, terSea, bmMine, TNear::None, true},
      {"mine on a storm wreck", 4, 6, 0x10 | terSea, bmMine, TNear::None, false},
      {"mine on land", 4, 6, terLand, bmMine, TNear::None, false},
      {"mine on a shallow", 4, 6, terShallow, bmMine, TNear::None, false},
      {"mine on a reef", 4, 6, terReef, bmMine, TNear::None, false},
      {"mine on a mine", 4, 6, terMine, bmMine, TNear::None, false},
      {"mine under a ship", 4, 6, terSea, bmMine, TNear::Ship, false},
      {"mine two cells away", 5, 3, terSea, bmMine, TNear::None, false},
      {"mine on its own cell", 5, 5, terSea, bmMine, TNear::None, false},
      {"no order mode", 4, 6, terSea, bmNone, TNear::None, false},
      {"unknown order mode", 4, 6, terSea, 3, TNear::None, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSeaMap(20, 20);
    const int m = Put(5, 5, clsMonitor, 0);
    // Leaves the terrain under the monitor alone when its own cell is the chosen one.
    if (c.X != 5 || c.Y != 5) SetTer(c.X, c.Y, c.Ter);
    switch (c.Near) {
      case TNear::None:
        break;
      case TNear::Ship:
        Put(c.X, c.Y, clsBrig, 1);
        break;
      case TNear::EnemyFortAt3:
        // Three columns and three rows from the chosen cell, still a distance of 3; for (6,6) this
        // is (9,3).
        Put(c.X + 3, c.Y - 3, clsFort, 1);
        break;
      case TNear::OwnFortAt3:
        // A citadel this time, so the case covers two things: citadels count as strongholds, and
        // one's own are in the way as much as the enemy's.
        Put(c.X, c.Y + 3, clsCitadel, 0);
        break;
      case TNear::FortAt4:
        Put(c.X + 4, c.Y, clsFort, 1);
        break;
    }
    EXPECT_EQ(Form.OrderMonitor(m, c.X, c.Y, c.Mode), c.Given);
    // The order's starting code is 4 for a mine and 6 for a fort. A refused order must leave both
    // Task and MoveState at 0, never just one of them set.
    EXPECT_EQ(ObjTable[m].Task, c.Given ? (c.Mode == bmMine ? 4 : 6) : 0);
    EXPECT_EQ(ObjTable[m].MoveState, c.Given ? 10 * (GetDirection(5, 5, c.X, c.Y) + 1) : 0);
  }
}

TEST_F(TurnsTest, MonitorOrderOnlyForAMonitorThatMayStillAct) {
  struct TCase {
    const char* Name;
    int Cls, Owner, MoveState, Shots;
    bool Given;
  };
  const std::vector<TCase> cases = {
      {"ready", clsMonitor, 0, 0, 1, true},          {"moved", clsMonitor, 0, 1, 1, false},
      {"fired", clsMonitor, 0, 0, 0, false},         {"the other player's", clsMonitor, 1, 0, 1, false},
      {"a steamship", clsSteamship, 0, 0, 2, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSeaMap(20, 20);
    const int m = Put(5, 5, c.Cls, c.Owner);
    ObjTable[m].MoveState = static_cast<uint8_t>(c.MoveState);
    ObjTable[m].Shots = static_cast<uint8_t>(c.Shots);
    // The cell to the east is open sea and would suit a mine, so the answer depends on the object
    // alone. OrderMonitor makes these checks itself and does not rely on its caller.
    EXPECT_EQ(Form.OrderMonitor(m, 6, 5, bmMine), c.Given);
    EXPECT_EQ(ObjTable[m].Task, c.Given ? 4 : 0);
  }
}

TEST_F(TurnsTest, MonitorOrderDoesNotReachRoundTheMap) {
  MakeSeaMap(20, 20, true);
  const int m = Put(0, 5, clsMonitor, 0);
  // On this round map column 19 lies next to column 0 across the seam, but the order counts plain
  // coordinates, where 19 is far from 0.
  EXPECT_FALSE(Form.OrderMonitor(m, 19, 5, bmMine));
  EXPECT_FALSE(Form.OrderMonitor(m, 19, 4, bmMine));
  EXPECT_EQ(ObjTable[m].Task, 0);
  EXPECT_EQ(ObjTable[m].MoveState, 0);
  // The same monitor gets an order for a cell on its own side, so the two refusals came from the
  // cells and not from its state.
  EXPECT_TRUE(Form.OrderMonitor(m, 1, 4, bmMine));
}

}  // namespace
