// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line and what it opens from it on a given desktop:
// every option in both of getopt_long's forms, every refusal with its
// message, the default scale of large desktops, the picture and window
// planned for full screen and for a window, and the window of a switch from
// full screen; and what --version says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/CommandLine.h"
#include "program/DisplayPlan.h"

namespace {

// Runs the parser over args as the program would get them, behind its name,
// and checks that it left the arguments as they were.
bool Parse(const std::vector<std::string>& args, TCommandLine& options, std::string& error) {
  std::vector<std::string> words = {"tidereach"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<std::vector<char>> storage;
  for (const std::string& w : words) {
    storage.emplace_back(w.begin(), w.end());
    storage.back().push_back('\0');
  }
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  const bool ok = ParseCommandLine(int(words.size()), argv.data(), options, error);
  for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(argv[i], std::string(words[i])) << "argument " << i << " moved";
  return ok;
}

std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += (text.empty() ? "'" : " '") + a + "'";
  return text.empty() ? "(no arguments)" : text;
}

std::string Describe(const TCommandLine& o) {
  return std::string(o.Help ? "help " : "") + (o.Version ? "version " : "") + (o.Windowed ? "windowed " : "") +
         (o.Fullscreen ? "fullscreen " : "") + (o.NoSound ? "nosound " : "") +
         (o.Load.empty() ? "" : "load '" + o.Load + "' ") + (o.Movie.empty() ? "" : "movie '" + o.Movie + "' ") +
         "size " + std::to_string(o.SizeW) + "x" + std::to_string(o.SizeH) + " scale " + std::to_string(o.ScalePercent);
}

std::string Describe(const TDisplayPlan& p) {
  return std::string(p.Windowed ? "window " : "full screen ") + std::to_string(p.WindowW) + "x" +
         std::to_string(p.WindowH) + " of a " + std::to_string(p.LogicalW) + "x" + std::to_string(p.LogicalH) +
         " picture at " + std::to_string(p.Percent) + " %";
}

TCommandLine Options(bool help, bool version, bool windowed, int w, int h, int percent) {
  TCommandLine o;
  o.Help = help;
  o.Version = version;
  o.Windowed = windowed;
  o.SizeW = w;
  o.SizeH = h;
  o.ScalePercent = percent;
  return o;
}

TDisplayPlan Plan(bool windowed, int windowW, int windowH, int logicalW, int logicalH, int percent) {
  TDisplayPlan p;
  p.Windowed = windowed;
  p.WindowW = windowW;
  p.WindowH = windowH;
  p.LogicalW = logicalW;
  p.LogicalH = logicalH;
  p.Percent = percent;
  return p;
}

// ---- The command line ------------------------------------------------------

TEST(CommandLineTest, AcceptedLinesGiveTheirOptions) {
  struct TCase {
    std::vector<std::string> Args;
    TCommandLine Expected;
  };
  const TCase cases[] = {
      {{}, Options(false, false, false, 0, 0, 0)},
      {{"--help"}, Options(true, false, false, 0, 0, 0)},
      {{"-h"}, Options(true, false, false, 0, 0, 0)},
      {{"-hh"}, Options(true, false, false, 0, 0, 0)},
      {{"--version"}, Options(false, true, false, 0, 0, 0)},
      {{"--version", "--help"}, Options(true, true, false, 0, 0, 0)},
      {{"--windowed"}, Options(false, false, true, 0, 0, 0)},
      {{"--win"}, Options(false, false, true, 0, 0, 0)},  // an abbreviation that names one option
      {{"--windowed", "--size", "1024x768"}, Options(false, false, true, 1024, 768, 0)},
      {{"--windowed", "--size=1280X1024"}, Options(false, false, true, 1280, 1024, 0)},
      {{"--size=800x600", "--windowed"}, Options(false, false, true, 800, 600, 0)},  // the least, before --windowed
      {{"--windowed", "--size", "7680x4320"}, Options(false, false, true, 7680, 4320, 0)},
      {{"--scale", "1"}, Options(false, false, false, 0, 0, 100)},
      {{"--scale", "1.5"}, Options(false, false, false, 0, 0, 150)},
      {{"--scale", "1.25"}, Options(false, false, false, 0, 0, 125)},
      {{"--scale", "1.75"}, Options(false, false, false, 0, 0, 175)},
      {{"--scale", "2"}, Options(false, false, false, 0, 0, 200)},
      {{"--scale", "2.0"}, Options(false, false, false, 0, 0, 200)},
      {{"--scale", "2.50"}, Options(false, false, false, 0, 0, 250)},
      {{"--scale=4"}, Options(false, false, false, 0, 0, 400)},
      {{"--scale", "02"}, Options(false, false, false, 0, 0, 200)},
      {{"--scale", "2", "--scale", "3"}, Options(false, false, false, 0, 0, 300)},  // the last one counts
      {{"--scale", "2", "--windowed", "--size", "1920x1080"}, Options(false, false, true, 1920, 1080, 200)},
      {{"--windowed", "--"}, Options(false, false, true, 0, 0, 0)},
      {{"--fullscreen", "--scale", "2"},
       [] {
         TCommandLine o = Options(false, false, false, 0, 0, 200);
         o.Fullscreen = true;
         return o;
       }()},
      {{"--load", "my game.sav", "--nosound"},
       [] {
         TCommandLine o;
         o.Load = "my game.sav";
         o.NoSound = true;
         return o;
       }()},
      {{"--load=/tmp/a.sav"},
       [] {
         TCommandLine o;
         o.Load = "/tmp/a.sav";
         return o;
       }()},
      {{"--movie", "/tmp/kestra.flm"},
       [] {
         TCommandLine o;
         o.Movie = "/tmp/kestra.flm";
         return o;
       }()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Joined(c.Args));
    TCommandLine o;
    std::string error;
    EXPECT_TRUE(Parse(c.Args, o, error)) << error;
    EXPECT_EQ(Describe(o), Describe(c.Expected));
    EXPECT_EQ(error, "");
  }
}

TEST(CommandLineTest, RefusalsSayWhatIsWrong) {
  struct TCase {
    std::vector<std::string> Args;
    const char* Says;
  };
  const std::string scaleRange = "--scale takes a size from 1 to 4 in steps of 0.25, such as 1.5";
  const std::string sizeForm = "--size takes WIDTHxHEIGHT";
  const std::string tooSmall = "is smaller than the game's least, 800x600";
  const TCase cases[] = {
      // Options it does not have, or wrongly given.
      {{"--full-screen"}, "unknown option --full-screen"},
      {{"--fullscreen=1"}, "option --fullscreen takes no value"},
      {{"--nosound=yes"}, "option --nosound takes no value"},
      {{"--load"}, "option --load needs a value"},
      {{"--load="}, "--load needs the name of a saved game"},
      {{"--movie="}, "--movie needs the name of a film"},
      {{"--load", "a.sav", "--movie", "a.flm"}, "--load and --movie cannot both be given"},
      {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen cannot both be given"},
      {{"-x"}, "unknown option -x"},
      {{"-hx"}, "unknown option -x"},
      {{"-W"}, "unknown option -W"},
      {{"--s", "2"}, "option --s is ambiguous (--size, --scale)"},
      {{"--windowed=yes"}, "option --windowed takes no value"},
      {{"--win=1"}, "option --windowed takes no value"},
      {{"--help=1"}, "option --help takes no value"},
      {{"--scale"}, "option --scale needs a value"},
      {{"--windowed", "--size"}, "option --size needs a value"},
      // Arguments that are not options, wherever they stand.
      {{"game.sav"}, "unexpected argument \"game.sav\""},
      {{"--windowed", "extra", "--scale", "2"}, "unexpected argument \"extra\""},
      {{"--scale", "2", "3"}, "unexpected argument \"3\""},
      {{"-"}, "unexpected argument \"-\""},
      {{"--", "--windowed"}, "unexpected argument \"--windowed\""},
      // --scale out of its range or not in quarters.
      {{"--scale", "0"}, "--scale takes a size from 1 to 4 in steps of 0.25, such as 1.5, not \"0\""},
      {{"--scale", "5"}, "not \"5\""},
      {{"--scale", "0.5"}, "not \"0.5\""},
      {{"--scale", "0.75"}, "not \"0.75\""},
      {{"--scale", "4.25"}, "not \"4.25\""},
      {{"--scale", "1.3"}, "not \"1.3\""},
      {{"--scale", "1.33"}, "not \"1.33\""},
      {{"--scale", "1.125"}, "not \"1.125\""},
      {{"--scale", "1."}, "not \"1.\""},
      {{"--scale", ".5"}, "not \".5\""},
      {{"--scale", "1,5"}, "not \"1,5\""},
      {{"--scale", "1.5.0"}, "not \"1.5.0\""},
      {{"--scale", "150%"}, "not \"150%\""},
      {{"--scale", "1.-5"}, "not \"1.-5\""},
      {{"--scale=-1"}, "not \"-1\""},
      {{"--scale", "+2"}, "not \"+2\""},
      {{"--scale", "two"}, "not \"two\""},
      {{"--scale", "2x"}, "not \"2x\""},
      {{"--scale", " 2"}, "not \" 2\""},
      {{"--scale="}, "not \"\""},
      {{"--scale", "99999999999"}, "not \"99999999999\""},
      {{"--windowed", "--scale", "0x2"}, scaleRange.c_str()},
      // --size not WIDTHxHEIGHT in whole pixels.
      {{"--windowed", "--size", "1024"}, "not \"1024\""},
      {{"--windowed", "--size", "1024x"}, "not \"1024x\""},
      {{"--windowed", "--size", "x768"}, "not \"x768\""},
      {{"--windowed", "--size", "1024x768x2"}, "not \"1024x768x2\""},
      {{"--windowed", "--size", "1024*768"}, "not \"1024*768\""},
      {{"--windowed", "--size", "1024 x 768"}, "not \"1024 x 768\""},
      {{"--windowed", "--size", "1024x768 "}, "not \"1024x768 \""},
      {{"--windowed", "--size", "-1024x768"}, "not \"-1024x768\""},
      {{"--windowed", "--size", "1024x-768"}, "not \"1024x-768\""},
      {{"--windowed", "--size", "+1024x768"}, "not \"+1024x768\""},
      {{"--windowed", "--size", "1024.5x768"}, "not \"1024.5x768\""},
      {{"--windowed", "--size", "0x0"}, "not \"0x0\""},
      {{"--windowed", "--size", "1024x0"}, "not \"1024x0\""},
      {{"--windowed", "--size="}, "not \"\""},
      {{"--windowed", "--size", "big"}, sizeForm.c_str()},
      {{"--windowed", "--size", "99999999999x768"}, "--size 99999999999x768 is larger than any screen"},
      // --size below the least picture, in either direction.
      {{"--windowed", "--size", "640x480"}, "--size 640x480 is smaller than the game's least, 800x600"},
      {{"--windowed", "--size", "799x600"}, tooSmall.c_str()},
      {{"--windowed", "--size", "800x599"}, tooSmall.c_str()},
      {{"--windowed", "--size", "4000x1"}, tooSmall.c_str()},
      // --size means a window.
      {{"--size", "1024x768"}, "--size needs --windowed"},
      {{"--size=1024x768", "--scale", "2"}, "--size needs --windowed"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Joined(c.Args));
    TCommandLine o;
    std::string error;
    EXPECT_FALSE(Parse(c.Args, o, error)) << Describe(o);
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
  }
  // The messages that name no value still name the option.
  TCommandLine o;
  std::string error;
  EXPECT_FALSE(Parse({"--scale", "9"}, o, error));
  EXPECT_EQ(error.rfind(scaleRange, 0), 0u) << error;
  EXPECT_FALSE(Parse({"--windowed", "--size", "9"}, o, error));
  EXPECT_EQ(error.rfind(sizeForm, 0), 0u) << error;
}

// A refusal in the middle of a group of short options leaves getopt half-way
// through it; the next parse must not go on from there, nor keep options of
// an earlier one.
TEST(CommandLineTest, EveryParseStartsAfresh) {
  TCommandLine o;
  std::string error;
  ASSERT_TRUE(Parse({"--windowed", "--size", "1280x1024", "--scale", "2", "--help", "--version"}, o, error));
  ASSERT_FALSE(Parse({"-xh"}, o, error));
  EXPECT_TRUE(Parse({"--windowed"}, o, error)) << error;
  EXPECT_EQ(Describe(o), Describe(Options(false, false, true, 0, 0, 0)));
  EXPECT_EQ(error, "");
  ASSERT_FALSE(Parse({"--scale", "2", "extra"}, o, error));
  EXPECT_TRUE(Parse({}, o, error)) << error;
  EXPECT_EQ(Describe(o), Describe(TCommandLine()));
}

TEST(CommandLineTest, UsageNamesEveryOptionAndTheExitStatuses) {
  const std::string usage = CommandLineUsage();
  EXPECT_EQ(usage.rfind("Usage: tidereach ", 0), 0u) << usage;
  for (const char* option :
       {"--windowed", "--fullscreen", "--size WxH", "--scale N", "--load FILE", "--movie FILE", "--nosound",
        "--version", "-h, --help", "800x600", "1024x768", "1 to 4", "1.5", "Exit status: 0", "1 when", "2 for a bad"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  // Readable in a terminal of 80 columns.
  size_t start = 0;
  for (size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
  EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLineTest, VersionTellsTheBuildsVersionCommitAndLicenceAsGnuProgramsDo) {
  const std::string text = VersionText("0123456789ab");
  // The first line as tools read it: the name, then the version from the build.
  EXPECT_EQ(text.rfind("Tidereach " TIDEREACH_VERSION " (commit 0123456789ab)\n", 0), 0u) << text;
  for (const char* line : {"\nCopyright (C) " TIDEREACH_COPYRIGHT_YEARS " The Tidereach developers\n",
                           "\nLicense GPL-3.0-or-later <https://gnu.org/licenses/gpl.html>\n",
                           "\nThis is free software: you are free to change and redistribute it.\n",
                           "\nThere is NO WARRANTY, to the extent permitted by law.\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// ---- The display plan ------------------------------------------------------

TEST(DisplayPlanTest, AutoKeepsThePictureAtLeast1280x720) {
  struct TCase {
    int W, H, Percent;
  };
  const TCase cases[] =
      {
          {0, 0, 100},       {800, 600, 100},   {1024, 768, 100},  {1366, 768, 100},  {1599, 900, 100},
          {1600, 900, 125},  {1600, 899, 100},  {1920, 1080, 150}, {1920, 1200, 150}, {2048, 1152, 150},
          {2560, 1440, 200}, {2560, 1600, 200}, {2880, 1620, 225}, {3440, 1440, 200}, {3840, 2160, 300},
          {5120, 2880, 400}, {7680, 4320, 400},  // no more than --scale takes
          {3840, 1080, 150}, {1080, 1920, 100},  // wide, and on its side
      };
  for (const TCase& c : cases) EXPECT_EQ(AutoPercent(c.W, c.H), c.Percent) << c.W << "x" << c.H;
  for (const auto& [percent, text] : {std::pair{100, "1"}, {125, "1.25"}, {150, "1.5"}, {175, "1.75"}, {300, "3"}})
    EXPECT_EQ(ScaleText(percent), text);
}

struct TPlanCase {
  int DesktopW, DesktopH;
  std::vector<std::string> Args;
  TDisplayPlan Expected;
};

// Each case's command line on its desktop plans what it expects.
template <size_t N>
void ExpectPlans(const TPlanCase (&cases)[N]) {
  for (const TPlanCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.DesktopW) + "x" + std::to_string(c.DesktopH) + " " + Joined(c.Args));
    TCommandLine o;
    std::string error;
    ASSERT_TRUE(Parse(c.Args, o, error)) << error;
    TDisplayPlan plan;
    EXPECT_TRUE(PlanDisplay(o, c.DesktopW, c.DesktopH, plan, error)) << error;
    EXPECT_EQ(Describe(plan), Describe(c.Expected));
    EXPECT_EQ(error, "");
  }
}

TEST(DisplayPlanTest, FullScreenDividesTheDesktopByTheScale) {
  const TPlanCase cases[] = {
      {800, 600, {}, Plan(false, 800, 600, 800, 600, 100)},
      {1024, 768, {}, Plan(false, 1024, 768, 1024, 768, 100)},
      {1366, 768, {}, Plan(false, 1366, 768, 1366, 768, 100)},
      {1920, 1080, {}, Plan(false, 1920, 1080, 1280, 720, 150)},
      {2560, 1440, {}, Plan(false, 2560, 1440, 1280, 720, 200)},
      {3440, 1440, {}, Plan(false, 3440, 1440, 1720, 720, 200)},
      {3840, 2160, {}, Plan(false, 3840, 2160, 1280, 720, 300)},
      {3841, 2161, {}, Plan(false, 3841, 2161, 1280, 720, 300)},  // rounded down, the window is still the desktop
      {5120, 2880, {}, Plan(false, 5120, 2880, 1280, 720, 400)},
      {7680, 4320, {}, Plan(false, 7680, 4320, 1920, 1080, 400)},
      {1601, 901, {}, Plan(false, 1601, 901, 1280, 720, 125)},
      // A size of the player's own.
      {2560, 1440, {"--scale", "1"}, Plan(false, 2560, 1440, 2560, 1440, 100)},
      {3840, 2160, {"--scale", "1"}, Plan(false, 3840, 2160, 3840, 2160, 100)},
      {3840, 2160, {"--scale", "2"}, Plan(false, 3840, 2160, 1920, 1080, 200)},
      {5120, 2880, {"--scale", "3"}, Plan(false, 5120, 2880, 1706, 960, 300)},
      {7680, 4320, {"--scale", "1"}, Plan(false, 7680, 4320, 7680, 4320, 100)},
      {7680, 4320, {"--scale", "4"}, Plan(false, 7680, 4320, 1920, 1080, 400)},
      {1920, 1080, {"--scale", "1"}, Plan(false, 1920, 1080, 1920, 1080, 100)},
      {1920, 1080, {"--scale", "1.25"}, Plan(false, 1920, 1080, 1536, 864, 125)},
      {1920, 1080, {"--scale", "1.75"}, Plan(false, 1920, 1080, 1097, 617, 175)},
      {2560, 1440, {"--scale", "1.5"}, Plan(false, 2560, 1440, 1706, 960, 150)},
      {1600, 1200, {"--scale", "2"}, Plan(false, 1600, 1200, 800, 600, 200)},  // just the least picture
      {1601, 1201, {"--scale", "2"}, Plan(false, 1601, 1201, 800, 600, 200)},
      {3201, 2401, {"--scale", "4"}, Plan(false, 3201, 2401, 800, 600, 400)},
      // A small desktop at one pixel a pixel is left to the start-up check
      // of the screen's width, which has a message of its own.
      {640, 480, {}, Plan(false, 640, 480, 640, 480, 100)},
      {780, 1024, {}, Plan(false, 780, 1024, 780, 1024, 100)},
      {1024, 599, {"--scale", "1"}, Plan(false, 1024, 599, 1024, 599, 100)},
  };
  ExpectPlans(cases);
}

TEST(DisplayPlanTest, WindowTakesTheLargestScaleThatFits) {
  const TPlanCase cases[] = {
      {800, 600, {"--windowed", "--size", "800x600"}, Plan(true, 800, 600, 800, 600, 100)},
      {1024, 768, {"--windowed"}, Plan(true, 1024, 768, 1024, 768, 100)},  // just fits
      {1366, 768, {"--windowed"}, Plan(true, 1024, 768, 1024, 768, 100)},
      {1920, 1080, {"--windowed"}, Plan(true, 1280, 960, 1024, 768, 125)},  // 150 % would be too tall
      {1920, 1080, {"--windowed", "--size", "1920x1080"}, Plan(true, 1920, 1080, 1920, 1080, 100)},
      {1920, 1080, {"--windowed", "--scale", "1", "--size", "1024x768"}, Plan(true, 1024, 768, 1024, 768, 100)},
      {1920, 1080, {"--windowed", "--scale", "1.5", "--size", "1280x720"}, Plan(true, 1920, 1080, 1280, 720, 150)},
      {1920, 1080, {"--windowed", "--scale", "1.25"}, Plan(true, 1280, 960, 1024, 768, 125)},
      {1920, 1080, {"--windowed", "--size", "1280x800"}, Plan(true, 1600, 1000, 1280, 800, 125)},
      {2560, 1440, {"--windowed"}, Plan(true, 1792, 1344, 1024, 768, 175)},
      {2560, 1440, {"--windowed", "--size", "2560x1440", "--scale", "1"}, Plan(true, 2560, 1440, 2560, 1440, 100)},
      {2560, 1600, {"--windowed", "--scale", "2"}, Plan(true, 2048, 1536, 1024, 768, 200)},
      {3440, 1440, {"--windowed", "--scale", "1"}, Plan(true, 1024, 768, 1024, 768, 100)},
      {3840, 2160, {"--windowed"}, Plan(true, 2816, 2112, 1024, 768, 275)},
      {3840, 2160, {"--windowed", "--size", "1920x1080"}, Plan(true, 3840, 2160, 1920, 1080, 200)},
      {3840, 2160, {"--windowed", "--size", "1920x1080", "--scale", "2"}, Plan(true, 3840, 2160, 1920, 1080, 200)},
      {3840, 2160, {"--windowed", "--size", "2560x1440"}, Plan(true, 3840, 2160, 2560, 1440, 150)},
      {3840, 2160, {"--windowed", "--scale", "1"}, Plan(true, 1024, 768, 1024, 768, 100)},
      {3841, 2161, {"--windowed", "--size", "1920x1080"}, Plan(true, 3840, 2160, 1920, 1080, 200)},
      {5120, 2880, {"--windowed"}, Plan(true, 3840, 2880, 1024, 768, 375)},
      {7680, 4320, {"--windowed"}, Plan(true, 4096, 3072, 1024, 768, 400)},
      {7680, 4320, {"--windowed", "--size", "1920x1200"}, Plan(true, 6720, 4200, 1920, 1200, 350)},  // 4 too tall
      {7680, 4320, {"--windowed", "--size", "2560x1440"}, Plan(true, 7680, 4320, 2560, 1440, 300)},
      {7680, 4320, {"--windowed", "--size", "7680x4320"}, Plan(true, 7680, 4320, 7680, 4320, 100)},
      {1111, 999, {"--windowed", "--size", "1000x900"}, Plan(true, 1000, 900, 1000, 900, 100)},
      // A desktop of unknown size: nothing to fit, the options as given.
      {0, 0, {"--windowed"}, Plan(true, 1024, 768, 1024, 768, 100)},
      {0, 0, {"--windowed", "--size", "1280x1024", "--scale", "2"}, Plan(true, 2560, 2048, 1280, 1024, 200)},
      {0, 0, {"--windowed", "--size", "1001x801", "--scale", "1.5"}, Plan(true, 1502, 1202, 1001, 801, 150)},
  };
  ExpectPlans(cases);
}

// Alt+Enter plans full screen as a full-screen start on that desktop would,
// and the window as a windowed start of its own picture would; a size the
// window cannot take on the desktop is lowered until it fits.
TEST(DisplayPlanTest, SwitchingPlansAsAStartWould) {
  struct TCase {
    bool Windowed;
    int Percent, WindowW, WindowH, DesktopW, DesktopH;
    TDisplayPlan Expected;
  };
  const TCase cases[] = {
      // From a 1280x800 window to the full screen: the desktop's own plan.
      {false, 0, 1280, 800, 1920, 1080, Plan(false, 1920, 1080, 1280, 720, 150)},
      {false, 100, 1280, 800, 1920, 1080, Plan(false, 1920, 1080, 1920, 1080, 100)},
      {false, 175, 1280, 800, 1920, 1080, Plan(false, 1920, 1080, 1097, 617, 175)},
      {false, 0, 1280, 800, 3840, 2160, Plan(false, 3840, 2160, 1280, 720, 300)},
      {false, 200, 0, 0, 3840, 2160, Plan(false, 3840, 2160, 1920, 1080, 200)},
      // And back: the window's own picture.
      {true, 100, 1280, 800, 1920, 1080, Plan(true, 1280, 800, 1280, 800, 100)},
      {true, 0, 1280, 800, 1920, 1080, Plan(true, 1600, 1000, 1280, 800, 125)},
      {true, 0, 0, 0, 1920, 1080, Plan(true, 1280, 960, 1024, 768, 125)},         // a game that started full-screen
      {true, 200, 1024, 768, 1920, 1080, Plan(true, 1280, 960, 1024, 768, 125)},  // lowered to fit
      {true, 150, 1024, 768, 3840, 2160, Plan(true, 1536, 1152, 1024, 768, 150)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Windowed ? "window " : "full screen ") + std::to_string(c.Percent) + " % of " +
                 std::to_string(c.WindowW) + "x" + std::to_string(c.WindowH) + " on " + std::to_string(c.DesktopW) +
                 "x" + std::to_string(c.DesktopH));
    TDisplayPlan plan;
    std::string error;
    EXPECT_TRUE(PlanSwitch(c.Windowed, c.Percent, c.WindowW, c.WindowH, c.DesktopW, c.DesktopH, plan, error)) << error;
    EXPECT_EQ(Describe(plan), Describe(c.Expected));
  }
  // What no desktop gives is refused with the reason; the game keeps its display.
  TDisplayPlan plan;
  std::string error;
  EXPECT_FALSE(PlanSwitch(false, 0, 1024, 768, 0, 0, plan, error));
  EXPECT_NE(error.find("the desktop's size is unknown"), std::string::npos) << error;
  EXPECT_FALSE(PlanSwitch(false, 200, 1024, 768, 1920, 1080, plan, error));
  EXPECT_NE(error.find("--scale 2 on the 1920x1080 desktop leaves a 960x540 picture"), std::string::npos) << error;
  EXPECT_FALSE(PlanSwitch(true, 0, 1024, 768, 1000, 700, plan, error));
  EXPECT_NE(error.find("larger than the 1000x700 desktop"), std::string::npos) << error;
}

TEST(DisplayPlanTest, RefusesWhatTheDesktopCannotGive) {
  struct TCase {
    int DesktopW, DesktopH;
    std::vector<std::string> Args;
    std::vector<std::string> Says;  // each of these in the message
  };
  const TCase cases[] = {
      // Full screen enlarged below the least picture.
      {1920, 1080, {"--scale", "2"}, {"--scale 2 on the 1920x1080 desktop leaves a 960x540 picture", "800x600"}},
      {1366, 768, {"--scale", "1.5"}, {"--scale 1.5 on the 1366x768 desktop leaves a 910x512 picture"}},
      {3840, 2160, {"--scale", "4"}, {"--scale 4", "3840x2160", "960x540", "800x600"}},
      {1599, 1200, {"--scale", "2"}, {"--scale 2", "799x600"}},
      {3200, 2399, {"--scale", "4"}, {"--scale 4", "800x599"}},
      // Full screen on a desktop of unknown size.
      {0, 0, {}, {"the desktop's size is unknown", "--windowed"}},
      {0, 0, {"--scale", "2"}, {"unknown", "--windowed"}},
      // A window larger than the desktop.
      {800, 600, {"--windowed"}, {"the 1024x768 window is larger than the 800x600 desktop", "--size"}},
      {1000, 700, {"--windowed"}, {"1024x768 window", "1000x700 desktop"}},
      {1280, 720, {"--windowed"}, {"1024x768 window", "1280x720 desktop"}},
      {640, 480, {"--windowed"}, {"the 640x480 desktop is smaller than the game's least window, 800x600"}},
      {800, 599, {"--windowed", "--size", "800x600"}, {"800x599 desktop"}},
      {1920, 1080, {"--windowed", "--size", "2560x1440"}, {"--size 2560x1440 is larger than the 1920x1080 desktop"}},
      {1920, 1080, {"--windowed", "--size", "1920x1081"}, {"--size 1920x1081", "1920x1080 desktop"}},
      {1366, 768, {"--windowed", "--size", "1024x800"}, {"--size 1024x800", "1366x768 desktop"}},
      {1366, 768, {"--windowed", "--size", "1400x700"}, {"--size 1400x700", "1366x768 desktop"}},
      // A window the player's scale makes larger than the desktop.
      {1920,
       1080,
       {"--windowed", "--scale", "2"},
       {"--scale 2 makes a 2048x1536 window, larger than the 1920x1080 desktop"}},
      {3840, 2160, {"--windowed", "--scale", "3"}, {"--scale 3", "3072x2304", "3840x2160"}},
      {1920, 1080, {"--windowed", "--scale", "1.5"}, {"--scale 1.5 makes a 1536x1152 window", "1920x1080 desktop"}},
      {3840, 2160, {"--windowed", "--size", "1920x1081", "--scale", "2"}, {"--scale 2", "3840x2162", "3840x2160"}},
      {7680, 4320, {"--windowed", "--size", "2560x1440", "--scale", "4"}, {"--scale 4", "10240x5760"}},
      // Only the impossible on a desktop of unknown size.
      {0, 0, {"--windowed", "--size", "2000000000x600", "--scale", "2"}, {"larger than any screen"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.DesktopW) + "x" + std::to_string(c.DesktopH) + " " + Joined(c.Args));
    TCommandLine o;
    std::string error;
    ASSERT_TRUE(Parse(c.Args, o, error)) << error;
    TDisplayPlan plan;
    EXPECT_FALSE(PlanDisplay(o, c.DesktopW, c.DesktopH, plan, error)) << Describe(plan);
    for (const std::string& piece : c.Says) EXPECT_NE(error.find(piece), std::string::npos) << error;
  }
}

TEST(DisplayPlanTest, WindowedSizeFitsNinetyPercentOfTheDesktop) {
  struct TCase {
    int LogicalW, LogicalH, DesktopW, DesktopH, W, H;
  };
  const TCase cases[] = {
      {1920, 1080, 3840, 2160, 1920, 1080},  // 2x would fill the desktop
      {1024, 768, 3840, 2160, 2048, 1536},   // 3x is as wide as 90 %, but too tall
      {800, 600, 7680, 4320, 4800, 3600},    // the height allows six times, the width eight
      {1024, 768, 1138, 854, 1024, 768},     // exactly 90 %, whole pixels
      // Even 1x too large: shrunk to the tighter direction, keeping the shape.
      {1920, 1080, 1920, 1080, 1728, 972},
      {2560, 1440, 2560, 1600, 2304, 1296},  // the width binds
      {1000, 1000, 1920, 1080, 972, 972},    // the height binds
      {1024, 768, 1137, 853, 1022, 767},     // one pixel short of 90 % each way
      {3440, 1440, 1920, 1080, 1728, 723},
      // A desktop of unknown size leaves the picture as it is.
      {1024, 768, 0, 0, 1024, 768},
  };
  for (const TCase& c : cases) {
    int w = -1, h = -1;
    WindowedSize(c.LogicalW, c.LogicalH, c.DesktopW, c.DesktopH, w, h);
    EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), std::to_string(c.W) + "x" + std::to_string(c.H))
        << c.LogicalW << "x" << c.LogicalH << " on " << c.DesktopW << "x" << c.DesktopH;
  }
}

}  // namespace
