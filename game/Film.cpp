// SPDX-License-Identifier: GPL-3.0-or-later
// The film: every action of DoWhat, kept in a ring of 999 records, and its
// file kestra.flm, written at every exit and read back by LoadFilm.
#include "game/Film.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "files/DataFolder.h"
#include "files/SafeFile.h"
#include "game/FilmCompanion.h"
#include "game/Form1.h"
#include "platform/Platform.h"

void TForm1::RecordAction(uint8_t What, int A, int B, int C) {
  ++FilmLen;
  if (FilmLen >= FilmSlots) FilmLen = 1;
  if (FilmLen == 1) CompanionAtFilmStart();  // before the action changes anything
  Film[FilmLen] = {What, static_cast<uint8_t>(A), static_cast<uint8_t>(B), static_cast<uint8_t>(C)};
}

// ---- The file layout ---------------------------------------------------------

namespace {

constexpr size_t FilmHeadBytes = 4;

}  // namespace

std::string FilmFileBytes(const TFilmRec* film, int32_t count) {
  count = std::clamp(count, 0, FilmSlots);
  std::string bytes = {0, 0, static_cast<char>(count / 256), static_cast<char>(count % 256)};
  for (int i = 1; i <= count; ++i) {
    const TFilmRec& r = film[i];
    bytes += {static_cast<char>(r.What), static_cast<char>(r.A), static_cast<char>(r.B), static_cast<char>(r.C)};
  }
  return bytes;
}

std::string ReadFilmFile(std::string_view bytes, std::vector<TFilmRec>& records) {
  records.clear();
  if (bytes.size() < FilmHeadBytes)
    return "the file is too short to be a film (" + std::to_string(bytes.size()) + " bytes)";
  // The first two bytes are always written as zero and mean nothing.
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  const size_t count = byte(2) * 256u + byte(3);
  if (count > size_t(FilmSlots))
    return "it declares " + std::to_string(count) + " actions, more than the " + std::to_string(FilmSlots) +
           " a film holds";
  const size_t held = (bytes.size() - FilmHeadBytes) / 4;
  if (held < count) return "it declares " + std::to_string(count) + " actions but holds only " + std::to_string(held);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = FilmHeadBytes + 4 * i;
    records.push_back({byte(at), byte(at + 1), byte(at + 2), byte(at + 3)});
  }
  return "";
}

// ---- Saving and loading --------------------------------------------------------

bool TForm1::SaveFilm() {
  const std::string bytes = FilmFileBytes(Film, FilmLen);
  // The companion goes wherever the film goes: one without the other plays
  // nothing back.
  const std::string companion = FilmCompanionBytes(CurrentCompanion(), FilmLen);
  const auto write = [&](const std::string& folder) {
    const std::string fault = WriteWholeFile(folder + "kestra.flm", bytes);
    if (!fault.empty()) return fault;
    const std::string companionFault = WriteWholeFile(folder + FilmCompanionName, companion);
    return companionFault.empty() ? "" : FilmCompanionName + std::string(": ") + companionFault;
  };
  // An installed game's data is shared and never written, even by root who
  // could: its film goes straight to the player's own data folder.
  const bool shared = SharedDataFolder(HomeDir);
  const std::string home = HomeDir + "kestra.flm";
  const std::string homeFault = shared ? "" : write(HomeDir);
  if (!shared && homeFault.empty()) return true;
  // A game folder that cannot be written: the film goes to the player's own
  // data folder rather than failing at every exit.
  const std::string folder = UserDataFolder();
  const std::string user = folder + "kestra.flm";
  const std::string userFault = folder.empty() ? "" : write(folder);
  if (!folder.empty() && userFault.empty()) return true;
  // Lost for good: the player hears of it while the window is still there,
  // and standard error keeps it for a run without one.
  const std::string text = "The film of this run could not be saved.\n" +
                           (shared ? "" : home + ": " + homeFault + "\n") +
                           (folder.empty() ? "No data folder of the user's own can be made." : user + ": " + userFault);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  Platform().MessageBox("Attention!", text);
  return false;
}

namespace {

// The "*.flm" file the player picks; false when the dialog was cancelled.
bool ChooseFilmFile(std::string& chosen) {
  if (!Platform().OpenFileDialog("Load Film", DialogFolder(HomeDir, LastFilesFolder), "*.flm", chosen)) return false;
  LastFilesFolder = FolderOfFile(chosen);
  return true;
}

}  // namespace

