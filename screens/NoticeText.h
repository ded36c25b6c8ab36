// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that tell the players what is going on: the banner that greets a
// person at the start of their turn, and the lines under the game-over title.
#pragma once

#include <string>
#include <vector>

// "Player 2 — your turn" for player 1 (players count from 1 on the screen).
std::string TurnBannerText(int player);
// The banner's second line.
inline const char* const TurnBannerHintText = "Click to take the helm";

// How the game ended, for the game-over window: whose citadel fell to whose
// salvo, then after how many turns (counted from the load when the game was
// loaded). Empty before any citadel fell.
std::vector<std::string> GameEndLines(int fallen, int by, int turn, bool fromLoad);
// The heading of the objects each player has left, and one player's count.
inline const char* const ObjectsLeftHeading = "Objects left:";
std::string ObjectsLeftText(int player, int objects);
