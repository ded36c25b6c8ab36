// SPDX-License-Identifier: GPL-3.0-or-later
// The film: every action of DoWhat, kept in a ring of 999 records, and its
// files: kestra.flm, written at every exit, autosave and game's end, the
// dated films kept beside it, and LoadFilm reading one back.
#include "game/Film.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <regex>

#include "files/DataFolder.h"
#include "files/DatedName.h"
#include "files/PlayerHome.h"
#include "files/SafeFile.h"
#include "game/Autosave.h"
#include "game/FilmCompanion.h"
#include "game/Form1.h"
#include "platform/Platform.h"

namespace {

TRunFilm& RunFilm = GameState.Files.RunFilm;

}  // namespace

void ForgetRunFilm() { RunFilm = {}; }

void TForm1::RecordAction(uint8_t What, int A, int B, int C) {
  // An empty film is a new game's: kept apart from the films before it.
  if (FilmLen <= 0) ForgetRunFilm();
  if (!RunFilm.Recorded) RunFilm = {true, static_cast<int64_t>(std::time(nullptr)), ""};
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

namespace fs = std::filesystem;

std::string FilmCompanionPath(const std::string& filmPath) {
  const std::string stem = filmPath.ends_with(".flm") ? filmPath.substr(0, filmPath.size() - 4) : filmPath;
  return stem + ".flc";
}

std::string KeptFilmsFolder() {
  const std::string files = PlayerFilesFolder(HomeDir);
  return files.empty() ? "" : files + "films/";
}

std::string KeptFilmName(std::time_t when, const std::string& folder) {
  return FreeDatedName(folder, "tidereach-%Y-%m-%d_%H-%M", when, {".flm", ".flc"});
}

namespace {

// The film in memory and its companion, written at filmPath and beside it;
// "" when both are whole, else which one failed and why.
std::string WriteFilmPair(const std::string& filmPath) {
  if (const std::string fault = WriteWholeFile(filmPath, FilmFileBytes(Film, FilmLen)); !fault.empty())
    return filmPath + ": " + fault;
  // One without the other plays nothing back.
  const std::string companion = FilmCompanionPath(filmPath);
  if (const std::string fault = WriteWholeFile(companion, FilmCompanionBytes(CurrentCompanion(), FilmLen));
      !fault.empty())
    return companion + ": " + fault;
  return "";
}

// The order of a kept film's name, from the time in it and its number (1
// for none), so that "...-10" comes after "...-9"; false for a name not of
// a kept film (the player's own films in the folder are never removed).
bool KeptFilmOrder(const std::string& name, std::string& stamp, int& number) {
  static const std::regex kept(R"((tidereach-\d{4}-\d\d-\d\d_\d\d-\d\d)(?:-([1-9]\d{0,5}))?\.flm)");
  std::smatch match;
  if (!std::regex_match(name, match, kept)) return false;
  stamp = match[1];
  number = match[2].matched ? std::stoi(match[2]) : 1;
  return true;
}

// Removes the oldest kept films in folder, with their companions, until
// KeptFilmCount are left; the film of the game under way stays whatever its name.
void RemoveOldKeptFilms(const std::string& folder, const std::string& keep) {
  struct TKept {
    std::string Stamp;
    int Number;
    fs::path Path;
  };
  std::vector<TKept> films;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    TKept film{"", 0, it->path()};
    if (KeptFilmOrder(film.Path.filename().string(), film.Stamp, film.Number) && film.Path.string() != keep)
      films.push_back(film);
  }
  std::sort(films.begin(), films.end(), [](const TKept& a, const TKept& b) {
    return a.Stamp != b.Stamp ? a.Stamp < b.Stamp : a.Number < b.Number;
  });
  const size_t room = KeptFilmCount - 1;  // beside the game under way's
  for (size_t i = 0; i + room < films.size(); ++i) {
    fs::remove(films[i].Path, ec);
    fs::remove(FilmCompanionPath(films[i].Path.string()), ec);
  }
}

// The film of the game under way among the kept ones, made when it has none.
std::string WriteKeptFilm(const std::string& folder) {
  if (const std::string why = MakePlayerFolders(folder); !why.empty()) return why;
  const bool first = RunFilm.Kept.empty();
  if (first) {
    const std::string name = KeptFilmName(static_cast<std::time_t>(RunFilm.Began), folder);
    if (name.empty()) return "no free name for a film in " + folder;
    RunFilm.Kept = folder + name + ".flm";
  }
  const std::string fault = WriteFilmPair(RunFilm.Kept);
  if (fault.empty() && first) RemoveOldKeptFilms(folder, RunFilm.Kept);
  return fault;
}

}  // namespace

