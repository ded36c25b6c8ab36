// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games: the file's columns, saving through the dialog (the turn ends,
// the name gets its extension, a failed write keeps the old file), loading
// (the same game comes back, compacted; the previous version's files; the
// counts of objects the objects give), and
// every kind of malformed file refused with its line and reason while the
// running game goes on untouched.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "files/SafeFile.h"
#include "game/FrameStep.h"
#include "game/General.h"
#include "game/SaveFormat.h"
#include "support/FileModesForRoot.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"
#include "support/StateImage.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using TLines = std::vector<std::string>;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A refused file's box: in the player's words, the path and the reason below.
std::string Refusal(const std::string& path, const std::string& fault) {
  return std::string("This file is not a saved game of Tidereach, or it is damaged.") + MessageDetailMark + path +
         "\n" + fault + ".";
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The names of the save's own temporary files in folder; no save leaves one.
std::vector<std::string> TempFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".tidereach-")) names.push_back(entry.path().filename());
  return names;
}

// Makes path look as if written long ago.
void MakeOld(const fs::path& path) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

// The number of a process that has ended.
pid_t DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// The saved part of an object, for comparing games.
struct TSavedObj {
  explicit TSavedObj(const TObjRec& o)
      : Fields{o.Owner, o.Cls, o.X, o.Y, o.Armor, o.Shots, o.MoveState, o.Salvo, o.Hit, o.Task} {}
  bool operator==(const TSavedObj&) const = default;
  std::array<int, 10> Fields;
};

std::vector<TSavedObj> PresentObjects() {
  std::vector<TSavedObj> list;
  for (int i = 1; i <= MaxObjects; ++i)
    if (IsPresent(ObjTable[i])) list.emplace_back(ObjTable[i]);
  return list;
}

class SavedGameTest : public GameTest {
protected:
  SavedGameTest() { HomeDir = Folder.Dir(); }

  // A game of the real generator on a map of width x height.
  void StartGame(uint64_t seed, int width = 72, int height = 24) {
    Plat.Seed = seed;
    MapWidth = width;
    MapHeight = height;
    Form.NewGame();
    ASSERT_GE(CurPlayer, 0) << (Plat.Boxes.empty() ? "" : Plat.Boxes.back().Text);
    for (int f = 0; f <= FlySteps && Rejim == rjFlyIn; ++f) Form.GameTick();  // the fly-in, undrawn
    ASSERT_EQ(Rejim, rjGame);
  }

  // A small hand-made game: an all-sea 72 x 24 map of open water, player 0's
  // brig and citadel and player 1's fort; player 0 to move with the brig
  // selected, a breeze towards direction 3.
  void MakeSmallGame() {
    MakeSeaMap(72, 24);
    ViewX = ViewY = 0;
    for (auto& column : KVGrid)
      for (auto& word : column) word = 3;
    Put(2, 2, clsBrig, 0);
    Put(10, 5, clsFort, 1);
    Put(20, 7, clsCitadel, 0);
    SelObj = 1;
    Wind = 3;
    RuleBuildForts = RuleBuildShips = RuleBuildCannons = 1;
    RuleLayMines = 0;
  }

  // Frees slot i as a sinking does.
  void Remove(int i) {
    TObjRec& o = ObjTable[i];
    MapCells[o.X][o.Y].Obj = 0;
    --PlayerObjs[o.Owner];
    o.Owner = ownFree;
  }

  // Saves through the dialog, which answers with name in the folder.
  void Save(const std::string& name) {
    Plat.FileChoice = Folder.Dir() + name;
    Form.SaveGame();
  }
  void Load(const std::string& path) {
    Plat.FileChoice = path;
    Form.LoadGame();
  }

  TTempFolder Folder;
};

// ---- The columns -------------------------------------------------------------

TEST_F(SavedGameTest, TheExampleCellLineAndTheHeaderColumns) {
  MakeSmallGame();
  const std::vector<std::string> lines = SplitLines(SavedGameText(GameState));
  ASSERT_EQ(lines.size(), 1u + 72 * 24 + 3);
  // Player 0's brig on open sea whose quarters are open water of variant 0.
  EXPECT_EQ(lines[1 + 2 * 72 + 2], "00200003000300030003");
  EXPECT_EQ(lines[1 + 0], "00000003000300030003");
  // clang-format off
  //                  width height view     exp cur count sel  wind objects   kinds rules
  EXPECT_EQ(lines[0], "072" "024" "000000" "1" "0" "2"  "001" "03" "02010000" "1100" "1110");
  // clang-format on
  EXPECT_EQ(lines[1 + 72 * 24], "00200200203100025000");      // the brig
  EXPECT_EQ(lines[1 + 72 * 24 + 1], "11301000507300050000");  // the fort, class 13 of player 1
  for (const std::string& l : lines) EXPECT_EQ(l.size(), l == lines[0] ? 36u : 20u) << l;
  EXPECT_EQ(SavedGameText(GameState).substr(36, 2), "\r\n");
}

TEST_F(SavedGameTest, WindIsWrittenInTwoColumnsAndReadBack) {
  struct TCase {
    int32_t Wind;
    const char* Text;
  };
  const TCase cases[] = {{-3, "-3"}, {8, "08"}, {0, "00"}, {-8, "-8"}, {7, "07"}};
  for (const TCase& c : cases) {
    MakeSmallGame();
    Wind = c.Wind;
    const std::string text = SavedGameText(GameState);
    EXPECT_EQ(text.substr(18, 2), c.Text);
    auto loaded = std::make_unique<TGameState>(GameState);
    loaded->Match.Wind = 99;
    EXPECT_EQ(ReadSavedGame(text, *loaded), "");
    EXPECT_EQ(loaded->Match.Wind, c.Wind);
  }
}

