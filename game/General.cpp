// SPDX-License-Identifier: GPL-3.0-or-later
// Conditional choices, nibble access and text helpers.
#include "game/General.h"

int32_t ChooseInt(uint8_t flag, int32_t a, int32_t b) { return flag == 1 ? a : b; }

std::string ChooseStr(uint8_t flag, const std::string& a, const std::string& b) { return flag == 1 ? a : b; }

uint8_t GetNibble(uint16_t word, int field) { return (word >> (4 * (3 - field))) & 0xF; }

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

std::string DirOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  if (slash != std::string::npos) return path.substr(0, slash + 1);
  return path.substr(0, 1);
}

std::string ExtOf(const std::string& name) {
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
  return static_cast<uint16_t>(sum - 4369);
}
