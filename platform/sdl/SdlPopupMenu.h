// SPDX-License-Identifier: GPL-3.0-or-later
// The construction menu on the real window: a box of items drawn over the
// picture where the player clicked, modal like a desktop popup menu, framed
// like the game's other boxes. An item may carry the picture of what it
// builds and a line of figures under its caption. The highlight follows the
// pointer; a click on an item chooses it, a click elsewhere or Escape closes
// the menu without a choice; the arrow keys and Enter work too.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics/Canvas.h"
#include "graphics/DrawSurf.h"
#include "graphics/Sprites.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlTypes.h"

class TPopupMenuBox {
public:
  TPopupMenuBox(int x, int y, const std::vector<std::string>& captions, int screenW, int screenH, TCanvas& canvas);
  TPopupMenuBox(const std::vector<TPopupEntry>& entries, int x, int y, int screenW, int screenH, TCanvas& canvas);

  // The box, kept wholly on the screen.
  TRect Bounds() const { return Box; }
  // Where item i lies inside the frame.
  TRect ItemRect(int i) const;
  // The item under (x, y), or -1.
  int ItemAt(int x, int y) const;
  int Highlighted = -1;

  // Draws the box with its items over whatever the surface holds; the
  // pictures come from pictures drawn on surface, when given.
  void Draw(TCanvas& canvas, TSprite* pictures = nullptr, TDrawSurface* surface = nullptr) const;

  // One event: false while the menu stays open; true once it closed, with
  // Chosen the item (or -1 for none).
  bool Handle(const SDL_Event& event);
  int Chosen = -1;

private:
  std::vector<TPopupEntry> Entries;
  TRect Box;
  int ItemHeight = 0;
  bool WithPictures = false;
  bool Pressed = false;  // a button went down while the menu was open
  bool Outside = false;  // ... and it was outside the items
};

// Runs the menu over the surface until it closes: draw puts the surface on the
// window. Returns the chosen index or -1. A request to quit closes the menu
// and stays queued for the main loop. The items' pictures come from pictures.
int RunConstructionMenu(TDrawSurface& surface, int x, int y, const std::vector<TPopupEntry>& entries,
                        const std::function<void()>& present, TSprite* pictures = nullptr);
int RunPopupMenu(TDrawSurface& surface, int x, int y, const std::vector<std::string>& captions,
                 const std::function<void()>& present);
