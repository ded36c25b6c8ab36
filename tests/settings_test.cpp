// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: a round trip of every value, a table of damaged files
// (the good values kept, defaults for the rest, a complaint for each),
// where the file lives, writes that fail without harm, and the settings to
// and from the game state.
#include "program/Settings.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/Admiral.h"
#include "game/Form1.h"
#include "game/Layout.h"
#include "game/QuickFire.h"
#include "game/State.h"
#include "platform/Input.h"
#include "platform/scripted/ScriptedPlatform.h"
#include "program/SettingsKeeper.h"
#include "support/ChildRun.h"
#include "support/FileModesForRoot.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact, as the tests compare whole files. A file that cannot be
// opened gives an empty text, the same as an empty file, so the caller has to know that it is
// there.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held but makes no folder for it and reports no failure. The stream closes
// on return, so a reader called next finds the whole text.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Every value away from its default, and a folder name that only quoting
// keeps whole: spaces at its ends, a quote, a backslash, ';' and '#', a
// newline and a tab.
TSettings Custom() {
  // The toggles are flipped from the defaults, so they differ whatever the defaults are. The
  // numbers below are fixed and must lie in the ranges the reader accepts, or the round trip would
  // fail with a complaint. A new field in TSettings needs a line here, otherwise a writer that
  // forgets it would still pass.
  TSettings s = DefaultSettings();
  s.Music = !s.Music;
  s.Sound = !s.Sound;
  s.ShowGrid = !s.ShowGrid;
  s.ShowTime = !s.ShowTime;
  s.AnimMove = !s.AnimMove;
  s.AnimFire = !s.AnimFire;
  s.FastComputer = !s.FastComputer;
  s.ClassicPace = !s.ClassicPace;
  s.ColourBlind = !s.ColourBlind;
  // Volumes go in steps of 10; the reader refuses 55, for one.
  s.MusicVolume = 30;
  s.EffectsVolume = 0;
  s.Levels[0] = clAdmiral;
  s.Levels[2] = clCaptain;  // the third level, stored as 2
  s.AskBeforeLosingBuild = !s.AskBeforeLosingBuild;
  s.Windowed = true;
  s.SizeW = 1280;
  s.SizeH = 720;
  s.PictureSize = 175;
  s.MapWidth = 120;
  // 24 is the least height the reader takes (24..88), and the 3 forts below are the most (0..3),
  // so the ends of both ranges are covered too.
  s.MapHeight = 24;
  s.Islands = 48;
  s.Calms = 0;
  s.Rocks = 100;
  s.Reefs = 4;
  s.Mines = 12;
  s.Forts = 3;
  // Class 1 gets 9, class 2 gets 8 and so on down, so that two classes swapped in the file would
  // show. Class 9 gets 255, which the file holds as "monitor = 255". Ships[0] is left alone: the
  // classes count from 1.
  for (int c = 1; c <= SetupClasses; ++c) s.Ships[c] = c == 9 ? 255 : 10 - c;
  // One seat of the four is empty, so the game must count 3 players once these settings are
  // applied.
  s.Players[0] = pkComputer;
  s.Players[1] = pkNone;
  s.Players[2] = pkHuman;
  s.Players[3] = pkComputer;
  for (bool& rule : s.Rules) rule = !rule;
  // The name has to begin with '/', since the reader refuses a folder that is not absolute.
  s.LastFolder = "/home/ann/ sea \"charts\" \\old;#1\n\tsaves ";
  return s;
}

// A short account of every field, so that a failed comparison says which.
std::string Describe(const TSettings& s) {
  // The toggles print as 0 or 1 with nothing between them, in the order listed here, so two
  // accounts can be compared column by column.
  std::string d = "options " + std::to_string(s.Music) + std::to_string(s.Sound) + std::to_string(s.ShowGrid) +
                  std::to_string(s.ShowTime) + std::to_string(s.AnimMove) + std::to_string(s.AnimFire) +
                  std::to_string(s.FastComputer) + std::to_string(s.ColourBlind) + " volumes " +
                  std::to_string(s.MusicVolume) + "/" + std::to_string(s.EffectsVolume) + " levels";
  for (auto l : s.Levels) d += " " + std::to_string(l);
  d += std::string(" ask before losing a build ") + (s.AskBeforeLosingBuild ? "yes" : "no");
  d += " window " + std::to_string(s.Windowed) + " " + std::to_string(s.SizeW) + "x" + std::to_string(s.SizeH) + "@" +
       std::to_string(s.PictureSize) + "% map";
  for (int v : {s.MapWidth, s.MapHeight, s.Islands, s.Calms, s.Rocks, s.Reefs, s.Mines, s.Forts})
    d += ' ' + std::to_string(v);
  d += " ships";
  for (int c = 1; c <= SetupClasses; ++c) d += ' ' + std::to_string(s.Ships[c]);
  d += " players";
  for (auto k : s.Players) d += " " + std::to_string(k);
  d += " rules ";
  for (bool r : s.Rules) d += r ? "1" : "0";
  // The quotes make spaces at the ends of the folder's name visible in a failure message.
  return d + " folder '" + s.LastFolder + "'";
}

// Each line starts with a newline, so the list stands below the message it is added to; an empty
// list says so instead of leaving a blank.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += "\n  " + l;
  return text.empty() ? " (none)" : text;
}

// The text WriteSettings gives for s.
std::string TextOf(const TSettings& s, const fs::path& scratch) {
  // A name of its own, so that asking for a text never touches the settings.ini or damaged.ini a
  // test is working on.
  const fs::path path = scratch / "written.ini";
  EXPECT_EQ(WriteSettings(path.string(), s), "");
  return ReadText(path);
}

