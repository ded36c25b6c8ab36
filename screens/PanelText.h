// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the panel window's list and information views, built apart
// from the drawing so that their wording and number formats can be checked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// "(x,y)" of an object's cell in the list.
std::string ListPlaceText(int x, int y);

// The five lines about class c (1..14): fire range, sail ranges in a breeze
// and a calm, and whether it may enter shallows and reefs.
std::array<std::string, 5> ClassInfoLines(int c);

// "Count Fire:  " and the number of rounds the player has fired.
std::string FireCountText(int32_t shots);
// "Hit Count:  " with the hits, then the hit rate as "  /" + "%5.1f" + "%";
// the rate is 0 before the first shot.
std::string HitCountText(int32_t hits, int32_t shots);

// The clock of the title bar: the time of day without its seconds (the last
// three characters of "hh:mm:ss").
std::string ClockText(const std::string& timeOfDay);
