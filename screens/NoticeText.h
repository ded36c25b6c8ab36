// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that tell the players what is going on: the banner that greets a
// person at the start of their turn, the game-over box's headline and lines,
// and the line over the field once the box is closed.
#pragma once

#include <string>
#include <vector>

// "Player 2 — your turn" for player 1 (players count from 1 on the screen).
std::string TurnBannerText(int player);
// The banner's second line.
inline const char* const TurnBannerHintText = "Click to take the helm";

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
