// SPDX-License-Identifier: GPL-3.0-or-later
// The film file: written at exit and read back by LoadFilm, for an empty
// film, a full ring and a ring that started again; a film that cannot be
// written anywhere, reported; files that are not whole films, refused with a
// message while the film in memory stays; and the films kept by date, one
// per game, twenty deep.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "game/Autosave.h"
#include "game/Film.h"
#include "game/FilmCompanion.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

// Takes the film through its file and back: Form records actions into the global Film and FilmLen,
// SaveFilm writes them, and LoadFilm or ReadFilm brings them in again. The file is a head of four
// bytes, whose last two hold the record count with the high byte first, then four bytes for each
// record. Plat plays the user: FileChoice answers the file dialog and Boxes collects the messages
// shown. Since the film is global, tests that record set FilmLen to 0 first. The last test calls
// ReadFilmFile on bytes in memory, with no form or file.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the file is complete before it is read. An empty vector still
// makes the file, with no bytes in it.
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
    ForgetRunFilm();
  }
  ~FilmFileTest() override {
    SetAutosaving(false);
    CurrentCompanion().Clear();
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }

  // n different actions through the recorder.
  void Record(int n) {
    // Neighbouring records differ, so a shifted or swapped one shows. B tells apart numbers with
    // the same low byte: 1 gives (6, 1, 1, 1), while 257 has B = 2.
    for (int i = 1; i <= n; ++i) Form.RecordAction(static_cast<uint8_t>(i % 5 + 5), i, i / 256 + 1, i % 7);
  }
  // The film in memory, as (What, A, B, C) of records 1 .. FilmLen.
  static std::vector<std::array<int, 4>> Records() {
    // Records count from 1, so slot 0 is left out. Plain ints let a failed comparison print as
    // numbers.
    std::vector<std::array<int, 4>> list;
    for (int i = 1; i <= FilmLen; ++i) list.push_back({Film[i].What, Film[i].A, Film[i].B, Film[i].C});
    return list;
  }
  // Something in memory that a refused file must leave alone.
  void RecordSomething() {
    FilmLen = 0;
    Record(3);
  }

  // The names in films/, sorted.
  std::vector<std::string> KeptFilms() const {
    std::vector<std::string> names;
    if (fs::is_directory(Folder / "films"))
      for (const auto& entry : fs::directory_iterator(Folder / "films")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A film and its companion in films/ under name, as an earlier run kept them.
  void KeepEarlierFilm(const std::string& name) {
    fs::create_directories(Folder / "films");
    WriteBytes(Folder / "films" / (name + ".flm"), {0, 0, 0, 1, 8, 1, 2, 3});
    WriteBytes(Folder / "films" / (name + ".flc"), {'T', 'R', 'F', 'C'});
  }

  fs::path Folder;
};

TEST_F(FilmFileTest, FilmsOfNoneAFullRingAndARestartedRingAreWrittenAndReadBack) {
  struct TCase {
    int Actions;
    int Kept;  // records in the film afterwards
  };
  // The recorder keeps 999 records and the next one starts again at 1. So 1000 actions leave 1,
  // the 1999th starts over once more, and 2000 leave 2.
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
    // The casts matter where char is signed: 999 is 3 * 256 + 231, and 231 would read as -25.
    EXPECT_EQ(static_cast<uint8_t>(bytes[2]) * 256 + static_cast<uint8_t>(bytes[3]), c.Kept);

    FilmLen = 0;
    // Wiping the array too makes sure the records compared below came from the file and were not
    // left over.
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
  // The wind of -3 is stored with 100 added, as 97, because a record's byte cannot hold a negative
  // number.
  Form.DoWhat(acEndTurn, 0, -3 + 100, 0);
  ASSERT_TRUE(Form.SaveFilm());
  // The length is given because the text has zero bytes in it. It reads: count 1, then the record
  // 9, 0, 97 (0x61), 0.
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
  // The first two bytes are arbitrary, 0 and 2 declare two records, and the two 0xEE lie past the
  // second.
  WriteBytes(Folder / "a.flm", {0xAB, 0xCD, 0, 2, 8, 1, 2, 3, 9, 0, 97, 0, 0xEE, 0xEE});
  ASSERT_TRUE(Form.ReadFilm((Folder / "a.flm").string()));
  EXPECT_EQ(Records(), (std::vector<std::array<int, 4>>{{8, 1, 2, 3}, {9, 0, 97, 0}}));
}

TEST_F(FilmFileTest, AFilmOfAThousandRecordsFillsTheWholeArray) {
  // The count 1000 is split into 3 and 232. The recorder starts over before it gets this far, but
  // the reader accepts it.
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
  // The body is as long as declared, so it is the count that must be refused and not a missing
  // record.
  declares1001.resize(4 + 4 * 1001, 8);
  std::vector<uint8_t> declaresMost = {0, 0, 0xFF, 0xFF};
  // Here the body is far too short as well; the expected message shows that the limit on the count
  // is reported first.
  declaresMost.resize(4 + 4 * 1200, 8);
  // Only whole records count as held: in the cut one, 7 bytes after the head make 7 / 4 = 1.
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
    // A refused file must leave the old records as they were, so nothing may be copied into the
    // film before the whole file is accepted.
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
  // An empty choice stands for a cancel, which adds no message to the one already shown.
  Plat.FileChoice = "";
  EXPECT_FALSE(Form.LoadFilm());
  EXPECT_EQ(Plat.Boxes.size(), 1u);
  EXPECT_EQ(FilmLen, 3);
}

TEST_F(FilmFileTest, TheReaderNeverTakesMoreThanTheArrayWhateverTheBytes) {
  // Every count in the head, over a body long enough for any of them.
  std::string bytes(4 + 4 * 65535, '\x08');
  // The counts lie on both sides of the limit of 1000, up to the largest that two bytes can hold.
  for (int count : {0, 1, 999, 1000, 1001, 4000, 65535}) {
    bytes[0] = 0;
    bytes[1] = 0;
    bytes[2] = static_cast<char>(count / 256);
    bytes[3] = static_cast<char>(count % 256);
    std::vector<TFilmRec> records;
    const std::string fault = ReadFilmFile(bytes, records);
    // Checked on a refusal too: even then the list may not outgrow the array.
    EXPECT_LE(records.size(), size_t(FilmSlots));
    // An empty text means success, so 1000 must pass and 1001 must fail.
    EXPECT_EQ(fault.empty(), count <= FilmSlots) << count;
    if (fault.empty()) {
      EXPECT_EQ(records.size(), size_t(count));
    }
  }
}

// A game's film is kept once, by the time it was first written: its
// autosaves, its end and the exit write the same file again; the next game
// gets a film of its own, numbered on within the same minute.
TEST_F(FilmFileTest, AGamesFilmIsKeptOnceAndWrittenAgainAtEachAutosaveItsEndAndTheExit) {
  SetAutosaving(true);
  MakeSeaMap(72, 24);
  Put(5, 5, clsBrig, 0);
  Put(30, 9, clsBrig, 1);
  const int citadel = Put(40, 12, clsCitadel, 1);
  FilmLen = 0;
  const auto keptNow = [&] {
    const std::vector<std::string> names = KeptFilms();
    EXPECT_EQ(names.size(), 2u);
    // The companion sorts first.
    EXPECT_EQ(ReadText(Folder / "films" / names[1]), ReadText(Folder / "kestra.flm")) << "the kept film is the last";
    EXPECT_EQ(ReadText(Folder / "films" / names[0]), ReadText(Folder / "kestra.flc"));
    EXPECT_EQ(ReadText(Folder / "kestra.flm").size(), 4u + 4u * FilmLen);
    return names;
  };
  Form.EndTurn();  // the next person's turn: an autosave
  ASSERT_TRUE(fs::is_regular_file(AutosaveFile(Folder.string() + "/autosave/", 1)));
  const std::vector<std::string> first = keptNow();
  EXPECT_TRUE(std::regex_match(first[1], std::regex(R"(tidereach-\d{4}-\d\d-\d\d_\d\d-\d\d\.flm)"))) << first[1];
  EXPECT_EQ(first[0], first[1].substr(0, first[1].size() - 4) + ".flc");
  Form.EndTurn();
  EXPECT_EQ(keptNow(), first);
  Form.RecordAction(acHit, 4, 5, 6);
  Form.DelShipTo(citadel, 1, 40, 12);  // the citadel falls: the game's end
  ASSERT_EQ(Rejim, rjGameOver);
  EXPECT_EQ(keptNow(), first);
  Form.RecordAction(acHit, 4, 5, 6);  // the computer may act on after the fall
  ASSERT_TRUE(Form.SaveFilm());
  EXPECT_EQ(keptNow(), first);

  // The next game, within the same minute or not, keeps a film of its own.
  FilmLen = 0;
  Form.RecordAction(acHit, 4, 5, 6);
  ASSERT_TRUE(Form.SaveFilm());
  const std::vector<std::string> both = KeptFilms();
  ASSERT_EQ(both.size(), 4u);
  EXPECT_EQ(std::count(both.begin(), both.end(), first[1]), 1);
  EXPECT_EQ(ReadText(Folder / "films" / first[1]).size(), 4u + 4u * 4) << "the first game's film stays whole";
  EXPECT_TRUE(Plat.Boxes.empty());

  // A kept film plays back with its own companion, not the last game's.
  fs::remove(Folder / "kestra.flc");
  EXPECT_TRUE(Form.StartMovie((Folder / "films" / first[1]).string()))
      << (Plat.Boxes.empty() ? "" : Plat.Boxes.back().Text);
  ASSERT_TRUE(Form.Movie);
  EXPECT_EQ(Form.Movie->Total(), 4);
}

TEST_F(FilmFileTest, AKeptFilmIsNamedByTheMinuteAndNumberedOnPastFilmsOrCompanionsOfThatName) {
  const TScopedEnv tz("TZ", "UTC");
  tzset();
  const std::time_t when = 1797638341;  // 2026-12-18 23:59:01 UTC
  const std::string folder = (Folder / "films").string() + "/";
  fs::create_directories(folder);
  EXPECT_EQ(KeptFilmName(when, folder), "tidereach-2026-12-18_23-59");
  WriteBytes(folder + "tidereach-2026-12-18_23-59.flm", {0});
  EXPECT_EQ(KeptFilmName(when + 58, folder), "tidereach-2026-12-18_23-59-2");
  WriteBytes(folder + "tidereach-2026-12-18_23-59-2.flc", {0});  // a companion alone holds its name too
  EXPECT_EQ(KeptFilmName(when, folder), "tidereach-2026-12-18_23-59-3");
  EXPECT_EQ(KeptFilmName(when + 59, folder), "tidereach-2026-12-19_00-00");
  EXPECT_EQ(FilmCompanionPath(folder + "tidereach-2026-12-18_23-59-3.flm"),
            folder + "tidereach-2026-12-18_23-59-3.flc");
  EXPECT_EQ(FilmCompanionPath(folder + "kestra.flm"), folder + FilmCompanionName);
  tzset();
}

// Twenty kept films stay: a new game's pushes the oldest out, with its
// companion, by the time in its name ("-10" after "-9"); the player's own
// films in the folder are never touched.
TEST_F(FilmFileTest, TwentyFilmsAreKeptAndTheOldestGoesWithItsCompanion) {
  // 22 from earlier runs, the oldest eleven in one minute.
  std::vector<std::string> earlier = {"tidereach-2026-01-01_10-00"};
  for (int n = 2; n <= 11; ++n) earlier.push_back(earlier[0] + "-" + std::to_string(n));
  for (int day = 2; day <= 12; ++day)
    earlier.push_back("tidereach-2026-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "_10-00");
  for (const std::string& name : earlier) KeepEarlierFilm(name);
  KeepEarlierFilm("mine");
  KeepEarlierFilm("tidereach-2025-12-31_10-00");
  fs::remove(Folder / "films" / "tidereach-2025-12-31_10-00.flm");  // a companion left alone is no film
  FilmLen = 0;
  Form.RecordAction(acHit, 4, 5, 6);
  ASSERT_TRUE(Form.SaveFilm());

  const std::vector<std::string> names = KeptFilms();
  const auto has = [&](const std::string& name) { return std::count(names.begin(), names.end(), name) == 1; };
  for (size_t i = 0; i < earlier.size(); ++i) {
    const bool kept = i >= 3;  // the three oldest went, "-10" and "-11" after "-3"
    EXPECT_EQ(has(earlier[i] + ".flm"), kept) << earlier[i];
    EXPECT_EQ(has(earlier[i] + ".flc"), kept) << earlier[i];
  }
  EXPECT_TRUE(has("mine.flm") && has("mine.flc"));
  EXPECT_TRUE(has("tidereach-2025-12-31_10-00.flc"));
  // Twenty films and their companions, the player's two, the lone companion.
  EXPECT_EQ(names.size(), 2u * KeptFilmCount + 2 + 1);

  // Writing the game's film again removes nothing more.
  Form.RecordAction(acHit, 4, 5, 6);
  ASSERT_TRUE(Form.SaveFilm());
  EXPECT_EQ(KeptFilms(), names);
}

// A run that plays no game of its own keeps every film it found: it starts
// a new game and leaves before a move, or watches a film, or reads one.
TEST_F(FilmFileTest, ARunWithoutAGameOfItsOwnPushesNoKeptFilmOut) {
  SetAutosaving(true);
  for (int day = 1; day <= KeptFilmCount; ++day)
    KeepEarlierFilm("tidereach-2026-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "_10-00");
  const std::vector<std::string> before = KeptFilms();
  WriteBytes(Folder / "other.flm", {0, 0, 0, 1, 8, 1, 2, 3});
  struct TCase {
    const char* What;
    std::function<void()> Run;
  };
  const TCase cases[] = {
      {"a new game's first turn, autosaved",
       [&] {
         MakeSeaMap(72, 24);
         Put(5, 5, clsBrig, 0);
         Put(30, 9, clsBrig, 1);
         FilmLen = 0;
         AutosaveAtGameStart();
       }},
      {"a film read", [&] { ASSERT_TRUE(Form.ReadFilm((Folder / "other.flm").string())); }},
      {"a game that ended in a film watched",
       [&] {
         ASSERT_TRUE(Form.ReadFilm((Folder / "other.flm").string()));
         Form.SetREJIM(rjGameOver);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    ForgetRunFilm();
    c.Run();
    ASSERT_TRUE(Form.SaveFilm());  // the exit
    EXPECT_EQ(KeptFilms(), before);
    EXPECT_TRUE(fs::is_regular_file(Folder / "kestra.flm")) << "the exit still writes the last film";
  }
}

}  // namespace
