// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing the command line with glibc's getopt_long, the well-kept standard
// parser, so that the usual forms work: --size=WxH and --size WxH, -h, "--"
// and unambiguous abbreviations of the long options.
#include "program/CommandLine.h"

#include <getopt.h>

#include <charconv>
#include <string_view>
#include <vector>

namespace {

// The values getopt_long returns for the options without a short form.
enum : int { OptVersion = 256, OptWindowed, OptFullscreen, OptSize, OptScale, OptLoad, OptMovie, OptNoSound };

const option LongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, OptVersion},
    {"windowed", no_argument, nullptr, OptWindowed},
    {"fullscreen", no_argument, nullptr, OptFullscreen},
    {"size", required_argument, nullptr, OptSize},
    {"scale", required_argument, nullptr, OptScale},
    {"load", required_argument, nullptr, OptLoad},
    {"movie", required_argument, nullptr, OptMovie},
    {"nosound", no_argument, nullptr, OptNoSound},
    {nullptr, 0, nullptr, 0},
};

// The long option getopt_long names by its value.
std::string OptionName(int value) {
  for (const option* o = LongOptions; o->name; ++o)
    if (o->val == value) return std::string("--") + o->name;
  return "?";
}

// The message for an argument getopt_long refused: arg is the argument as
// written, shortOption the letter of a refused short option (0 for a long one).
std::string Refusal(std::string_view arg, int shortOption) {
  if (shortOption != 0 && !arg.starts_with("--")) return "unknown option -" + std::string(1, char(shortOption));
  // A long option: either unknown, an abbreviation of more than one, or
  // given a value it does not take.
  std::string_view name = arg.substr(2);
  const size_t equals = name.find('=');
  const bool hasValue = equals != std::string_view::npos;
  if (hasValue) name = name.substr(0, equals);
  std::vector<std::string_view> matches;
  for (const option* o = LongOptions; o->name && !name.empty(); ++o) {
    if (o->name == name) {
      matches = {o->name};
      break;
    }
    if (std::string_view(o->name).starts_with(name)) matches.push_back(o->name);
  }
  const std::string written = "--" + std::string(name);
  if (matches.size() > 1) {
    std::string all;
    for (std::string_view m : matches) all += (all.empty() ? "--" : ", --") + std::string(m);
    return "option " + written + " is ambiguous (" + all + ")";
  }
  if (matches.size() == 1 && hasValue) return "option --" + std::string(matches[0]) + " takes no value";
  return "unknown option " + written;
}

// A whole number written in digits alone.
bool ToWhole(std::string_view text, int& value, bool& tooLarge) {
  tooLarge = false;
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  tooLarge = ec == std::errc::result_out_of_range;
  return ec == std::errc() && end == text.data() + text.size();
}

// A size such as 2, 1.5 or 1.25 as percent: digits, then at most two
// after a point. False for anything else.
bool ToPercent(std::string_view text, int& percent) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view part = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  int units = 0, hundredths = 0;
  bool tooLarge = false;
  if (!ToWhole(whole, units, tooLarge) || units > kMaxScalePercent / 100) return false;
  if (point != std::string_view::npos) {
    if (part.empty() || part.size() > 2 || !ToWhole(part, hundredths, tooLarge)) return false;
    if (part.size() == 1) hundredths *= 10;
  }
  percent = units * 100 + hundredths;
  return true;
}

bool ParseScale(const char* text, int& percent, std::string& error) {
  int value = 0;
  if (!ToPercent(text, value) || value < kMinScalePercent || value > kMaxScalePercent ||
      value % kScalePercentStep != 0) {
    error = "--scale takes a size from 1 to 4 in steps of 0.25, such as 1.5, not \"" + std::string(text) + "\"";
    return false;
  }
  percent = value;
  return true;
}

bool ParseSize(const char* text, int& w, int& h, std::string& error) {
  const std::string_view size(text);
  const size_t x = size.find_first_of("xX");
  int width = 0, height = 0;
  bool wideTooLarge = false, highTooLarge = false;
  const bool read = x != std::string_view::npos && ToWhole(size.substr(0, x), width, wideTooLarge) &&
                    ToWhole(size.substr(x + 1), height, highTooLarge);
  if (wideTooLarge || highTooLarge) {
    error = "--size " + std::string(size) + " is larger than any screen";
    return false;
  }
  if (!read || width == 0 || height == 0) {
    error = "--size takes WIDTHxHEIGHT in whole pixels, like 1024x768; not \"" + std::string(size) + "\"";
    return false;
  }
  if (width < kMinPictureW || height < kMinPictureH) {
    error = "--size " + std::string(size) + " is smaller than the game's least, " + std::to_string(kMinPictureW) + "x" +
            std::to_string(kMinPictureH);
    return false;
  }
  w = width;
  h = height;
  return true;
}

}  // namespace

