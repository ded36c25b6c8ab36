// SPDX-License-Identifier: GPL-3.0-or-later
// What a control says when the pointer rests on it, outside the panel's
// buttons (whose hints are ButtonHints): the title's items, the setup's and
// the options' controls, the rules' page captions, the wind rose and a
// film's line. And why an item that cannot act now refuses.
#pragma once

#include <string>

#include "graphics/Canvas.h"  // TPoint

struct THoverHint {
  std::string Text;  // "" over no control that has a hint
  TPoint At;         // the hint's top-left corner on the screen
  bool operator==(const THoverHint& o) const { return Text == o.Text && At.X == o.At.X && At.Y == o.At.Y; }
};

// The hint of the control under screen pixel (X, Y) in the current mode.
THoverHint ControlHintAt(int X, int Y);

// Why title item i cannot act now, or "" when it can: the menu draws it
// greyed and a click on it says this.
const char* TitleItemRefusal(int i);
// Why options line q cannot act now, or "" when it can; drawn and said the
// same way.
const char* OptionRefusal(int q);