TEST_F(SavedGameTest, ACountOfObjectsAboveNinetyNineKeepsTheColumnsAndComesBackFromTheObjects) {
  MakeSmallGame();
  for (int k = 0; k < 120; ++k) Put(30 + k % 40, 10 + k / 40, clsCutter, 1);
  ASSERT_EQ(PlayerObjs[1], 121);
  const std::string text = SavedGameText(GameState);
  EXPECT_EQ(text.substr(20, 8), "02990000");
  auto loaded = std::make_unique<TGameState>(GameState);
  loaded->Match.PlayerObjs[1] = 0;
  ASSERT_EQ(ReadSavedGame(text, *loaded), "");
  EXPECT_EQ(loaded->Match.PlayerObjs[0], 2);
  EXPECT_EQ(loaded->Match.PlayerObjs[1], 121);
}

// ---- Saving --------------------------------------------------------------------

TEST_F(SavedGameTest, SavingAsksInTheProgramFolderEndsTheTurnAndWritesTheFile) {
  StartGame(7);
  const int before = CurPlayer;
  Save("game");
  ASSERT_EQ(Plat.FileDialogs.size(), 1u);
  EXPECT_TRUE(Plat.FileDialogs[0].Saving);
  EXPECT_EQ(Plat.FileDialogs[0].Title, "Save Game (ends your turn)");
  EXPECT_EQ(Plat.FileDialogs[0].Folder, Folder.Dir());
  EXPECT_EQ(Plat.FileDialogs[0].Mask, "*.sav");
  EXPECT_NE(CurPlayer, before);
  // The turn's end is in the film with the wind it drew.
  EXPECT_EQ(Film[FilmLen].What, acEndTurn);
  EXPECT_EQ(Film[FilmLen].B, Wind + 100);
  EXPECT_EQ(ReadText(Folder.Path / "game.sav"), SavedGameText(GameState));
  EXPECT_TRUE(TempFilesIn(Folder.Path).empty());
  EXPECT_TRUE(Plat.Boxes.empty());
}

TEST_F(SavedGameTest, TheFileNameGetsItsExtensionUnlessItHasItInAnyCase) {
  struct TCase {
    const char* Typed;
    const char* Written;
  };
  const TCase cases[] = {
      {"game", "game.sav"},         {"GAME.SAV", "GAME.SAV"}, {"game.Sav", "game.Sav"},
      {"game.txt", "game.txt.sav"}, {"game.", "game..sav"},   {"v1.2/game", "v1.2/game.sav"},
  };
  fs::create_directories(Folder.Path / "v1.2");
  StartGame(3);
  for (const TCase& c : cases) {
    EXPECT_EQ(SavFileName(c.Typed), c.Written);
    Save(c.Typed);
    EXPECT_TRUE(fs::is_regular_file(Folder.Path / c.Written)) << c.Typed;
  }
  EXPECT_TRUE(Plat.Boxes.empty());
}

TEST_F(SavedGameTest, ACancelledSaveLeavesTheTurnAndWritesNothing) {
  StartGame(5);
  const TStateImage before(GameState);
  Plat.FileChoice = "";
  Form.SaveGame();
  EXPECT_EQ(Plat.FileDialogs.size(), 1u);
  EXPECT_TRUE(TStateImage(GameState) == before);
  EXPECT_TRUE(fs::is_empty(Folder.Path));
}

TEST_F(SavedGameTest, SavingOverAFileAsksFirstAndBackLosesNothing) {
  struct TCase {
    int Answer;  // -1: the question dismissed
    bool Saved;
  };
  for (const TCase c : {TCase{0, true}, TCase{1, false}, TCase{-1, false}}) {
    SCOPED_TRACE(testing::Message() << "answer " << c.Answer);
    StartGame(5);
    Plat.Questions.clear();
    Plat.QuestionAnswer = c.Answer;
    WriteText(Folder.Path / "voyage.sav", "the game saved before");
    const TStateImage before(GameState);
    const int32_t filmLen = FilmLen;
    Save("voyage.sav");
    ASSERT_EQ(Plat.Questions.size(), 1u);
    EXPECT_EQ(Plat.Questions[0].Caption, "Save Game");
    EXPECT_EQ(Plat.Questions[0].Text, Folder.Dir() +
                                          "voyage.sav already exists. Save the game over it? Saving ends "
                                          "your turn.");
    EXPECT_EQ(Plat.Questions[0].Answers, (std::vector<std::string>{"Save over it", "Back"}));
    if (c.Saved) {
      EXPECT_EQ(ReadText(Folder.Path / "voyage.sav"), SavedGameText(GameState));
      EXPECT_EQ(FilmLen, filmLen + 1) << "the turn ended";
      continue;
    }
    EXPECT_TRUE(TStateImage(GameState) == before) << "the turn goes on";
    EXPECT_EQ(FilmLen, filmLen);
    EXPECT_EQ(ReadText(Folder.Path / "voyage.sav"), "the game saved before");
  }
  // A new name is saved without a question.
  Plat.Questions.clear();
  Save("another");
  EXPECT_TRUE(Plat.Questions.empty());
  EXPECT_TRUE(fs::is_regular_file(Folder.Path / "another.sav"));
}

TEST_F(SavedGameTest, LoadingOverAGameUnderWayAsksFirstAndBackLosesNothing) {
  StartGame(5);
  Save("voyage.sav");
  Form.EndTurn();
  for (const int answer : {1, -1, 0}) {
    SCOPED_TRACE(testing::Message() << "answer " << answer);
    Plat.Questions.clear();
    Plat.QuestionAnswer = answer;
    const TStateImage before(GameState);
    Load(Folder.Dir() + "voyage.sav");
    ASSERT_EQ(Plat.Questions.size(), 1u);
    EXPECT_EQ(Plat.Questions[0].Answers, (std::vector<std::string>{"Load it", "Back"}));
    EXPECT_EQ(TStateImage(GameState) == before, answer != 0);
  }
  // With no game under way there is nothing to lose.
  CurPlayer = -1;
  Form.SetREJIM(rjTitle);
  Plat.Questions.clear();
  Load(Folder.Dir() + "voyage.sav");
  EXPECT_TRUE(Plat.Questions.empty());
  EXPECT_GE(CurPlayer, 0);
}

