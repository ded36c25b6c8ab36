// The modal loop over the picture.
#include "platform/sdl/SdlModal.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/PictureFit.h"

bool RunModalOverPicture(TDrawSurface& surface, const std::function<void(TCanvas&)>& draw,
                         const std::function<bool(const SDL_Event&)>& handle, const std::function<void()>& present) {
  TCanvas& canvas = surface.GetCanvas();

  std::vector<std::vector<uint8_t>> under;
  for (uint8_t* row : surface.ScanLines) under.emplace_back(row, row + surface.Width);
  auto restore = [&] {
    for (size_t r = 0; r < under.size(); ++r) std::copy(under[r].begin(), under[r].end(), surface.ScanLines[r]);
  };

  // The box changes only with the events it takes: it is drawn again after
  // each batch of them, and between them the loop sleeps in SDL's wait.
  bool closed = false, quit = false;
  while (!closed) {
    restore();
    draw(canvas);
    if (present) present();
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) break;
    do {
      MapEventToPicture(event);
      if (event.type == SDL_QUIT) {
        SDL_PushEvent(&event);  // the main loop closes the window
        closed = quit = true;
        break;
      }
      closed = handle(event);
    } while (!closed && SDL_PollEvent(&event));
  }
  restore();
  if (present) present();
  return !quit;
}