std::string KeepRunFilm() {
  const std::string folder = PlayerFilesFolder(HomeDir);
  if (folder.empty()) return "No data folder of the user's own can be made.";
  if (const std::string fault = WriteFilmPair(folder + "kestra.flm"); !fault.empty()) return fault;
  // A run with no game of its own keeps every film it found.
  if (!RunFilm.Recorded || FilmLen <= 0) return "";
  return WriteKeptFilm(folder + "films/");
}

void KeepRunFilmQuietly() {
  if (!AutosavingOn() || !RunFilm.Recorded || FilmLen <= 0) return;
  if (const std::string fault = KeepRunFilm(); !fault.empty()) {
    std::fprintf(stderr, "tidereach: the film is not kept: %s\n", fault.c_str());
    std::fflush(stderr);
  }
}

bool TForm1::SaveFilm() {
  const std::string fault = KeepRunFilm();
  if (fault.empty()) return true;
  // Lost for good: the player hears of it while the window is still there,
  // and standard error keeps it for a run without one.
  const std::string text = "The film of this run could not be saved.\n" + fault;
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  Platform().MessageBox("Attention!", text);
  return false;
}

namespace {

// The "*.flm" file the player picks, from the kept films when there are
// any; false when the dialog was cancelled. The saved games' dialogs keep
// their own last folder.
bool ChooseFilmFile(std::string& chosen) {
  const std::string kept = KeptFilmsFolder();
  std::error_code ec;
  const std::string folder = !kept.empty() && fs::is_directory(kept, ec) ? kept : DialogFolder(HomeDir, "");
  return Platform().OpenFileDialog("Load Film", folder, "*.flm", chosen);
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
  ForgetRunFilm();
  return true;
}

// ---- Watching a film -------------------------------------------------------------

std::string TForm1::LastFilmPath() const {
  // Where SaveFilm puts it.
  const std::string folder = PlayerFilesFolder(HomeDir);
  return (folder.empty() ? HomeDir : folder) + "kestra.flm";
}

void TForm1::WatchFilm(int x, int y) {
  // A film takes the field: the game under way would be lost.
  if (CurPlayer > -1 &&
      Platform().AskQuestion("Movie", "Watching a film ends the game under way.", {"Watch the film", "Back"}) != 0)
    return;
  // Without a last film there is nothing to offer but the choice.
  std::error_code ec;
  if (!fs::exists(LastFilmPath(), ec)) {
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
  std::string fault = ReadFilmAt(filmPath, records);
  if (fault.empty() && records.empty()) fault = "it holds no actions: no game was played";
  if (fault.empty()) {
    // A film copied elsewhere with its companion may keep the companion's
    // old name beside it.
    std::string companionPath = FilmCompanionPath(filmPath);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(companionPath, ec))) companionPath = FolderOfFile(filmPath) + FilmCompanionName;
    fault = ReadFileStart(companionPath, companionBytes, MaxFilmCompanionBytes);
    if (!fault.empty())
      fault = "its companion " + fs::path(companionPath).filename().string() + " cannot be read: " + fault;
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
  ForgetRunFilm();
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