TEST_F(SavedGameTest, ALoadedGameCountsItsTurnsAfreshWithoutABanner) {
  StartGame(9);
  Save("game");
  Form.BannerPlayer = CurPlayer;
  Form.HasOwnView[0] = true;
  TurnNumber = 12;
  Load(Folder.Dir() + "game.sav");
  EXPECT_EQ(Form.BannerPlayer, -1);
  EXPECT_FALSE(Form.HasOwnView[0]);
  EXPECT_EQ(TurnNumber, 1);
  EXPECT_TRUE(TurnsFromLoad);
}

TEST_F(SavedGameTest, NeitherSaveNorLoadActsInTheMiddleOfTheComputersTurn) {
  StartGame(5);
  CompBusy = 1;
  const TStateImage before(GameState);
  Save("game");
  Load(Folder.Dir() + "game.sav");
  EXPECT_TRUE(Plat.FileDialogs.empty());
  EXPECT_TRUE(TStateImage(GameState) == before);
}

TEST_F(SavedGameTest, AnUnwritableProgramFolderStartsTheDialogsInTheUsersDataFolder) {
  // A folder that does not exist cannot be written, not even by root.
  HomeDir = Folder.Dir() + "installed/";
  const TScopedEnv xdg("XDG_DATA_HOME", (Folder.Path / "xdg").string());
  StartGame(5);
  Plat.FileChoice = "";
  Form.SaveGame();
  Form.LoadGame();
  ASSERT_EQ(Plat.FileDialogs.size(), 2u);
  EXPECT_EQ(Plat.FileDialogs[0].Folder, Folder.Dir() + "xdg/tidereach/");
  EXPECT_EQ(Plat.FileDialogs[1].Folder, Folder.Dir() + "xdg/tidereach/");
  EXPECT_TRUE(fs::is_directory(Folder.Path / "xdg" / "tidereach"));
}

// The dialogs open where the player last saved or loaded, while that folder
// is there; a folder gone since sends them back to the usual place.
TEST_F(SavedGameTest, TheDialogsOpenWhereTheLastFileWasSavedOrLoaded) {
  StartGame(5);
  fs::create_directories(Folder.Path / "voyages");
  Plat.FileChoice = Folder.Dir() + "voyages/first.sav";
  Form.SaveGame();
  Plat.FileChoice = "";
  Form.LoadGame();
  Form.SaveGame();
  ASSERT_EQ(Plat.FileDialogs.size(), 3u);
  EXPECT_EQ(Plat.FileDialogs[0].Folder, Folder.Dir());
  EXPECT_EQ(Plat.FileDialogs[1].Folder, Folder.Dir() + "voyages/");
  EXPECT_EQ(Plat.FileDialogs[2].Folder, Folder.Dir() + "voyages/");
  EXPECT_EQ(LastFilesFolder, Folder.Dir() + "voyages/");

  fs::remove_all(Folder.Path / "voyages");
  Form.LoadGame();
  EXPECT_EQ(Plat.FileDialogs.back().Folder, Folder.Dir());
}

// A save that cannot be written says so, names the file and the reason, and
// leaves the old file byte for byte; the turn has ended all the same.
class FailedSaveTest : public SavedGameTest {
protected:
  // Saves once, then again with save() under the failing condition.
  void SaveOverOldFile(const std::string& name, const std::function<void()>& save, const std::string& reason) {
    StartGame(11);
    Save(name);
    const fs::path path = Folder.Path / SavFileName(name);
    const std::string old = ReadText(path);
    ASSERT_FALSE(old.empty());
    const int32_t player = CurPlayer;
    Plat.FileChoice = Folder.Dir() + name;
    save();
    EXPECT_NE(CurPlayer, player);
    ASSERT_EQ(Plat.Boxes.size(), 1u);
    EXPECT_EQ(Plat.Boxes[0].Caption, "Attention!");
    EXPECT_EQ(Plat.Boxes[0].Text, "Cannot save the game to " + path.string() + ": " + reason);
    EXPECT_EQ(ReadText(path), old) << "the old file changed";
    EXPECT_TRUE(TempFilesIn(Folder.Path).empty());
  }
};

TEST_F(FailedSaveTest, AReadOnlyFolderKeepsTheOldFile) {
  SaveOverOldFile(
      "game",
      [&] {
        const TFileModesForRoot asEveryone;
        fs::permissions(Folder.Path, fs::perms::owner_read | fs::perms::owner_exec);
        Form.SaveGame();
        fs::permissions(Folder.Path, fs::perms::owner_all);
      },
      "Permission denied");
}

TEST_F(FailedSaveTest, AWriteCutShortKeepsTheOldFile) {
  // A file-size limit stops the write half-way, as a full disk would, and
  // stops root too.
  SaveOverOldFile(
      "game.sav",
      [&] {
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 4096;
        auto* const previous = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        Form.SaveGame();
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, previous);
      },
      "File too large");
}

TEST_F(SavedGameTest, AFolderThatIsAFileIsReportedToo) {
  StartGame(2);
  WriteText(Folder.Path / "plain", "x");
  Save("plain/game");
  ASSERT_EQ(Plat.Boxes.size(), 1u);
  EXPECT_EQ(Plat.Boxes[0].Text, "Cannot save the game to " + Folder.Dir() + "plain/game.sav: Not a directory");
  EXPECT_EQ(ReadText(Folder.Path / "plain"), "x");
}

