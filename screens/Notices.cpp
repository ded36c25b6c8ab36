// SPDX-License-Identifier: GPL-3.0-or-later
// The banner that greets a person whose turn it is; the game-over box, with
// who won, how the game ended and what each player has left, and the line
// over the last position once the box is closed; and the texts of both.
#include <string>
#include <vector>

#include "game/Classes.h"
#include "game/Layout.h"
#include "game/StatisticsLayout.h"
#include "graphics/Canvas.h"
#include "screens/Colors.h"
#include "screens/NoticeText.h"
#include "screens/OwnerColours.h"
#include "screens/ScreenText.h"
#include "screens/Screens.h"
#include "screens/TextFit.h"

namespace {

std::string PlayerName(int player) { return "Player " + std::to_string(player + 1); }

constexpr const char* GameOverStatsText = "Statistics (S)";

std::string CellText(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// The class's name as a sentence reads it: the class table keeps the
// panel's short "Cutte".
std::string ClassWord(int cls) {
  if (cls == clsCutter) return "Cutter";
  // Only classes 1 to 14 index the table here; any other number reads as plain "ship", so an odd
  // entry cannot reach past that range.
  return cls >= 1 && cls <= 14 ? TShip[cls].Name : "ship";
}

// "your Frigate" or "Player 2's Frigate".
std::string WhoseObject(int owner, int cls, int viewer) {
  // The viewer is compared first: for viewer 1, owner 1 gives "your" and owner 0 gives "Player
  // 1's". An owner below zero that is not the viewer gives "a".
  const std::string whose = owner == viewer ? "your" : owner >= 0 ? PlayerName(owner) + "'s" : "a";
  return whose + " " + ClassWord(cls);
}

// "You" or "Player 2", starting a sentence.
std::string Actor(int player, int viewer) { return player == viewer ? "You" : PlayerName(player); }

// WhoseObject words its result for the middle of a sentence, so sentences that open with it pass
// through here: "your Frigate" becomes "Your Frigate", while "Player 2's Frigate" stays as it is.
// Only the plain letters a to z are raised, and empty text comes back empty.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

// The acting player is taken from Player for shots but from Owner for building and mine laying, so
// a new kind must fill the field its sentence reads.
std::string EventText(const TLogEntry& e, int viewer) {
  const std::string at = " at " + CellText(e.X, e.Y);
  const std::string object = WhoseObject(e.Owner, e.Cls, viewer);
  switch (e.Kind) {
    case lkHit:
      // With Obj 0 the sentence stops at the cell: no object is named, and Amount and Left are not
      // read.
      if (e.Obj == 0) return Actor(e.Player, viewer) + " hit" + at;
      return Actor(e.Player, viewer) + " hit " + object + at + ": " + std::to_string(e.Amount) + " armour lost, " +
             std::to_string(e.Left) + " left";
    case lkMissed:
      return Actor(e.Player, viewer) + " missed" + at;
    case lkSunk:
      // For a mine, a reef or a rock the lost object is the subject and no player is credited;
      // every other cause credits Player, with "sank" for a ship and "destroyed" for anything
      // else.
      switch (e.Cause) {
        case skMine:
          return Capitalised(object) + " struck a mine and sank" + at;
        case skReef:
          return Capitalised(object) + " broke up on a reef" + at;
        case skRock:
          return Capitalised(object) + " was wrecked on a rock" + at;
        default:
          return Actor(e.Player, viewer) + (IsShip(e.Cls) ? " sank " : " destroyed ") + object + at;
      }
    case lkCitadelFell:
      // The class is fixed to the citadel whatever Cls holds, and the conqueror is named by number
      // even when that is the viewer.
      return Capitalised(WhoseObject(e.Owner, clsCitadel, viewer)) + " fell to " + PlayerName(e.By);
    case lkBuilt:
      return Actor(e.Owner, viewer) + " built a " + ClassWord(e.Cls) + at;
    case lkMineLaid:
      return Actor(e.Owner, viewer) + " laid a mine" + at;
    case lkDrifted:
      return "A storm drove " + object + " from " + CellText(e.FromX, e.FromY) + " to " + CellText(e.X, e.Y);
  }
  // A kind without a case above gives empty text.
  return {};
}

std::string SummaryMoreText(int more) { return "\u2026 and " + std::to_string(more) + " more"; }

// Viewer -1 makes the acting players appear by number, as in "Turn 3: Player 2 missed at (4,5)",
// so the line reads the same for everyone.
std::string LogLineText(const TLogEntry& e) { return "Turn " + std::to_string(e.Turn) + ": " + EventText(e, -1); }

std::string TurnBannerText(int player) { return PlayerName(player) + " \u2014 your turn"; }

int GameWinner(int fallen, int by) {
  if (fallen < 0 || fallen >= MaxPlayers) return -1;
  if (by >= 0 && by < MaxPlayers && by != fallen) return by;
  // Reached when By is out of range or is the fallen player. The variable left holds the last seat
  // counted, so it means something only when count is 1: if seat 0 fell and only seat 2 is also
  // taken, the result is 2; with seats 2 and 3 taken, count is 2 and the result -1.
  int left = -1, count = 0;
  for (int p = 0; p < MaxPlayers; ++p) {
    if (p == fallen || PlayerKind[p] == pkNone) continue;
    left = p;
    ++count;
  }
  return count == 1 ? left : -1;
}

std::string WinnerText(int player) { return PlayerName(player) + " wins"; }

std::string GameOverViewText(int winner) {
  const std::string won = winner >= 0 && winner < MaxPlayers ? ": " + PlayerName(winner) + " won" : "";
  return "Game over" + won + " \u2014 Esc for the title";
}

std::vector<std::string> GameEndLines(int fallen, int by, int turn, bool fromLoad) {
  if (fallen < 0 || fallen >= MaxPlayers) return {};
  std::string how = PlayerName(fallen) + "'s citadel fell";
  // The same test as in GameWinner, so a salvo is credited here exactly when it also decides the
  // winner.
  if (by >= 0 && by < MaxPlayers && by != fallen) how += " to " + PlayerName(by) + "'s salvo";
  std::string when = "after " + std::to_string(turn) + (turn == 1 ? " turn" : " turns");
  when += fromLoad ? " since the game was loaded." : ".";
  return {how, when};
}

std::string ObjectsLeftText(int player, int objects) { return PlayerName(player) + ": " + std::to_string(objects); }

void DrawTurnBanner(const TForm1& form) {
  const int p = form.BannerPlayer;
  // The range checks come before PlayerKind is indexed. The banner also has to belong to the
  // player now on the move, so one left from an earlier turn draws nothing.
  if (Rejim != rjGame || p < 0 || p >= MaxPlayers || p != CurPlayer || PlayerKind[p] != pkHuman) return;
  const std::vector<TLogEntry>& summary = form.BannerSummary;
  const int entries = static_cast<int>(summary.size());
  const TWindowShape shape = TurnBannerShape(entries);
  const TPoint o = WindowOrigin(shape);
  DrawWINDOW(form, shape.Cols, shape.Rows);
  TCanvas& canvas = form.Surface->GetCanvas();
  const TKeepCanvas kept(canvas);
  canvas.SetFontSize(18);
  canvas.SetFontStyle(fsBold);
  canvas.SetFontColor(ShownPlayerColor(p));
  const std::string text = TurnBannerText(p);
  const TPoint title = BannerTitleAt(shape);
  TextOnLightGround(canvas, o.X + title.X - canvas.TextWidth(text) / 2, o.Y + title.Y, text);

  // What happened since the player's last turn, a line each, the oldest first.
  canvas.SetFontSize(9);
  canvas.SetFontStyle(0);
  canvas.SetFontColor(Black);
  const int shown = SummaryLinesShown(entries);
  for (int k = 0; k < shown; ++k) {
    const TBox line = SummaryLineBox(shape, k);
    // The row after the first SummaryShownLines events becomes the "more" line only if some
    // entries stay hidden. With three entries beyond SummaryShownLines it says "3 more", which
    // includes the one whose row it takes; when the entries just fill the rows, the last row shows
    // its own event.
    const bool more = k == SummaryShownLines && entries > shown;
    const std::string words = more ? SummaryMoreText(entries - SummaryShownLines) : EventText(summary[size_t(k)], p);
    canvas.TextOut(o.X + SummaryIndent, o.Y + line.Top + 1, FitToWidth(canvas, words, line.Right - line.Left - 8));
  }
  const char* hint = entries > 0 ? SummaryHintText : TurnBannerHintText;
  const TPoint at = BannerHintAt(shape);
  canvas.TextOut(o.X + at.X - canvas.TextWidth(hint) / 2, o.Y + at.Y, hint);
}

namespace {

// Every player's objects left, each in its own colour, on one line centred on
// x at y.
void DrawObjectsLeft(TCanvas& canvas, int x, int y) {
  // The texts are gathered before anything is drawn because centring needs the full width. Empty
  // seats are skipped, so players keeps the seat behind each text for its colour. Widths depend on
  // the font the caller has set.
  std::vector<std::string> counts;
  std::vector<int> players;
  for (int p = 0; p < MaxPlayers; ++p) {
    if (PlayerKind[p] == pkNone) continue;
    counts.push_back(ObjectsLeftText(p, PlayerObjs[p]));
    players.push_back(p);
  }
  if (counts.empty()) return;
  constexpr int spacing = 14;
  const std::string heading = ObjectsLeftHeading;
  int width = canvas.TextWidth(heading);
  // Each count brings its own gap, as in the drawing loop below; the two must agree or the line
  // drifts off centre. A heading of 60 and two counts of 50 make 60 + 2 * (14 + 50) = 188, so the
  // text runs from x - 94 to x + 94.
  for (const std::string& c : counts) width += spacing + canvas.TextWidth(c);
  x -= width / 2;
  canvas.SetFontColor(Black);
  canvas.TextOut(x, y, heading);
  x += canvas.TextWidth(heading);
  for (size_t k = 0; k < counts.size(); ++k) {
    x += spacing;
    canvas.SetFontColor(ShownPlayerColor(players[k]));
    TextOnLightGround(canvas, x, y, counts[k]);
    x += canvas.TextWidth(counts[k]);
  }
}

}  // namespace

void DrawGameOver(const TForm1& form) {
  const TGameEnd& end = GameEnd;
  const int winner = GameWinner(end.Fallen, end.By);
  // Once the box is closed only the line is drawn, so the field stays in view.
  if (form.ViewingEnd) {
    DrawFieldLine(form, GameOverViewText(winner));
    return;
  }
  const TPoint o = WindowOrigin(GameOverWindow);
  DrawWINDOW(form, GameOverWindow.Cols, GameOverWindow.Rows);
  TCanvas& canvas = form.Surface->GetCanvas();
  const TKeepCanvas kept(canvas);
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(18);
  canvas.SetFontStyle(fsBold);
  ShadowedTitle(canvas, o.X + GameOverTitle.X, o.Y + GameOverTitle.Y, "G A M E   O V E R");
  if (winner >= 0) {
    canvas.SetFontSize(14);
    canvas.SetFontColor(ShownPlayerColor(winner));
    const std::string headline = WinnerText(winner);
    TextOnLightGround(canvas, o.X + GameOverHeadline.X - canvas.TextWidth(headline) / 2, o.Y + GameOverHeadline.Y,
                      headline);
  }

  // What happened, then every player's objects left.
  canvas.SetFontSize(9);
  canvas.SetFontColor(Black);
  // The row y moves down with each line written, so the objects' row follows directly after them,
  // or starts at GameOverLinesTop when there are none.
  int y = o.Y + GameOverLinesTop;
  for (const std::string& line : GameEndLines(end.Fallen, end.By, end.Turn, end.FromLoad)) {
    TextCentred(canvas, o.X + GameOverTitle.X, y, line);
    y += GameOverLine;
  }
  DrawObjectsLeft(canvas, o.X + GameOverTitle.X, y);
  // DrawObjectsLeft leaves the font in the last player's colour, so black is set again for the
  // hint.
  canvas.SetFontColor(Black);
  TextCentred(canvas, o.X + GameOverHint.X, o.Y + GameOverHint.Y, GameOverHintText);

  // The button to the game's figures, in the corner beside the title.
  const TRect b = GameOverStatsButton.Moved(o.X, o.Y).Rect();
  FillColor(form, b.Left, b.Top, b.Right, b.Bottom, Silver);
  canvas.SetBrushColor(Black);
  canvas.FrameRect(b);
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(8);
  canvas.SetFontStyle(0);
  TextCentred(canvas, (b.Left + b.Right) / 2, b.Top + 3, FitToWidth(canvas, GameOverStatsText, b.Right - b.Left - 4));
}
