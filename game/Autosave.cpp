// SPDX-License-Identifier: GPL-3.0-or-later
// The autosaves' folder, their rotation and the hook at the turn change.
#include "game/Autosave.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/DataFolder.h"
#include "files/PlayerHome.h"
#include "files/SafeFile.h"
#include "game/Film.h"
#include "game/SaveFormat.h"

std::string AutosaveFolder() {
  const std::string files = PlayerFilesFolder(HomeDir);
  return files.empty() ? "" : files + "autosave/";
}

std::string AutosaveFile(const std::string& folder, int n) { return folder + "autosave-" + std::to_string(n) + ".sav"; }

namespace {

// Is the turn of CurPlayer, after player prev's, one to save at: a person's,
// or in a game of computers only the first of a round?
bool TurnToSave(int prev) {
  if (CurPlayer < 0 || CurPlayer >= MaxPlayers || PlayerKind[CurPlayer] == pkNone) return false;
  if (PlayerKind[CurPlayer] == pkHuman) return true;
  for (int p = 0; p < MaxPlayers; ++p)
    if (PlayerKind[p] == pkHuman) return false;
  // The order has come round again to the first present player (with one
  // player alone, every turn is a round).
  return CurPlayer <= prev;
}

}  // namespace

bool AutosaveDue(int prev) { return Rejim == rjGame && TurnToSave(prev); }

std::string WriteAutosave(const TGameState& s) {
  const std::string folder = AutosaveFolder();
  if (folder.empty()) return "no data folder of the user's own can be made";
  // Private, as the tidereach folder above it.
  if (const std::string why = MakePlayerFolders(folder); !why.empty()) return why;
  // The new game is written whole before anything is moved, so that a failed
  // write costs none of the older autosaves.
  const std::string fresh = folder + "autosave-new.tmp";
  if (const std::string reason = WriteWholeFile(fresh, SavedGameText(s)); !reason.empty()) return fresh + ": " + reason;
  for (int n = AutosaveKeep - 1; n >= 1; --n) {
    const std::string from = AutosaveFile(folder, n);
    if (std::rename(from.c_str(), AutosaveFile(folder, n + 1).c_str()) != 0 && errno != ENOENT) {
      const std::string reason = from + ": " + std::strerror(errno);
      std::remove(fresh.c_str());
      return reason;
    }
  }
  const std::string newest = AutosaveFile(folder, 1);
  if (std::rename(fresh.c_str(), newest.c_str()) != 0) {
    const std::string reason = newest + ": " + std::strerror(errno);
    std::remove(fresh.c_str());
    return reason;
  }
  return "";
}

namespace {

void Autosave() {
  if (const std::string fault = WriteAutosave(GameState); !fault.empty()) {
    std::fprintf(stderr, "tidereach: no autosave: %s\n", fault.c_str());
    std::fflush(stderr);
  }
  // The film so far goes with it: a game cut short by a crash keeps both.
  KeepRunFilmQuietly();
}

}  // namespace

void AutosaveAtGameStart() {
  // The first turn begins a round, as if after the last seat's.
  if (GameState.Files.Autosaving && TurnToSave(MaxPlayers)) Autosave();
}

void AutosaveAtTurnStart(int prev) {
  if (GameState.Files.Autosaving && AutosaveDue(prev)) Autosave();
}

void SetAutosaving(bool on) { GameState.Files.Autosaving = on; }

bool AutosavingOn() { return GameState.Files.Autosaving; }