TEST_F(SavedGameTest, NamesUpToTheLongestTheSystemAllowsAreSaved) {
  // A name's folder entry holds at most 255 bytes; the temporary file beside
  // it must not need more than the name itself.
  StartGame(9);
  for (size_t length : {252u, 253u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'g') + ".sav";
    Save(name);
    EXPECT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
    Plat.Boxes.clear();
    ASSERT_TRUE(fs::is_regular_file(Folder.Path / name));
    EXPECT_TRUE(ReadText(Folder.Path / name) == SavedGameText(GameState));
  }
  // One more byte is the system's refusal, said as such.
  const std::string tooLong = std::string(252, 'g') + ".sav";
  Save(tooLong);
  ASSERT_EQ(Plat.Boxes.size(), 1u);
  EXPECT_EQ(Plat.Boxes[0].Text, "Cannot save the game to " + Folder.Dir() + tooLong + ": File name too long");
  EXPECT_TRUE(TempFilesIn(Folder.Path).empty());
}

TEST_F(SavedGameTest, TheStrayFileOfAKilledSaveGoesAtTheNextSave) {
  StartGame(12);
  Save("game");
  const std::string old = ReadText(Folder.Path / "game.sav");
  // A save killed half-way by the file-size limit, in a process of its own.
  const pid_t child = fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit small{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &small);
    signal(SIGXFSZ, SIG_DFL);
    WriteWholeFile(Folder.Dir() + "game.sav", std::string(65536, 'x'));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(ReadText(Folder.Path / "game.sav"), old);
  // Whatever the folder holds besides the saved games.
  const auto strays = [&] {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(Folder.Path))
      if (entry.path().extension() != ".sav") found.push_back(entry.path());
    return found;
  };
  ASSERT_EQ(strays().size(), 1u);

  // Later, a save into the same folder, under another name.
  MakeOld(strays()[0]);
  Save("other");
  EXPECT_TRUE(Plat.Boxes.empty());
  EXPECT_TRUE(strays().empty());
  EXPECT_EQ(ReadText(Folder.Path / "game.sav"), old);
}

TEST_F(SavedGameTest, ASaveRemovesOnlyOurOwnTemporaryFilesThatNoSaveWillFinish) {
  const std::string dead = std::to_string(DeadPid());
  const std::string self = std::to_string(getpid());
  const std::string living = std::to_string(getppid());
  struct TCase {
    std::string Name;
    bool Old;
    bool Stays;
  };
  const TCase cases[] = {
      {".tidereach-" + dead + "-aB3xY9.tmp", true, false},   // its save was killed
      {".tidereach-" + self + "-Qw7Er2.tmp", true, false},   // an earlier process of our number
      {".tidereach-" + living + "-Live42.tmp", true, true},  // its process still runs
      {".tidereach-" + dead + "-Young1.tmp", false, true},   // may be another machine's save in the making
      // Similar names of others.
      {"tidereach-" + dead + "-aB3xY9.tmp", true, true},       // no leading dot
      {".tidereach-" + dead + "-aB3xY9.tmp.bak", true, true},  // another ending
      {".tidereach-" + dead + "-aB3xY.tmp", true, true},       // five letters
      {".tidereach-" + dead + "-aB_xY9.tmp", true, true},      // not a letter
      {".tidereach-" + dead + "-aB3xY9.TMP", true, true},      // upper case
      {".tidereach-x" + dead + "-aB3xY9.tmp", true, true},     // no number
      {".tidereach-0" + dead + "-aB3xY9.tmp", true, true},     // not as we write numbers
      {".tidereach--aB3xY9.tmp", true, true},                  // no number at all
      {"game.sav.tmp", true, true},                            // the save's name with ".tmp"
  };
  for (const TCase& c : cases) {
    WriteText(Folder.Path / c.Name, "left");
    if (c.Old) MakeOld(Folder.Path / c.Name);
  }
  // A folder of our files' name is no file of ours.
  const fs::path folder = Folder.Path / (".tidereach-" + dead + "-Folder.tmp");
  fs::create_directory(folder);
  MakeOld(folder);

  StartGame(13);
  Save("game");
  EXPECT_TRUE(Plat.Boxes.empty());
  for (const TCase& c : cases) EXPECT_EQ(fs::exists(Folder.Path / c.Name), c.Stays) << c.Name;
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_regular_file(Folder.Path / "game.sav"));
}

// ---- Loading ---------------------------------------------------------------------

TEST_F(SavedGameTest, SaveThenLoadGivesTheSameGameCompactedWithTheSelectionKept) {
  StartGame(21);
  // Sunk ships leave free slots before the objects of the next player, whose
  // highest object the turn change selects.
  for (int i : {2, 3, 5}) Remove(i);
  Save("game");
  const int selected = SelObj;
  ASSERT_GT(selected, 5);
  const TSavedObj selectedObj(ObjTable[selected]);
  const std::vector<TSavedObj> objects = PresentObjects();
  const int32_t width = MapWidth, height = MapHeight, player = CurPlayer, wind = Wind;
  const auto saved = std::make_unique<TGameState>(GameState);

  // Another game meanwhile, of another size, and settings a file does not hold.
  StartGame(100, 88, 32);
  ShotCount[0] = 7;
  RuleCycling = 0;
  const int32_t film = FilmLen;
  Load(Folder.Dir() + "game.sav");

  ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
  EXPECT_EQ(Plat.FileDialogs.back().Title, "Load Game");
  EXPECT_FALSE(Plat.FileDialogs.back().Saving);
  EXPECT_EQ(MapWidth, width);
  EXPECT_EQ(MapHeight, height);
  EXPECT_EQ(CurPlayer, player);
  EXPECT_EQ(Wind, wind);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      ASSERT_EQ(MapCells[x][y].Obj, saved->Match.MapCells[x][y].Obj) << x << "," << y;
      ASSERT_EQ(MapCells[x][y].Ter, saved->Match.MapCells[x][y].Ter) << x << "," << y;
    }
  }
  for (int i = 0; i < 2 * width; ++i)
    for (int j = 0; j < 2 * height; ++j) ASSERT_EQ(KVGrid[i][j], saved->Match.KVGrid[i][j]) << i << "," << j;
  // The same objects in the same order, now in slots 1 .. n.
  const int n = static_cast<int>(objects.size());
  for (int i = 1; i <= n; ++i) EXPECT_TRUE(TSavedObj(ObjTable[i]) == objects[i - 1]) << "slot " << i;
  for (int i = n + 1; i <= MaxObjects; ++i) EXPECT_EQ(ObjTable[i].Owner, ownFree);
  EXPECT_EQ(SelObj, selected - 3);
  EXPECT_TRUE(TSavedObj(ObjTable[SelObj]) == selectedObj);
  for (int p = 0; p < MaxPlayers; ++p) {
    EXPECT_EQ(PlayerObjs[p], saved->Match.PlayerObjs[p]);
    EXPECT_EQ(PlayerKind[p], saved->Match.PlayerKind[p]);
  }
  // What the file does not hold stays as the running game had it.
  EXPECT_EQ(ShotCount[0], 7);
  EXPECT_EQ(RuleCycling, 0);
  EXPECT_EQ(FilmLen, film);
  EXPECT_EQ(Rejim, rjGame);
  EXPECT_EQ(PanelW, 4 * width + 12);
  ExpectConsistent();
  EXPECT_EQ(CheckObjectCounts(), "");
}

