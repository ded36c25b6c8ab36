// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD by bench/idle-cpu.sh: notes when a program puts its
// first frame on the window. The first call of any of SDL's ways to present
// (the window surface, its rectangles, a renderer) writes the wall clock in
// nanoseconds, after the frame went out, to the file $TIDEREACH_FIRST_FRAME.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

bool Noted = false;

void NoteFirstFrame() {
  if (Noted) return;
  Noted = true;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const char* path = std::getenv("TIDEREACH_FIRST_FRAME");
  if (path == nullptr) return;
  if (FILE* f = std::fopen(path, "w")) {
    std::fprintf(f, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(f);
  }
}

template <class TFunction>
TFunction Next(const char* name) {
  return reinterpret_cast<TFunction>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static auto next = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  const int result = next(window);
  NoteFirstFrame();
  return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static auto next = Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  const int result = next(window, rects, count);
  NoteFirstFrame();
  return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  next(renderer);
  NoteFirstFrame();
}

}  // extern "C"
