// SPDX-License-Identifier: GPL-3.0-or-later
// Conditional choices, nibble access and text helpers, and raw bytes as a
// message shows them.
#include "game/General.h"

#include <algorithm>

// Pure helpers with no shared state: two-way choices, access to the four 4-bit fields of a 16-bit
// word, and small text conversions for numbers, paths and hexadecimal words.
int32_t ChooseInt(uint8_t flag, int32_t a, int32_t b) { return flag == 1 ? a : b; }

std::string ChooseStr(uint8_t flag, const std::string& a, const std::string& b) { return flag == 1 ? a : b; }

// Field must be 0..3, or the shift leaves the word: field 1 of 0x1234 shifts by 8 and gives 2.
uint8_t GetNibble(uint16_t word, int field) { return (word >> (4 * (3 - field))) & 0xF; }

// Clears the field, then masks value to four bits so that a larger one cannot spill into its
// neighbours.
uint16_t SetNibble(uint16_t word, uint8_t value, int field) {
  const int shift = 4 * (3 - field);
  return static_cast<uint16_t>((word & ~(0xF << shift)) | ((value & 0xF) << shift));
}

std::string IntTo2(int32_t n) {
  // A char, not "0": GCC 12 at -O3 warns falsely (-Wrestrict) inside the
  // inlined insertion of a C string before a temporary std::string.
  if (n >= 0 && n <= 9) return '0' + std::to_string(n);
  return std::to_string(n);
}

std::string IntTo3(int32_t n) {
  std::string s = std::to_string(n);
  return s.size() < 3 ? std::string(3 - s.size(), '0') + s : s;
}

std::string PadTo4(const std::string& s) { return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s; }

std::string ExtOf(const std::string& name) {
  // Walking backwards and stopping at a separator keeps a folder's dot out: "a.b/c" gives "".
  for (size_t i = name.size(); i-- > 0;) {
    const char ch = name[i];
    if (ch == '.') return name.substr(i + 1);
    if (ch == '/' || ch == ':' || ch == '\\') return "";
  }
  return "";
}

uint16_t HexTo16(const std::string& s) {
  static const std::string Digits = "0123456789ABCDEF";
  if (s.size() != 4) return 0;
  uint32_t sum = 0;
  for (char ch : s) {
    // Positions count from 1 and the sum takes 4369 (0x1111) off again; a
    // character outside the digits counts as position 0.
    const auto p = Digits.find(ch);
    sum = 16 * sum + (p == std::string::npos ? 0 : static_cast<uint32_t>(p + 1));
  }
  // "00FF" sums positions 1, 1, 16, 16 to 4624, leaving 255.
  return static_cast<uint16_t>(sum - 4369);
}

namespace {

// The length of the whole, well-formed UTF-8 character at the start of
// bytes and its code point; 0 when it is broken or cut off.
size_t WholeCharacter(std::string_view bytes, char32_t& code) {
  const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = at(0);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = at(i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  return length;
}

}  // namespace

std::string ShownBytes(std::string_view bytes, size_t most) {
  std::string out;
  size_t at = 0;
  while (at < bytes.size()) {
    char32_t code = 0;
    const size_t length = WholeCharacter(bytes.substr(at), code);
    if (at + std::max<size_t>(length, 1) > most) break;
    if (length == 0) {
      out += '?';
      ++at;
      continue;
    }
    if (code < 0x20 || (code >= 0x7F && code < 0xA0))
      out += '?';
    else if (code == 0xFEFF)
      out += "<byte-order mark>";
    else
      out.append(bytes.substr(at, length));
    at += length;
  }
  if (at < bytes.size()) out += "...";
  return out;
}