TEST_F(SavedGameTest, LoadingRecomputesWhoCanFireForThePlayerToMove) {
  MakeSmallGame();
  Put(4, 2, clsCutter, 1);  // in the brig's range of 2
  const std::string text = SavedGameText(GameState);
  WriteText(Folder.Path / "near.sav", text);
  StartGame(4);
  Load(Folder.Dir() + "near.sav");
  ASSERT_TRUE(Plat.Boxes.empty());
  EXPECT_EQ(ObjTable[1].Cls, clsBrig);
  EXPECT_EQ(ObjTable[1].CanFire, 1);
  EXPECT_EQ(ObjTable[3].CanFire, 0);  // the citadel sees nobody
}

TEST_F(SavedGameTest, LineEndsOfLineFeedAloneAndAMapWithoutObjectsLoad) {
  MakeSeaMap(80, 40);
  SelObj = 0;
  std::string text = SavedGameText(GameState);
  std::string unix;
  for (char ch : text)
    if (ch != '\r') unix += ch;
  WriteText(Folder.Path / "empty.sav", unix);
  StartGame(8);
  Load(Folder.Dir() + "empty.sav");
  ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
  EXPECT_EQ(MapWidth, 80);
  EXPECT_TRUE(PresentObjects().empty());
  for (int x = 0; x < 80; ++x)
    for (int y = 0; y < 40; ++y) ASSERT_EQ(MapCells[x][y].Obj, 0);
  EXPECT_EQ(SelObj, 0);
}

TEST_F(SavedGameTest, APreviousVersionFileHasPersonsNoCannonsOrMinesAndRaisedClasses) {
  // Three fewer classes then: the fort was 10 and the citadel 11.
  // clang-format off
  std::vector<std::string> lines = {
      //          width height view     exp cur count sel  wind objects   kinds forts ships
      std::string("072" "024" "000000" "1" "1" "2"  "002" "05" "02010000" "0000" "1" "1"),
  };
  // clang-format on
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 72; ++x) {
      std::string cell = "00000003000300030003";
      if (x == 1 && y == 1) cell = "01020200020002000200";  // player 0's fort on full land
      if (x == 3 && y == 3) cell = "02720200020002000200";  // player 1's citadel
      if (x == 5 && y == 5) cell = "00200013002300030003";  // player 0's brig
      lines.push_back(cell);
    }
  }
  lines.push_back("01000100107300050000");
  lines.push_back("11100300309100075000");
  lines.push_back("00200500503100025000");
  ASSERT_EQ(lines[0].size(), 34u);
  WriteText(Folder.Path / "old.sav", JoinLines(lines));

  ResetGameState();
  HomeDir = Folder.Dir();
  RuleBuildCannons = RuleLayMines = 1;
  PlayerKind[0] = pkComputer;
  Load(Folder.Dir() + "old.sav");
  ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
  EXPECT_EQ(PlayerKind[0], pkHuman);
  EXPECT_EQ(PlayerKind[1], pkHuman);
  EXPECT_EQ(PlayerKind[2], pkNone);
  EXPECT_EQ(PlayerKind[3], pkNone);
  EXPECT_EQ(RuleBuildCannons, 0);
  EXPECT_EQ(RuleLayMines, 0);
  EXPECT_EQ(RuleBuildForts, 1);
  EXPECT_EQ(MapCells[1][1].Obj, clsFort);
  EXPECT_EQ(MapCells[3][3].Obj, clsCitadel + 16);
  EXPECT_EQ(MapCells[5][5].Obj, clsBrig);
  EXPECT_EQ(ObjTable[1].Cls, clsFort);
  EXPECT_EQ(ObjTable[2].Cls, clsCitadel);
  EXPECT_EQ(ObjTable[3].Cls, clsBrig);
  EXPECT_EQ(ObjTable[2].Owner, 1);
  EXPECT_EQ(KVGrid[2][2], 0x200);
  EXPECT_EQ(KVGrid[10][10], 0x13);
  EXPECT_EQ(KVGrid[11][10], 0x23);
  EXPECT_EQ(KVGrid[10][11], 0x03);
  EXPECT_EQ(CurPlayer, 1);
  EXPECT_EQ(SelObj, 2);
  EXPECT_EQ(Wind, 5);
  ExpectConsistent();
}

