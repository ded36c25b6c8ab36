// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds its data and puts the player's files: an installed
// layout's shared folder is found where it was installed or from the
// program's folder and is never written, even by root, who could; a build's
// own folder it may write keeps all the player's files, as before.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "files/DataFolder.h"
#include "game/Autosave.h"
#include "game/Film.h"
#include "program/Screenshot.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

class DataFolderTest : public GameTest {
protected:
  DataFolderTest() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    Folder = fs::temp_directory_path() / ("tidereach-datafolder-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }
  ~DataFolderTest() override {
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
  void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }
  std::string Dir(const fs::path& path) const { return (Folder / path).string() + "/"; }

  fs::path Folder;
};

// The layouts of these tests: the plain one, Debian's games one, and the
// games one where the build put it, under the case's folder ("@/").
const TInstallLayout kPlainLayout{"/usr/local/bin/", "/usr/local/share/tidereach/", "../share/tidereach/"};
const TInstallLayout kGamesLayout{"/usr/games/", "/usr/share/games/tidereach/", "../share/games/tidereach/"};
const TInstallLayout kGamesHereLayout{"@/usr/games/", "@/usr/share/games/tidereach/", "../share/games/tidereach/"};

TEST_F(DataFolderTest, TheInstalledDataIsFoundWhereItWasInstalledOrFromBinAndOtherwiseTheProgramsOwnFolder) {
  struct TCase {
    const char* What;
    const TInstallLayout& Layout;
    std::vector<const char*> Files;  // made under the case's folder
    const char* Program;             // relative to it
    const char* Want;                // relative to it
  };
  const TCase cases[] = {
      {"installed", kPlainLayout, {"bin/tidereach", "share/tidereach/kestra.pal"}, "bin", "share/tidereach"},
      {"a build: data beside the program", kPlainLayout, {"bin/tidereach", "bin/kestra.pal"}, "bin", "bin"},
      {"both: the installed data wins",
       kPlainLayout,
       {"bin/tidereach", "bin/kestra.pal", "share/tidereach/kestra.pal"},
       "bin",
       "share/tidereach"},
      // Some other package's share/tidereach/, or a half-removed install.
      {"a shared folder without the palette",
       kPlainLayout,
       {"bin/tidereach", "bin/kestra.pal", "share/tidereach/kestra.spr"},
       "bin",
       "bin"},
      {"a palette that is a folder", kPlainLayout, {"bin/tidereach", "share/tidereach/kestra.pal/x"}, "bin", "bin"},
      {"no data anywhere", kPlainLayout, {"bin/tidereach"}, "bin", "bin"},
      {"the games layout where it was built for",
       kGamesHereLayout,
       {"usr/games/tidereach", "usr/share/games/tidereach/kestra.pal"},
       "usr/games",
       "usr/share/games/tidereach"},
      {"the games layout moved elsewhere whole",
       kGamesLayout,
       {"games/tidereach", "share/games/tidereach/kestra.pal"},
       "games",
       "share/games/tidereach"},
      {"the games layout's program with data in share/tidereach",
       kGamesLayout,
       {"games/tidereach", "share/tidereach/kestra.pal"},
       "games",
       "share/tidereach"},
      // A build beside an installed copy plays with its own, newer data.
      {"a build on a machine where the game is installed",
       kGamesHereLayout,
       {"build/bin/tidereach", "build/bin/kestra.pal", "usr/share/games/tidereach/kestra.pal"},
       "build/bin",
       "build/bin"},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const fs::path root = Folder / std::to_string(++n);
    for (const char* file : c.Files) Touch(root / file);
    const auto here = [&](const std::string& dir) {
      return dir.starts_with("@/") ? (root / dir.substr(2)).string() : dir;
    };
    const TInstallLayout layout{here(c.Layout.BinDir), here(c.Layout.DataDir), c.Layout.DataFromBin};
    EXPECT_EQ(GameDataFolder((root / c.Program / "tidereach").string(), layout), Dir(root / c.Want));
  }
}

TEST_F(DataFolderTest, TheInstalledProgramFindsItsDataThroughASymlinkedFolder) {
  // /usr/games a link to elsewhere: ../share/games/tidereach/ from the real
  // folder is not the data's, the installed folder is.
  Touch(Folder / "real/games/tidereach");
  Touch(Folder / "usr/share/games/tidereach/kestra.pal");
  fs::create_directories(Folder / "usr");
  fs::create_directory_symlink(Folder / "real/games", Folder / "usr/games");
  const TInstallLayout layout{Dir("usr/games"), Dir("usr/share/games/tidereach"), "../share/games/tidereach/"};
  EXPECT_EQ(GameDataFolder((Folder / "real/games/tidereach").string(), layout), layout.DataDir);
}

TEST(DataFolder, OnlyAnInstalledLayoutsFolderIsShared) {
  struct TCase {
    const char* Folder;
    bool Shared;
  };
  for (const TInstallLayout* layout : {&kPlainLayout, &kGamesLayout}) {
    SCOPED_TRACE(layout->DataDir);
    for (const TCase c :
         {TCase{"/usr/share/tidereach/", true}, TCase{"/opt/games/share/tidereach/", true},
          TCase{"../share/tidereach/", true}, TCase{"share/tidereach/", true}, TCase{"/home/ann/tidereach/", false},
          TCase{"/home/ann/build/bin/", false}, TCase{"/usr/share/tidereach-2/", false},
          TCase{"/home/ann/myshare/tidereach/", false}, TCase{"/usr/share/tidereach/old/", false}}) {
      SCOPED_TRACE(c.Folder);
      EXPECT_EQ(SharedDataFolder(c.Folder, *layout), c.Shared);
    }
  }
  // The games layout's own folders, where it was built for and moved.
  for (const TCase c :
       {TCase{"/usr/share/games/tidereach/", true}, TCase{"/opt/x/share/games/tidereach/", true},
        TCase{"/home/ann/games/tidereach/", false}, TCase{"/home/ann/myshare/games/tidereach/", false}}) {
    SCOPED_TRACE(c.Folder);
    EXPECT_EQ(SharedDataFolder(c.Folder, kGamesLayout), c.Shared);
  }
  EXPECT_TRUE(SharedDataFolder("/srv/tr/data/", {"/srv/tr/bin/", "/srv/tr/data/", "../data/"}));
  EXPECT_FALSE(SharedDataFolder("/usr/share/games/tidereach/", kPlainLayout));
}

TEST_F(DataFolderTest, ThePlayersFilesGoTogetherBesideAWritableProgramOrIntoTheUsersDataFolder) {
  // Each shared folder here is the test's own and writable (by root always):
  // the game must still leave it alone.
  const TScopedEnv data("XDG_DATA_HOME", (Folder / "data").string());
  const std::string user = Dir("data/tidereach");
  struct TCase {
    const char* What;
    std::string Home;  // the data folder the game plays from
    bool Made;         // made by the case; else left missing, so not writable
    std::string Want;  // where all four kinds of file go
  };
  const TCase cases[] = {
      {"a build in a folder it may write", Dir("game"), true, Dir("game")},
      {"a program whose folder it may not write", Dir("closed"), false, user},
      {"installed", Dir("usr/share/tidereach"), true, user},
      {"no data folder known", "", false, user},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    HomeDir = c.Home;
    if (c.Made) fs::create_directories(HomeDir);
    EXPECT_EQ(PlayerFilesFolder(HomeDir), c.Want);
    EXPECT_EQ(AutosaveFolder(), c.Want + "autosave/");
    EXPECT_EQ(ScreenshotFolder(), c.Want + "screenshots/");
    EXPECT_EQ(KeptFilmsFolder(), c.Want + "films/");
    EXPECT_EQ(Form.LastFilmPath(), c.Want + "kestra.flm");

    // Written there: the film with its kept copy, an autosave, a saved game
    // through the dialog, which opens there as Load does.
    FilmLen = 0;
    Form.RecordAction(acHit, 4, 5, 6);
    ASSERT_TRUE(Form.SaveFilm());
    EXPECT_TRUE(fs::is_regular_file(c.Want + "kestra.flm"));
    EXPECT_EQ(fs::path(KeptFilmsFolder()), fs::path(c.Want + "films/"));
    EXPECT_EQ(std::distance(fs::directory_iterator(c.Want + "films"), fs::directory_iterator()), 2);
    MakeSeaMap(20, 10);
    Put(2, 2, clsBrig, 0);
    Put(9, 5, clsBrig, 1);
    EXPECT_EQ(WriteAutosave(GameState), "");
    EXPECT_TRUE(fs::is_regular_file(AutosaveFile(c.Want + "autosave/", 1)));
    Plat.FileDialogs.clear();
    Plat.FileChoice = c.Want + "voyage.sav";
    Form.SaveGame();
    EXPECT_TRUE(fs::is_regular_file(c.Want + "voyage.sav"));
    Plat.FileChoice = "";
    Form.LoadGame();
    ASSERT_EQ(Plat.FileDialogs.size(), 2u);
    for (const auto& dialog : Plat.FileDialogs) EXPECT_EQ(dialog.Folder, c.Want) << dialog.Title;
    if (c.Want != c.Home && c.Made) {
      EXPECT_TRUE(fs::is_empty(c.Home)) << "a file went into the program's folder";
    }
    fs::remove_all(user);
    LastFilesFolder.clear();
    ForgetRunFilm();
  }
}

}  // namespace
