// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up checks and the main form's life on the scripted
// platform: creation from the data files of the program's folder, the idle
// handler's pacing of the game tick, the paint, and destruction with its film.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "graphics/DrawSurf.h"
#include "program/EntryChecks.h"
#include "resources/BuiltInResources.h"
#include "support/DataFolder.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder of this test's own, removed afterwards.
class TTempFolder {
public:
  explicit TTempFolder(const std::string& tag = "") {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    Path = fs::temp_directory_path() /
           ("tidereach-startup-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name() + tag);
    fs::remove_all(Path);
    fs::create_directories(Path);
  }
  ~TTempFolder() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  // The folder as the game names folders: with its trailing separator.
  std::string Dir() const { return Path.string() + "/"; }
  void CopyData(const std::string& name) const { fs::copy_file(DataFolder() / name, Path / name); }
  fs::path Path;
};

// ---- The start-up checks ---------------------------------------------------

TEST(StartRefusalTest, ScreenWidthThenPaletteThenPictures) {
  TTempFolder both("both"), noPal("nopal"), noSpr("nospr"), none("none");
  for (const char* name : {"kestra.pal", "kestra.spr"}) both.CopyData(name);
  noPal.CopyData("kestra.spr");
  noSpr.CopyData("kestra.pal");
  const std::string narrow = "Sorry, you needed 800x600 or high screen resolution.";
  const std::string pal = "Sorry, file kestra.pal not found !";
  const std::string spr = "Sorry, file kestra.spr not found !";
  struct TCase {
    int Width;
    const TTempFolder& Folder;
    std::string Expected;
  } cases[] = {
      {780, both, ""},     {779, both, narrow}, {1920, both, ""}, {0, both, narrow},
      {800, noPal, pal},   {800, noSpr, spr},   {800, none, pal},  // the palette is asked for first
      {779, none, narrow},                                         // the screen before the files
  };
  for (const TCase& c : cases)
    EXPECT_EQ(StartRefusal(c.Width, c.Folder.Dir()), c.Expected) << c.Width << " " << c.Folder.Dir();
}

TEST(StartRefusalTest, AFolderNamedLikeTheFileIsNoFile) {
  TTempFolder folder;
  folder.CopyData("kestra.spr");
  fs::create_directory(folder.Path / "kestra.pal");
  EXPECT_EQ(StartRefusal(800, folder.Dir()), "Sorry, file kestra.pal not found !");
}

TEST(StartRefusalTest, TheWindowsCaption) { EXPECT_STREQ(kProgramTitle, "Tidereach v2.0"); }

// ---- Creation --------------------------------------------------------------

class StartupTest : public GameTest {
protected:
  // Creates the form as the program would from folder on a width x height screen.
  void Create(const std::string& dir, int width = 800, int height = 600) {
    Plat.ScreenWidth = width;
    Plat.ScreenHeight = height;
    Plat.ProgramFile = dir + "tidereach";
    Form.OnRepaint = [this] { ++Repaints; };
    Form.Resources = BuiltInResources();
    Form.FormCreate();
  }
  // A folder holding both data files.
  void CreateWithData(int width = 800, int height = 600) {
    Folder.CopyData("kestra.pal");
    Folder.CopyData("kestra.spr");
    Create(Folder.Dir(), width, height);
  }

  TTempFolder Folder;
  int Repaints = 0;
};

TEST_F(StartupTest, ViewCoversTheScreenWithWholeCells) {
  struct TCase {
    int W, H, Cols, Rows;
  } cases[] = {
      {780, 600, 13, 10},    // 12 cells and a part, 9 and a part
      {800, 600, 13, 10},    //
      {1024, 768, 16, 12},   // exact multiples take no extra cell
      {1920, 1080, 30, 17},  //
      {832, 640, 13, 10},    // exact again
      {833, 641, 14, 11},    // one pixel over
  };
  Folder.CopyData("kestra.pal");
  for (const TCase& c : cases) {
    Create(Folder.Dir(), c.W, c.H);
    EXPECT_EQ(ScreenW, c.W);
    EXPECT_EQ(ScreenH, c.H);
    EXPECT_EQ(ViewCols, c.Cols) << c.W;
    EXPECT_EQ(ViewRows, c.Rows) << c.H;
  }
}

TEST_F(StartupTest, SurfaceIsTheScreenAndTwentyRowsMoreOfEightBits) {
  CreateWithData(1024, 768);
  ASSERT_NE(Form.Surface, nullptr);
  EXPECT_EQ(Form.Surface->Width, 1024);
  EXPECT_EQ(Form.Surface->Height, 788);
  EXPECT_EQ(Form.Surface->PixelFormat, pf8bit);
  ASSERT_EQ(Form.Surface->ScanLines.size(), 788u);
  // The last row is really there to write to.
  Form.Surface->ScanLines[787][1023] = 7;
  EXPECT_EQ(Form.Surface->GetCanvas().PenStyle(), psClear);
}

TEST_F(StartupTest, PaletteAndPicturesComeFromTheProgramsFolder) {
  CreateWithData();
  EXPECT_EQ(HomeDir, Folder.Dir());
  const std::vector<uint8_t> file = ReadBytes(Folder.Path / "kestra.pal");
  ASSERT_EQ(file.size(), 1024u);
  const TPaletteHandle palette = Form.Surface->GetPalette();
  ASSERT_NE(palette, nullptr);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(palette->Entries[i].Red, file[4 * i]) << i;
    EXPECT_EQ(palette->Entries[i].Green, file[4 * i + 1]) << i;
    EXPECT_EQ(palette->Entries[i].Blue, file[4 * i + 2]) << i;
  }
  // The framed windows' picture shares it.
  ASSERT_NE(Form.ImageFon, nullptr);
  EXPECT_EQ(Form.ImageFon->Palette(), palette);
  ASSERT_NE(Form.Sprite, nullptr);
  EXPECT_GT(Form.Sprite->FrameCount, 150);
  EXPECT_TRUE(Plat.Boxes.empty());
}

