// SPDX-License-Identifier: GPL-3.0-or-later
// The window's close reaching the loops the game runs inside its actions: a
// pause, a hit's and a sinking's pauses, the admiral's turn and a film
// record's pause each end at once when the close comes during them, and once
// the form is closing nothing pumps any more.
#include <functional>
#include <string>

#include "game/Admiral.h"
#include "game/FilmCompanion.h"
#include "game/Movie.h"
#include "platform/Input.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace {

class QuitLoopsTest : public GameTest {
protected:
  QuitLoopsTest() { CurrentCompanion().Clear(); }
  ~QuitLoopsTest() override { CurrentCompanion().Clear(); }

  // The window's close comes at the n-th pump from now, as the message loop
  // hands it on; the pumps counted after it.
  void CloseAtPump(int n) {
    int left = n;
    PumpsAfterClose = 0;
    Plat.OnPump = [this, left]() mutable {
      if (Form.Closing) ++PumpsAfterClose;
      if (--left == 0) Form.Close();
    };
  }

  int CountActions(uint8_t what) const {
    int n = 0;
    for (int i = 1; i <= FilmLen; ++i) n += Film[i].What == what ? 1 : 0;
    return n;
  }

  // Two computers' turns, their film and its companion written as the exit
  // writes them, then watched from the start.
  void WatchComputersFilm() {
    for (int p = 0; p < MaxPlayers; ++p) PlayerKind[p] = p < 2 ? pkComputer : pkNone;
    PlayerCount = 2;
    CompDelay = 0;
    HomeDir = Folder.Dir();
    Form.NewGame();
    for (int turn = 0; turn < 12 && Rejim != rjGameOver; ++turn) Form.DoCompXod();
    ASSERT_TRUE(Form.SaveFilm());
    CompDelay = 10;
    ASSERT_TRUE(Form.StartMovie(HomeDir + "kestra.flm"));
  }

  int PumpsAfterClose = 0;
  TTempFolder Folder;
};

TEST_F(QuitLoopsTest, ACloseDuringALoopOfTheGamesOwnEndsItAtOnce) {
  struct TCase {
    std::string Where;
    std::function<void()> Setup;
    std::function<void()> Act;
  } cases[] = {
      {"a pause", [] {}, [this] { Form.WaitSec(100); }},
      {"a hit's and a sinking's pauses",
       [this] {
         MakeSeaMap(20, 20);
         const int shooter = Put(10, 8, clsFrigate, 0);
         Form.DoWhat(acSalvo, shooter, 0, 2);
         const int target = Put(10, 10, clsCutter, 1);
         ObjTable[target].Armor = 1;
       },
       [this] { Form.DoWhat(acHit, 10, 10, 0); }},
      {"the admiral's turn",
       [this] {
         MakeSeaMap(30, 20);
         PlayerKind[0] = pkComputer;
         SetComputerLevel(clAdmiral);
         CompDelay = 10;
         Put(3, 3, clsFrigate, 0);
         Put(3, 6, clsFrigate, 0);
         Put(6, 3, clsCutter, 1);
       },
       [this] { Form.GameTick(); }},
  };
  for (const TCase& c : cases) {
    Form.Closing = false;
    c.Setup();
    const int filmBefore = FilmLen;
    // The close comes at the first pump of the first pause: no pause after it
    // waits at all.
    CloseAtPump(1);
    const int64_t before = Plat.WaitedMs;
    c.Act();
    EXPECT_TRUE(Form.Closing) << c.Where;
    EXPECT_EQ(Plat.WaitedMs - before, 0) << c.Where << ": a pause ran on after the close";
    EXPECT_EQ(PumpsAfterClose, 0) << c.Where << ": a closing form pumps no more";
    EXPECT_EQ(CompBusy, 0) << c.Where;
    EXPECT_EQ(CountActions(acEndTurn), 0) << c.Where << ": no turn is ended on the way out";
    EXPECT_GE(FilmLen, filmBefore) << c.Where;
    ExpectConsistent();
    SetComputerLevel(clClassic);
  }
}

// The film is watched with its pauses: a hit's pause, with the close coming
// during it, ends at once, and the record is carried out whole.
TEST_F(QuitLoopsTest, ACloseDuringAFilmRecordsPauseEndsIt) {
  WatchComputersFilm();
  ASSERT_TRUE(Form.Movie);
  int hit = 0;
  for (int i = 1; i <= FilmLen && hit == 0; ++i) hit = Film[i].What == acHit ? i : 0;
  ASSERT_GT(hit, 0) << "the computers hit nothing in their turns";
  Plat.OnPump = nullptr;
  while (Form.Movie->Position() < hit - 1) Form.Movie->Key(VK_RIGHT);  // up to the hit
  CloseAtPump(1);
  const int64_t before = Plat.WaitedMs;
  Form.Movie->Key(VK_RIGHT);
  EXPECT_TRUE(Form.Closing);
  EXPECT_EQ(Plat.WaitedMs - before, 0);
  EXPECT_EQ(Form.Movie->Position(), hit);
  EXPECT_EQ(PumpsAfterClose, 0);
  EXPECT_EQ(Form.Movie->Fault(), "");
}

}  // namespace
