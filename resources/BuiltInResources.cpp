// SPDX-License-Identifier: GPL-3.0-or-later
// The generated picture and sounds, handed over as the game's plain record.
#include "resources/BuiltInResources.h"

#include "resources/ImageFon.h"
#include "resources/WaveResources.h"

TResources BuiltInResources() {
  TResources r;
  r.BackgroundWidth = ImageFonWidth;
  r.BackgroundHeight = ImageFonHeight;
  r.BackgroundPixels = &ImageFonPixels[0][0];
  for (const TWaveResource& wave : WaveResources) r.Waves.push_back({wave.Name, wave.Data, wave.Size});
  return r;
}
