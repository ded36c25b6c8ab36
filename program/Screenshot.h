// SPDX-License-Identifier: GPL-3.0-or-later
// The file side of a screenshot: the folder the player's pictures go to, a
// name that never replaces an earlier picture, and the screen written there
// as a PNG in the game's own palette.
#pragma once

#include <ctime>
#include <string>

class TDrawSurface;

// screenshots/ in the player's files folder (PlayerFilesFolder of HomeDir:
// beside the saved games), created when missing; "" when it cannot be made.
std::string ScreenshotFolder();

// The file name in folder for a screenshot taken at when, in local time:
// "tidereach-2026-12-18_23-59-01.png", or "...-2.png", "...-3.png" ... when
// folder already holds that name. "" when no free name is left.
std::string ScreenshotName(std::time_t when, const std::string& folder);

// Writes the top-left w x h pixels of the surface (the screen, without the
// rows below it) in its palette to a new file in the screenshot folder, whole
// or not at all. True with path the file written; false with error saying
// why, path empty and no file left.
bool SaveScreenshot(const TDrawSurface& surface, int w, int h, std::string& path, std::string& error);
