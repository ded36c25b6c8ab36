// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds its data and puts its files: an installed layout's
// shared folder is found from the program's bin/ and is never written, even
// by root, who could; a build's own folder keeps working as before.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/DataFolder.h"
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

TEST_F(DataFolderTest, TheInstalledLayoutIsFoundFromBinAndOtherwiseTheProgramsOwnFolder) {
  struct TCase {
    const char* What;
    std::vector<const char*> Files;  // made under the case's folder
    const char* Want;                // relative to it
  };
  const TCase cases[] = {
      {"installed", {"bin/tidereach", "share/tidereach/kestra.pal"}, "share/tidereach"},
      {"a build: data beside the program", {"bin/tidereach", "bin/kestra.pal"}, "bin"},
      {"both: the installed data wins",
       {"bin/tidereach", "bin/kestra.pal", "share/tidereach/kestra.pal"},
       "share/tidereach"},
      // Some other package's share/tidereach/, or a half-removed install.
      {"a shared folder without the palette", {"bin/tidereach", "bin/kestra.pal", "share/tidereach/kestra.spr"}, "bin"},
      {"a palette that is a folder", {"bin/tidereach", "share/tidereach/kestra.pal/x"}, "bin"},
      {"no data anywhere", {"bin/tidereach"}, "bin"},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const fs::path root = Folder / std::to_string(++n);
    for (const char* file : c.Files) Touch(root / file);
    EXPECT_EQ(GameDataFolder((root / "bin" / "tidereach").string()), (root / c.Want).string() + "/");
  }
}

TEST(DataFolder, OnlyTheInstalledLayoutsFolderIsShared) {
  struct TCase {
    const char* Folder;
    bool Shared;
  };
  for (const TCase c :
       {TCase{"/usr/share/tidereach/", true}, TCase{"/opt/games/share/tidereach/", true},
        TCase{"../share/tidereach/", true}, TCase{"share/tidereach/", true}, TCase{"/home/ann/tidereach/", false},
        TCase{"/home/ann/build/bin/", false}, TCase{"/usr/share/tidereach-2/", false},
        TCase{"/home/ann/myshare/tidereach/", false}, TCase{"/usr/share/tidereach/old/", false}}) {
    SCOPED_TRACE(c.Folder);
    EXPECT_EQ(SharedDataFolder(c.Folder), c.Shared);
  }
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
