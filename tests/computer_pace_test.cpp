// SPDX-License-Identifier: GPL-3.0-or-later
// How long the computer's turns take on the default setup, on the scripted
// platform's virtual clock: the default pace, "Faster Computer Tour", the
// classic pace that keeps the old pauses, and the person hurrying a turn
// with Space or a click. The pace never changes what the computer does.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/Input.h"
#include "support/ScreenFixture.h"

namespace {

// The first computer's turns of a game on the default setup, the person
// ending each of their turns at once.
struct TTurns {
  std::vector<int64_t> Ms;        // each computer's turn, on the virtual clock
  std::vector<int64_t> Ends;      // the clock as each ended
  std::vector<uint64_t> Actions;  // each computer's turn's actions, as a digest
  std::vector<int> Persons;       // the person's own actions during the computers' turns
  int64_t Median() const {
    std::vector<int64_t> sorted = Ms;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
};

class ComputerPaceTest : public ScreenTest {
protected:
  // Three rounds of a new default game at 1024 x 768 with the clock's seed;
  // during each computer's turn, pump is called at every pump of a pause.
  TTurns Play(uint64_t seed, const std::function<void(int turn, int pump)>& pump = nullptr) {
    ResetGameState();
    RandSeed(1);
    CreateForm(1024, 768);
    CompDelay = Delay;
    ClassicPace = Classic;
    Plat.Seed = seed;
    Form.NewGame();
    for (int f = 0; f <= 200 && Rejim == rjFlyIn; ++f) Form.GameTick();
    EXPECT_EQ(Rejim, rjGame);
    TTurns t;
    uint64_t digest = 0;
    Form.OnAction = [&](const TFilmRec& a) {
      if (PlayerKind[CurPlayer] != pkComputer && a.What != acEndTurn) t.Persons.push_back(a.What);
      for (const uint8_t byte : {a.What, a.A, a.B, a.C}) digest = (digest ^ byte) * 1099511628211ull;
    };
    for (int round = 0; round < 3 && Rejim == rjGame; ++round) {
      Form.EndTurn();
      while (Rejim == rjGame && PlayerKind[CurPlayer] == pkComputer) {
        const int turn = int(t.Ms.size());
        int pumps = 0;
        if (pump) Plat.OnPump = [&] { pump(turn, pumps++); };
        digest = 0;
        const int64_t start = Plat.NowMs;
        Form.GameTick();  // the computer's turn, as the field's tick starts it
        Plat.OnPump = nullptr;
        t.Ms.push_back(Plat.NowMs - start);
        t.Ends.push_back(Plat.NowMs);
        t.Actions.push_back(digest);
      }
    }
    Form.OnAction = nullptr;
    return t;
  }

