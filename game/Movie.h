// SPDX-License-Identifier: GPL-3.0-or-later
// A film watched on the screen (mode 6): the field and the wind rose, one
// record carried out at each beat at the speed chosen, the view following
// the action, and a line at the foot saying where the film stands. Salvoes,
// hits and sinkings pause and sound as in the game itself, except at the
// fastest speed. Space pauses, Right steps one record, Page Down runs to the
// next turn, + and - change the speed, Home starts again; Escape leaves for
// the title.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/FilmCompanion.h"
#include "game/Playback.h"
#include "game/State.h"

class TForm1;

class TMovie {
public:
  static constexpr int SpeedCount = 4;
  // Game ticks between two records at each speed, slowest first.
  static constexpr int BeatTicks[SpeedCount] = {16, 8, 4, 1};

  TMovie(TForm1& form, TFilmCompanion companion, std::vector<TFilmRec> records, int32_t companionFilmLen);

  // Why the film cannot be played or stopped early; "" while it plays.
  const std::string& Fault() const { return Playback->Fault(); }

  // One game tick: a record when its beat has come, unless paused or over.
  void Tick();
  // A key of the player's: VK_SPACE, VK_RIGHT, VK_NEXT, VK_ADD, VK_SUBTRACT,
  // VK_HOME. One that moves the film on, pressed during a record's pause,
  // ends the pause and is carried out once the record is done.
  void Key(int key);
  // A record is being carried out: its pause lets the game's messages in.
  bool Stepping() const { return InStep; }
  // Escape during a record's pause: the pause ends, and the film is left
  // once the record is done.
  void AskToLeave();
  bool LeaveAsked() const { return Leaving; }

  bool Paused() const { return IsPaused; }
  bool Ended() const { return Playback->AtEnd(); }
  int Speed() const { return SpeedIndex; }
  int Position() const { return Playback->Position(); }
  int Total() const { return Playback->Total(); }
  // The turn the film has reached, counted from 1 at its start.
  int Turn() const { return TurnNumber; }
  // The line at the screen's foot: where the film stands, and its keys.
  std::string StatusText() const;
  static std::string KeysText();

private:
  void StepOne();
  void Restart();
  void Follow(const TFilmRec& r);

  TForm1& Form;
  TFilmCompanion Companion;  // before Playback, which reads it
  std::vector<TFilmRec> Records;
  int32_t CompanionFilmLen;
  std::unique_ptr<TPlayback> Playback;
  bool IsPaused = false;
  int SpeedIndex = 1;
  int TicksToBeat = 0;
  int TurnNumber = 1;
  bool InStep = false;
  int PendingKey = 0;  // a key that came during a record's pause
  bool Leaving = false;
};
