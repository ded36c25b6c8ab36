// SPDX-License-Identifier: GPL-3.0-or-later
// The title menu's and the rules pages' clicks and keys, and the hints of
// the controls outside the panel: where the pointer rests, what it is told.
#include <algorithm>

#include "game/ControlHints.h"
#include "game/Form1.h"
#include "game/Layout.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace {

// The rules page step pages on, round the pages either way.
int TurnedPage(int page, int step) { return ((page + step) % RulesPageCount + RulesPageCount) % RulesPageCount; }

}  // namespace

void TForm1::RulesClick(int X, int Y) {
  const TPoint o = WindowOrigin(RulesWindow);
  for (const TRulesButton& b : RulesButtons) {
    if (b.Box.Holds(X - o.X, Y - o.Y)) RulesPage = TurnedPage(RulesPage, b.Step);
  }
}

void TForm1::RulesKey(int Key) {
  switch (Key) {
    case VK_LEFT:
    case VK_PRIOR:
      RulesPage = TurnedPage(RulesPage, -1);
      break;
    case VK_RIGHT:
    case VK_NEXT:
      RulesPage = TurnedPage(RulesPage, +1);
      break;
    case VK_HOME:
      RulesPage = 0;
      break;
    case VK_END:
      RulesPage = RulesPageCount - 1;
      break;
    default:
      break;
  }
}

void TForm1::TitleClick(int X, int Y) {
  const TPoint o = WindowOrigin(TitleWindow);
  const int i = TitleItemAt(X - o.X, Y - o.Y);
  if (i < 0) return;
  TitleFocus = i;
  TitleAct(i);
}

void TForm1::TitleKey(int Key, uint32_t Shift) {
  if (InShift(static_cast<TShiftState>(Shift), ssCtrl) || InShift(static_cast<TShiftState>(Shift), ssAlt)) return;
  if (Key == VK_DOWN) TitleFocus = (TitleFocus + 1) % TitleItemCount;
  if (Key == VK_UP) TitleFocus = (TitleFocus <= 0 ? TitleItemCount : TitleFocus) - 1;
  if (Key == VK_RETURN && TitleFocus >= 0) TitleAct(TitleFocus);
  for (int i = 0; i < TitleItemCount; ++i) {
    if (Key != TitleLetters[i]) continue;
    TitleFocus = i;
    // Exit's letter is the field's end-turn key: pressed from habit it must
    // not end the program, so Exit waits for Enter.
    if (i != tiExit) TitleAct(i);
  }
}

void TForm1::TitleAct(int i) {
  // The computer's move is told by Save and Load themselves, in a box, as
  // from the panel's buttons; the rest is said at once where the item's
  // hint stands.
  if (const char* why = TitleItemRefusal(i); *why != 0 && CompBusy == 0) {
    SayWhyNot(why, TitleBeside(i));
    return;
  }
  switch (i) {
    case tiNewGame:
      SetREJIM(rjSetup);
      break;
    case tiSave:
      SaveGame();
      break;
    case tiLoad:
      LoadGame();
      break;
    case tiRules:
      SetREJIM(rjRules);
      break;
    case tiOptions:
      SetREJIM(rjOptions);
      break;
    case tiExit:
      Close();
      break;
    case tiMovie:  // its menu opens beside the item, not over it
      WatchFilm(TitleBeside(tiMovie).X, TitleBeside(tiMovie).Y);
      break;
    default:
      break;
  }
}

void TForm1::SayWhyNot(const char* why, TPoint at) {
  // Shown by the hint's timer on its next beat, and gone when the pointer's
  // hint would go.
  HoverHint = {why, at};
  HintTicks = 3;
  Timer2Enabled = true;
  Timer2Timer();
}

void TForm1::HoverControl(int X, int Y) {
  if (Rejim == rjTitle) {
    const TPoint o = WindowOrigin(TitleWindow);
    if (const int i = TitleItemAt(X - o.X, Y - o.Y); i >= 0) TitleFocus = i;
  }
  const THoverHint hint = ControlHintAt(X, Y);
  if (hint == HoverHint) return;  // still the same control: its hint's time runs on
  if (!HoverHint.Text.empty()) DropHint();
  HoverHint = hint;
  if (hint.Text.empty()) return;
  HintTicks = 1;
  Timer2Enabled = true;
}
