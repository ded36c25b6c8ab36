// SPDX-License-Identifier: GPL-3.0-or-later
// The player's files as the game opens and writes them: only plain files are
// read, and a FIFO or a device never makes a reader wait; a file kept as a
// link is written through; the player's home comes from the password
// database when HOME is missing, and the game's own folders under it are made
// private while the home itself never is.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/PlayerHome.h"
#include "files/SafeFile.h"
#include "game/FilmCompanion.h"
#include "game/SaveFormat.h"
#include "support/ChildRun.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every entry under folder that is not a plain file or a folder, or is one
// of the writer's temporary files.
std::vector<std::string> TempFilesUnder(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".tidereach-")) found.push_back(entry.path());
  return found;
}

class PlayerFilesTest : public GameTest {
protected:
  PlayerFilesTest() { HomeDir = Folder.Dir(); }
  ~PlayerFilesTest() override { CurrentCompanion().Clear(); }

  fs::path MakeFifo(const std::string& name) {
    const fs::path path = Folder.Path / name;
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
  }

  TTempFolder Folder;
};

// ---- Reading -----------------------------------------------------------------

TEST_F(PlayerFilesTest, OnlyPlainFilesAreReadAndNothingWaits) {
  WriteText(Folder.Path / "plain", "a saved game");
  fs::create_symlink("plain", Folder.Path / "link");
  fs::create_directory(Folder.Path / "folder");
  MakeFifo("fifo");
  // A FIFO that a writer holds open: its open would not wait, but its read would.
  const fs::path held = MakeFifo("held");
  const int writer = open(held.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "x", 1), 1);
  struct TCase {
    std::string Path;
    std::string Reason;  // "" when read
    std::string Bytes;
  };
  const TCase cases[] = {
      {Folder.Dir() + "plain", "", "a saved game"},
      {Folder.Dir() + "link", "", "a saved game"},
      {Folder.Dir() + "folder", "Is a directory", ""},
      {Folder.Dir() + "fifo", "Is not a file", ""},
      {held.string(), "Is not a file", ""},
      {"/dev/null", "Is not a file", ""},
      {Folder.Dir() + "missing", "No such file or directory", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    const auto read = [&] {
      std::string bytes = "old";
      EXPECT_EQ(ReadFileStart(c.Path, bytes, 1000), c.Reason);
      EXPECT_EQ(bytes, c.Bytes);
    };
    EXPECT_TRUE(FinishesCleanly(read));
  }
  close(writer);
}

