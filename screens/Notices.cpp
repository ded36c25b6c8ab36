// SPDX-License-Identifier: GPL-3.0-or-later
// The banner that greets a person whose turn it is, and its texts and those of
// the game's end.
#include <string>
#include <vector>

#include "game/Classes.h"
#include "game/Layout.h"
#include "graphics/Canvas.h"
#include "screens/Colors.h"
#include "screens/NoticeText.h"
#include "screens/Screens.h"
#include "screens/TextFit.h"

namespace {

std::string PlayerName(int player) { return "Player " + std::to_string(player + 1); }

}  // namespace

std::string TurnBannerText(int player) { return PlayerName(player) + " \u2014 your turn"; }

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
  canvas.SetFontColor(PlayerColors[p]);
  const std::string text = TurnBannerText(p);
  TextOnLightGround(canvas, o.X + TurnBannerTitle.X - canvas.TextWidth(text) / 2, o.Y + TurnBannerTitle.Y, text);
  canvas.SetFontSize(9);
  canvas.SetFontColor(Black);
  canvas.TextOut(o.X + TurnBannerHint.X - canvas.TextWidth(TurnBannerHintText) / 2, o.Y + TurnBannerHint.Y,
                 TurnBannerHintText);
}
