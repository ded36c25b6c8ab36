// SPDX-License-Identifier: GPL-3.0-or-later
// The asset generator's steps: paint every frame of the geometry table,
// encode them into the game's sprite set, and write the palette, the sprite
// set, the background picture as a C++ source, the contact sheet and the
// class sheet.
#pragma once

#include <string>
#include <vector>

#include "ArtKit.h"

class TSprite;

namespace art {

// Paints frame n at its size from the geometry table and maps it onto the
// palette. Frames the game never draws are a single transparent pixel.
TIndexImage PaintFrame(int n);
// All frames 0 .. FrameTotal - 1. An empty message means success.
std::vector<TIndexImage> PaintAllFrames(std::string& error);

// Appends one frame to the set through the game's own encoder.
void EncodeFrame(TSprite& set, const TIndexImage& image);

// Writers: each writes a temporary file beside the target and renames it
// over the target. They return an empty string or what went wrong.
std::string WritePalette(const std::string& path);
std::string WriteSpriteSet(const std::string& path, const std::vector<TIndexImage>& frames);
std::string WriteBackgroundSource(const std::string& path, const std::vector<uint8_t>& pixels, int w, int h);
std::string WriteContactSheet(const std::string& path, const std::vector<TIndexImage>& frames);
// The fourteen classes in the four players' colours on field cells.
std::string WriteClassSheet(const std::string& path, const std::vector<TIndexImage>& frames);

}  // namespace art
