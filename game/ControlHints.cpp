// SPDX-License-Identifier: GPL-3.0-or-later
// The hints of the controls outside the panel, by screen, from the layout
// tables: a control is hinted where it is drawn and clicked.
#include "game/ControlHints.h"

#include "game/Layout.h"
#include "platform/Platform.h"

namespace {

// Below a box placed at origin o, from its left edge.
THoverHint Below(const TBox& box, TPoint o, const char* text) { return {text, {o.X + box.Left, o.Y + box.Bottom + 4}}; }

constexpr const char* CounterHint = "Left click: more, right click: less";
constexpr const char* ClassHint = "Ships of this class at the start. Left click: more, right click: less";
constexpr const char* PlayerHint = "Click: a person, the computer or nobody plays";

// clang-format off
constexpr const char* TitleHints[TitleItemCount] = {
  "Set up a new game",           // New Game
  "Save the game under way",     // Save
  "Load a saved game",           // Load
  "Read the rules",              // Rules
  "Music, sounds and the field", // Options
  "Watch the last game's film or another", // Movie
  "Leave Tidereach",             // Exit
};
// clang-format on

THoverHint TitleHintAt(int X, int Y) {
  const TPoint o = WindowOrigin(TitleWindow);
  // TitleItemAt takes pixels counted from the title window's corner. A negative result means no
  // item is there, and it has to be caught before i indexes TitleHints.
  const int i = TitleItemAt(X - o.X, Y - o.Y);
  if (i < 0) return {};
  const char* refusal = TitleItemRefusal(i);
  return {*refusal != 0 ? refusal : TitleHints[i], TitleBeside(i)};
}

// The first box that holds the point answers, in the order players, counters, classes, rules, OK.
// The test is made in window coordinates, and Below adds the origin back to give a place on the
// screen: a box with Left 20 and Bottom 50 in a window at (100, 80) has its hint at (120, 134).
THoverHint SetupHintAt(int X, int Y) {
  const TPoint o = SetupOrigin();
  const int x = X - o.X, y = Y - o.Y;
  for (int p = 0; p < MaxPlayers; ++p) {
    if (SetupPlayerBox(p).Holds(x, y)) return Below(SetupPlayerBox(p), o, PlayerHint);
  }
  for (const TSetupCounter& c : SetupCounters) {
    if (c.Box().Holds(x, y)) return Below(c.Box(), o, CounterHint);
  }
  // Classes count from 1 to SetupClasses inclusive, unlike the players, who count from 0.
  for (int k = 1; k <= SetupClasses; ++k) {
    if (SetupClassBox(k).Holds(x, y)) return Below(SetupClassBox(k), o, ClassHint);
  }
  for (const TSetupRule& rule : SetupRules) {
    if (rule.Line().Holds(x, y)) return Below(rule.Line(), o, rule.Hint);
  }
  if (SetupOkBox.Holds(x, y)) return Below(SetupOkBox, o, "Start the game");
  return {};
}

THoverHint OptionsHintAt(int X, int Y) {
  const TPoint o = WindowOrigin(OptionsWindow);
  const int x = X - o.X, y = Y - o.Y;
  for (int q = 0; q < OptionCount; ++q) {
    // OptionRefusal gives "" for a line that can act, so its first character decides between the
    // two texts.
    const char* hint = *OptionRefusal(q) != 0 ? OptionRefusal(q) : OptionHint(q);
    if (OptionLine(q).Holds(x, y)) return Below(OptionLine(q), o, hint);
  }
  for (const TVolumeControl& v : VolumeControls) {
    if (v.DownBox().Holds(x, y)) return Below(v.DownBox(), o, "Quieter");
    if (v.UpBox().Holds(x, y)) return Below(v.UpBox(), o, "Louder");
  }
  if (OptionsOkBox.Holds(x, y)) return Below(OptionsOkBox, o, "Back (Esc)");
  return {};
}

THoverHint RulesHintAt(int X, int Y) {
  const TPoint o = WindowOrigin(RulesWindow);
  for (const TRulesButton& b : RulesButtons) {
    if (!b.Box.Holds(X - o.X, Y - o.Y)) continue;
    const char* text = b.Step < 0 ? "The page before (Left, Page Up)" : "The next page (Right, Page Down)";
    // Twenty pixels above the button's top edge, not under the box as Below would put it.
    return {text, {o.X + b.Box.Left, o.Y + b.Box.Top - 20}};
  }
  return {};
}

}  // namespace

// The missing game is tested first, so Save gives that reason even while CompBusy is set; Load is
// refused only by CompBusy. The result is never null, and TitleHintAt relies on that when it reads
// the first character.
const char* TitleItemRefusal(int i) {
  if (i == tiSave && CurPlayer == -1) return "No game to save";
  if ((i == tiSave || i == tiLoad) && CompBusy != 0) return "The computer is moving: wait for its turn's end";
  return "";
}

const char* OptionRefusal(int q) {
  if (q == orMusic && Platform().MidiDeviceCount() == 0) return "No music device: the music cannot play";
  if (q == orSound && Platform().WaveDeviceCount() == 0) return "No sound device: the effects cannot play";
  return "";
}

THoverHint ControlHintAt(int X, int Y) {
  switch (Rejim) {
    case rjTitle:
      return TitleHintAt(X, Y);
    case rjSetup:
      return SetupHintAt(X, Y);
    case rjOptions:
      return OptionsHintAt(X, Y);
    case rjRules:
      return RulesHintAt(X, Y);
    case rjGame: {
      // CurPlayer is -1 when there is no game, so its range is tested before it indexes
      // PlayerKind. During a computer player's turn the rose has no hint.
      const bool persons = CurPlayer >= 0 && CurPlayer < MaxPlayers && PlayerKind[CurPlayer] == pkHuman;
      const TBox rose = WindRoseBox();
      if (persons && rose.Holds(X, Y)) return {"End your turn (Enter)", {rose.Left - 80, rose.Bottom + 4}};
      return {};
    }
    case rjReplay: {
      const TBox band = MovieLineBand();
      if (!band.Holds(X, Y)) return {};
      // The place comes from the band, not from the pointer, so the hint stays still as the
      // pointer moves along the line.
      return {"Space: pause, Right: one record, Page Down: next turn, + and -: speed, Home: restart, Esc: leave",
              {8, band.Top - 20}};
    }
    default:
      return {};
  }
}
