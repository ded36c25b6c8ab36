// SPDX-License-Identifier: GPL-3.0-or-later
// The autosaves: written at the start of every person's turn (of every round
// when only computers play), kept three deep, outside the film and the game's
// state, loaded back as any saved game, and never in the game's way.
#include "game/Autosave.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "files/SafeFile.h"
#include "game/FrameStep.h"
#include "game/SaveFormat.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"
#include "support/StateImage.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AutosaveTest : public GameTest {
protected:
  AutosaveTest() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    Root = fs::temp_directory_path() / ("tidereach-autosave-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(Root);
    fs::create_directories(Root);
    Data.emplace("XDG_DATA_HOME", (Root / "data").string());
    // A program in a folder it may write: the autosaves go beside it.
    fs::create_directories(Root / "game");
    HomeDir = (Root / "game").string() + "/";
    SetAutosaving(true);
  }
  ~AutosaveTest() override {
    SetAutosaving(false);
    std::error_code ec;
    fs::remove_all(Root, ec);
  }

  // An all-sea 72 x 24 game of the given kinds, a brig for each player
  // present, player first present to move.
  void MakeGame(std::initializer_list<uint8_t> kinds) {
    MakeSeaMap(72, 24);
    PlayerCount = 0;
    for (int p = 0; p < MaxPlayers; ++p) {
      PlayerKind[p] = p < static_cast<int>(kinds.size()) ? kinds.begin()[p] : uint8_t{pkNone};
      if (PlayerKind[p] != pkNone) {
        ++PlayerCount;
        Put(5 + 15 * p, 5 + 4 * p, clsBrig, p);
      }
    }
    CurPlayer = 0;
    while (PlayerKind[CurPlayer] == pkNone) ++CurPlayer;
    Wind = 2;
  }

  // A game of the real generator for three persons, past its fly-in.
  void StartGame() {
    Plat.Seed = 31;
    MapWidth = 72;
    MapHeight = 24;
    for (int p = 0; p < MaxPlayers; ++p) PlayerKind[p] = p < 3 ? pkHuman : pkNone;
    PlayerCount = 3;
    Form.NewGame();
    ASSERT_EQ(CurPlayer, 0) << (Plat.Boxes.empty() ? "" : Plat.Boxes.back().Text);
    for (int f = 0; f <= FlySteps && Rejim == rjFlyIn; ++f) Form.GameTick();
    ASSERT_EQ(Rejim, rjGame);
  }

  fs::path Folder() const { return Root / "game" / "autosave"; }
  fs::path File(int n) const { return AutosaveFile(Folder().string() + "/", n); }
  std::vector<std::string> FilesThere() const {
    std::vector<std::string> names;
    if (fs::is_directory(Folder()))
      for (const auto& entry : fs::directory_iterator(Folder())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path Root;
  std::optional<TScopedEnv> Data;
};

// Turn after turn, the autosaves are the games at the start of the turns due,
// newest first; each view is set apart so that no two turns' files agree.
TEST_F(AutosaveTest, TheTurnsDueAreSavedAndKeptThreeDeepNewestFirst) {
  struct TCase {
    const char* Name;
    std::initializer_list<uint8_t> Kinds;
    int Turns;
    std::vector<int> Due;  // the turns, from 1, that begin with an autosave
  };
  const TCase cases[] = {
      {"two persons: every turn", {pkHuman, pkHuman}, 4, {1, 2, 3, 4}},
      {"three computers: each round", {pkComputer, pkComputer, pkComputer}, 7, {3, 6}},
      {"computers where 0 is absent: each round", {pkNone, pkComputer, pkNone, pkComputer}, 5, {2, 4}},
      {"a person among computers: the person's turns", {pkComputer, pkHuman, pkComputer}, 7, {1, 4, 7}},
      {"a computer alone: every turn", {pkComputer}, 2, {1, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Folder());
    MakeGame(c.Kinds);
    std::vector<std::string> saved;  // the texts of the turns due, in order
    for (int turn = 1; turn <= c.Turns; ++turn) {
      ViewX = turn;
      Form.EndTurn();
      if (std::find(c.Due.begin(), c.Due.end(), turn) != c.Due.end()) saved.push_back(SavedGameText(GameState));
      const int kept = std::min<int>(AutosaveKeep, static_cast<int>(saved.size()));
      for (int n = 1; n <= kept; ++n)
        ASSERT_TRUE(ReadText(File(n)) == saved[saved.size() - size_t(n)]) << "turn " << turn << ", autosave-" << n;
      std::vector<std::string> expected;
      for (int n = 1; n <= kept; ++n) expected.push_back("autosave-" + std::to_string(n) + ".sav");
      ASSERT_EQ(FilesThere(), expected) << "turn " << turn << ": the oldest dropped, nothing left over";
    }
    // The games kept are the player's alone.
    EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

TEST_F(AutosaveTest, NeitherTheFilmNorAnythingElseOfTheGameChanges) {
  MakeGame({pkHuman, pkHuman, pkComputer});
  Form.EndTurn();  // a film to keep
  const auto start = std::make_unique<TGameState>(GameState);
  const auto play = [&](bool autosaving) {
    GameState = *start;
    RandSeed(7);
    SetAutosaving(autosaving);
    for (int turn = 0; turn < 4; ++turn) Form.EndTurn();
    Form.NextXod();  // the turn change alone records nothing
    return TStateImage(GameState);
  };
  const TStateImage without = play(false);
  ASSERT_TRUE(FilesThere().size() == 1u) << "the first turn's only";
  const int32_t filmLen = FilmLen;
  const TStateImage with = play(true);
  EXPECT_EQ(FilesThere().size(), 3u);
  EXPECT_EQ(FilmLen, filmLen);
  EXPECT_EQ(FilmLen, start->Files.FilmLen + 4);
  for (int i = 1; i <= FilmLen; ++i) {
    EXPECT_EQ(Film[i].What, i <= start->Files.FilmLen ? start->Files.Film[i].What : uint8_t{acEndTurn}) << i;
  }
  EXPECT_TRUE(with == without) << "the autosaves changed the game";
}

TEST_F(AutosaveTest, LoadingTheNewestResumesTheTurnItWasTakenAt) {
  StartGame();
  Form.EndTurn();
  Form.EndTurn();
  ASSERT_EQ(CurPlayer, 2);
  const auto atStart = std::make_unique<TGameState>(GameState);
  // Play goes on past the player's turn without saving again.
  SetAutosaving(false);
  Form.EndTurn();
  Form.EndTurn();
  ASSERT_NE(CurPlayer, 2);
  SetAutosaving(true);

  Plat.FileChoice = File(1).string();
  Form.LoadGame();
  ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
  EXPECT_EQ(CurPlayer, 2);
  EXPECT_EQ(Rejim, rjGame);
  EXPECT_TRUE(PlayerKind[CurPlayer] == pkHuman);
  // Everything as it stood then, but the film, which goes on recording the
  // run, the dice, which rolled on, the turns, counted from the load, and who
  // can fire among the players not to move: that is worked out as each one's
  // turn begins, and no saved game holds it.
  std::copy(std::begin(Film), std::end(Film), std::begin(atStart->Files.Film));
  atStart->Files.FilmLen = FilmLen;
  atStart->Match.Dice = GameState.Match.Dice;
  atStart->Match.TurnNumber = TurnNumber;
  atStart->Match.TurnsFromLoad = TurnsFromLoad;
  for (int i = 1; i <= MaxObjects; ++i)
    if (ObjTable[i].Owner != CurPlayer) atStart->Match.ObjTable[i].CanFire = ObjTable[i].CanFire;
  EXPECT_TRUE(TStateImage(GameState) == TStateImage(*atStart));
  ExpectConsistent();
}

TEST_F(AutosaveTest, AFailedWriteSaysSoOnStandardErrorOnlyAndTheGameGoesOn) {
  struct TCase {
    const char* Name;
    std::string Home;   // the program's folder
    fs::path InTheWay;  // a file where a folder should be
    int Lines;          // said on standard error in two turns
  };
  const TCase cases[] = {
      {"the autosave folder is a file", HomeDir, Root / "game" / "autosave", 2},
      // The film, which goes with each autosave, fails there too.
      {"the user's data folder is a file", Root.string() + "/closed/", Root / "data" / "tidereach", 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HomeDir = c.Home;
    fs::remove_all(Folder());
    fs::remove_all(Root / "data");
    fs::create_directories(c.InTheWay.parent_path());
    std::ofstream(c.InTheWay) << "mine";
    MakeGame({pkHuman, pkHuman});
    const int32_t film = FilmLen;
    testing::internal::CaptureStderr();
    Form.EndTurn();
    Form.EndTurn();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CurPlayer, 0);
    EXPECT_EQ(Rejim, rjGame);
    EXPECT_TRUE(Plat.Boxes.empty()) << "no message box";
    EXPECT_EQ(FilmLen, film + 2);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.Lines) << said;
    EXPECT_NE(said.find("autosave"), std::string::npos) << said;
    EXPECT_EQ(ReadText(c.InTheWay), "mine");
  }
}

TEST_F(AutosaveTest, AFailedWriteKeepsTheAutosavesThereWere) {
  MakeGame({pkHuman, pkHuman});
  Form.EndTurn();
  Form.EndTurn();
  const std::string newest = ReadText(File(1)), older = ReadText(File(2));
  // Where the new game would go first stands a folder, which no write replaces.
  fs::create_directories(Folder() / "autosave-new.tmp" / "x");
  testing::internal::CaptureStderr();
  Form.EndTurn();
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ReadText(File(1)), newest);
  EXPECT_EQ(ReadText(File(2)), older);
  EXPECT_FALSE(fs::exists(File(3)));
}

TEST_F(AutosaveTest, AFilmReplayedAndAGameOverAreNotSaved) {
  for (const int32_t mode : {rjReplay, rjGameOver}) {
    MakeGame({pkHuman, pkHuman});
    Rejim = mode;
    Form.NextXod();
    EXPECT_FALSE(fs::exists(Folder())) << "mode " << mode;
  }
}

// A new game is saved as its first turn begins: a person's, or a round's
// first among computers alone; not when a computer opens a game of persons.
TEST_F(AutosaveTest, ANewGameIsSavedAsItsFirstTurnBegins) {
  StartGame();
  ASSERT_EQ(FilesThere(), (std::vector<std::string>{"autosave-1.sav"}));
  TGameState loaded = GameState;
  std::string text;
  ASSERT_EQ(ReadFileStart(File(1).string(), text, MaxSavedGameBytes), "");
  ASSERT_EQ(ReadSavedGame(text, loaded), "");
  EXPECT_EQ(loaded.Match.CurPlayer, 0);

  fs::remove_all(Folder());
  MakeGame({pkComputer, pkHuman});
  AutosaveAtGameStart();
  EXPECT_TRUE(FilesThere().empty());
  MakeGame({pkComputer, pkComputer});
  AutosaveAtGameStart();
  EXPECT_EQ(FilesThere(), (std::vector<std::string>{"autosave-1.sav"}));
  SetAutosaving(false);
  fs::remove_all(Folder());
  AutosaveAtGameStart();
  EXPECT_TRUE(FilesThere().empty());
}

}  // namespace
