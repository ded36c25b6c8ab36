// SPDX-License-Identifier: GPL-3.0-or-later
// Small stateless helpers shared by the whole game: conditional choices, the
// 4-bit fields of a land-grid word, the text helpers of the saved game, and
// the showing of a file's raw bytes in a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// a when flag is exactly 1, else b.
int32_t ChooseInt(uint8_t flag, int32_t a, int32_t b);
std::string ChooseStr(uint8_t flag, const std::string& a, const std::string& b);

// Field 0 is bits 12..15, field 3 bits 0..3.
uint8_t GetNibble(uint16_t word, int field);
uint16_t SetNibble(uint16_t word, uint8_t value, int field);

// "07" for 0..9, otherwise plain decimal.
std::string IntTo2(int32_t n);
// Decimal, zero-filled in front to three characters.
std::string IntTo3(int32_t n);
// s zero-filled in front to four characters.
std::string PadTo4(const std::string& s);
// The extension after the last '.' of the file name, "" when there is none.
std::string ExtOf(const std::string& name);
// Four upper-case hexadecimal digits as a word; 0 for a text of another length.
uint16_t HexTo16(const std::string& s);

// Bytes from a file as a message quotes them: safe for a terminal and a
// message box, and never hiding what is there. Whole UTF-8 characters stand
// as they are; a control character (C0, DEL, C1) shows as '?', so does each
// byte of a broken sequence or of a character cut off at either end (as a
// fixed column cuts one); a byte-order mark is named. At most `most` bytes
// are shown, ending before a character that would not fit, then "...".
std::string ShownBytes(std::string_view bytes, size_t most = 24);
