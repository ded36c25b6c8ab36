// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings kept between runs: the Options window, the computer's
// levels, the window, the setup screen's last choices and the folder of the
// last save or load, in $XDG_CONFIG_HOME/tidereach/settings.ini.
//
// A file that cannot be used never stops the game: every value it lacks or
// spoils is its default, and the reader says in one line what it passed over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Admiral.h"
#include "game/Layout.h"
#include "game/State.h"

// The number of the file's format, the first key it holds.
inline constexpr int kSettingsVersion = 1;

// Every field is plain data; DefaultSettings() gives the game's own defaults
// (a value-initialised TSettings is all zeros, which no file would hold).
struct TSettings {
  // The Options window.
  bool Music = false, Sound = false;
  bool ShowGrid = false, ShowTime = false, AnimMove = false, AnimFire = false;
  bool ColourBlind = false;
  bool FastComputer = false;               // "Faster Computer Tour": CompDelay 0 rather than 10
  bool ClassicPace = false;                // "Classic pace": the computer's turn at its old length
  int MusicVolume = 0, EffectsVolume = 0;  // percent, 0..100 in steps of 10
  TComputerLevel Levels[MaxPlayers] = {};  // each seat's computer; "Admiral at the Helm" sets all four
  bool AskBeforeLosingBuild = false;       // a salvo that cancels a build asks first (game/QuickFire.h)

  // The window, as the command line would choose it; not in the game state,
  // so the caller moves these to and from TCommandLine itself.
  bool Windowed = false;
  int SizeW = 0, SizeH = 0;  // 0 x 0 when not chosen, else at least kMinPictureW x kMinPictureH
  // The picture's size on the screen in percent, 100..400 in steps of 25,
  // 0 automatic (the Options' "Picture size"); the game state holds it.
  int PictureSize = 0;

  // The setup screen's choices.
  int MapWidth = 0, MapHeight = 0;
  int Islands = 0, Calms = 0, Rocks = 0, Reefs = 0, Mines = 0, Forts = 0;
  int Ships[SetupClasses + 1] = {};  // start counts by class 1..SetupClasses; [0] unused
  uint8_t Players[MaxPlayers] = {};  // pkNone, pkHuman or pkComputer
  bool Rules[8] = {};                // in RuleToggle's order

  std::string LastFolder;  // where the player last saved or loaded; "" none

  bool operator==(const TSettings&) const = default;
};

// The settings of a fresh game state, classic computers and no window choice.
TSettings DefaultSettings();
// What a first run gets, with no settings file yet: the defaults, with the
// music and the effects on at moderate volumes (the Options switch them off).
TSettings FirstRunSettings();

// $XDG_CONFIG_HOME/tidereach/settings.ini, else .config/tidereach/settings.ini
// under the player's home (PlayerHome); "" when there is neither.
std::string SettingsPath();

// Reads the file at path. A missing file gives FirstRunSettings() and no complaint;
// otherwise each problem (a file that cannot be read or is not text, a line
// that is not "key = value", an unknown section or key, a value that is no
// number, out of range or given twice) adds one short line to complaints and
// leaves that value at its default. Never throws.
TSettings ReadSettings(const std::string& path, std::vector<std::string>& complaints);

// The one line for stderr that sums up complaints, "" when there are none.
std::string ComplaintLine(const std::vector<std::string>& complaints);

// Writes settings to path, making its folder first (private, never the home
// itself); the old file stays as it was unless the whole new one is written.
// A path that is a link is written through. An old file that the reader
// passed over whole (unreadable, not a file, too large, not text) is first
// renamed to "<file>.bad", replacing any older copy, and *keptAside (when
// given) names that copy. Returns "" when done, else the reason. Never throws.
std::string WriteSettings(const std::string& path, const TSettings& settings, std::string* keptAside = nullptr);

// The settings as the game state holds them now (with ComputerLevel and AskBeforeLosingBuild); the
// window and LastFolder, which it does not hold, as in DefaultSettings().
TSettings SettingsFromGame();

// Puts the settings into the game state, ComputerLevel and AskBeforeLosingBuild; the window and
// LastFolder are the caller's. Only values: it neither starts nor stops the
// music or the mixer, and it changes the setup's map size and players, so it
// belongs before a game is under way.
void ApplySettingsToGame(const TSettings& settings);

// True when nothing differs: cheap enough for every idle step.
inline bool SameSettings(const TSettings& a, const TSettings& b) { return a == b; }
