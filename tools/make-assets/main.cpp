// SPDX-License-Identifier: GPL-3.0-or-later
// make-assets: paints the game's pictures and writes its data files.
//
//   make-assets DATA-FOLDER BACKGROUND-SOURCE [WAVE-SOURCE [ICON-FOLDER [ICON-SOURCE]]]
//
// writes kestra.pal, kestra.spr, the contact sheet kestra-frames.png and the
// class sheet kestra-classes.png into DATA-FOLDER (the folder of the game's executable) and the background
// picture of the framed windows as the C++ source BACKGROUND-SOURCE. The music
// (*.mid) goes into DATA-FOLDER too, and the six sound effects, when asked
// for, become the C++ source WAVE-SOURCE; the desktop icons, when asked for,
// go into ICON-FOLDER (tidereach-N.png, tidereach.svg), and the window's icon
// becomes the C++ source ICON-SOURCE. The same sources
// always give the same bytes: every random choice is seeded.
#include <cstdio>
#include <string>

#include "Icon.h"
#include "Music.h"
#include "Painters.h"
#include "Pipeline.h"
#include "Sounds.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 6) {
    std::fprintf(stderr,
                 "usage: make-assets DATA-FOLDER BACKGROUND-SOURCE [WAVE-SOURCE [ICON-FOLDER [ICON-SOURCE]]]\n");
    return 2;
  }
  const std::string folder = argv[1], source = argv[2];
  auto fail = [](const std::string& what) {
    std::fprintf(stderr, "make-assets: %s\n", what.c_str());
    return 1;
  };

  std::string error;
  const std::vector<art::TIndexImage> frames = art::PaintAllFrames(error);
  if (!error.empty()) return fail(error);

  if (!(error = art::WritePalette(folder + "/kestra.pal")).empty()) return fail(error);
  if (!(error = art::WriteSpriteSet(folder + "/kestra.spr", frames)).empty()) return fail(error);
  const std::vector<uint8_t> parchment = art::PaintParchment();
  if (!(error = art::WriteBackgroundSource(source, parchment, art::ParchmentW, art::ParchmentH)).empty())
    return fail(error);
  if (!(error = art::WriteContactSheet(folder + "/kestra-frames.png", frames)).empty()) return fail(error);
  if (!(error = art::WriteClassSheet(folder + "/kestra-classes.png", frames)).empty()) return fail(error);
  if (!(error = mus::WriteMusicFiles(folder)).empty()) return fail(error);
  if (argc >= 4 && !(error = snd::WriteWaveSource(argv[3])).empty()) return fail(error);
  if (argc >= 5 && !(error = art::WriteIcons(argv[4])).empty()) return fail(error);
  if (argc == 6 && !(error = art::WriteWindowIconSource(argv[5])).empty()) return fail(error);
  return 0;
}