TEST_F(StartupTest, MissingDataFilesAreSilentlyTolerated) {
  Create(Folder.Dir());  // an empty folder
  EXPECT_TRUE(Plat.Boxes.empty());
  ASSERT_NE(Form.Surface, nullptr);
  EXPECT_EQ(Form.Surface->GetPalette(), TBitmap::DefaultPalette());
  ASSERT_NE(Form.Sprite, nullptr);
  EXPECT_EQ(Form.Sprite->FrameCount, 0);
  // Everything else is set up as always.
  EXPECT_EQ(Rejim, rjTitle);
  EXPECT_EQ(CurPlayer, -1);
  EXPECT_EQ(ViewCols, 13);
  // And the screens can be drawn, with nothing to draw them with.
  Form.AppIdle();
  EXPECT_EQ(Repaints, 1);
}

TEST_F(StartupTest, OnlyOneOfTheDataFilesMissing) {
  Folder.CopyData("kestra.spr");
  Create(Folder.Dir());
  EXPECT_EQ(Form.Surface->GetPalette(), TBitmap::DefaultPalette());
  EXPECT_GT(Form.Sprite->FrameCount, 150);
  EXPECT_TRUE(Plat.Boxes.empty());
}

TEST_F(StartupTest, CreationEntersTheTitleAndDrawsNothingYet) {
  CreateWithData();
  EXPECT_EQ(Rejim, rjTitle);
  EXPECT_EQ(CurPlayer, -1);
  // The first tick draws the title.
  EXPECT_EQ(Repaints, 0);
  EXPECT_EQ(Plat.Invalidations, 0);
}

// ---- Show, paint and close ------------------------------------------------

// Remembers every rectangle put on it.
class TRecordingWindow final : public TPresentTarget {
public:
  struct TCall {
    int Sx, Sy, W, H, Tx, Ty;
    bool HasPalette;
    bool operator==(const TCall&) const = default;
  };
  void Present(const TBitmap&, int sx, int sy, int w, int h, int tx, int ty, const TLogPalette* palette) override {
    Calls.push_back({sx, sy, w, h, tx, ty, palette != nullptr});
  }
  std::vector<TCall> Calls;
};

TEST_F(StartupTest, PaintCopiesTheScreenPartOfTheSurfaceAndRedrawsNothing) {
  CreateWithData(1024, 768);
  TRecordingWindow window;
  Form.FormPaint();  // no window yet: nothing to do
  Form.Window = &window;
  Form.FormPaint();
  ASSERT_EQ(window.Calls.size(), 1u);
  EXPECT_EQ(window.Calls[0], (TRecordingWindow::TCall{0, 0, 1024, 768, 0, 0, true}));
  EXPECT_EQ(Repaints, 0);
}

TEST_F(StartupTest, ShowStartsTheTickClockWithATickAtOnce) {
  CreateWithData();
  Plat.NowMs = 123456;
  Form.FormShow();
  Form.AppIdle();
  EXPECT_EQ(Repaints, 1);
  Plat.Advance(59);
  Form.AppIdle();
  EXPECT_EQ(Repaints, 1);
  Plat.Advance(1);
  Form.AppIdle();
  EXPECT_EQ(Repaints, 2);
}

TEST_F(StartupTest, CloseAsksThePlatformToCloseTheWindow) {
  CreateWithData();
  Form.Close();
  EXPECT_EQ(Plat.CloseRequests, 1);
  EXPECT_TRUE(Form.Closing);
}

// ---- The idle handler's pacing ---------------------------------------------

class IdlePacingTest : public StartupTest {
protected:
  void SetUp() override {
    CreateWithData();
    Form.FormShow();
  }
  // One idle call dt ms after the previous one; true when it ran a tick.
  bool IdleAfter(int64_t dt) {
    Plat.Advance(dt);
    const int before = Repaints;
    Form.AppIdle();
    return Repaints > before;
  }
};

