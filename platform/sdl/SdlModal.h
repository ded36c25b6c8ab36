// SPDX-License-Identifier: GPL-3.0-or-later
// The modal loop of the boxes drawn over the game's picture (the construction
// menu, the file dialogs, the message and question boxes): the picture under
// the box is kept and put back, the box is redrawn and shown after every
// batch of events until it says it closed, and the loop sleeps until the next
// event.
#pragma once

#include <functional>

#include "graphics/Canvas.h"
#include "graphics/DrawSurf.h"
#include "platform/sdl/SdlTypes.h"

// draw puts the box on the canvas, handle takes one event and answers true
// once the box closed, present puts the surface on the window. False when a
// request to quit closed the box instead (the window's close, or a quit
// signal, which closes every box at once); that request stays queued for the
// main loop.
bool RunModalOverPicture(TDrawSurface& surface, const std::function<void(TCanvas&)>& draw,
                         const std::function<bool(const SDL_Event&)>& handle, const std::function<void()>& present);
