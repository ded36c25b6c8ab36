// SPDX-License-Identifier: GPL-3.0-or-later
// The file side of a screenshot: the folder made under $XDG_DATA_HOME, the
// screen part written in the surface's palette, names that never replace an
// earlier shot, and a folder that cannot be made refused with nothing left.
#include "program/Screenshot.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "game/Form1.h"
#include "graphics/DrawSurf.h"
#include "platform/scripted/ScriptedPlatform.h"
#include "program/ScreenshotKey.h"
#include "support/DataFolder.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The PNG at path as rows of RGB bytes, with its size.
std::vector<uint8_t> DecodeRgb(const fs::path& path, int& w, int& h) {
  const std::string png = ReadBytes(path);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<uint8_t> rgb;
  // Reads only the header, so the size is known before the buffer is made. On failure w and h keep
  // the caller's values and the result is empty.
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    ADD_FAILURE() << path << " is not a PNG: " << image.message;
    return rgb;
  }
  w = int(image.width);
  h = int(image.height);
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it. Asking for RGB makes libpng turn palette indices into colours; a 5 x 4
  // picture then takes 60 bytes.
  image.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) ADD_FAILURE() << image.message;
  return rgb;
}

// Every file under dir, folders left out.
std::vector<fs::path> FilesUnder(const fs::path& dir) {
  std::vector<fs::path> files;
  // With an error code, a folder that does not exist gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
    if (!entry.is_directory()) files.push_back(entry.path());
  return files;
}

// Gives each test its own folder, with XDG_DATA_HOME pointing into it, and a small surface whose
// pixels and colours can be told apart. The process id and the test's name in Root keep parallel
// runs from deleting each other's files.
class ScreenshotTest : public testing::Test {
protected:
  ScreenshotTest() {
    fs::remove_all(Root);
    fs::create_directories(Root);
    // A 7 x 6 surface of which the screen is the top-left 5 x 4: the pixels
    // right of and below it must stay out of the picture.
    Surface.SetWidth(7);
    Surface.SetHeight(6);
    Surface.SetPixelFormat(pf8bit);
    auto palette = std::make_shared<TLogPalette>();
    // Green wraps past 255: entry 100 gets 300 - 256 = 44. Over the screen's indices, 0 to 34, the
    // three channels follow different rules, so swapped channels show.
    for (int i = 0; i < 256; ++i) palette->Entries[i] = {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), pcNoCollapse};
    Surface.SetPalette(palette);
    // Each screen pixel has an index of its own, 23 at x 3, y 2, so a shifted or skewed row cannot
    // pass. 250 marks what lies outside the screen.
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 7; ++x) Surface.ScanLines[size_t(y)][x] = uint8_t(x < 5 && y < 4 ? 10 * y + x : 250);
  }
  ~ScreenshotTest() override {
    std::error_code ec;
    fs::remove_all(Root, ec);
    tzset();  // after a test's own TZ has gone
  }

  const fs::path Root = fs::temp_directory_path() / ("tidereach-screenshot-" + std::to_string(getpid()) + "-" +
                                                     testing::UnitTest::GetInstance()->current_test_info()->name());
  // Declared after Root because its value is built from it, and members are initialised in order
  // of declaration.
  const TScopedEnv Xdg{"XDG_DATA_HOME", (Root / "data").string()};
  TDrawSurface Surface;
};