  int32_t Delay = 10;   // "Faster Computer Tour" off
  uint8_t Classic = 0;  // "Classic pace" off
};

// The default pace lets an early turn pass in seconds, not a minute: the
// median of the first six computer's turns of three games at most 10 s,
// where the old pauses took over a minute (72 s when this was written)
// and "Faster Computer Tour" is quicker still.
TEST_F(ComputerPaceTest, EarlyTurnsTakeAtMostTenSecondsAtTheDefaultPace) {
  TTurns all, fast, classic;
  for (const uint64_t seed : {1u, 2u, 3u}) {
    Delay = 10, Classic = 0;
    const TTurns d = Play(seed);
    Delay = 0;
    const TTurns f = Play(seed);
    Delay = 10, Classic = 1;
    const TTurns c = Play(seed);
    ASSERT_EQ(d.Ms.size(), 6u);
    EXPECT_EQ(d.Actions, f.Actions) << "seed " << seed << ": the pace changes nothing of the play";
    EXPECT_EQ(d.Actions, c.Actions) << "seed " << seed;
    for (size_t k = 0; k < d.Ms.size(); ++k) {
      EXPECT_LT(f.Ms[k], d.Ms[k]) << "seed " << seed << " turn " << k << ": faster than the default";
      EXPECT_LT(d.Ms[k], c.Ms[k]) << "seed " << seed << " turn " << k << ": the default quicker than the classic";
    }
    all.Ms.insert(all.Ms.end(), d.Ms.begin(), d.Ms.end());
    fast.Ms.insert(fast.Ms.end(), f.Ms.begin(), f.Ms.end());
    classic.Ms.insert(classic.Ms.end(), c.Ms.begin(), c.Ms.end());
  }
  std::printf("median of %zu early computer's turns: default %.1f s, faster %.1f s, classic %.1f s\n", all.Ms.size(),
              double(all.Median()) / 1000, double(fast.Median()) / 1000, double(classic.Median()) / 1000);
  EXPECT_LE(all.Median(), 10000);
  EXPECT_LT(fast.Median(), all.Median());
}

// With "Classic pace" every pause is the old one: each turn takes to the
// millisecond what it took before the pace changed, with and without
// "Faster Computer Tour".
TEST_F(ComputerPaceTest, ClassicPaceKeepsTheOldPausesExactly) {
  struct TCase {
    int32_t Delay;
    std::vector<int64_t> Ms;  // measured before the default pace was shortened
  };
  const TCase cases[] = {
      {10, {83038, 68335, 53629, 43250, 50170, 46709}},
      {0, {11326, 5263, 5245, 3506, 5242, 6965}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Delay);
    Delay = c.Delay;
    Classic = 1;
    EXPECT_EQ(Play(1).Ms, c.Ms);
  }
}

// Space held down, Space pressed and let go, or a click on the field during
// a pause of a computer's turn: the rest of that turn passes at once, the
// same actions played, and nothing else comes of it; the next turn keeps
// the pace.
TEST_F(ComputerPaceTest, SpaceOrAClickHurriesTheRestOfThatTurnOnly) {
  for (const bool classic : {false, true}) {
    Classic = classic ? 1 : 0;
    const TTurns paced = Play(2);
    struct TCase {
      const char* Way;
      std::function<void(TForm1&)> Hurry;
      bool Held = false;  // Space is let go only on the person's turn
    };
    const TCase cases[] = {
        {"Space held", [](TForm1& f) { f.FormKeyDown(VK_SPACE, 0); }, true},
        {"Space pressed and let go",
         [](TForm1& f) {
           f.FormKeyDown(VK_SPACE, 0);
           f.FormKeyUp(VK_SPACE, 0);
         }},
        {"Space let go", [](TForm1& f) { f.FormKeyUp(VK_SPACE, 0); }},
        {"a click on the field",
         [](TForm1& f) {
           f.FormMouseDown(mbLeft, 0, 300, 300);
           f.Form1MouseUp(mbLeft, 0, 300, 300);
         }},
    };
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Way) + (classic ? ", classic pace" : ""));
      int64_t hurriedAt = -1;
      int viewX = -1, viewY = -1, selected = -1;
      const TTurns t = Play(2, [&](int turn, int pump) {
        if (turn != 1 || pump != 6) return;  // a few pauses into the second turn
        hurriedAt = Plat.NowMs;
        viewX = ViewX, viewY = ViewY, selected = SelObj;
        c.Hurry(Form);
        EXPECT_EQ(ViewX, viewX) << "the view stays where the computer put it";
        EXPECT_EQ(ViewY, viewY);
        EXPECT_EQ(SelObj, selected);
      });
      ASSERT_GE(hurriedAt, 0);
      EXPECT_EQ(t.Actions, paced.Actions) << "the same actions, hurried or not";
      EXPECT_TRUE(t.Persons.empty()) << "no action of the person's";
      EXPECT_EQ(t.Ms[0], paced.Ms[0]);
      EXPECT_EQ(t.Ends[1], hurriedAt) << "no time passed in the hurried turn after the hurry";
      for (size_t k = 2; k < t.Ms.size(); ++k) EXPECT_EQ(t.Ms[k], paced.Ms[k]) << "turn " << k << " at its pace";
      // Let go on the person's own turn, the Space that hurried does not
      // also bring the view to the ship selected; the next Space does.
      ASSERT_EQ(PlayerKind[CurPlayer], pkHuman);
      int own = 1;
      while (ObjTable[own].Owner != CurPlayer || !IsShip(ObjTable[own].Cls)) ++own;
      SelObj = own;
      Form.Centraze(ObjTable[own].X + 20, ObjTable[own].Y + 15);
      const int awayX = ViewX, awayY = ViewY;
      if (c.Held) {
        Form.FormKeyUp(VK_SPACE, 0);
        EXPECT_EQ(ViewX, awayX);
        EXPECT_EQ(ViewY, awayY);
      }
      Form.FormKeyUp(VK_SPACE, 0);
      EXPECT_NE(std::make_pair(ViewX, ViewY), std::make_pair(awayX, awayY)) << "Space is the person's again";
    }
  }
}

}  // namespace