// However often the loop comes idle, ticks come 60 ms apart by the clock:
// the fly-in and the edge scrolling run at the game's own pace.
TEST_F(IdlePacingTest, TicksCome60MsApartWhateverTheIdleRate) {
  for (int64_t rate : {1, 7, 10, 25, 60}) {
    Form.FormShow();
    EXPECT_TRUE(IdleAfter(0));  // the first idle call after showing ticks
    std::vector<int64_t> times;
    for (int64_t t = 0; t < 600; t += rate)
      if (IdleAfter(rate)) times.push_back(Plat.NowMs);
    ASSERT_GE(times.size(), 2u) << "idle every " << rate << " ms";
    // Then one per full 60 ms.
    EXPECT_EQ(times.size(), size_t(600 / 60)) << "idle every " << rate << " ms";
    for (size_t i = 1; i < times.size(); ++i) {
      const int64_t gap = times[i] - times[i - 1];
      EXPECT_GE(gap, 60 - rate + 1) << "idle every " << rate << " ms, tick " << i;
      EXPECT_LT(gap, 60 + rate) << "idle every " << rate << " ms, tick " << i;
    }
    // Over a long run the beat holds: a slightly late tick does not slow the game.
    const int64_t start = Plat.NowMs;
    int ticks = 0;
    while (Plat.NowMs - start < 6000) ticks += IdleAfter(rate) ? 1 : 0;
    EXPECT_NEAR(ticks, 100, 1) << "idle every " << rate << " ms";
  }
  EXPECT_GT(Plat.Invalidations, 0);  // each tick invalidates the window for the paint
}

TEST_F(IdlePacingTest, AfterALongPauseOneTickThenTheBeatAgain) {
  EXPECT_TRUE(IdleAfter(1));  // the first after showing
  // A modal box held the loop for two seconds: no burst of missed ticks.
  EXPECT_TRUE(IdleAfter(2000));
  for (int i = 0; i < 59; ++i) EXPECT_FALSE(IdleAfter(1)) << i;
  EXPECT_TRUE(IdleAfter(1));
}

TEST_F(IdlePacingTest, TheGapIsRightAcrossTheTickCountsWrap) {
  // The 32-bit tick count wraps after 49.7 days.
  Plat.NowMs = 0xFFFFFFF0;
  Form.FormShow();
  EXPECT_TRUE(IdleAfter(0));
  EXPECT_FALSE(IdleAfter(0x30));  // 48 ms later, past the wrap
  EXPECT_TRUE(IdleAfter(12));     // 60 ms
}

// ---- Destruction and the film ----------------------------------------------

TEST_F(StartupTest, DestroyWritesAnEmptyFilmWhenNoGameWasPlayed) {
  CreateWithData();
  Form.FormDestroy();
  EXPECT_EQ(ReadBytes(Folder.Path / "kestra.flm"), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(TemporaryFilesIn(Folder.Path), 0);
  EXPECT_EQ(Form.Surface, nullptr);
  EXPECT_EQ(Form.Sprite, nullptr);
}

TEST_F(StartupTest, DestroyWritesTheFilmRingAfterAThousandActions) {
  CreateWithData();
  // The ring holds 999 records: the thousandth starts it again at record 1.
  for (int i = 1; i <= 1000; ++i) Form.RecordAction(acMove, i % 256, (i / 256) + 1, 3);
  Form.FormDestroy();
  EXPECT_EQ(ReadBytes(Folder.Path / "kestra.flm"),
            (std::vector<uint8_t>{0, 0, 0, 1, acMove, 1000 % 256, 1000 / 256 + 1, 3}));
}

TEST_F(StartupTest, DestroyReplacesTheFilmOfTheLastRun) {
  CreateWithData();
  {
    std::ofstream old(Folder.Path / "kestra.flm", std::ios::binary);
    old << std::string(400, 'x');
  }
  Form.RecordAction(acEndTurn, 0, 0, 0);
  Form.FormDestroy();
  EXPECT_EQ(ReadBytes(Folder.Path / "kestra.flm"), (std::vector<uint8_t>{0, 0, 0, 1, acEndTurn, 0, 0, 0}));
}

TEST_F(StartupTest, AnUnwritableProgramFolderPutsTheFilmInTheUsersDataFolder) {
  // A program folder that does not exist cannot be written, not even by root.
  const std::string gone = Folder.Dir() + "gone/";
  const TScopedEnv xdg("XDG_DATA_HOME", (Folder.Path / "xdg").string());
  Create(gone);
  Form.RecordAction(acHit, 4, 5, 6);
  Form.FormDestroy();
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_EQ(ReadBytes(Folder.Path / "xdg" / "tidereach" / "kestra.flm"),
            (std::vector<uint8_t>{0, 0, 0, 1, acHit, 4, 5, 6}));
}

}  // namespace