bool TForm1::LoadFilm() {
  std::string chosen;
  return ChooseFilmFile(chosen) && ReadFilm(chosen);
}

namespace {

// The records of the film file at path; "" when it is a whole film.
std::string ReadFilmAt(const std::string& path, std::vector<TFilmRec>& records) {
  std::string bytes;
  const std::string fault = ReadFileStart(path, bytes, MaxFilmBytes);
  return fault.empty() ? ReadFilmFile(bytes, records) : fault;
}

}  // namespace

bool TForm1::ReadFilm(const std::string& path) {
  std::vector<TFilmRec> records;
  const std::string fault = ReadFilmAt(path, records);
  if (!fault.empty()) {
    Platform().MessageBox("Attention!", "Cannot load the film " + path + "\n" + fault + ".");
    return false;
  }
  std::copy(records.begin(), records.end(), Film + 1);
  FilmLen = static_cast<int32_t>(records.size());
  CurrentCompanion().Clear();  // another run's film: this game's companion no longer fits it
  return true;
}

// ---- Watching a film -------------------------------------------------------------

std::string TForm1::LastFilmPath() const {
  // Where SaveFilm put it: the game's folder, else the player's own.
  std::error_code ec;
  if (!SharedDataFolder(HomeDir) && std::filesystem::exists(HomeDir + "kestra.flm", ec)) return HomeDir + "kestra.flm";
  const std::string folder = UserDataFolder();
  return folder.empty() ? HomeDir + "kestra.flm" : folder + "kestra.flm";
}

void TForm1::WatchFilm(int x, int y) {
  // A film takes the field: the game under way would be lost.
  if (CurPlayer > -1 &&
      Platform().AskQuestion("Movie", "Watching a film ends the game under way.", {"Watch the film", "Back"}) != 0)
    return;
  // Without a last film there is nothing to offer but the choice.
  std::error_code ec;
  if (!std::filesystem::exists(LastFilmPath(), ec)) {
    ChooseMovie();
    return;
  }
  switch (Platform().PopupMenu(x, y, {"The last game", "Another film..."})) {
    case 0:
      StartMovie(LastFilmPath());
      break;
    case 1:
      ChooseMovie();
      break;
    default:
      break;
  }
}

bool TForm1::ChooseMovie() {
  std::string chosen;
  return ChooseFilmFile(chosen) && StartMovie(chosen);
}

void TForm1::LeaveMovie() {
  if (Movie && Movie->Stepping()) {
    Movie->AskToLeave();
    return;
  }
  Movie.reset();
  SetREJIM(rjTitle);
  CurPlayer = -1;
}

bool TForm1::StartMovie(const std::string& filmPath) {
  std::string companionBytes;
  std::vector<TFilmRec> records;
  TFilmCompanion companion;
  int32_t companionLen = 0;
  const std::string folder = FolderOfFile(filmPath);
  std::string fault = ReadFilmAt(filmPath, records);
  if (fault.empty() && records.empty()) fault = "it holds no actions: no game was played";
  if (fault.empty()) {
    fault = ReadFileStart(folder + FilmCompanionName, companionBytes, MaxFilmCompanionBytes);
    if (!fault.empty()) fault = "its companion " + std::string(FilmCompanionName) + " cannot be read: " + fault;
  }
  if (fault.empty()) fault = ReadFilmCompanion(companionBytes, companion, companionLen);
  if (fault.empty() && companionLen != static_cast<int32_t>(records.size()))
    fault = "its companion goes with another film";
  if (!fault.empty()) {
    Platform().MessageBox("Attention!", "Cannot play the film " + filmPath + "\n" + fault + ".");
    return false;
  }
  // The film watched becomes this run's film, as LoadFilm makes it, so that
  // the exit writes it back rather than an empty one in its place.
  std::copy(records.begin(), records.end(), Film + 1);
  FilmLen = static_cast<int32_t>(records.size());
  CurrentCompanion() = companion;
  // The game of the film replaces the running one, as a load does.
  Movie = std::make_unique<TMovie>(*this, std::move(companion), std::move(records), companionLen);
  if (!Movie->Fault().empty()) {
    Platform().MessageBox("Attention!", "Cannot play the film " + filmPath + "\n" + Movie->Fault() + ".");
    Movie.reset();
    CurPlayer = -1;
    SetREJIM(rjTitle);
    return false;
  }
  return true;
}
