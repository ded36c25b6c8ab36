// SPDX-License-Identifier: GPL-3.0-or-later
// "Save as CSV" on the statistics screen: the game's figures into the
// player's files, stats/tidereach-YYYY-MM-DD_HH-MM.csv.
#include <ctime>

#include "files/DataFolder.h"
#include "files/DatedName.h"
#include "files/PlayerHome.h"
#include "files/SafeFile.h"
#include "game/Form1.h"

// Each step that fails leaves its reason in StatsSaved and returns false; success leaves the path
// there.
bool TForm1::SaveStatistics() {
  const std::string files = PlayerFilesFolder(HomeDir);
  if (files.empty()) {
    StatsSaved = "Not saved: no folder for the player's files";
    return false;
  }
  // The folder's name is joined on directly, so files has to end with a separator.
  const std::string folder = files + "stats/";
  // An empty string means success here and in WriteWholeFile; otherwise it is the reason shown.
  if (const std::string why = MakePlayerFolders(folder); !why.empty()) {
    StatsSaved = "Not saved: " + why;
    return false;
  }
  const std::string name = FreeDatedName(folder, "tidereach-%Y-%m-%d_%H-%M", std::time(nullptr), {".csv"});
  if (name.empty()) {
    StatsSaved = "Not saved: " + folder + " holds every name of this minute";
    return false;
  }
  // The free name comes without its extension, which is added here.
  const std::string path = folder + name + ".csv";
  if (const std::string why = WriteWholeFile(path, StatisticsCsv(Stats)); !why.empty()) {
    StatsSaved = "Not saved: " + why;
    return false;
  }
  StatsSaved = "Saved as " + path;
  return true;
}
