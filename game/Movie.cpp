// SPDX-License-Identifier: GPL-3.0-or-later
// Watching a film on the screen.
#include "game/Movie.h"

#include <algorithm>
#include <utility>

#include "game/Form1.h"
#include "platform/Input.h"

TMovie::TMovie(TForm1& form, TFilmCompanion companion, std::vector<TFilmRec> records, int32_t companionFilmLen)
    : Form(form), Companion(std::move(companion)), Records(std::move(records)), CompanionFilmLen(companionFilmLen) {
  Restart();
}

void TMovie::Restart() {
  Playback = std::make_unique<TPlayback>(Form, Companion, Records, CompanionFilmLen);
  Playback->KeepPauses(true);
  Rejim = rjReplay;
  Form.SetNewSize();
  Form.RashViewAttak();
  TurnNumber = 1;
  TicksToBeat = BeatTicks[SpeedIndex];
  Form.Stats.Start(TurnsFromLoad);  // the film's own figures, from its start
}

void TMovie::Follow(const TFilmRec& r) {
  // The view follows the action before it happens, so that a salvo's pause
  // shows its target: a cell out of sight comes to the middle at once.
  const auto inView = [](int c, int origin, int view, int size) {
    return size <= 0 || ((c - origin) % size + size) % size < view - 1;
  };
  const auto follow = [&](int x, int y) {
    if (!inView(x, ViewX, ViewCols, MapWidth) || !inView(y, ViewY, ViewRows, MapHeight)) Form.CentreOn(x, y);
  };
  const bool object = r.A >= 1 && r.A <= MaxObjects && IsPresent(ObjTable[r.A]);
  if (r.What == acMove && object) follow(r.B, r.C);
  if (r.What == acSalvo && object) follow(ObjTable[r.A].X, ObjTable[r.A].Y);
  if (r.What == acHit || r.What == acMiss) follow(r.A, r.B);
}

void TMovie::StepOne() {
  if (InStep || Playback->AtEnd()) return;
  const TFilmRec r = Records[size_t(Playback->Position())];
  Follow(r);
  // The fastest speed runs on without the pauses.
  const bool hurry = SpeedIndex == SpeedCount - 1;
  InStep = true;
  const bool quick = std::exchange(Form.QuickPauses, Form.QuickPauses || hurry);
  Playback->Step();
  Form.QuickPauses = quick;
  InStep = false;
  // The film's story in figures once it has played through.
  if (Playback->AtEnd() && Playback->Fault().empty()) Form.StatsShown = true;
  // The film's end stays on the field, under its own line, whatever the
  // last record brought about.
  Rejim = rjReplay;
  if (r.What == acEndTurn) ++TurnNumber;
  if (Leaving) return;
  if (const int key = std::exchange(PendingKey, 0); key != 0) Key(key);
}

void TMovie::AskToLeave() {
  Leaving = true;
  Form.QuickPauses = true;  // the pause under way ends now; the record puts it back
}

void TMovie::Tick() {
  if (InStep || IsPaused || Playback->AtEnd()) return;
  if (--TicksToBeat > 0) return;
  TicksToBeat = BeatTicks[SpeedIndex];
  StepOne();
}

void TMovie::Key(int key) {
  if (InStep) {
    // Space and the speed take effect at once; the rest waits for the
    // record, whose pause ends now.
    if (key == VK_RIGHT || key == VK_NEXT || key == VK_HOME) {
      PendingKey = key;
      Form.QuickPauses = true;
      return;
    }
  }
  switch (key) {
    case VK_SPACE:
      IsPaused = !IsPaused;
      break;
    case VK_RIGHT:
      IsPaused = true;
      StepOne();
      break;
    case VK_NEXT: {
      // To the first record of the next turn, without the pauses.
      const int turn = TurnNumber;
      const bool quick = std::exchange(Form.QuickPauses, true);
      while (!Playback->AtEnd() && TurnNumber == turn && !Leaving) StepOne();
      Form.QuickPauses = quick;
      break;
    }
    case VK_ADD:
      SpeedIndex = std::min(SpeedIndex + 1, SpeedCount - 1);
      break;
    case VK_SUBTRACT:
      SpeedIndex = std::max(SpeedIndex - 1, 0);
      break;
    case VK_HOME:
      Restart();
      break;
    default:
      break;
  }
}

std::string TMovie::StatusText() const {
  if (!Fault().empty()) return "The film stops here: " + Fault();
  if (Ended()) return "End of the film";
  std::string text = "Turn " + std::to_string(TurnNumber) + "   Player " + std::to_string(CurPlayer + 1) +
                     " to move   Record " + std::to_string(Position()) + " of " + std::to_string(Total()) +
                     "   Speed " + std::to_string(SpeedIndex + 1);
  if (IsPaused) text += "   Paused";
  return text;
}

std::string TMovie::KeysText() {
  return "Space pause   Right one record   Page Down next turn   + and - speed   Home from the start   Esc leave";
}
