// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that tell the players what is going on: the banner that greets a
// person at the start of their turn, the game-over box's headline and lines,
// and the line over the field once the box is closed.
#pragma once

#include <string>
#include <vector>

#include "game/BattleLog.h"

// "Player 2 — your turn" for player 1 (players count from 1 on the screen).
std::string TurnBannerText(int player);
// The banner's second line.
inline const char* const TurnBannerHintText = "Click to take the helm";
// Under a summary: its lines can be clicked.
inline const char* const SummaryHintText = "Click a line to look there, elsewhere to take the helm";

// What happened, in words, cells as the field's rulers count them: "Player 2
// hit your Frigate at (4,5): 2 armour lost, 3 left". Viewer is the player
// it is told to ("you", "your"), -1 for nobody in particular.
std::string EventText(const TLogEntry& e, int viewer);
// The summary's last line when more happened than it shows.
std::string SummaryMoreText(int more);
// A line of the log window: "Turn 3: " and the event.
std::string LogLineText(const TLogEntry& e);
// The log window's title and hint, and its line with nothing yet to tell.
inline const char* const LogTitleText = "Battle log";
inline const char* const LogHintText = "Click a line to look there \u2014 L or Esc to close";
inline const char* const LogEmptyText = "Nothing has happened yet.";
// The tab under the wind rose that opens the log.
inline const char* const LogTabText = "Log";

// Who won: the game ends with the first citadel to fall, so the winner is
// the player whose salvo took it; when no salvo of another player did, the
// one player left in the game, if there is just one; else -1.
int GameWinner(int fallen, int by);
// "Player 2 wins" for player 1.
std::string WinnerText(int player);
// The game-over box's last line.
inline const char* const GameOverHintText = "Click to look at the field, Esc for the title";
// The line over the field after the box was closed: the winner, and how to
// leave. winner -1 names nobody.
std::string GameOverViewText(int winner);

// How the game ended, for the game-over window: whose citadel fell to whose
// salvo, then after how many turns (counted from the load when the game was
// loaded). Empty before any citadel fell.
std::vector<std::string> GameEndLines(int fallen, int by, int turn, bool fromLoad);
// The heading of the objects each player has left, and one player's count.
inline const char* const ObjectsLeftHeading = "Objects left:";
std::string ObjectsLeftText(int player, int objects);