// text with the value of "key = ..." in [section] replaced.
std::string WithValue(std::string text, const std::string& section, const std::string& key, const std::string& value) {
  // The section is looked for first because keys repeat: seat_1 stands under both [computer] and
  // [players].
  const size_t start = text.find("[" + section + "]\n");
  EXPECT_NE(start, std::string::npos) << section;
  // The search starts at the '[' of the header, so the newline that ends the header also serves
  // the section's first key. It does not stop at the next header: the key must be present in the
  // section named, or a later section's key of that name would be taken.
  const size_t at = text.find("\n" + key + " = ", start);
  EXPECT_NE(at, std::string::npos) << section << " " << key;
  const size_t end = text.find('\n', at + 1);
  // The part replaced runs from the key's first letter up to, but without, the newline. With [map]
  // and height, "height = 24" becomes "height = 16" and the lines around it stay as they were.
  return text.replace(at + 1, end - at - 1, key + " = " + value);
}

// Takes out the first occurrence only. When the part is not there, the failure is recorded first
// and erase then throws std::out_of_range, which ends the test.
std::string Without(std::string text, const std::string& part) {
  const size_t at = text.find(part);
  EXPECT_NE(at, std::string::npos) << part;
  return text.erase(at, part.size());
}

class SettingsTest : public ::testing::Test {
protected:
  SettingsTest() {
    // The test's name and the process id go into the folder's name, so tests running side by side
    // do not share files. Anything left under the same name by an earlier process is cleared
    // before the test starts.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    Scratch = fs::temp_directory_path() / ("tidereach-settings-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(Scratch);
    fs::create_directories(Scratch);
  }
  ~SettingsTest() override {
    std::error_code ec;
    // Tests take rights away from files and from this folder itself. The folder comes first, since
    // without its own rights it could be neither listed nor emptied; its entries follow. The error
    // code versions are used because an exception leaving a destructor would end the whole run.
    fs::permissions(Scratch, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& entry : fs::recursive_directory_iterator(Scratch, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(Scratch, ec);
  }

  fs::path Scratch;
};

TEST_F(SettingsTest, EveryValueReadsBackAsWritten) {
  // Both go to the same path, so the second pass also shows that a write replaces the older file
  // whole.
  for (const TSettings& s : {DefaultSettings(), Custom()}) {
    const fs::path path = Scratch / "settings.ini";
    ASSERT_EQ(WriteSettings(path.string(), s), "");
    std::vector<std::string> complaints;
    const TSettings back = ReadSettings(path.string(), complaints);
    EXPECT_TRUE(complaints.empty()) << Joined(complaints);
    EXPECT_TRUE(SameSettings(back, s)) << "wrote " << Describe(s) << "\nread  " << Describe(back);
  }
  // Guards the loop above: a SameSettings that found everything equal would pass it and prove
  // nothing.
  EXPECT_FALSE(SameSettings(Custom(), DefaultSettings()));
}

// "Fire, don't ask again" is kept between runs; a file from before the key
// existed asks, as a new player is asked, and says nothing of it.
TEST_F(SettingsTest, DontAskBeforeLosingABuildIsKept) {
  EXPECT_TRUE(DefaultSettings().AskBeforeLosingBuild);
  // This fixture does not reset the game, so the global is remembered here and put back at the end
  // for the tests that follow.
  const bool before = AskBeforeLosingBuild;
  AskBeforeLosingBuild = false;
  const TSettings now = SettingsFromGame();
  EXPECT_FALSE(now.AskBeforeLosingBuild);
  const std::string text = TextOf(now, Scratch);
  EXPECT_NE(text.find("\nask_before_cancelling_build = 0\n"), std::string::npos) << text;
  // Set to the opposite first, so that the false checked below can only have come from
  // ApplySettingsToGame.
  AskBeforeLosingBuild = true;
  ApplySettingsToGame(now);
  EXPECT_FALSE(AskBeforeLosingBuild);

  const fs::path old = Scratch / "old.ini";
  // The text was written with 0, the opposite of the default. Once the line is out, a true read
  // back must be the default.
  WriteText(old, Without(text, "ask_before_cancelling_build = 0\n"));
  std::vector<std::string> complaints;
  EXPECT_TRUE(ReadSettings(old.string(), complaints).AskBeforeLosingBuild);
  EXPECT_TRUE(complaints.empty()) << Joined(complaints);
  AskBeforeLosingBuild = before;
}

TEST_F(SettingsTest, FileOpensWithItsVersion) {
  const std::string text = TextOf(Custom(), Scratch);
  // Past the leading comments, the first section and its first key.
  size_t at = 0;
  while (text.compare(at, 1, "#") == 0) at = text.find('\n', at) + 1;
  // The 24 characters are the 11 of the header, the 11 of "version = 1" and a newline after each.
  EXPECT_EQ(text.substr(at, 24), "[tidereach]\nversion = 1\n") << text;
}

TEST_F(SettingsTest, ValuesAreWordsWhereTheGameHasNames) {
  const std::string text = TextOf(Custom(), Scratch);
  // Seats count from 1 in the file and from 0 in the arrays: seat_1 is Levels[0], set to admiral
  // by Custom(), and seat_2 is Levels[1], which it leaves at classic. The leading newline makes
  // each piece match from the start of a line.
  for (const char* line : {"\n[computer]\nseat_1 = admiral\nseat_2 = classic\n",
                           "\n[players]\nseat_1 = computer\nseat_2 = none\nseat_3 = human\n", "\nmonitor = 255\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
}

// The picture size is picture_size; the whole-number scale of older files
// keeps its meaning: read as the size when picture_size is missing, and
// written as the size's whole number (0, automatic, for a size between).
TEST_F(SettingsTest, PictureSizeTakesTheOlderScaleKeyAndKeepsItsMeaning) {
  struct TCase {
    const char* Scale;
    const char* PictureSize;  // nullptr: the line left out
    int Expected;
    size_t Complaints;
  };
  // A picture_size that is present counts even when it is 0: scale 3 with picture_size 0 gives 0,
  // not 300. A refused one does not fall back to the scale either: scale 1 with 130 gives 0 and
  // one complaint, not 100.
  const TCase cases[] = {
      {"2", nullptr, 200, 0}, {"0", nullptr, 0, 0}, {"1", nullptr, 100, 0}, {"4", nullptr, 400, 0},
      {"0", "150", 150, 0},   {"2", "125", 125, 0}, {"3", "0", 0, 0},    // picture_size wins
      {"1", "50", 0, 1},      {"1", "130", 0, 1},   {"1", "425", 0, 1},  // not a size: automatic
  };
  const fs::path path = Scratch / "settings.ini";
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("scale ") + c.Scale + ", picture_size " + (c.PictureSize ? c.PictureSize : "none"));
    // The default text carries both keys, with picture_size at 0. That is why the line to leave
    // out can be named as "picture_size = 0" below.
    std::string text = WithValue(TextOf(DefaultSettings(), Scratch), "window", "scale", c.Scale);
    text =
        c.PictureSize ? WithValue(text, "window", "picture_size", c.PictureSize) : Without(text, "picture_size = 0\n");
    WriteText(path, text);
    std::vector<std::string> complaints;
    EXPECT_EQ(ReadSettings(path.string(), complaints).PictureSize, c.Expected);
    EXPECT_EQ(complaints.size(), c.Complaints) << Joined(complaints);
  }
  for (const auto& [size, line] : {std::pair{0, "\nscale = 0\npicture_size = 0\n"},
                                   {200, "\nscale = 2\npicture_size = 200\n"},
                                   {150, "\nscale = 0\npicture_size = 150\n"}}) {
    TSettings s = DefaultSettings();
    s.PictureSize = size;
    const std::string text = TextOf(s, Scratch);
    EXPECT_NE(text.find(line), std::string::npos) << text;
  }
}

// One damaged file: what to put at the path, the settings expected back
// (Custom() with the fields that fall back to defaults), and a part of the
// one complaint expected for each problem.
struct TDamage {
  const char* Name;
  // good is the text written for Custom(). Make may edit it, ignore it, or put something other
  // than a file at the path.
  std::function<void(const fs::path& path, const std::string& good)> Make;
  std::function<void(TSettings&)> Expect;  // on Custom(); nullptr: all defaults
  // Compared by position, so they stand in the order the reader reports them; the counts must
  // agree as well.
  std::vector<std::string> Complaints;
};

// A missing file and a file that cannot be used are different cases: the first gives
// FirstRunSettings(), with sound, the second DefaultSettings(), which are silent.
TEST_F(SettingsTest, AFirstRunHasMusicAndEffectsOnAndAFileKeepsWhatItSays) {
  const fs::path path = Scratch / "settings.ini";
  std::vector<std::string> complaints;
  // No file yet: on, at moderate volumes; nothing else differs from the defaults.
  const TSettings first = ReadSettings(path.string(), complaints);
  EXPECT_TRUE(complaints.empty());
  EXPECT_TRUE(SameSettings(first, FirstRunSettings()));
  EXPECT_TRUE(first.Music);
  EXPECT_TRUE(first.Sound);
  // Only "neither silent nor full" is asked, so the first-run volumes can be tuned without
  // touching this test.
  EXPECT_GT(first.MusicVolume, 0);
  EXPECT_LT(first.MusicVolume, 100);
  EXPECT_GT(first.EffectsVolume, 0);
  EXPECT_LT(first.EffectsVolume, 100);
  // With the four sound values put back to their defaults nothing may differ. A first-run value
  // changed anywhere else has to be allowed for here.
  TSettings rest = first;
  rest.Music = rest.Sound = false;
  rest.MusicVolume = DefaultSettings().MusicVolume;
  rest.EffectsVolume = DefaultSettings().EffectsVolume;
  EXPECT_TRUE(SameSettings(rest, DefaultSettings())) << Describe(rest);
  // A file, even one that switched them off, keeps its own.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    TSettings kept = DefaultSettings();
    kept.Music = kept.Sound = on;
    // These volumes are meant to differ from the first-run ones, so a first-run value leaking into
    // an existing file would show.
    kept.MusicVolume = 100;
    kept.EffectsVolume = 30;
    ASSERT_EQ(WriteSettings(path.string(), kept), "");
    EXPECT_TRUE(SameSettings(ReadSettings(path.string(), complaints), kept));
    EXPECT_TRUE(complaints.empty());
  }
}

TEST_F(SettingsTest, DamagedFilesKeepTheGoodValuesAndSayWhatWasWrong) {
  const TSettings defaults = DefaultSettings();
  // Turns an edit of the good text into a TDamage::Make that writes the result. The edit is
  // captured by value because the returned function outlives this call.
  const auto text = [](const std::function<std::string(const std::string&)>& edit) {
    return [edit](const fs::path& path, const std::string& good) { WriteText(path, edit(good)); };
  };
  // Changes nothing, yet is not the same as nullptr: with this the whole of Custom() is expected
  // back, with nullptr the defaults. It suits faults that cost no value, such as an unknown key.
  const auto custom = [](const TSettings&) {};
  // Rows that append a section already in the file count on the reader taking a section up again.
  // There the last value decides even when it is bad: Custom() writes forts = 3, the row adds
  // forts = 9, and the result is the default with two complaints, not 3.
  const std::vector<TDamage> table = {
      {"empty file", text([](const std::string&) { return ""; }), nullptr, {"empty"}},
      {"binary junk",
       text([](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe=\x01", 20); }),
       nullptr,
       {"not a text file"}},
      {"text that is no settings file",
       text([](const std::string&) { return std::string("Dear diary,\ntoday the wind\n"); }),
       nullptr,
       {"line 1 is not", "no [tidereach] version"}},
      {"a folder in its place",
       [](const fs::path& path, const std::string&) { fs::create_directory(path); },
       nullptr,
       {"is a folder"}},
      {"larger than any settings file",
       text([](const std::string& good) { return good + "#" + std::string(70 * 1024, 'x') + "\n"; }),
       nullptr,
       {"larger than 64 KiB"}},
      {"unknown section, reported once",
       text([](const std::string& good) { return good + "[sails]\nmain = 3\nfore = 2\n"; }),
       custom,
       {"ignored unknown section [sails]"}},
      {"unknown key",
       text([](const std::string& good) { return good + "[options]\nfoo = 1\n"; }),
       custom,
       {"ignored unknown key [options] foo"}},
      {"key before any section",
       text([](const std::string& good) { return "grid = 1\n" + good; }),
       custom,
       {"line 1 is before any [section]"}},
      {"toggle out of range",
       text([](const std::string& good) { return WithValue(good, "options", "grid", "7"); }),
       [&](TSettings& s) { s.ShowGrid = defaults.ShowGrid; },
       {"[options] grid=7 out of range (0..1)"}},
      {"volume off its steps",
       text([](const std::string& good) { return WithValue(good, "options", "music_volume", "55"); }),
       [&](TSettings& s) { s.MusicVolume = defaults.MusicVolume; },
       {"[options] music_volume=55 not in steps of 10"}},
      {"map below the setup's least",
       text([](const std::string& good) { return WithValue(good, "map", "height", "16"); }),
       [&](TSettings& s) { s.MapHeight = defaults.MapHeight; },
       {"[map] height=16 out of range (24..88)"}},
      {"not a number",
       text([](const std::string& good) { return WithValue(good, "map", "width", "wide"); }),
       [&](TSettings& s) { s.MapWidth = defaults.MapWidth; },
       {"[map] width=wide not a number"}},
      {"a number with more after it",
       text([](const std::string& good) { return WithValue(good, "ships", "brig", "3 ; ships"); }),
       [&](TSettings& s) { s.Ships[2] = defaults.Ships[2]; },
       {"[ships] brig=3 ; ships not a number"}},
      {"a number beyond int",
       text([](const std::string& good) { return WithValue(good, "map", "islands", "99999999999999"); }),
       [&](TSettings& s) { s.Islands = defaults.Islands; },
       {"[map] islands=99999999999999 out of range"}},
      {"a word the game has no use for",
       text([](const std::string& good) { return WithValue(good, "players", "seat_2", "pirate"); }),
       [&](TSettings& s) { s.Players[1] = defaults.Players[1]; },
       {"[players] seat_2=pirate is not none, human or computer"}},
      {"control characters shown as '?'",
       text([](const std::string& good) { return WithValue(good, "computer", "seat_1", "boss\x1b[2J"); }),
       [&](TSettings& s) { s.Levels[0] = defaults.Levels[0]; },
       {"[computer] seat_1=boss?[2J is not classic, admiral or captain"}},
      {"a byte-order mark named, a character never cut",
       text([](const std::string& good) {
         // The literal is split after the mark because a hex escape takes in every hex digit that
         // follows: "\xbf" and "b" in one piece would be read as a single escape. In the complaint
         // the mark is spelled out, and the second two-byte character is dropped whole rather than
         // halved.
         return WithValue(good, "computer", "seat_1",
                          "\xef\xbb\xbf"
                          "bo\xc3\xa9ssssssssssssssss\xc3\xa9x");
       }),
       [&](TSettings& s) { s.Levels[0] = defaults.Levels[0]; },
       {"[computer] seat_1=<byte-order mark>bo\xc3\xa9ssssssssssssssss... is not classic, admiral or captain"}},
      {"duplicate key: the last counts",
       text([](const std::string& good) { return good + "[rules]\ncycling = 1\n"; }),
       [&](TSettings& s) { s.Rules[7] = true; },
       {"[rules] cycling given twice"}},
      {"duplicate key, the last bad: the default",
       text([](const std::string& good) { return good + "[map]\nforts = 9\n"; }),
       [&](TSettings& s) { s.Forts = defaults.Forts; },
       {"[map] forts given twice", "[map] forts=9 out of range (0..3)"}},
      {"half a window size",
       text([](const std::string& good) { return WithValue(good, "window", "height", "0"); }),
       [&](TSettings& s) {
         // Width and height stand or fall together: with 1280x0 the good width is given up too, as
         // half a size is of no use.
         s.SizeW = defaults.SizeW;
         s.SizeH = defaults.SizeH;
       },
       {"[window] size 1280x0"}},
      {"a window below the game's least",
       text([](const std::string& good) { return WithValue(good, "window", "width", "640"); }),
       [&](TSettings& s) {
         // The height of 720 is fine by itself, but it goes back to the default along with the
         // width of 640.
         s.SizeW = defaults.SizeW;
         s.SizeH = defaults.SizeH;
       },
       {"[window] size 640x720"}},
      {"folder with broken quotes",
       text([](const std::string& good) { return WithValue(good, "files", "folder", "\"/home/ann"); }),
       [&](TSettings& s) { s.LastFolder = defaults.LastFolder; },
       {"[files] folder=\"/home/ann is not a whole folder name"}},
      {"folder that is not absolute",
       text([](const std::string& good) { return WithValue(good, "files", "folder", "saves"); }),
       [&](TSettings& s) { s.LastFolder = defaults.LastFolder; },
       {"[files] folder=saves is not a whole folder name"}},
      {"no version",
       text([](const std::string& good) { return Without(good, "[tidereach]\nversion = 1\n"); }),
       custom,
       {"no [tidereach] version"}},
      {"a newer version",
       text([](const std::string& good) { return WithValue(good, "tidereach", "version", "2"); }),
       custom,
       {"version 2 is newer"}},
      {"a line too long, the lines after it read",
       text([](const std::string& good) { return WithValue(good, "options", "sound", std::string(40000, '1')); }),
       [&](TSettings& s) { s.Sound = defaults.Sound; },
       {" is too long"}},
      {"a line that is no key",
       text([](const std::string& good) { return WithValue(good, "map", "rocks", "") + "x\n"; }),
       [&](TSettings& s) { s.Rocks = defaults.Rocks; },
       {"[map] rocks= not a number", " is not \"key = value\""}},
  };
  // Made once for all rows, and in a file other than damaged.ini, so no row can spoil it for the
  // next.
  const std::string good = TextOf(Custom(), Scratch);
  for (const TDamage& row : table) {
    SCOPED_TRACE(row.Name);
    const fs::path path = Scratch / "damaged.ini";
    // remove_all rather than remove, because one row leaves a folder here and the next has to
    // write a file of that name.
    fs::remove_all(path);
    row.Make(path, good);
    // A row without Expect wants the plain defaults. The others start from Custom() and set back
    // just the fields the damage cost.
    TSettings expected = defaults;
    if (row.Expect) {
      expected = Custom();
      row.Expect(expected);
    }
    std::vector<std::string> complaints;
    const TSettings got = ReadSettings(path.string(), complaints);
    EXPECT_TRUE(SameSettings(got, expected)) << "expected " << Describe(expected) << "\ngot      " << Describe(got);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same count.
    ASSERT_EQ(complaints.size(), row.Complaints.size()) << Joined(complaints);
    for (size_t i = 0; i < complaints.size(); ++i)
      EXPECT_NE(complaints[i].find(row.Complaints[i]), std::string::npos) << Joined(complaints);
    const std::string line = ComplaintLine(complaints);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    if (!complaints.empty()) {
      // rfind from position 0 is a test for the beginning of the line. The name in front is fixed:
      // it reads settings.ini although the file here is damaged.ini.
      EXPECT_EQ(line.rfind("settings.ini: ", 0), 0u) << line;
    }
  }
}

TEST_F(SettingsTest, UnreadableFileGivesDefaults) {
  // Root may open a file whatever its mode, so when the tests run as root the chmod below would
  // have no effect by itself.
  const TFileModesForRoot asEveryone;
  const fs::path path = Scratch / "settings.ini";
  ASSERT_EQ(WriteSettings(path.string(), Custom()), "");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  std::vector<std::string> complaints;
  // The quiet defaults, not the first-run settings: the file exists, so this is no first run.
  EXPECT_TRUE(SameSettings(ReadSettings(path.string(), complaints), DefaultSettings()));
  ASSERT_EQ(complaints.size(), 1u) << Joined(complaints);
  EXPECT_EQ(complaints[0], "unreadable (Permission denied)");
}

TEST(SettingsComplaintLine, SumsUpInOneLine) {
  EXPECT_EQ(ComplaintLine({}), "");
  EXPECT_EQ(ComplaintLine({"ignored unknown key [options] foo", "[options] grid=7 out of range (0..1)"}),
            "settings.ini: ignored unknown key [options] foo, [options] grid=7 out of range (0..1); "
            "using defaults for those");
  // A file of nothing but faults still gives a line one can read.
  const std::vector<std::string> many(30, "line 1 is too long");
  const std::string line = ComplaintLine(many);
  // 30 complaints with "and 26 more" means that 4 are written out.
  EXPECT_NE(line.find("and 26 more"), std::string::npos) << line;
  EXPECT_LT(line.size(), 200u) << line;
}

TEST_F(SettingsTest, PathFollowsXdgConfigHome) {
  {
    // In a block of its own, so that this value is gone before the cases that look at HOME.
    TScopedEnv xdg("XDG_CONFIG_HOME", (Scratch / "config").string());
    EXPECT_EQ(SettingsPath(), (Scratch / "config/tidereach/settings.ini").string());
    // The folder is made on the first write, every missing level of it.
    ASSERT_FALSE(fs::exists(Scratch / "config"));
    ASSERT_EQ(WriteSettings(SettingsPath(), Custom()), "");
    std::vector<std::string> complaints;
    EXPECT_TRUE(SameSettings(ReadSettings(SettingsPath(), complaints), Custom()));
    EXPECT_TRUE(complaints.empty()) << Joined(complaints);
  }
  TScopedEnv home("HOME", "/home/ann");
  // An empty or relative XDG_CONFIG_HOME counts as not set, and the path falls back to .config in
  // the home folder.
  for (const char* ignored : {"", "relative/config"}) {
    TScopedEnv xdg("XDG_CONFIG_HOME", ignored);
    EXPECT_EQ(SettingsPath(), "/home/ann/.config/tidereach/settings.ini") << "XDG_CONFIG_HOME='" << ignored << "'";
  }
  // Without HOME (a service, a cleaned environment) the home is the one the
  // password database gives: the settings are kept all the same.
  TScopedEnv xdg("XDG_CONFIG_HOME", "");
  const passwd* user = getpwuid(getuid());
  // The expected path is built from this entry, so the test needs an account whose home is given
  // as an absolute path.
  ASSERT_TRUE(user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/');
  // Copied to a string before SettingsPath runs: getpwuid returns storage that a later look into
  // the password database may overwrite.
  const std::string inPasswords = std::string(user->pw_dir) + "/.config/tidereach/settings.ini";
  TScopedEnv noHome("HOME", "");
  EXPECT_EQ(SettingsPath(), inPasswords) << "HOME empty";
  // Empty and unset are separate cases, since getenv gives "" for the one and null for the other.
  unsetenv("HOME");
  EXPECT_EQ(SettingsPath(), inPasswords) << "HOME unset";
}

TEST_F(SettingsTest, AMissingHomeIsSaidAndNeverMade) {
  TScopedEnv xdg("XDG_CONFIG_HOME", "");
  TScopedEnv home("HOME", (Scratch / "gone" / "ann").string());
  // The folders below the home are made when needed, but the home itself must exist. One that does
  // not, perhaps not mounted yet, is reported by name.
  EXPECT_EQ(WriteSettings(SettingsPath(), Custom()),
            "the home folder " + (Scratch / "gone" / "ann").string() + " does not exist");
  // Looks at the parent of the home, so that even a partly made path would be noticed.
  EXPECT_FALSE(fs::exists(Scratch / "gone"));
}

TEST_F(SettingsTest, ASettingsFileKeptAsALinkIsWrittenThroughAtEveryChange) {
  // A dotfiles set-up: the file lives elsewhere, the link in its place.
  fs::create_directories(Scratch / "dotfiles");
  fs::create_directories(Scratch / "config");
  const fs::path kept = Scratch / "dotfiles" / "tidereach.ini", link = Scratch / "config" / "settings.ini";
  ASSERT_EQ(WriteSettings(kept.string(), DefaultSettings()), "");
  // A relative link is resolved from the folder it stands in, here config, and not from the
  // working directory.
  fs::create_symlink("../dotfiles/tidereach.ini", link);
  // Two writes, because the first might replace the link by a plain file and still look right when
  // read; the second would then miss the real file.
  for (const TSettings& now : {Custom(), DefaultSettings()}) {
    ASSERT_EQ(WriteSettings(link.string(), now), "");
    EXPECT_TRUE(fs::is_symlink(link));
    std::vector<std::string> complaints;
    // Read from the real file rather than through the link, to show that the change arrived there.
    EXPECT_TRUE(SameSettings(ReadSettings(kept.string(), complaints), now));
    EXPECT_TRUE(complaints.empty()) << Joined(complaints);
  }
  // One entry in each folder: the link here, the real file below. A helper file left behind by the
  // writer would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(Scratch / "config"), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(Scratch / "dotfiles"), fs::directory_iterator()), 1);
}

TEST_F(SettingsTest, AnOldFileTheGameCouldNotUseIsKeptAsBadBeforeANewOne) {
  const TFileModesForRoot asEveryone;  // for the unreadable one
  // The length is given because the text ends in two zero bytes, at which a plain literal would
  // stop: 24 characters of header and version, and the 2 zeros.
  const std::string notText("[tidereach]\nversion = 1\n\0\0", 26);
  const std::string oneBadLine = "[tidereach]\nversion = 1\n[options]\ngrid = 7\n";
  struct TCase {
    const char* What;
    std::function<void(const fs::path&)> Make;
    std::string Complaint;  // what the reader says of it
    // True where the reader could make nothing of the file, so that overwriting it would lose
    // something. An empty file has nothing to lose, and one with a single bad line is still the
    // game's own.
    bool KeptAside;
    std::string Old;  // its bytes, when a plain file
  };
  const TCase cases[] = {
      {"not text", [&](const fs::path& p) { WriteText(p, notText); }, "not a text file", true, notText},
      {"too large", [&](const fs::path& p) { WriteText(p, std::string(65 * 1024, '#')); }, "larger than 64 KiB", true,
       std::string(65 * 1024, '#')},
      {"unreadable",
       [&](const fs::path& p) {
         WriteText(p, "[tidereach]\nversion = 1\n");
         chmod(p.c_str(), 0);
       },
       "unreadable (Permission denied)", true, "[tidereach]\nversion = 1\n"},
      {"a FIFO", [&](const fs::path& p) { mkfifo(p.c_str(), 0600); }, "is not a file", true, ""},
      {"empty", [&](const fs::path& p) { WriteText(p, ""); }, "empty", false, ""},
      {"one bad line among good ones", [&](const fs::path& p) { WriteText(p, oneBadLine); }, "grid=7", false, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const fs::path folder = Scratch / "config", path = folder / "settings.ini", aside = folder / "settings.ini.bad";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A .bad file from before is there in every case: it must be replaced when the old file is
    // kept aside, and left alone when it is not.
    WriteText(aside, "an older copy");
    c.Make(path);
    // Reads before it writes, as the game does. The lambda returns nothing because the ASSERT
    // macros leave by a plain return.
    const auto readThenWrite = [&] {
      std::vector<std::string> complaints;
      EXPECT_TRUE(SameSettings(ReadSettings(path.string(), complaints), DefaultSettings()));
      ASSERT_EQ(complaints.size(), 1u) << Joined(complaints);
      EXPECT_NE(complaints[0].find(c.Complaint), std::string::npos) << complaints[0];
      // Starts with a text of its own, so the check also shows that WriteSettings clears it when
      // nothing was put aside.
      std::string keptAside = "old";
      ASSERT_EQ(WriteSettings(path.string(), Custom(), &keptAside), "");
      EXPECT_EQ(keptAside, c.KeptAside ? aside.string() : "");
      complaints.clear();
      EXPECT_TRUE(SameSettings(ReadSettings(path.string(), complaints), Custom()));
    };
    // Opening a FIFO for reading waits until something opens it for writing, so a reader that
    // tried would hang. The checks after this look only at the disk, not at anything the lambda
    // holds in memory.
    EXPECT_TRUE(FinishesCleanly(readThenWrite));
    // The unreadable file may arrive under its new name with mode 0 still on it; without the right
    // to read, ReadText would give an empty text.
    fs::permissions(aside, fs::perms::owner_read, fs::perm_options::add);
    if (!c.KeptAside) {
      EXPECT_EQ(ReadText(aside), "an older copy");
    } else if (c.Old.empty()) {
      // Just the type is checked, since reading a FIFO with no writer would wait for ever. An
      // empty Old in a row that is kept aside stands for this case.
      EXPECT_EQ(fs::status(aside).type(), fs::file_type::fifo);
    } else {
      EXPECT_EQ(ReadText(aside), c.Old) << "one copy: the older one is replaced";
    }
  }
}

TEST_F(SettingsTest, FailedWriteSaysWhyAndHarmsNothing) {
  // A folder where the file should be: refused, the folder and its contents kept.
  const fs::path folderInPlace = Scratch / "a" / "settings.ini";
  fs::create_directories(folderInPlace);
  WriteText(folderInPlace / "keep", "mine");
  EXPECT_NE(WriteSettings(folderInPlace.string(), Custom()), "");
  EXPECT_TRUE(fs::is_directory(folderInPlace));
  EXPECT_EQ(ReadText(folderInPlace / "keep"), "mine");
  // The one entry is the folder settings.ini itself; a second would be a half-finished file from
  // the refused write.
  EXPECT_EQ(std::distance(fs::directory_iterator(Scratch / "a"), fs::directory_iterator()), 1) << "a file left behind";

  // A file where the folder should be: refused with the folder named, the file kept.
  const fs::path fileInPlace = Scratch / "tidereach";
  WriteText(fileInPlace, "not a folder");
  const std::string reason = WriteSettings((fileInPlace / "settings.ini").string(), Custom());
  EXPECT_NE(reason.find(fileInPlace.string()), std::string::npos) << reason;
  EXPECT_EQ(ReadText(fileInPlace), "not a folder");
}

TEST_F(SettingsTest, FailedWriteLeavesTheOldFile) {
  const TFileModesForRoot asEveryone;
  const fs::path path = Scratch / "settings.ini";
  ASSERT_EQ(WriteSettings(path.string(), DefaultSettings()), "");
  const std::string before = ReadText(path);
  // Without write permission on the folder no entry can be added or renamed in it, though
  // settings.ini itself stays writable. The refusal expected next therefore holds only for a
  // writer that goes through a new file and does not cut the old one short in place.
  ASSERT_EQ(chmod(Scratch.c_str(), 0555), 0);
  EXPECT_NE(WriteSettings(path.string(), Custom()), "");
  ASSERT_EQ(chmod(Scratch.c_str(), 0755), 0);
  EXPECT_EQ(ReadText(path), before);
  std::vector<std::string> complaints;
  EXPECT_TRUE(SameSettings(ReadSettings(path.string(), complaints), DefaultSettings()));
}

TEST_F(SettingsTest, ASetupSeatsLevelCyclesByClicksAndIsKeptInTheFile) {
  // SettingsTest leaves the game state alone, so the test sets up its own start: a fresh state
  // with every seat at classic.
  ResetGameState();
  SetComputerLevel(clClassic);
  TScriptedPlatform plat;
  TForm1 form;
  form.SetREJIM(rjSetup);
  PlayerKind[1] = pkComputer;
  PlayerKind[2] = pkHuman;
  const TPoint o = SetupOrigin();
  auto click = [&](int p) {
    const TBox b = SetupLevelBox(p);
    // The box is given relative to the setup screen's origin, so the origin is added to the box's
    // middle to get a point in the window.
    form.Form1MouseUp(mbLeft, 0, o.X + (b.Left + b.Right) / 2, o.Y + (b.Top + b.Bottom) / 2);
  };
  // A computer seat steps Classic -> Captain -> Admiral -> Classic; a person's
  // seat shows no level and takes no click there.
  for (const TComputerLevel next : {clCaptain, clAdmiral, clClassic, clCaptain}) {
    click(1);
    EXPECT_EQ(ComputerLevel[1], next);
  }
  click(2);
  EXPECT_EQ(ComputerLevel[2], clClassic);
  EXPECT_FALSE(AdmiralAtTheHelm());

  const fs::path path = Scratch / "settings.ini";
  ASSERT_EQ(WriteSettings(path.string(), SettingsFromGame()), "");
  // The game's seat 1 is the file's seat_2, as the file counts from 1.
  EXPECT_NE(ReadText(path).find("seat_2 = captain"), std::string::npos) << ReadText(path);
  // Wiped before the file is applied, so the captain checked below cannot be left over from the
  // clicks.
  ResetGameState();
  SetComputerLevel(clClassic);
  std::vector<std::string> complaints;
  ApplySettingsToGame(ReadSettings(path.string(), complaints));
  EXPECT_TRUE(complaints.empty());
  EXPECT_EQ(ComputerLevel[1], clCaptain);
  EXPECT_EQ(ComputerLevel[0], clClassic);
  SetComputerLevel(clClassic);
}

// The state of the game is global. It is put back both before and after each test, so these tests
// neither depend on what ran earlier nor leave anything to what runs next.
class SettingsGameTest : public ::testing::Test {
protected:
  SettingsGameTest() {
    ResetGameState();
    SetComputerLevel(clClassic);
  }
  ~SettingsGameTest() override {
    ResetGameState();
    SetComputerLevel(clClassic);
  }
};

TEST_F(SettingsGameTest, DefaultsAreTheFreshGameState) {
  // Ties DefaultSettings() to the state ResetGameState leaves: a default changed in one place has
  // to be changed in the other.
  EXPECT_TRUE(SameSettings(SettingsFromGame(), DefaultSettings())) << Describe(SettingsFromGame());
  // Today's game starts quiet, with the grid, fire animated and computer pauses.
  const TSettings d = DefaultSettings();
  EXPECT_FALSE(d.Music);
  EXPECT_FALSE(d.Sound);
  EXPECT_TRUE(d.ShowGrid);
  EXPECT_TRUE(d.AnimFire);
  EXPECT_FALSE(d.FastComputer);
  EXPECT_EQ(d.MapWidth, 80);
  EXPECT_EQ(d.Players[0], pkHuman);
}

TEST_F(SettingsGameTest, AppliedSettingsReadBackFromTheGame) {
  TSettings s = Custom();
  ApplySettingsToGame(s);
  // What the game keeps in its own terms.
  EXPECT_EQ(CompDelay, 0);
  EXPECT_EQ(StartCounts[13], 3) << "the forts' start count follows the forts' counter";
  // Custom() seats a computer, nobody, a person and a computer: three players.
  EXPECT_EQ(PlayerCount, 3);
  EXPECT_EQ(ComputerLevel[0], clAdmiral);
  EXPECT_EQ(ComputerLevel[1], clClassic);
  // The game holds this rule as a number. Custom() flipped it, so a default of true must give 0
  // here and a default of false 1.
  EXPECT_EQ(RuleCycling, DefaultSettings().Rules[7] ? 0 : 1);
  // The window and the folder are the caller's: the game has neither.
  const TSettings back = SettingsFromGame();
  // SettingsFromGame cannot know these four and gives their defaults, so the expected side gets
  // the same. PictureSize is not among them: its 175 has to come back from the game.
  s.Windowed = DefaultSettings().Windowed;
  s.SizeW = DefaultSettings().SizeW;
  s.SizeH = DefaultSettings().SizeH;
  s.LastFolder = DefaultSettings().LastFolder;
  EXPECT_TRUE(SameSettings(back, s)) << "applied " << Describe(s) << "\nread    " << Describe(back);
}

TEST_F(SettingsGameTest, ChangesMadeAsTheWindowsMakeThemAreSeen) {
  const TSettings before = SettingsFromGame();
  // As the Options window and the setup screen change them.
  CompDelay = 10 - CompDelay;
  ClassicPace = 1;
  SetComputerLevel(clAdmiral);
  ShowGrid = static_cast<uint8_t>(1 - ShowGrid);
  EffectsVolume = 40;
  StartCounts[4] = 7;
  // RuleToggle gives a reference to the rule's own variable, so assigning to it changes the game.
  RuleToggle(3) = 1 - RuleToggle(3);
  const TSettings after = SettingsFromGame();
  EXPECT_FALSE(SameSettings(after, before));
  EXPECT_TRUE(after.FastComputer);
  EXPECT_TRUE(after.ClassicPace);
  for (auto level : after.Levels) EXPECT_EQ(level, clAdmiral);
  EXPECT_NE(after.ShowGrid, before.ShowGrid);
  EXPECT_EQ(after.EffectsVolume, 40);
  EXPECT_EQ(after.Ships[4], 7);
  EXPECT_NE(after.Rules[3], before.Rules[3]);
  // Put back, the game state is as it was.
  ApplySettingsToGame(before);
  EXPECT_TRUE(SameSettings(SettingsFromGame(), before));
  // The exact 10 is checked, as any delay other than 0 might pass for "not fast" in the comparison
  // above.
  EXPECT_EQ(CompDelay, 10);
  EXPECT_EQ(ClassicPace, 0);
}

// ---- Kept in step with the game ----------------------------------------------

// The file changes when the player changes a setting, and only then; music
// and effects silent for this run (by --nosound, or with no device to play
// them) keep the file's choice until the player switches them.
TEST(SettingsKeeperTest, WritesWhatThePlayerChangesAndKeepsTheSoundsThisRunSilenced) {
  const fs::path root = fs::temp_directory_path() / ("tidereach-keeper-" + std::to_string(getpid()));
  fs::remove_all(root);
  const std::string path = (root / "settings.ini").string();
  TSettings remembered = DefaultSettings();
  remembered.Music = remembered.Sound = true;
  remembered.ShowGrid = true;
  // The folder does not exist yet; the write makes it.
  ASSERT_EQ(WriteSettings(path, remembered), "");

  // The two passes silence the game in different ways: first the flag is given, then it is not,
  // and the platform has no devices to play on.
  for (const bool noSound : {true, false}) {
    SCOPED_TRACE(noSound ? "--nosound" : "no sound device");
    TScriptedPlatform plat;  // no sound devices at all
    TForm1 form;
    ResetGameState();
    TSettingsKeeper keeper(path, remembered, noSound, 1024, 768);
    keeper.Apply(form);
    // The remembered settings have both switched on, but this run cannot or may not play them. The
    // keeper must not take this 0 for a choice of the player's.
    EXPECT_EQ(MusicOn, 0);
    EXPECT_EQ(SoundOn, 0);
    EXPECT_EQ(ShowGrid, 1);
    const auto written = fs::last_write_time(path);
    keeper.Idle(nullptr);
    EXPECT_EQ(fs::last_write_time(path), written) << "written with nothing changed";

    ShowGrid = 0;  // the player switches the grid off
    // Idle is what notices the difference and writes the file. The write stores the whole
    // settings, so the silenced sounds could slip in along with the grid if the keeper did not
    // hold them back.
    keeper.Idle(nullptr);
    std::vector<std::string> complaints;
    const TSettings now = ReadSettings(path, complaints);
    EXPECT_TRUE(complaints.empty());
    EXPECT_FALSE(now.ShowGrid);
    EXPECT_TRUE(now.Music);  // still as the player left them
    EXPECT_TRUE(now.Sound);
    // Puts the grid back and lets the keeper write it, so the second pass finds a file that agrees
    // with remembered again.
    ShowGrid = 1;
    keeper.Idle(nullptr);
  }
  fs::remove_all(root);
  ResetGameState();
}

TEST(SettingsKeeperTest, AFirstRunStartsTheMusicAndTheEffectsWhereThereAreDevices) {
  const fs::path root = fs::temp_directory_path() / ("tidereach-keeper-first-" + std::to_string(getpid()));
  fs::remove_all(root);
  const std::string path = (root / "settings.ini").string();
  std::vector<std::string> complaints;
  // There is no file at the path, so these are the first-run settings. They are read once, before
  // the loop, so both passes start alike whatever a keeper may write there.
  const TSettings first = ReadSettings(path, complaints);
  for (const bool devices : {true, false}) {
    SCOPED_TRACE(devices ? "with sound devices" : "without");
    TScriptedPlatform plat;
    plat.WaveDevices = plat.MidiDevices = devices ? 1 : 0;
    TForm1 form;
    ResetGameState();
    TSettingsKeeper keeper(path, first, false, 1024, 768);
    keeper.Apply(form);
    EXPECT_EQ(MusicOn, devices ? 1 : 0);
    EXPECT_EQ(SoundOn, devices ? 1 : 0);
    EXPECT_EQ(plat.MixersOpened, devices ? 1 : 0);
    if (devices) {
      // The volume has to reach the platform as well as the game's variable. Without devices no
      // mixer is opened, so there is nothing to compare.
      EXPECT_EQ(plat.EffectsPercent, first.EffectsVolume);
    }
    form.ReleaseSound();
  }
  fs::remove_all(root);
  ResetGameState();
}

TEST(SettingsKeeperTest, SaysWhereItKeptAnOldFileTheGameCouldNotUse) {
  const fs::path root = fs::temp_directory_path() / ("tidereach-keeper-bad-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const std::string path = (root / "settings.ini").string();
  // The length matters: without it the literal would end at its first zero and the file would be
  // empty, and an empty file is not kept aside.
  const std::string spoilt("\0\0\0\0", 4);  // a file that is not text
  WriteText(path, spoilt);
  std::vector<std::string> complaints;
  const TSettings read = ReadSettings(path, complaints);
  TScriptedPlatform plat;
  TForm1 form;
  ResetGameState();
  TSettingsKeeper keeper(path, read, true, 1024, 768);
  keeper.Apply(form);
  // The keeper writes only when something has changed, and the old file is moved aside by that
  // write, not by the reading.
  ShowGrid = ShowGrid ? 0 : 1;  // the first change
  // Capturing starts just before Idle, so the message is compared whole and nothing printed
  // earlier gets into it.
  testing::internal::CaptureStderr();
  keeper.Idle(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tidereach: the settings in " + path + " could not be used; the old file is kept as " + path + ".bad\n");
  EXPECT_EQ(ReadText(path + ".bad"), spoilt);
  ShowGrid = ShowGrid ? 0 : 1;  // a later change: the file is the game's own now
  testing::internal::CaptureStderr();
  keeper.Idle(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Still the first, unusable bytes: had the second write moved a file aside too, the game's own
  // settings would stand here in their place.
  EXPECT_EQ(ReadText(path + ".bad"), spoilt);
  fs::remove_all(root);
  ResetGameState();
}

}  // namespace