// A previous version's file (the 34-character header) of a 72 x 24 sea with
// the citadel, then class 11, of each player whose kind is not 0; the first
// of them to move.
std::string PreviousVersionFile(const std::string& kinds, int count) {
  const auto present = [&](int p) { return kinds[size_t(p)] != '0'; };
  int first = 0;  // also when nobody is marked
  for (int p = MaxPlayers - 1; p >= 0; --p) first = present(p) ? p : first;
  std::string objects;
  for (int p = 0; p < MaxPlayers; ++p) objects += present(p) ? "01" : "00";
  // Width, height, view and experience; the player to move and the count;
  // selection and wind; objects and kinds; forts and ships.
  const std::string header =
      "0720240000001" + std::to_string(first) + std::to_string(count) + "00000" + objects + kinds + "11";
  std::vector<std::string> lines = {header};
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 72; ++x) {
      const int p = (x - 2) / 10;
      const bool citadel = y == 2 && x % 10 == 2 && p < MaxPlayers && present(p);
      lines.push_back(citadel ? IntTo3(11 + 16 * p) + "20200020002000200" : "00000003000300030003");
    }
  }
  for (int p = 0; p < MaxPlayers; ++p)
    if (present(p)) lines.push_back(std::to_string(p) + "11" + IntTo3(2 + 10 * p) + "00209100075000");  // on row 2
  return JoinLines(lines);
}

TEST_F(SavedGameTest, APreviousVersionFileKeepsItsAbsentPlayersAbsent) {
  struct TCase {
    std::string Kinds;
    int Count;
    std::array<int, 4> Loaded;  // the kinds afterwards
    std::string Fault;
  };
  const TCase cases[] = {
      {"1010", 2, {1, 0, 1, 0}, ""},
      {"0220", 2, {0, 1, 1, 0}, ""},
      {"0001", 1, {0, 0, 0, 1}, ""},
      {"2121", 4, {1, 1, 1, 1}, ""},
      // A file that marks nobody: its first players are there.
      {"0000", 3, {1, 1, 1, 0}, ""},
      {"1010", 3, {}, "line 1: the count of players 3 disagrees with the 2 players present"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kinds + " " + std::to_string(c.Count));
    const std::string text = PreviousVersionFile(c.Kinds, c.Count);
    ASSERT_EQ(text.find("\r\n"), 34u);
    WriteText(Folder.Path / "old.sav", text);
    StartGame(14);
    Plat.Boxes.clear();
    Load(Folder.Dir() + "old.sav");
    if (!c.Fault.empty()) {
      ASSERT_EQ(Plat.Boxes.size(), 1u);
      EXPECT_EQ(Plat.Boxes[0].Text, Refusal(Folder.Dir() + "old.sav", c.Fault));
      continue;
    }
    ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
    EXPECT_EQ((std::array<int, 4>{PlayerKind[0], PlayerKind[1], PlayerKind[2], PlayerKind[3]}), c.Loaded);
    EXPECT_EQ(PlayerCount, c.Count);
    EXPECT_NE(PlayerKind[CurPlayer], pkNone);
    for (int p = 0; p < MaxPlayers; ++p) {
      if (c.Kinds[size_t(p)] != '0') {
        EXPECT_EQ(MapCells[2 + 10 * p][2].Obj, clsCitadel + 16 * p) << p;
      }
    }
    ExpectConsistent();
    // The game goes on among the players that are there.
    Form.EndTurn();
    EXPECT_NE(PlayerKind[CurPlayer], pkNone);
  }
}

TEST_F(SavedGameTest, LoadingFromTheTitleBeforeAnyGameEntersTheGameAfterwardsItDoesNot) {
  MakeSmallGame();
  WriteText(Folder.Path / "small.sav", SavedGameText(GameState));

  // Straight after the start: no game was played, Escape cannot reach one.
  ResetGameState();
  HomeDir = Folder.Dir();
  Form.SetREJIM(rjTitle);
  Load(Folder.Dir() + "small.sav");
  EXPECT_EQ(Rejim, rjFlyIn);  // the field assembles as for a new game

  // A game has been played: the title stays and Escape leads back to it.
  Form.SetREJIM(rjGame);
  Form.SetREJIM(rjTitle);
  Load(Folder.Dir() + "small.sav");
  EXPECT_EQ(Rejim, rjTitle);
  EXPECT_TRUE(Plat.Boxes.empty());
}

// The command line's --load: no dialog; the file comes in as a load from the
// title does, and a file that cannot be read or is refused says why and
// leaves the title.
TEST_F(SavedGameTest, LoadingAFileByNameFromTheStartEntersItOrSaysWhyNot) {
  MakeSmallGame();
  CurPlayer = 1;
  WriteText(Folder.Path / "small.sav", SavedGameText(GameState));
  WriteText(Folder.Path / "broken.sav", "not a saved game\n");

  ResetGameState();
  HomeDir = Folder.Dir();
  Form.SetREJIM(rjTitle);
  EXPECT_FALSE(Form.LoadGameFile(Folder.Dir() + "missing.sav"));
  ASSERT_EQ(Plat.Boxes.size(), 1u);
  EXPECT_NE(Plat.Boxes[0].Text.find("missing.sav"), std::string::npos) << Plat.Boxes[0].Text;
  EXPECT_EQ(Rejim, rjTitle);
  EXPECT_FALSE(Form.LoadGameFile(Folder.Dir() + "broken.sav"));
  ASSERT_EQ(Plat.Boxes.size(), 2u);
  EXPECT_NE(Plat.Boxes[1].Text.find("not a saved game"), std::string::npos) << Plat.Boxes[1].Text;
  EXPECT_EQ(Rejim, rjTitle);

  EXPECT_TRUE(Form.LoadGameFile(Folder.Dir() + "small.sav"));
  EXPECT_EQ(Rejim, rjFlyIn);
  EXPECT_EQ(Plat.Boxes.size(), 2u);
  EXPECT_EQ(MapWidth, 72);
  EXPECT_EQ(CurPlayer, 1);
  EXPECT_EQ(ObjTable[1].Cls, clsBrig);
}

