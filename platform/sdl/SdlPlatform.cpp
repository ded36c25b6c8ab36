// The platform on a real machine through SDL2.
#include "platform/sdl/SdlPlatform.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

uint32_t TSdlPlatform::TickCount() { return SDL_GetTicks(); }

int64_t TSdlPlatform::SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

uint64_t TSdlPlatform::ClockSeed() {
  using namespace std::chrono;
  const auto wall = static_cast<uint64_t>(system_clock::now().time_since_epoch().count());
  const auto steady = static_cast<uint64_t>(steady_clock::now().time_since_epoch().count());
  return wall ^ (steady * 0x9E3779B97F4A7C15ull);
}

void TSdlPlatform::ProcessMessages() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (OnEvent) OnEvent(event);
  }
}

void TSdlPlatform::WaitForMessage(int64_t untilMs) {
  // At most a millisecond at a time, so the idle pacing keeps its rhythm.
  const int64_t left = std::min<int64_t>(untilMs - SteadyMs(), 1);
  if (left <= 0) return;
  // With no event to fill in, SDL only waits and leaves the event queued for
  // ProcessMessages.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(left));
}

void TSdlPlatform::MessageBox(const std::string& caption, const std::string& text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), BoxParent) < 0) {
    // No way to show a box (a headless run): say it on standard error.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
  }
  // Keys and clicks meant for the box must not reach the game afterwards.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  SDL_FlushEvents(SDL_FINGERDOWN, SDL_MULTIGESTURE);
}

int TSdlPlatform::HintTextWidth(const std::string& text) {
  if (OnHintTextWidth) return OnHintTextWidth(text);
  return 7 * static_cast<int>(text.size());
}

void TSdlPlatform::ShowHint(int left, int top, int right, int bottom, const std::string& text) {
  HintState = {true, left, top, right, bottom, text};
  if (OnHintChanged) OnHintChanged();
}

void TSdlPlatform::HideHint() {
  HintState.Shown = false;
  if (OnHintChanged) OnHintChanged();
}

void TSdlPlatform::RedrawNow() {
  if (OnRedraw) OnRedraw();
}

void TSdlPlatform::PlayWave(int n) {
  if (OnPlayWave) OnPlayWave(n);
}

void TSdlPlatform::ScreenSize(int& width, int& height) {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  } else {
    width = height = 0;
  }
}

void TSdlPlatform::PointerPos(int& x, int& y) {
  // The window covers the screen from (0, 0), so its coordinates are the screen's.
  SDL_GetMouseState(&x, &y);
}

std::string TSdlPlatform::ProgramPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./tidereach";
  return std::string(path, static_cast<size_t>(n));
}

std::string TSdlPlatform::TimeText() { return LocalTimeText(); }

void TSdlPlatform::Invalidate() { PaintPending = true; }

void TSdlPlatform::CloseMainWindow() { CloseRequested = true; }
