// SPDX-License-Identifier: GPL-3.0-or-later
// The film file (kestra.flm): two zero bytes, the record count big-endian in
// two bytes, then What, A, B, C of every record. Written at every exit, at
// every autosave and at the game's end, and kept by date in films/; read
// back by LoadFilm. The writer and reader are a pair over the same layout.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "game/State.h"

// The bytes of the film's first count records, film[1..count].
std::string FilmFileBytes(const TFilmRec* film, int32_t count);

// The records of a film file. Returns "" when the file holds every record it
// declares (bytes after them are not looked at), else what is wrong; it never
// takes more records than Film can hold.
std::string ReadFilmFile(std::string_view bytes, std::vector<TFilmRec>& records);

// Bytes of the longest film the reader takes; the rest of a file goes unread.
constexpr size_t MaxFilmBytes = 4 + 4 * size_t(FilmSlots);

// ---- Where films are kept ------------------------------------------------------

// The companion that goes with the film file at path, beside it and named to
// match: kestra.flc for kestra.flm, x.flc for x.flm (x.flm.flc for a film of
// another name).
std::string FilmCompanionPath(const std::string& filmPath);

// The dated films kept in films/; the oldest goes when a new one comes.
constexpr int KeptFilmCount = 20;

// films/ in the player's files folder, ending in '/'; "" when there is none.
std::string KeptFilmsFolder();

// The name, without ".flm", of a new kept film begun at when in folder:
// "tidereach-2027-01-04_09-50", or "...-2", "...-3" ... when folder already
// holds a film or a companion of that name; "" when none is free.
std::string KeptFilmName(std::time_t when, const std::string& folder);

// Writes the film in memory as kestra.flm with its companion in the player's
// files folder, and, when this run recorded it (not a film read or watched)
// and it holds an action, as the kept film of the game under way: made at
// its first write, under a new name by the time of its first action, the
// oldest kept ones beyond KeptFilmCount removed, and written over at each
// write after. Returns "" when done, else what went wrong, for the player.
std::string KeepRunFilm();

// At an autosave and at the game's end: KeepRunFilm for a film this run has
// recorded, in the player's games only (game/Autosave.h SetAutosaving); a
// failure is said on standard error and never stops the game.
void KeepRunFilmQuietly();

// Forgets that this run recorded the film in memory: another run's film
// took its place (read or watched), or a test starts a run of its own.
void ForgetRunFilm();