TEST_F(PlayerFilesTest, EveryReaderOfThePlayersFilesRefusesAFifoAtOnce) {
  // A film of one action and its companion, as the exit writes them.
  MakeSeaMap(20, 10);
  Form.RecordAction(acHit, 4, 5, 6);
  ASSERT_TRUE(Form.SaveFilm());
  ASSERT_TRUE(fs::is_regular_file(Folder.Path / FilmCompanionName));
  fs::remove(Folder.Path / FilmCompanionName);
  MakeFifo(FilmCompanionName);
  const std::string fifo = MakeFifo("fifo.sav").string();
  struct TCase {
    const char* What;
    std::function<bool()> Read;
    std::string Said;
  };
  const TCase cases[] = {
      {"a saved game named on the command line", [&] { return Form.LoadGameFile(fifo); },
       "Cannot load " + fifo + "\nIs not a file."},
      {"a saved game chosen in the dialog",
       [&] {
         Plat.FileChoice = fifo;
         Form.LoadGame();
         return false;
       },
       ""},  // passed over as a cancel is
      {"a film", [&] { return Form.ReadFilm(fifo); }, "Cannot load the film " + fifo + "\nIs not a file."},
      {"a film's companion", [&] { return Form.StartMovie(Folder.Dir() + "kestra.flm"); },
       "Cannot play the film " + Folder.Dir() + "kestra.flm\nits companion " + FilmCompanionName +
           " cannot be read: Is not a file."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const auto read = [&] {
      EXPECT_FALSE(c.Read());
      if (c.Said.empty()) {
        EXPECT_TRUE(Plat.Boxes.empty());
      } else {
        ASSERT_EQ(Plat.Boxes.size(), 1u);
        EXPECT_EQ(Plat.Boxes[0].Text, c.Said);
      }
    };
    EXPECT_TRUE(FinishesCleanly(read));
  }
}

// ---- Writing through links -------------------------------------------------------

TEST_F(PlayerFilesTest, AFileKeptAsALinkIsWrittenWhereTheLinkLeads) {
  const fs::path kept = Folder.Path / "dotfiles";
  fs::create_directory(kept);
  struct TCase {
    const char* What;
    std::function<void(const fs::path& link)> Make;  // makes link, leading to kept/file
  };
  const TCase cases[] = {
      {"an absolute link", [&](const fs::path& link) { fs::create_symlink(kept / "file", link); }},
      {"a relative link", [&](const fs::path& link) { fs::create_symlink("dotfiles/file", link); }},
      {"a link to a link",
       [&](const fs::path& link) {
         fs::create_symlink("file", kept / "middle");
         fs::create_symlink(kept / "middle", link);
       }},
      {"a dangling link", [&](const fs::path& link) { fs::create_symlink("dotfiles/file", link); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const fs::path link = Folder.Path / "settings.ini";
    fs::remove(link);
    fs::remove(kept / "middle");
    fs::remove(kept / "file");
    if (std::string(c.What) != "a dangling link") WriteText(kept / "file", "old");
    c.Make(link);
    EXPECT_EQ(WriteWholeFile(link.string(), "new"), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadText(kept / "file"), "new");
    EXPECT_TRUE(TempFilesUnder(Folder.Path).empty());
  }
}

TEST_F(PlayerFilesTest, ASavedGameChosenAsALinkIsSavedThroughIt) {
  const fs::path kept = Folder.Path / "campaign";
  fs::create_directory(kept);
  WriteText(kept / "voyage.sav", "an older game");
  fs::create_symlink(kept / "voyage.sav", Folder.Path / "voyage.sav");
  MakeSeaMap(20, 10);
  Put(2, 2, clsBrig, 0);
  Put(9, 5, clsBrig, 1);
  Plat.FileChoice = Folder.Dir() + "voyage.sav";
  Plat.QuestionAnswer = 0;  // save over it
  Form.SaveGame();
  EXPECT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
  EXPECT_TRUE(fs::is_symlink(Folder.Path / "voyage.sav"));
  EXPECT_EQ(ReadText(kept / "voyage.sav"), SavedGameText(GameState));
}

// ---- The player's home -------------------------------------------------------------

// The home the password database gives this user.
std::string HomeInPasswords() {
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

TEST(PlayerHomeTest, AMissingOrUnusableHomeVariableFallsBackToThePasswordDatabase) {
  ASSERT_NE(HomeInPasswords(), "") << "this user has no home in the password database";
  struct TCase {
    const char* Home;  // nullptr: unset
    std::string Want;
  };
  for (const TCase& c : {TCase{"/home/ann", "/home/ann"}, TCase{nullptr, HomeInPasswords()},
                         TCase{"", HomeInPasswords()}, TCase{"relative/ann", HomeInPasswords()}}) {
    SCOPED_TRACE(c.Home ? c.Home : "unset");
    TScopedEnv home("HOME", c.Home ? c.Home : "");
    if (!c.Home) unsetenv("HOME");
    EXPECT_EQ(PlayerHome(), c.Want);
  }
}

TEST_F(PlayerFilesTest, TheGamesFoldersUnderTheHomeArePrivateAndTheHomeIsNeverMade) {
  TScopedEnv noData("XDG_DATA_HOME", "");
  const fs::path home = Folder.Path / "ann";
  fs::create_directories(home / ".local");
  fs::permissions(home / ".local", fs::perms(0755));
  TScopedEnv homeVar("HOME", home.string());
  ASSERT_EQ(UserDataFolder(), (home / ".local/share/tidereach").string() + "/");
  const auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
  EXPECT_EQ(mode(home / ".local"), fs::perms(0755)) << "a folder already there keeps its mode";
  EXPECT_EQ(mode(home / ".local/share"), fs::perms(0700));
  EXPECT_EQ(mode(home / ".local/share/tidereach"), fs::perms(0700));

  // A home that is gone is not made again, nor anything in it.
  TScopedEnv goneVar("HOME", (Folder.Path / "gone" / "ann").string());
  EXPECT_EQ(UserDataFolder(), "");
  EXPECT_EQ(MakePlayerFolders(Folder.Dir() + "gone/ann/.config/tidereach"),
            "the home folder " + Folder.Dir() + "gone/ann does not exist");
  EXPECT_FALSE(fs::exists(Folder.Path / "gone"));

  // A data folder of XDG's naming is the player's choice: made, privately.
  TScopedEnv data("XDG_DATA_HOME", (Folder.Path / "xdg" / "data").string());
  EXPECT_EQ(UserDataFolder(), Folder.Dir() + "xdg/data/tidereach/");
  EXPECT_EQ(mode(Folder.Path / "xdg"), fs::perms(0700));
  EXPECT_EQ(mode(Folder.Path / "xdg/data/tidereach"), fs::perms(0700));
}

}  // namespace