TEST_F(ScreenshotTest, MakesTheFolderAndWritesTheScreenInItsPaletteUnderNewNames) {
  const fs::path folder = Root / "data" / "tidereach" / "screenshots";
  std::string path, error;
  ASSERT_TRUE(SaveScreenshot(Surface, 5, 4, path, error)) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(fs::path(path).parent_path(), folder);
  EXPECT_TRUE(std::regex_match(fs::path(path).filename().string(),
                               std::regex(R"(tidereach-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png)")))
      << path;

  int w = 0, h = 0;
  const std::vector<uint8_t> rgb = DecodeRgb(path, w, h);
  // These checks on the size are fatal because the loop below indexes rgb by it.
  ASSERT_EQ(w, 5);
  ASSERT_EQ(h, 4);
  ASSERT_EQ(rgb.size(), 5u * 4u * 3u);
  const TLogPalette& palette = *Surface.GetPalette();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      const TPaletteEntry& e = palette.Entries[10 * y + x];
      // Rows follow each other without padding: x 3, y 2 is pixel 13, so its bytes start at 39 and
      // must equal palette entry 23, which is (23, 69, 232).
      const uint8_t* p = &rgb[size_t(y * 5 + x) * 3];
      EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{e.Red, e.Green, e.Blue}))
          << "pixel " << x << ", " << y;
    }
  }

  // Another shot, in the same second or not, is a file of its own.
  const std::string first = ReadBytes(path);
  std::string second;
  ASSERT_TRUE(SaveScreenshot(Surface, 5, 4, second, error)) << error;
  EXPECT_NE(second, path);
  // The first shot is compared with the bytes read before the second was taken, so an overwrite
  // would show. The second must match too, as the surface has not changed.
  EXPECT_EQ(ReadBytes(path), first);
  EXPECT_EQ(ReadBytes(second), first);
  // Counted from Root, so a stray file outside the screenshot folder is noticed as well.
  EXPECT_EQ(FilesUnder(Root).size(), 2u);
  EXPECT_EQ(TemporaryFilesIn(folder), 0);
}

TEST_F(ScreenshotTest, ShotsInOneSecondAreNumberedOnFromTwo) {
  const TScopedEnv tz("TZ", "UTC");
  // The name is expected in local time, so the zone is fixed and loaded before any name is made.
  tzset();
  const std::time_t when = 1797638341;  // 2026-12-18 23:59:01 UTC
  // This call also has to make the folder: the fixture creates only Root, and the files below are
  // written straight into it.
  const std::string folder = ScreenshotFolder();
  ASSERT_EQ(folder, (Root / "data" / "tidereach" / "screenshots").string() + "/");
  EXPECT_EQ(ScreenshotName(when, folder), "tidereach-2026-12-18_23-59-01.png");
  std::ofstream(folder + "tidereach-2026-12-18_23-59-01.png") << "taken";
  // Asking for a name reserves nothing; it is the file written just above that pushes the answer
  // on to 2.
  EXPECT_EQ(ScreenshotName(when, folder), "tidereach-2026-12-18_23-59-01-2.png");
  // Even a link to nothing holds its name.
  fs::create_symlink(folder + "gone", folder + "tidereach-2026-12-18_23-59-01-2.png");
  // A check that follows links would find no target and take the name for free.
  EXPECT_EQ(ScreenshotName(when, folder), "tidereach-2026-12-18_23-59-01-3.png");
  EXPECT_EQ(ScreenshotName(when + 1, folder), "tidereach-2026-12-18_23-59-02.png");
}

