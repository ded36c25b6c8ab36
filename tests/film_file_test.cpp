// SPDX-License-Identifier: GPL-3.0-or-later
// The film file: written at exit and read back by LoadFilm, for an empty
// film, a full ring and a ring that started again; a film that cannot be
// written anywhere, reported; and files that are not whole films, refused
// with a message while the film in memory stays.
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "game/Film.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class FilmFileTest : public GameTest {
protected:
  FilmFileTest() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    Folder = fs::temp_directory_path() / ("tidereach-film-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    HomeDir = Folder.string() + "/";
  }
  ~FilmFileTest() override {
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }

  // n different actions through the recorder.
  void Record(int n) {
    for (int i = 1; i <= n; ++i) Form.RecordAction(static_cast<uint8_t>(i % 5 + 5), i, i / 256 + 1, i % 7);
  }
  // The film in memory, as (What, A, B, C) of records 1 .. FilmLen.
  static std::vector<std::array<int, 4>> Records() {
    std::vector<std::array<int, 4>> list;
    for (int i = 1; i <= FilmLen; ++i) list.push_back({Film[i].What, Film[i].A, Film[i].B, Film[i].C});
    return list;
  }
  // Something in memory that a refused file must leave alone.
  void RecordSomething() {
    FilmLen = 0;
    Record(3);
  }

  fs::path Folder;
};

TEST_F(FilmFileTest, FilmsOfNoneAFullRingAndARestartedRingAreWrittenAndReadBack) {
  struct TCase {
    int Actions;
    int Kept;  // records in the film afterwards
  };
  const TCase cases[] = {{0, 0}, {1, 1}, {999, 999}, {1000, 1}, {2000, 2}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Actions);
    FilmLen = 0;
    Record(c.Actions);
    ASSERT_EQ(FilmLen, c.Kept);
    const auto written = Records();
    ASSERT_TRUE(Form.SaveFilm());
    const std::string bytes = ReadText(Folder / "kestra.flm");
    ASSERT_EQ(bytes.size(), 4u + 4u * c.Kept);
    EXPECT_EQ(static_cast<uint8_t>(bytes[2]) * 256 + static_cast<uint8_t>(bytes[3]), c.Kept);

    FilmLen = 0;
    for (auto& r : Film) r = {};
    Plat.FileChoice = (Folder / "kestra.flm").string();
    ASSERT_TRUE(Form.LoadFilm());
    EXPECT_EQ(FilmLen, c.Kept);
    EXPECT_EQ(Records(), written);
  }
  EXPECT_TRUE(Plat.Boxes.empty());
  ASSERT_FALSE(Plat.FileDialogs.empty());
  EXPECT_EQ(Plat.FileDialogs[0].Title, "Load Film");
  EXPECT_EQ(Plat.FileDialogs[0].Mask, "*.flm");
  EXPECT_EQ(Plat.FileDialogs[0].Folder, HomeDir);
  EXPECT_FALSE(Plat.FileDialogs[0].Saving);
}

TEST_F(FilmFileTest, AStormTurnEndIsWrittenWithItsShiftedWind) {
  MakeSeaMap(72, 24);
  FilmLen = 0;
  Form.DoWhat(acEndTurn, 0, -3 + 100, 0);
  ASSERT_TRUE(Form.SaveFilm());
  EXPECT_EQ(ReadText(Folder / "kestra.flm"), std::string("\0\0\0\1\x09\0\x61\0", 8));
}

TEST_F(FilmFileTest, AFilmThatCannotBeWrittenAnywhereAtExitIsReported) {
  // No folder can be made under a regular file, not even by root.
  WriteBytes(Folder / "plain", {'x'});
  HomeDir = (Folder / "plain").string() + "/";
  fs::create_directories(Folder / "taken" / "tidereach" / "kestra.flm" / "inside");
  // A program folder that cannot be written sends the film to the user's data folder.
  const std::string lost = "The film of this run could not be saved.\n";
  struct TCase {
    const char* What;
    std::string DataHome;
    std::string Text;  // of the report; "" for none
  };
  const TCase cases[] = {
      {"no data folder can be made", (Folder / "plain" / "data").string(),
       lost + "No data folder of the user's own can be made."},
      {"the data folder's film is a folder", (Folder / "taken").string(),
       lost + (Folder / "taken" / "tidereach" / "kestra.flm").string() + ": Is a directory"},
      {"the data folder takes it", (Folder / "data").string(), ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TScopedEnv data("XDG_DATA_HOME", c.DataHome);
    FilmLen = 0;
    Record(2);
    Plat.Boxes.clear();
    testing::internal::CaptureStderr();
    Form.FormDestroy();
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.Text.empty()) {
      EXPECT_TRUE(Plat.Boxes.empty());
      EXPECT_EQ(said, "");
      EXPECT_EQ(ReadText(Folder / "data" / "tidereach" / "kestra.flm").size(), 4u + 4 * 2);
      continue;
    }
    ASSERT_EQ(Plat.Boxes.size(), 1u);
    EXPECT_EQ(Plat.Boxes[0].Caption, "Attention!");
    EXPECT_EQ(Plat.Boxes[0].Text, c.Text);
    EXPECT_EQ(said, c.Text + "\n");
  }
  // The refused write left nothing of its own behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder / "taken" / "tidereach"), fs::directory_iterator()), 1);
}

