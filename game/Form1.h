// The main form: every operation of the game, working on the module-level
// state of game/State.h. The operations are spread over one file per subsystem
// (Modes, MapGen, Placement, Sailing, Drift, Gunfire, Turns, Film, Sound).
#pragma once

#include <cstdint>
#include <functional>

#include "game/State.h"

class TForm1 {
public:
  // ---- Screen modes, layout and timing (Modes.cpp) ----
  void SetREJIM(uint32_t m);
  void SetNewSize();
  int GetIndOBJ(int x, int y) const;
  void Timer2Timer();
  void WaitSec(int32_t n);
  void Centraze(int a, int b);

  // ---- Map generation (MapGen.cpp) ----
  void NewGame();
  bool CreateIsland();
  void SetLand(int i, int j);
  void AddInKV(int i, int j, uint8_t bits);
  int CntLand(int x, int y) const;
  int SumLand(int x, int y, int r, uint8_t t) const;

  // ---- Placement of forts and fleets (Placement.cpp) ----
  bool SetRaceShip();
  void SetShip(int x, int y, int c, int owner, int i);
  bool CanSetFort(int x, int y) const;
  int SumTip(int x, int y, int r) const;
  bool SeekArrFort(int x, int y, int owner, int r, int& idx) const;
  bool ArrAnyFort(int x, int y, int r) const;

  // ---- Wind and sailing (Sailing.cpp) ----
  void RndDirectionWind();
  int GetDirection(int x1, int y1, int x2, int y2) const;
  int GetMaxMove(int c, int x, int y) const;
  int UntiMove(int d, int c) const;
  bool CanMoveTo(int x1, int y1, int x2, int y2, int c) const;
  void MoveShipTo(int i, int x, int y);
  int SeekSHIP(int x, int y) const;

  // ---- Storm and calm drift (Drift.cpp) ----
  void MoveAllInStorm();
  void MoveInStorm(int x, int y);
  void MoveAllInCalm();
  int ArrondFort(int x, int y, int owner) const;

  // ---- Gunfire, damage and experience (Gunfire.cpp) ----
  int SumAllDamage(int x, int y, int& avg, int commit);
  bool VerAttak(int p);
  void AttakShip(int x, int y, int damage);
  void DelShipTo(int i, int owner, int x, int y);
  void SetAllMedals(int damage);
  void RashViewAttak();
  // Fires the pending salvo at (x, y) as a person or the computer does: rolls
  // the hit and executes acHit or acMiss. False when no round could fire.
  bool FireAtCell(int x, int y);
  // The actions acHit (hit true) and acMiss at target (x, y).
  void ResolveSalvo(int x, int y, bool hit);

  // ---- Turn sequence, actions and construction (Turns.cpp) ----
  void DoWhat(uint8_t What, int A, int B, int C);
  void NextXod();
  void BildNewFort(int i, int owner);
  void BildNewShip(int i, int owner, int c);
  // Ends the current player's turn: draws the next wind and passes it on.
  void EndTurn();
  // A fort's or citadel's build order of class c; false when not allowed.
  bool OrderBuild(int i, int c);
  // May monitor i be given a mine or fort order now?
  bool MonitorCanTakeOrder(int i) const;
  // Monitor i's order (BuildMode 1 mine, 2 fort) on the neighbouring cell
  // (x, y); false when the cell does not suit.
  bool OrderMonitor(int i, int x, int y, uint8_t mode);

  // ---- Computer turn (Computer.cpp) ----
  void DoCompXod();
  void SetTasks();
  bool ShipBeToMove(int i, int& mx, int& my);
  int SumBeDamage(int x, int y) const;
  int SumAllStone(int i, int x, int y) const;

  // ---- Computer targets and salvoes (Targets.cpp) ----
  bool SelectTarget(int i, int x, int y, int& tx, int& ty) const;
  bool SelectMine(int i, int x, int y, int& tx, int& ty) const;
  bool CanMoveAndAttake(int i, int& mx, int& my) const;
  void FireAllBy1(int i);
  void FireAllByMine();
  void View2Ship(int x, int y);
  bool FortBeFire(int i) const;
  int ArrDamageShip(int x, int y) const;
  // One round of object i into a salvo at (tx, ty), fired at once.
  void FireOneRound(int i, int tx, int ty);
  // Centres the view on object i and puts the field on the screen at once.
  void ShowObject(int i);

  // ---- Film (Film.cpp) ----
  void RecordAction(uint8_t What, int A, int B, int C);

  // ---- Sound (Sound.cpp) ----
  void PlayNewWav(int n);

  // ---- Fields of the form ----
  bool Timer2Enabled = false;  // the 200 ms hint timer runs
  bool HintWndShown = false;
  // Told of every action once DoWhat has carried it out; the simulator and
  // the tests check the state there.
  std::function<void(const TFilmRec&)> OnAction;

private:
  void CarryOut(uint8_t What, int A, int B, int C);  // DoWhat's action itself, after recording it
};

// The direction a storm blows towards (valid while Wind < 0).
inline int StormDir() { return -Wind - 1; }
