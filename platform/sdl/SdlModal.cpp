// SPDX-License-Identifier: GPL-3.0-or-later
// The modal loop over the picture.
#include "platform/sdl/SdlModal.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/QuitSignals.h"
#include "platform/sdl/PictureFit.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// The longest sleep between two looks for a quit signal, which wakes no
// wait of SDL's.
constexpr int QuitLookMs = 50;

}  // namespace

bool RunModalOverPicture(TDrawSurface& surface, const std::function<void(TCanvas&)>& draw,
                         const std::function<bool(const SDL_Event&)>& handle, const std::function<void()>& present) {
  TCanvas& canvas = surface.GetCanvas();

  std::vector<std::vector<uint8_t>> under;
  for (uint8_t* row : surface.ScanLines) under.emplace_back(row, row + surface.Width);
  auto restore = [&] {
    for (size_t r = 0; r < under.size(); ++r) std::copy(under[r].begin(), under[r].end(), surface.ScanLines[r]);
  };

  // The box changes only with the events it takes: it is drawn again after
  // each batch of them, and between them the loop sleeps in SDL's wait,
  // waking now and then to look for a quit signal.
  bool closed = false, quit = false, changed = true;
  while (!closed && !quit) {
    if (changed) {
      restore();
      draw(canvas);
      if (present) present();
      changed = false;
    }
    // A program asked to end answers no box: the main loop sees the close.
    if (QuitSignalled()) {
      PostSignalledQuit();
      quit = true;
      break;
    }
    if (!SDL_WasInit(SDL_INIT_EVENTS)) break;  // no events will ever come
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, QuitLookMs)) continue;
    changed = true;
    do {
      if (TakeRaiseRequest(event)) continue;  // a second start of the game
      MapEventToPicture(event);
      if (event.type == SDL_QUIT) {
        SDL_PushEvent(&event);  // the main loop closes the window
        quit = true;
        break;
      }
      closed = handle(event);
    } while (!closed && SDL_PollEvent(&event));
  }
  restore();
  if (present) present();
  return !quit;
}