TEST_F(FilmFileTest, TheLeadingBytesAndBytesAfterTheRecordsMeanNothing) {
  WriteBytes(Folder / "a.flm", {0xAB, 0xCD, 0, 2, 8, 1, 2, 3, 9, 0, 97, 0, 0xEE, 0xEE});
  ASSERT_TRUE(Form.ReadFilm((Folder / "a.flm").string()));
  EXPECT_EQ(Records(), (std::vector<std::array<int, 4>>{{8, 1, 2, 3}, {9, 0, 97, 0}}));
}

TEST_F(FilmFileTest, AFilmOfAThousandRecordsFillsTheWholeArray) {
  std::vector<uint8_t> bytes = {0, 0, 1000 / 256, 1000 % 256};
  for (int i = 1; i <= 1000; ++i) bytes.insert(bytes.end(), {acMove, static_cast<uint8_t>(i), 1, 2});
  WriteBytes(Folder / "full.flm", bytes);
  ASSERT_TRUE(Form.ReadFilm((Folder / "full.flm").string()));
  EXPECT_EQ(FilmLen, 1000);
  EXPECT_EQ(Film[FilmSlots].A, 1000 % 256);
  // The ring goes on from the start.
  Form.RecordAction(acHit, 1, 2, 0);
  EXPECT_EQ(FilmLen, 1);
}

TEST_F(FilmFileTest, FilesThatAreNotWholeFilmsAreRefusedAndTheFilmStays) {
  struct TCase {
    const char* What;
    std::vector<uint8_t> Bytes;
    std::string Fault;
  };
  std::vector<uint8_t> declares1001 = {0, 0, 1001 / 256, 1001 % 256};
  declares1001.resize(4 + 4 * 1001, 8);
  std::vector<uint8_t> declaresMost = {0, 0, 0xFF, 0xFF};
  declaresMost.resize(4 + 4 * 1200, 8);
  const TCase cases[] = {
      {"an empty file", {}, "the file is too short to be a film (0 bytes)"},
      {"three bytes", {0, 0, 0}, "the file is too short to be a film (3 bytes)"},
      {"more records declared than held",
       {0, 0, 0, 5, 8, 1, 2, 3, 8, 1, 2, 3, 8, 1, 2, 3},
       "it declares 5 actions but holds only 3"},
      {"a record cut short", {0, 0, 0, 2, 8, 1, 2, 3, 8, 1, 2}, "it declares 2 actions but holds only 1"},
      {"more records than the film can hold", declares1001,
       "it declares 1001 actions, more than the 1000 a film holds"},
      {"the largest count", declaresMost, "it declares 65535 actions, more than the 1000 a film holds"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    RecordSomething();
    const auto before = Records();
    const fs::path path = Folder / "bad.flm";
    WriteBytes(path, c.Bytes);
    Plat.Boxes.clear();
    EXPECT_FALSE(Form.ReadFilm(path.string()));
    EXPECT_EQ(FilmLen, 3);
    EXPECT_EQ(Records(), before);
    ASSERT_EQ(Plat.Boxes.size(), 1u);
    EXPECT_EQ(Plat.Boxes[0].Caption, "Attention!");
    EXPECT_EQ(Plat.Boxes[0].Text, "Cannot load the film " + path.string() + "\n" + c.Fault + ".");
  }
}

TEST_F(FilmFileTest, AMissingFileIsReportedWithTheSystemsReasonAndACancelDoesNothing) {
  RecordSomething();
  const std::string path = (Folder / "gone.flm").string();
  Plat.FileChoice = path;
  EXPECT_FALSE(Form.LoadFilm());
  ASSERT_EQ(Plat.Boxes.size(), 1u);
  EXPECT_EQ(Plat.Boxes[0].Text, "Cannot load the film " + path + "\nNo such file or directory.");
  Plat.FileChoice = "";
  EXPECT_FALSE(Form.LoadFilm());
  EXPECT_EQ(Plat.Boxes.size(), 1u);
  EXPECT_EQ(FilmLen, 3);
}

TEST_F(FilmFileTest, TheReaderNeverTakesMoreThanTheArrayWhateverTheBytes) {
  // Every count in the head, over a body long enough for any of them.
  std::string bytes(4 + 4 * 65535, '\x08');
  for (int count : {0, 1, 999, 1000, 1001, 4000, 65535}) {
    bytes[0] = 0;
    bytes[1] = 0;
    bytes[2] = static_cast<char>(count / 256);
    bytes[3] = static_cast<char>(count % 256);
    std::vector<TFilmRec> records;
    const std::string fault = ReadFilmFile(bytes, records);
    EXPECT_LE(records.size(), size_t(FilmSlots));
    EXPECT_EQ(fault.empty(), count <= FilmSlots) << count;
    if (fault.empty()) {
      EXPECT_EQ(records.size(), size_t(count));
    }
  }
}

}  // namespace
