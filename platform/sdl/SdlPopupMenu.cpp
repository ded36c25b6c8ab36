// SPDX-License-Identifier: GPL-3.0-or-later
// The modal popup menu over the picture.
#include "platform/sdl/SdlPopupMenu.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "graphics/Canvas.h"
#include "platform/sdl/PictureFit.h"
#include "platform/sdl/SdlModal.h"

namespace {

constexpr int FontPoints = 12;
constexpr int PadX = 12, PadY = 4;
constexpr TColor Paper = RGB(250, 220, 180);  // the sand of the game's ink
constexpr TColor Edge = RGB(0, 0, 0);
constexpr TColor Ink = RGB(0, 0, 0);
constexpr TColor Mark = RGB(0, 0, 224);  // the game's blue
constexpr TColor MarkInk = RGB(255, 255, 255);

}  // namespace

TPopupMenuBox::TPopupMenuBox(int x, int y, const std::vector<std::string>& captions, int screenW, int screenH,
                             TCanvas& canvas)
    : Captions(captions) {
  canvas.SetFontSize(FontPoints);
  canvas.SetFontStyle(0);
  int width = 0;
  for (const std::string& c : Captions) width = std::max(width, canvas.TextWidth(c));
  ItemHeight = canvas.TextHeight("A") + 2 * PadY;
  const int w = width + 2 * PadX + 2;
  const int h = ItemHeight * static_cast<int>(Captions.size()) + 2;
  // Like a desktop menu: opened at the point, moved back onto the screen.
  const int left = std::max(0, std::min(x, screenW - w));
  const int top = std::max(0, std::min(y, screenH - h));
  Box = {left, top, left + w, top + h};
}

int TPopupMenuBox::ItemAt(int x, int y) const {
  if (x <= Box.Left || x >= Box.Right - 1 || y <= Box.Top || y >= Box.Bottom - 1) return -1;
  const int i = (y - Box.Top - 1) / ItemHeight;
  return i < static_cast<int>(Captions.size()) ? i : -1;
}

void TPopupMenuBox::Draw(TCanvas& canvas) const {
  canvas.SetBrushColor(Edge);
  canvas.FrameRect(Box);
  canvas.SetBrushColor(Paper);
  canvas.FillRect({Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1});
  canvas.SetFontSize(FontPoints);
  canvas.SetFontStyle(0);
  for (int i = 0; i < static_cast<int>(Captions.size()); ++i) {
    const int top = Box.Top + 1 + i * ItemHeight;
    if (i == Highlighted) {
      canvas.SetBrushColor(Mark);
      canvas.FillRect({Box.Left + 1, top, Box.Right - 1, top + ItemHeight});
    }
    canvas.SetBrushStyle(bsClear);
    canvas.SetFontColor(i == Highlighted ? MarkInk : Ink);
    canvas.TextOut(Box.Left + 1 + PadX, top + PadY, Captions[i]);
  }
  canvas.SetBrushStyle(bsSolid);
}

bool TPopupMenuBox::Handle(const SDL_Event& event) {
  const int count = static_cast<int>(Captions.size());
  switch (event.type) {
    case SDL_MOUSEMOTION:
      Highlighted = ItemAt(event.motion.x, event.motion.y);
      return false;
    case SDL_MOUSEBUTTONDOWN:
      Pressed = true;
      // A press outside closes the menu once its button is released, so the
      // game never sees half a click.
      Outside = ItemAt(event.button.x, event.button.y) < 0;
      return false;
    case SDL_MOUSEBUTTONUP: {
      const int item = ItemAt(event.button.x, event.button.y);
      if (item >= 0 && !Outside) {
        Chosen = item;
        return true;
      }
      // The release of the click that opened the menu does not close it.
      if (!Pressed) return false;
      Chosen = -1;
      return true;
    }
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_UP) Highlighted = Highlighted <= 0 ? count - 1 : Highlighted - 1;
      if (event.key.keysym.sym == SDLK_DOWN) {
        Highlighted = Highlighted < 0 || Highlighted >= count - 1 ? 0 : Highlighted + 1;
      }
      return false;
    case SDL_KEYUP:
      // Enter and Escape act when released, so their release does not reach
      // the game (Escape there leaves the field).
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (Highlighted < 0) return false;
          Chosen = Highlighted;
          return true;
        case SDLK_ESCAPE:
          Chosen = -1;
          return true;
        default:
          return false;
      }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Chosen = -1;
        return true;
      }
      return false;
    default:
      return false;
  }
}

int RunPopupMenu(TDrawSurface& surface, int x, int y, const std::vector<std::string>& captions,
                 const std::function<void()>& present) {
  if (captions.empty() || surface.ScanLines.empty()) return -1;
  TCanvas& canvas = surface.GetCanvas();
  const TKeepCanvas kept(canvas);
  TPopupMenuBox menu(x, y, captions, surface.Width, surface.Height - 20, canvas);
  int mx = 0, my = 0;
  PointerOnPicture(mx, my);
  menu.Highlighted = menu.ItemAt(mx, my);

  const bool chosen = RunModalOverPicture(
      surface, [&menu](TCanvas& c) { menu.Draw(c); }, [&menu](const SDL_Event& e) { return menu.Handle(e); }, present);
  if (!chosen) menu.Chosen = -1;
  return menu.Chosen;
}
