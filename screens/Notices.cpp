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

}  // namespace

std::string TurnBannerText(int player) { return PlayerName(player) + " \u2014 your turn"; }

int GameWinner(int fallen, int by) {
  if (fallen < 0 || fallen >= MaxPlayers) return -1;
  if (by >= 0 && by < MaxPlayers && by != fallen) return by;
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
  if (by >= 0 && by < MaxPlayers && by != fallen) how += " to " + PlayerName(by) + "'s salvo";
  std::string when = "after " + std::to_string(turn) + (turn == 1 ? " turn" : " turns");
  when += fromLoad ? " since the game was loaded." : ".";
  return {how, when};
}

std::string ObjectsLeftText(int player, int objects) { return PlayerName(player) + ": " + std::to_string(objects); }

void DrawTurnBanner(const TForm1& form) {
  const int p = form.BannerPlayer;
  if (Rejim != rjGame || p < 0 || p >= MaxPlayers || p != CurPlayer || PlayerKind[p] != pkHuman) return;
  const TPoint o = WindowOrigin(TurnBannerWindow);
  DrawWINDOW(form, TurnBannerWindow.Cols, TurnBannerWindow.Rows);
  TCanvas& canvas = form.Surface->GetCanvas();
  const TKeepCanvas kept(canvas);
  canvas.SetFontSize(18);
  canvas.SetFontStyle(fsBold);
  canvas.SetFontColor(ShownPlayerColor(p));
  const std::string text = TurnBannerText(p);
  TextOnLightGround(canvas, o.X + TurnBannerTitle.X - canvas.TextWidth(text) / 2, o.Y + TurnBannerTitle.Y, text);
  canvas.SetFontSize(9);
  canvas.SetFontColor(Black);
  canvas.TextOut(o.X + TurnBannerHint.X - canvas.TextWidth(TurnBannerHintText) / 2, o.Y + TurnBannerHint.Y,
                 TurnBannerHintText);
}

namespace {

// Every player's objects left, each in its own colour, on one line centred on
// x at y.
void DrawObjectsLeft(TCanvas& canvas, int x, int y) {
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
  int y = o.Y + GameOverLinesTop;
  for (const std::string& line : GameEndLines(end.Fallen, end.By, end.Turn, end.FromLoad)) {
    TextCentred(canvas, o.X + GameOverTitle.X, y, line);
    y += GameOverLine;
  }
  DrawObjectsLeft(canvas, o.X + GameOverTitle.X, y);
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
