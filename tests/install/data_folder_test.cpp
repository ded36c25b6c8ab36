// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds its data and puts its files: an installed layout's
// shared folder is found where it was installed or from the program's folder
// and is never written, even by root, who could; a build's own folder keeps
// working as before.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "files/DataFolder.h"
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

TEST_F(DataFolderTest, AnInstalledGamesFilmAndDialogsUseThePlayersFolderThoughTheSharedOneIsWritable) {
  // The shared folder here is the test's own and writable (by root always):
  // the game must still leave it alone.
  const TScopedEnv data("XDG_DATA_HOME", (Folder / "data").string());
  HomeDir = Dir("usr/share/tidereach");
  fs::create_directories(HomeDir);
  const std::string user = Dir("data/tidereach");
  EXPECT_EQ(GameFilesFolder(HomeDir), user);

  Form.RecordAction(acHit, 4, 5, 6);
  ASSERT_TRUE(Form.SaveFilm());
  EXPECT_TRUE(fs::is_regular_file(user + "kestra.flm"));
  EXPECT_TRUE(fs::is_empty(HomeDir)) << "the film went into the shared folder";

  Plat.FileChoice = "";  // cancel both dialogs
  Form.LoadFilm();
  MakeSeaMap(20, 10);
  Form.SaveGame();
  Form.LoadGame();
  ASSERT_EQ(Plat.FileDialogs.size(), 3u);
  for (const auto& dialog : Plat.FileDialogs) EXPECT_EQ(dialog.Folder, user) << dialog.Title;
}

TEST_F(DataFolderTest, AGameInItsOwnWritableFolderKeepsItsFilesThere) {
  const TScopedEnv data("XDG_DATA_HOME", (Folder / "data").string());
  HomeDir = Dir("game");
  fs::create_directories(HomeDir);
  EXPECT_EQ(GameFilesFolder(HomeDir), HomeDir);
  ASSERT_TRUE(Form.SaveFilm());
  EXPECT_TRUE(fs::is_regular_file(HomeDir + "kestra.flm"));
  EXPECT_FALSE(fs::exists(Folder / "data" / "tidereach" / "kestra.flm"));
}

}  // namespace