TEST_F(ScreenshotTest, FailuresSayWhyAndLeaveNoFile) {
  struct TCase {
    const char* Name;
    const char* Blocker;  // a file where a folder should be, under Root/data
    int W, H;
    uint8_t Format;
  };
  // Each size case is just past one limit of the 7 x 6 surface, and the last case has a good size,
  // so only the pixel format can be refused.
  for (const TCase c : {TCase{"a file for the game's data folder", "tidereach", 5, 4, pf8bit},
                        TCase{"a file for the screenshot folder", "tidereach/screenshots", 5, 4, pf8bit},
                        TCase{"a screen wider than the surface", nullptr, 8, 4, pf8bit},
                        TCase{"a screen taller than the surface", nullptr, 5, 7, pf8bit},
                        TCase{"no screen", nullptr, 0, 0, pf8bit}, TCase{"no palette", nullptr, 5, 4, pf24bit}}) {
    SCOPED_TRACE(c.Name);
    // Starts each case from an empty data folder, so the file count below belongs to that case
    // alone.
    fs::remove_all(Root);
    fs::create_directories(Root / "data");
    if (c.Blocker != nullptr) {
      fs::create_directories((Root / "data" / c.Blocker).parent_path());
      std::ofstream(Root / "data" / c.Blocker) << "in the way";
    }
    Surface.SetPixelFormat(c.Format);
    // Starts non-empty to prove that a failure clears the path.
    std::string path = "old", error;
    EXPECT_FALSE(SaveScreenshot(Surface, c.W, c.H, path, error));
    EXPECT_NE(error, "");
    EXPECT_EQ(path, "");
    // Only files count here; folders made before the failure are allowed to stay.
    EXPECT_EQ(FilesUnder(Root).size(), c.Blocker != nullptr ? 1u : 0u);
    if (c.Blocker != nullptr) {
      EXPECT_EQ(ReadBytes(Root / "data" / c.Blocker), "in the way");
    }
  }
}

// ---- The key -----------------------------------------------------------------

TEST_F(ScreenshotTest, TheKeySavesTheScreenAndSaysWhereForTwoSeconds) {
  TScriptedPlatform plat;
  TForm1 form;
  // The screen size is global state, so it is reset before the test sets it and again at the end
  // for the tests that follow.
  ResetGameState();
  ScreenW = 5;
  ScreenH = 4;
  form.Surface = std::make_unique<TDrawSurface>();
  form.Surface->SetWidth(7);
  form.Surface->SetHeight(6);
  form.Surface->SetPixelFormat(pf8bit);
  form.Surface->SetPalette(Surface.GetPalette());
  int64_t now = 1000;
  // The clock is read through a reference to now, so the test moves time by changing the variable,
  // without sleeping.
  TScreenshotKey key(form, plat, [&now] { return now; });

  ASSERT_TRUE(key.Take());
  const std::vector<fs::path> files = FilesUnder(Root / "data" / "tidereach" / "screenshots");
  ASSERT_EQ(files.size(), 1u);
  int w = 0, h = 0;
  DecodeRgb(files[0], w, h);
  EXPECT_EQ(w, 5);  // the screen, not the surface below and beside it
  EXPECT_EQ(h, 4);
  ASSERT_EQ(plat.Hints.size(), 1u);
  EXPECT_EQ(plat.Hints[0].Text, "Screenshot saved: " + PathForPlayer(files[0].string()));
  EXPECT_TRUE(plat.HintShown);

  // Taken at 1000, the hint must still show one millisecond before 1000 + kHintMs and be gone
  // exactly then.
  now += TScreenshotKey::kHintMs - 1;
  key.Idle();
  EXPECT_TRUE(plat.HintShown);
  now += 1;
  key.Idle();
  EXPECT_FALSE(plat.HintShown);

  // A folder that cannot be made: no file, and the hint says why.
  fs::remove_all(Root / "data");
  std::ofstream(Root / "data") << "in the way";
  EXPECT_FALSE(key.Take());
  ASSERT_EQ(plat.Hints.size(), 2u);
  // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
  // reason after it free.
  EXPECT_EQ(plat.Hints[1].Text.rfind("No screenshot: ", 0), 0u) << plat.Hints[1].Text;
  ResetGameState();
}

TEST(PathForPlayerTest, TheHomeFolderReadsAsATilde) {
  const TScopedEnv home("HOME", "/home/ann");
  EXPECT_EQ(PathForPlayer("/home/ann/.local/share/tidereach/screenshots/a.png"),
            "~/.local/share/tidereach/screenshots/a.png");
  // Sharing the leading characters is not enough: the home folder must end where a path component
  // ends.
  EXPECT_EQ(PathForPlayer("/home/anne/a.png"), "/home/anne/a.png");
  EXPECT_EQ(PathForPlayer("/tmp/a.png"), "/tmp/a.png");
}

}  // namespace