bool ParseCommandLine(int argc, char* const* argv, TCommandLine& options, std::string& error) {
  options = TCommandLine();
  error.clear();
  // optind = 0 makes glibc's getopt start afresh, forgetting a half-read group
  // of short options too; opterr = 0 and the leading ':' keep its own messages
  // out, so that the player reads ours. The leading '-' hands back every
  // argument that is not an option in its place instead of moving it to the end.
  optind = 0;
  opterr = 0;
  for (;;) {
    const int previous = optind == 0 ? 1 : optind;
    const int c = getopt_long(argc, argv, "-:h", LongOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      case 'h':
        options.Help = true;
        break;
      case OptVersion:
        options.Version = true;
        break;
      case OptWindowed:
        options.Windowed = true;
        break;
      case OptFullscreen:
        options.Fullscreen = true;
        break;
      case OptLoad:
        if (*optarg == 0) {
          error = "--load needs the name of a saved game";
          return false;
        }
        options.Load = optarg;
        break;
      case OptMovie:
        if (*optarg == 0) {
          error = "--movie needs the name of a film";
          return false;
        }
        options.Movie = optarg;
        break;
      case OptNoSound:
        options.NoSound = true;
        break;
      case OptSize:
        if (!ParseSize(optarg, options.SizeW, options.SizeH, error)) return false;
        break;
      case OptScale:
        if (!ParseScale(optarg, options.ScalePercent, error)) return false;
        break;
      case 1:
        error = "unexpected argument \"" + std::string(optarg) + "\"";
        return false;
      case ':':
        error = "option " + OptionName(optopt) + " needs a value";
        return false;
      default:  // '?': the argument just read, which getopt_long leaves us to name
        error = Refusal(argv[previous < argc ? previous : argc - 1], optopt);
        return false;
    }
  }
  // After "--" the rest is not options, and the game takes no other arguments.
  if (optind < argc) {
    error = "unexpected argument \"" + std::string(argv[optind]) + "\"";
    return false;
  }
  if (!options.Load.empty() && !options.Movie.empty()) {
    error = "--load and --movie cannot both be given";
    return false;
  }
  if (options.Windowed && options.Fullscreen) {
    error = "--windowed and --fullscreen cannot both be given";
    return false;
  }
  if (options.SizeW != 0 && !options.Windowed) {
    error = "--size needs --windowed (full screen takes the size of the desktop)";
    return false;
  }
  return true;
}

std::string CommandLineUsage() {
  return "Usage: tidereach [OPTION]...\n"
         "A turn-based naval strategy game for two to four players.\n\n"
         "  --windowed        play in a window (Alt+Enter switches while playing)\n"
         "  --fullscreen      play on the whole screen, whatever was remembered\n"
         "  --size WxH        the window's picture, at least 800x600 (default 1024x768)\n"
         "  --scale N         screen pixels per picture pixel, 1 to 4 in steps of 0.25,\n"
         "                    such as 1.5 (default: the picture at least 1280x720)\n"
         "  --load FILE       start in the saved game FILE\n"
         "  --movie FILE      watch the film FILE (kestra.flm, with kestra.flc beside it)\n"
         "  --nosound         neither music nor effects this time\n"
         "  --version         print the version and end\n"
         "  -h, --help        print this text and end\n\n"
         "Exit status: 0 after a normal end, 1 when the start was refused, 2 for a bad\n"
         "command line or a display the desktop cannot give.\n";
}

std::string VersionText(const std::string& commit) {
  const char* const licence = "Copyright (C) " TIDEREACH_COPYRIGHT_YEARS
                              " The Tidereach developers\n"
                              "License GPL-3.0-or-later <https://gnu.org/licenses/gpl.html>\n"
                              "This is free software: you are free to change and redistribute it.\n"
                              "There is NO WARRANTY, to the extent permitted by law.\n";
  return "Tidereach " TIDEREACH_VERSION " (commit " + commit + ")\n" + licence;
}
