// SPDX-License-Identifier: GPL-3.0-or-later
// Headless playback of a film with its companion.
#include "game/Playback.h"

#include <utility>

#include "game/Admiral.h"
#include "game/Classes.h"
#include "game/Film.h"
#include "game/Form1.h"
#include "game/Sailing.h"

// Either refusal sets Why before the start state is applied, so the game is left as it was and
// AtEnd is true from the outset: Step then does nothing. The companion is kept by reference and
// must outlive this object, while the records are its own.
TPlayback::TPlayback(TForm1& form, const TFilmCompanion& companion, std::vector<TFilmRec> records,
                     int32_t companionFilmLen)
    : Form(form), Companion(companion), Records(std::move(records)) {
  if (!Companion.HasStart) {
    Why = "the film's companion holds no start: nothing can be played";
    return;
  }
  if (companionFilmLen != Total()) {
    Why = "the film holds " + std::to_string(Total()) + " records but its companion goes with " +
          std::to_string(companionFilmLen);
    return;
  }
  Companion.Start.Apply();
  Over = Companion.Start.GameOver != 0;
  Rejim = rjReplay;
}

// Step returns false both at the end and on a fault, so only an empty Why tells a film played
// through from one that stopped.
bool TPlayback::PlayAll() {
  while (Step()) {
  }
  return Why.empty();
}

bool TPlayback::Step() {
  if (AtEnd()) return false;
  const TFilmRec& r = Records[size_t(Pos)];
  if (const std::string fault = RecordFault(r); !fault.empty()) {
    Why = "record " + std::to_string(Pos + 1) + " (code " + std::to_string(r.What) + ", " + std::to_string(r.A) + ", " +
          std::to_string(r.B) + ", " + std::to_string(r.C) + ") does not fit the game: " + fault;
    return false;
  }
  // Nothing is recorded, and unless someone watches, the pauses that let a
  // person follow the game return at once.
  Rejim = rjReplay;
  const bool quick = std::exchange(Form.QuickPauses, Form.QuickPauses || !Pauses);
  Form.DoWhat(r.What, r.A, r.B, r.C);
  Form.QuickPauses = quick;
  Over = Over || Rejim == rjGameOver;
  Rejim = rjReplay;
  ++Pos;
  PutInAfter(Pos);
  if (Over && AtEnd()) Rejim = rjGameOver;
  return true;
}

// NextLoad and NextOrder only move forward and each loop stops at the first later entry, so both
// lists must be in ascending order of At.
void TPlayback::PutInAfter(int n) {
  // A load replaces the whole game, so orders given before it in the same
  // place were dropped when it was noted: whatever remains comes after it.
  while (NextLoad < Companion.Loads.size() && Companion.Loads[NextLoad].At <= n) {
    const TFilmState& loaded = Companion.Loads[NextLoad++].State;
    loaded.Apply();
    // Assigned, not or-ed: loading a game still in progress cancels an end reached before it.
    Over = loaded.GameOver != 0;
  }
  while (NextOrder < Companion.Orders.size() && Companion.Orders[NextOrder].At <= n) {
    const TFilmOrder& o = Companion.Orders[NextOrder++];
    ObjTable[o.Obj].Task = o.Task;
    ObjTable[o.Obj].MoveState = o.MoveState;
    ObjTable[o.Obj].AiTask = o.AiTask;
  }
}

std::string TPlayback::RecordFault(const TFilmRec& r) const {
  const auto object = [&](int i) -> std::string {
    // The range is tested first, so a bad number from the film never indexes the table.
    if (i < 1 || i > MaxObjects || !IsPresent(ObjTable[i])) return "object " + std::to_string(i) + " is not on the map";
    if (ObjTable[i].Owner != CurPlayer)
      return "object " + std::to_string(i) + " is not player " + std::to_string(CurPlayer) + "'s";
    return "";
  };
  if (CurPlayer < 0) return "no game is being played";
  switch (r.What) {
    case acSalvo: {
      if (std::string f = object(r.A); !f.empty()) return f;
      const TObjRec& o = ObjTable[r.A];
      // C is 2 to add a round, which needs one in Shots, and 0 to take one back, which needs one
      // in Salvo.
      if (r.C == 2 && o.Shots == 0) return "object " + std::to_string(r.A) + " has no round left";
      if (r.C == 0 && o.Salvo == 0) return "object " + std::to_string(r.A) + " has no round to take back";
      if (r.C != 0 && r.C != 2) return "a salvo adds or takes back one round";
      return "";
    }
    case acHit:
    case acMiss: {
      if (r.A >= MapWidth || r.B >= MapHeight) return "the target is off the map";
      int avg = 0;
      if (Form.SumAllDamage(r.A, r.B, avg, 0) == 0) return "no salvo is laid on the target";
      return "";
    }
    case acMove: {
      if (std::string f = object(r.A); !f.empty()) return f;
      const TObjRec& o = ObjTable[r.A];
      if (o.MoveState == 1) return "object " + std::to_string(r.A) + " has already moved";
      if (!CanMoveTo(o.X, o.Y, r.B, r.C, o.Cls)) return "object " + std::to_string(r.A) + " cannot sail there";
      return "";
    }
    case acEndTurn:
      // B holds the wind plus 100: 95 stands for a wind of -5, and 92 is the lowest accepted.
      if (r.B < 100 - 8 || r.B > 100 + WindCalm) return "the wind " + std::to_string(r.B - 100) + " is no wind";
      return "";
    default:
      return "it is no action of the game";
  }
}

std::string ReplayRunningGame() {
  // The files as the exit would write them, and the game's end to match.
  const std::string film = FilmFileBytes(Film, FilmLen);
  const std::string companionBytes = FilmCompanionBytes(CurrentCompanion(), FilmLen);
  const TFilmState end = TFilmState::Capture();
  const TGameState keep = GameState;

  // From scratch: nothing of the game is left but what the files hold.
  ResetGameState();
  SetComputerLevel(clClassic);
  std::vector<TFilmRec> records;
  TFilmCompanion companion;
  int32_t companionLen = 0;
  std::string fault = ReadFilmFile(film, records);
  if (fault.empty()) fault = ReadFilmCompanion(companionBytes, companion, companionLen);
  if (fault.empty()) {
    TForm1 form;
    TPlayback playback(form, companion, records, companionLen);
    if (!playback.PlayAll()) fault = "playback stopped: " + playback.Fault();
  }
  if (fault.empty()) fault = FirstStateDifference(end, TFilmState::Capture());
  // The game goes on as it was for whoever looks at it next.
  GameState = keep;
  return fault;
}