TEST_F(SavedGameTest, ACancelledOrUnreadableLoadChangesNothingAndWithoutAGameShowsTheTitle) {
  StartGame(6);
  const TStateImage before(GameState);
  Plat.FileChoice = "";
  Form.LoadGame();
  Load(Folder.Dir() + "missing.sav");
  Load(Folder.Dir());  // a folder
  EXPECT_TRUE(TStateImage(GameState) == before);
  EXPECT_TRUE(Plat.Boxes.empty());

  CurPlayer = -1;
  Rejim = rjOptions;
  Load(Folder.Dir() + "missing.sav");
  EXPECT_EQ(Rejim, rjTitle);
}

// ---- Malformed files ---------------------------------------------------------------

class MalformedFileTest : public SavedGameTest {
protected:
  // The small game's file as lines: header, map (line 2 + 72 y + x), and
  // the brig, the fort and the citadel on lines 1730, 1731, 1732.
  std::vector<std::string> SmallGameLines() {
    MakeSmallGame();
    return SplitLines(SavedGameText(GameState));
  }
  static std::string& MapLine(std::vector<std::string>& lines, int x, int y) { return lines[1 + 72 * y + x]; }
};

TEST_F(MalformedFileTest, EachFaultIsRefusedWithItsLineAndTheGameGoesOnUntouched) {
  struct TCase {
    const char* What;
    std::function<void(TLines&)> Edit;
    std::string Fault;
  };
  const TCase cases[] = {
      {"an empty file", [](TLines& l) { l.clear(); }, "line 1: the file is empty"},
      {"a short header", [](TLines& l) { l[0].resize(20); },
       "line 1: the line is too short (20 characters, 34 needed)"},
      {"a header of 35 characters", [](TLines& l) { l[0].resize(35); },
       "line 1: the line is too short (35 characters, 36 needed)"},
      {"a width that is not a number", [](TLines& l) { l[0][1] = 'a'; },
       "line 1: the map width (columns 1-3) \"0a2\" is not a number"},
      {"a width beyond the limits", [](TLines& l) { l[0].replace(0, 3, "130"); },
       "line 1: the map width (columns 1-3) is 130, outside 72..120"},
      {"a height beyond the arrays", [](TLines& l) { l[0].replace(3, 3, "090"); },
       "line 1: the map height (columns 4-6) is 90, outside 24..88"},
      {"a view outside the map", [](TLines& l) { l[0].replace(6, 3, "072"); },
       "line 1: the view (72, 0) lies outside the map of 72 x 24"},
      {"a wind beyond storms", [](TLines& l) { l[0].replace(18, 2, "09"); },
       "line 1: the wind (columns 19-20) is 9, outside -8..8"},
      {"a player kind of 3", [](TLines& l) { l[0][29] = '3'; },
       "line 1: the kind of player 1 (columns 30-30) is 3, outside 0..2"},
      {"no player present", [](TLines& l) { l[0].replace(28, 4, "0000"); }, "line 1: no player is present"},
      {"an absent current player", [](TLines& l) { l[0][13] = '2'; }, "line 1: the current player 2 is absent"},
      {"a count of players that disagrees", [](TLines& l) { l[0][14] = '3'; },
       "line 1: the count of players 3 disagrees with the 2 players present"},
      {"a selection beyond the objects", [](TLines& l) { l[0].replace(15, 3, "004"); },
       "line 1: the selected object 4 is beyond the 3 objects of the file (from line 1730)"},
      {"a file that ends in the map", [](TLines& l) { l.resize(1 + 1727); },
       "line 1729: the file ends before the map does (1728 map lines after the header)"},
      {"a short map line", [](TLines& l) { MapLine(l, 4, 0).resize(19); },
       "line 6: the line is too short (19 characters, 20 needed)"},
      {"a lower-case hexadecimal digit", [](TLines& l) { MapLine(l, 0, 1).replace(4, 4, "000a"); },
       "line 74: the top left quarter (columns 5-8) \"000a\" is not a number"},
      {"a terrain beyond the codes", [](TLines& l) { MapLine(l, 1, 1)[3] = '7'; },
       "line 75: the terrain (columns 4-4) is 7, outside 0..6"},
      {"the unused terrain code", [](TLines& l) { MapLine(l, 1, 1)[3] = '3'; },
       "line 75: the terrain code 3 is not used"},
      {"a cell code without its object", [](TLines& l) { MapLine(l, 30, 3).replace(0, 3, "005"); },
       "line 248: the cell (30, 3) holds the object code 5 but no object stands there"},
      {"a cell code that disagrees", [](TLines& l) { MapLine(l, 2, 2).replace(0, 3, "003"); },
       "line 1730: the object's code 2 disagrees with the code 3 of its cell (2, 2) (line 148)"},
      {"an owner of 4", [](TLines& l) { l[1729][0] = '4'; }, "line 1730: the owner (columns 1-1) is 4, outside 0..3"},
      {"a free slot's owner", [](TLines& l) { l[1729][0] = '5'; },
       "line 1730: the owner (columns 1-1) is 5, outside 0..3"},
      {"a class of 15", [](TLines& l) { l[1729].replace(1, 2, "15"); },
       "line 1730: the class (columns 2-3) is 15, outside 1..14"},
      {"a class of 0", [](TLines& l) { l[1729].replace(1, 2, "00"); },
       "line 1730: the class (columns 2-3) is 0, outside 1..14"},
      {"a negative column", [](TLines& l) { l[1729].replace(3, 3, "0-5"); },
       "line 1730: the column (columns 4-6) \"0-5\" is not a number"},
      {"an object outside the map", [](TLines& l) { l[1729].replace(3, 3, "072"); },
       "line 1730: the object stands at (72, 2), outside the map"},
      {"two objects on one cell", [](TLines& l) { l.push_back(l[1729]); },
       "line 1733: the cell (2, 2) already holds the object of line 1730"},
      {"a short object line", [](TLines& l) { l[1731].resize(17); },
       "line 1732: the line is too short (17 characters, 20 needed)"},
      {"an empty line at the end", [](TLines& l) { l.push_back(""); },
       "line 1733: the line is too short (0 characters, 20 needed)"},
      {"the previous version with a fort of this one", [](TLines& l) { l[0].resize(34); },
       "line 372: the cell's object code 29 holds class 13, which the previous version did not have"},
      {"the previous version with a class it did not have",
       [](TLines& l) {
         l[0].resize(34);
         MapLine(l, 10, 5).replace(0, 3, "026");
         MapLine(l, 20, 7).replace(0, 3, "011");
         l[1729].replace(1, 2, "12");
       },
       "line 1730: the class 12 did not exist in the previous version"},
      {"a file larger than any saved game", [](TLines& l) { l.push_back(std::string(MaxSavedGameBytes, '0')); },
       "the file is larger than any saved game"},
      // A column's raw bytes are quoted whole: a NUL does not end the message,
      // a byte-order mark is named, a character the column cuts is not split.
      {"a NUL in the width", [](TLines& l) { l[0][1] = '\0'; },
       "line 1: the map width (columns 1-3) \"0?2\" is not a number"},
      {"a byte-order mark", [](TLines& l) { l[0].insert(0, "\xEF\xBB\xBF"); },
       "line 1: the map width (columns 1-3) \"<byte-order mark>\" is not a number"},
      {"a character the width's column cuts", [](TLines& l) { l[0].replace(2, 2, "\xC3\xA9"); },
       "line 1: the map width (columns 1-3) \"07?\" is not a number"},
      {"an escape in a quarter", [](TLines& l) { MapLine(l, 0, 1)[6] = '\x1b'; },
       "line 74: the top left quarter (columns 5-8) \"00?3\" is not a number"},
      {"a tab in an object's class", [](TLines& l) { l[1729][2] = '\t'; },
       "line 1730: the class (columns 2-3) \"0?\" is not a number"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TLines lines = SmallGameLines();
    c.Edit(lines);
    WriteText(Folder.Path / "bad.sav", JoinLines(lines));

    StartGame(31);
    Plat.Boxes.clear();
    Plat.Questions.clear();
    Plat.QuestionAnswer = 0;  // were it asked, the load would go ahead
    const TStateImage before(GameState);
    testing::internal::CaptureStderr();
    Load(Folder.Dir() + "bad.sav");
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(Plat.Boxes.size(), 1u);
    EXPECT_EQ(Plat.Boxes[0].Caption, "Attention!");
    EXPECT_EQ(Plat.Boxes[0].Text, Refusal(Folder.Dir() + "bad.sav", c.Fault));
    EXPECT_EQ(said, "tidereach: cannot load " + Folder.Dir() + "bad.sav: " + c.Fault + "\n");
    EXPECT_TRUE(Plat.Questions.empty()) << "the game under way was put at stake for a damaged file";
    EXPECT_TRUE(TStateImage(GameState) == before) << "the running game changed";
  }
}

TEST_F(MalformedFileTest, TheUnchangedSmallGameLoads) {
  // The table above edits this file: as written, it is sound.
  WriteText(Folder.Path / "good.sav", JoinLines(SmallGameLines()));
  StartGame(31);
  Load(Folder.Dir() + "good.sav");
  EXPECT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
  EXPECT_EQ(MapCells[10][5].Obj, clsFort + 16);
}

TEST_F(MalformedFileTest, MoreThanTwoHundredFiftyFiveObjectsAreRefused) {
  MakeSmallGame();
  for (int k = 0; k < MaxObjects - 3; ++k) Put(30 + k % 40, 9 + k / 40, clsCutter, 1);
  TLines lines = SplitLines(SavedGameText(GameState));
  ASSERT_EQ(lines.size(), 1u + 1728 + 255);
  {
    // 255 is the most, and fine.
    auto loaded = std::make_unique<TGameState>(GameState);
    EXPECT_EQ(ReadSavedGame(JoinLines(lines), *loaded), "");
  }
  // One more, on a cell of its own with its code in the map.
  lines.push_back("00100000003100025000");
  MapLine(lines, 0, 0).replace(0, 3, "001");
  WriteText(Folder.Path / "many.sav", JoinLines(lines));
  StartGame(31);
  const TStateImage before(GameState);
  Load(Folder.Dir() + "many.sav");
  ASSERT_EQ(Plat.Boxes.size(), 1u);
  EXPECT_EQ(Plat.Boxes[0].Text, Refusal(Folder.Dir() + "many.sav", "line 1985: more than 255 objects"));
  EXPECT_TRUE(TStateImage(GameState) == before);
}

// ---- What the header says and what the file holds ---------------------------------

// The count of each present player's objects follows from the objects: a
// file whose header says otherwise loads with the count the objects give,
// and the game's own checks hold straight after.
TEST_F(MalformedFileTest, ACountOfObjectsThatDisagreesLoadsCorrectedFromTheObjects) {
  struct TCase {
    const char* What;
    int Column;  // from 1
    const char* Count;
  };
  const TCase cases[] = {
      {"more than player 0 has", 21, "29"},
      {"none for player 0", 21, "00"},
      {"fewer than player 1 has", 23, "00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TLines lines = SmallGameLines();
    lines[0].replace(size_t(c.Column - 1), 2, c.Count);
    WriteText(Folder.Path / "counted.sav", JoinLines(lines));
    StartGame(31);
    Plat.Boxes.clear();
    Load(Folder.Dir() + "counted.sav");
    ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
    EXPECT_EQ(CheckObjectCounts(), "");
    EXPECT_EQ(CheckCellInvariant(), "");
    EXPECT_EQ(PlayerObjs[0], 2);
    EXPECT_EQ(PlayerObjs[1], 1);
  }
}

}  // namespace
