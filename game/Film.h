// SPDX-License-Identifier: GPL-3.0-or-later
// The film file (kestra.flm): two zero bytes, the record count big-endian in
// two bytes, then What, A, B, C of every record. Written at every exit; read
// back by LoadFilm. The writer and reader are a pair over the same layout.
#pragma once

#include <cstdint>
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
