// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's start with the game's hints, and its end.
#include "platform/sdl/SdlSession.h"

#include <SDL.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>

bool DriverShowsTheGame(const std::string& driver, const char* wanted) {
  if (strcasecmp(driver.c_str(), "offscreen") != 0 && strcasecmp(driver.c_str(), "dummy") != 0) return true;
  // Named in the list, as SDL reads it: any case, between commas.
  const std::string list = wanted ? wanted : "";
  size_t from = 0;
  while (from <= list.size()) {
    const size_t comma = std::min(list.find(',', from), list.size());
    if (strcasecmp(list.substr(from, comma - from).c_str(), driver.c_str()) == 0) return true;
    from = comma + 1;
  }
  return false;
}

TSdlSession::TSdlSession() {
  // The window's class and app id name the desktop entry (SDL reads them
  // from the environment when it opens the window); set by whoever started
  // the game, theirs stand.
  setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  // The name the sound server and the screen saver's inhibition show.
  SDL_SetHint(SDL_HINT_APP_NAME, "Tidereach");
  // A click on the window while another has the focus is a click all the same.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The program catches the quit signals itself (platform/QuitSignals.h):
  // SDL's handler takes SIGINT and SIGTERM alone, cannot tell a second one,
  // and stays in the child process its X11 message box forks.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    Reason = std::string(kNoDesktopMessage) + " (" + SDL_GetError() + ")";
    return;
  }
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (!DriverShowsTheGame(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    Reason = kNoDesktopMessage;
    return;
  }
  // Under X11 the frames go into the window's own surface, which needs no
  // graphics card: SDL is not to put a renderer behind it (with one, a
  // machine's OpenGL drivers add some 90 MB and a copy of every frame).
  // Wayland has no such surface: there SDL's renderer is the only way.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Started = true;
}

TSdlSession::~TSdlSession() { SDL_Quit(); }

void TSdlSession::StopTextInput() { SDL_StopTextInput(); }

// A machine without sound still plays: the sound layer then finds no device.
bool TSdlSession::StartAudio() { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }
