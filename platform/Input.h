// SPDX-License-Identifier: GPL-3.0-or-later
// What the form's mouse and key handlers are told: which button, which
// modifier keys and buttons were down, and the key code, in the desktop's
// classic virtual-key numbering the game has always tested against.
#pragma once

#include <cstdint>

enum TMouseButton : uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// A set of modifier keys and mouse buttons held at the time of the event.
using TShiftState = uint8_t;
enum : TShiftState {
  ssShift = 1 << 0,
  ssAlt = 1 << 1,
  ssCtrl = 1 << 2,
  ssLeft = 1 << 3,
  ssRight = 1 << 4,
  ssMiddle = 1 << 5,
};

inline constexpr bool InShift(TShiftState set, TShiftState flag) { return (set & flag) != 0; }

// A key code. Digits and letters are their upper-case ASCII ('0'..'9',
// 'A'..'Z'); 0 is a key the game has no code for.
using TKeyCode = uint16_t;
enum : TKeyCode {
  VK_NONE = 0,
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,  // Alt
  VK_PAUSE = 19,
  VK_CAPITAL = 20,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,  // Page Up
  VK_NEXT = 34,   // Page Down
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_INSERT = 45,
  VK_DELETE = 46,
  VK_NUMPAD0 = 96,  // VK_NUMPAD0 + n for the keypad's digit n
  VK_MULTIPLY = 106,
  VK_ADD = 107,
  VK_SUBTRACT = 109,
  VK_DECIMAL = 110,
  VK_DIVIDE = 111,
  VK_F1 = 112,  // VK_F1 + n - 1 for F1..F12
  VK_F12 = 123,
};
