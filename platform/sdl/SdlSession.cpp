// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's start with the game's hints, and its end.
#include "platform/sdl/SdlSession.h"

#include <SDL.h>

TSdlSession::TSdlSession() {
  // A click on the window while another has the focus is a click all the same.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The frames go into the window's own surface, which needs no graphics
  // card: SDL is not to put a renderer behind it (with one, a machine's
  // OpenGL drivers add some 90 MB and a copy of every frame).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The program catches the quit signals itself (platform/QuitSignals.h):
  // SDL's handler takes SIGINT and SIGTERM alone, cannot tell a second one,
  // and stays in the child process its X11 message box forks.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Started = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (!Started) Reason = SDL_GetError();
}

TSdlSession::~TSdlSession() { SDL_Quit(); }

void TSdlSession::StopTextInput() { SDL_StopTextInput(); }

// A machine without sound still plays: the sound layer then finds no device.
bool TSdlSession::StartAudio() { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }
