// SDL's start with the game's hints, and its end.
#include "platform/sdl/SdlSession.h"

#include <SDL.h>

TSdlSession::TSdlSession() {
  // A click on the window while another has the focus is a click all the same.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // One converted frame a tick needs no graphics card: SDL's own renderer
  // puts it on the window with a plain image copy, and the game stays small
  // (without it a machine's OpenGL drivers add some 90 MB). SDL_RENDER_DRIVER
  // in the environment still chooses another.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Started = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (!Started) {
    Reason = SDL_GetError();
    return;
  }
  // A machine without sound still plays: the sound layer finds no device.
  SDL_InitSubSystem(SDL_INIT_AUDIO);
}

TSdlSession::~TSdlSession() { SDL_Quit(); }

void TSdlSession::StopTextInput() { SDL_StopTextInput(); }
