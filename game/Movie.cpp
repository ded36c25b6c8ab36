// Watching a film on the screen.
#include "game/Movie.h"

#include <algorithm>

#include "game/Form1.h"
#include "platform/Input.h"

TMovie::TMovie(TForm1& form, TFilmCompanion companion, std::vector<TFilmRec> records, int32_t companionFilmLen)
    : Form(form), Companion(std::move(companion)), Records(std::move(records)), CompanionFilmLen(companionFilmLen) {
  Restart();
}

void TMovie::Restart() {
  Playback = std::make_unique<TPlayback>(Form, Companion, Records, CompanionFilmLen);
  Rejim = rjReplay;
  Form.SetNewSize();
  Form.RashViewAttak();
  TurnNumber = 1;
  TicksToBeat = BeatTicks[SpeedIndex];
}

void TMovie::StepOne() {
  if (Playback->AtEnd()) return;
  const TFilmRec r = Records[size_t(Playback->Position())];
  Playback->Step();
  // The film's end stays on the field, under its own line, whatever the
  // last record brought about.
  Rejim = rjReplay;
  if (r.What == acEndTurn) ++TurnNumber;
  // The view follows the action: a cell out of sight comes to the middle,
  // at once (the film keeps its own beat; a pause here would hold up Page
  // Down and the faster speeds).
  auto follow = [this](int x, int y) {
    const auto inView = [](int c, int origin, int view, int size) {
      return size <= 0 || ((c - origin) % size + size) % size < view - 1;
    };
    if (!inView(x, ViewX, ViewCols, MapWidth) || !inView(y, ViewY, ViewRows, MapHeight))
      Form.Centraze(x - ViewCols / 2, y - ViewRows / 2);
  };
  if ((r.What == acMove || r.What == acSalvo) && r.A >= 1 && r.A <= MaxObjects && IsPresent(ObjTable[r.A]))
    follow(ObjTable[r.A].X, ObjTable[r.A].Y);
  if (r.What == acHit || r.What == acMiss) follow(r.A, r.B);
}

void TMovie::Tick() {
  if (IsPaused || Playback->AtEnd()) return;
  if (--TicksToBeat > 0) return;
  TicksToBeat = BeatTicks[SpeedIndex];
  StepOne();
}

void TMovie::Key(int key) {
  switch (key) {
    case VK_SPACE:
      IsPaused = !IsPaused;
      break;
    case VK_RIGHT:
      IsPaused = true;
      StepOne();
      break;
    case VK_NEXT: {
      // To the first record of the next turn.
      const int turn = TurnNumber;
      while (!Playback->AtEnd() && TurnNumber == turn) StepOne();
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
