// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading a game through the platform's dialogs: saving ends the
// turn and writes the file safely; loading reads and checks the whole file
// into a copy of the game and replaces the running game only when all of it
// is sound.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "files/DataFolder.h"
#include "files/SafeFile.h"
#include "game/FilmCompanion.h"
#include "game/Form1.h"
#include "game/SaveFormat.h"
#include "platform/Platform.h"

namespace {

// The save dialog's title and the overwrite question say what the rules say
// deep inside: the turn ends with the save.
constexpr const char* SaveTitle = "Save Game (ends your turn)";

// A file the player chose that is no saved game, in the player's words; the
// reason for the curious below it, and on standard error for a report.
void RefuseSavedGame(const std::string& path, const std::string& fault) {
  std::fprintf(stderr, "tidereach: cannot load %s: %s\n", path.c_str(), fault.c_str());
  std::fflush(stderr);
  Platform().MessageBox("Attention!", std::string("This file is not a saved game of Tidereach, or it is damaged.") +
                                          MessageDetailMark + path + "\n" + fault + ".");
}

}  // namespace

void TForm1::SaveGame() {
  if (CurPlayer < 0) return;
  // In the middle of the computer's turn the turn cannot end here: the
  // computer would go on playing for the next player.
  if (CompBusy != 0) {
    Platform().MessageBox("Attention!", "The computer is moving; save when its turn is over.");
    return;
  }
  std::string chosen;
  if (!Platform().SaveFileDialog(SaveTitle, DialogFolder(HomeDir, LastFilesFolder), "*.sav", chosen)) return;
  const std::string path = SavFileName(chosen);
  // Saving over a file loses the game it held: asked before the turn ends.
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    const std::string text = path + " already exists. Save the game over it? Saving ends your turn.";
    if (Platform().AskQuestion("Save Game", text, {"Save over it", "Back"}) != 0) return;
  }
  LastFilesFolder = FolderOfFile(chosen);
  EndTurn();
  const std::string reason = WriteWholeFile(path, SavedGameText(GameState));
  if (!reason.empty()) Platform().MessageBox("Attention!", "Cannot save the game to " + path + ": " + reason);
}

void TForm1::LoadGame() {
  // Replacing the game under the computer's half-played turn would let it
  // play on in the loaded game.
  if (CompBusy != 0) {
    Platform().MessageBox("Attention!", "The computer is moving; load when its turn is over.");
    return;
  }
  std::string chosen, text;
  bool tooLong = false;
  // A file that cannot be read at all is passed over as a cancel is.
  if (!Platform().OpenFileDialog("Load Game", DialogFolder(HomeDir, LastFilesFolder), "*.sav", chosen) ||
      !ReadFileStart(chosen, text, MaxSavedGameBytes, &tooLong).empty()) {
    if (CurPlayer == -1) SetREJIM(rjTitle);
    return;
  }
  LastFilesFolder = FolderOfFile(chosen);
  LoadGameText(chosen, text, tooLong);
}

bool TForm1::LoadGameFile(const std::string& path) {
  std::string text;
  bool tooLong = false;
  const std::string reason = ReadFileStart(path, text, MaxSavedGameBytes, &tooLong);
  if (!reason.empty()) {
    Platform().MessageBox("Attention!", "Cannot load " + path + "\n" + reason + ".");
    if (CurPlayer == -1) SetREJIM(rjTitle);
    return false;
  }
  return LoadGameText(path, text, tooLong);
}

bool TForm1::LoadGameText(const std::string& path, const std::string& text, bool tooLong) {
  // The whole file is read and checked before anything is asked or changed:
  // a damaged file costs the game under way nothing, not even a question.
  auto loaded = std::make_unique<TGameState>(GameState);
  const std::string fault = tooLong ? "the file is larger than any saved game" : ReadSavedGame(text, *loaded);
  if (!fault.empty()) {
    RefuseSavedGame(path, fault);
    if (CurPlayer == -1) SetREJIM(rjTitle);
    return false;
  }
  // The game under way is lost once another is loaded over it.
  if (CurPlayer > -1 &&
      Platform().AskQuestion("Load Game", "Loading " + path + " ends the game under way.", {"Load it", "Back"}) != 0)
    return false;
  const bool noGameYet = BackRejim == rjTitle;
  GameState = std::move(*loaded);
  SetNewSize();
  RashViewAttak();
  NoteFilmLoad();
  StartTelling(true);
  GreetFirstTurn();
  // Before any game was played neither Escape nor the menu leads to the
  // field: a loaded game then comes in as a new one does.
  if (noGameYet) SetREJIM(rjFlyIn);
  return true;
}
