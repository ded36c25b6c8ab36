// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's types that this layer's headers name, declared without SDL's own
// headers: whoever uses the layer (the program) compiles without SDL, and
// only the layer's own sources include it.
#pragma once

union SDL_Event;
struct SDL_Keysym;
struct SDL_Window;
struct SDL_Cursor;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_PixelFormat;
struct SDL_Surface;
struct SDL_Rect;
