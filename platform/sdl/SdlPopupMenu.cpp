// SPDX-License-Identifier: GPL-3.0-or-later
// The modal popup menu over the picture.
#include "platform/sdl/SdlPopupMenu.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "graphics/Canvas.h"
#include "platform/sdl/PictureFit.h"
#include "platform/sdl/SdlBoxStyle.h"
#include "platform/sdl/SdlModal.h"

namespace {

// Lays out a list of entries as a boxed menu, shows it over the surface until the user picks one
// or backs out, and returns the entry's index or -1. The constructor measures the texts once and
// fixes the box and the row height; drawing and hit testing both derive their rows from these, so
// what is lit is what a click takes. The event handler only changes the highlight, the press state
// and the choice, and the modal loop redraws from them after each batch of events. Plain captions
// take the same path as entries with pictures and figures.
constexpr int CaptionPoints = 12;
constexpr int FiguresPoints = 9;
constexpr int PadX = 12, PadY = 4;
constexpr int Border = 4;        // the dark frame, its brown line, a gap
constexpr int PictureSide = 48;  // a class's frame in the sprite set
constexpr int PictureGap = 8;
constexpr TColor Dim = RGB(100, 70, 40);  // the figures, quieter than the caption
constexpr TColor Rule = RGB(215, 180, 135);

// Empty figures and frame -1 mark an entry as caption only, so the layout reserves neither a
// second line nor a picture column.
std::vector<TPopupEntry> PlainEntries(const std::vector<std::string>& captions) {
  std::vector<TPopupEntry> entries;
  for (const std::string& c : captions) entries.push_back({c, {}, -1});
  return entries;
}

}  // namespace

TPopupMenuBox::TPopupMenuBox(int x, int y, const std::vector<std::string>& captions, int screenW, int screenH,
                             TCanvas& canvas)
    : TPopupMenuBox(PlainEntries(captions), x, y, screenW, screenH, canvas) {}

TPopupMenuBox::TPopupMenuBox(const std::vector<TPopupEntry>& entries, int x, int y, int screenW, int screenH,
                             TCanvas& canvas)
    : Entries(entries) {
  WithPictures = std::any_of(Entries.begin(), Entries.end(), [](const TPopupEntry& e) { return e.Frame >= 0; });
  // One entry with figures makes every row two lines high, and all captions are then measured in
  // bold, though Draw uses bold only for entries that have figures.
  const bool withFigures =
      std::any_of(Entries.begin(), Entries.end(), [](const TPopupEntry& e) { return !e.Figures.empty(); });
  canvas.SetFontSize(CaptionPoints);
  canvas.SetFontStyle(withFigures ? fsBold : 0);
  int width = 0;
  for (const TPopupEntry& e : Entries) width = std::max(width, canvas.TextWidth(e.Caption));
  ItemHeight = canvas.TextHeight("A") + 2 * PadY;
  if (withFigures) {
    canvas.SetFontSize(FiguresPoints);
    canvas.SetFontStyle(0);
    for (const TPopupEntry& e : Entries) width = std::max(width, canvas.TextWidth(e.Figures));
    ItemHeight += canvas.TextHeight("A");
  }
  // With a widest text of 100, the picture column makes width 156 and the box 156 + 24 + 8 = 188
  // wide; a row is at least 48 + 8 = 56 high.
  if (WithPictures) {
    width += PictureSide + PictureGap;
    ItemHeight = std::max(ItemHeight, PictureSide + 2 * PadY);
  }
  const int w = width + 2 * PadX + 2 * Border;
  const int h = ItemHeight * static_cast<int>(Entries.size()) + 2 * Border;
  // Like a desktop menu: opened at the point, moved back onto the screen.
  const int left = std::max(0, std::min(x, screenW - w));
  // The outer max wins when the menu is larger than the screen: it then starts at 0 and runs off
  // the far edge, keeping the first entries in view.
  const int top = std::max(0, std::min(y, screenH - h));
  Box = {left, top, left + w, top + h};
}

TRect TPopupMenuBox::ItemRect(int i) const {
  const int top = Box.Top + Border + i * ItemHeight;
  return {Box.Left + Border, top, Box.Right - Border, top + ItemHeight};
}

int TPopupMenuBox::ItemAt(int x, int y) const {
  // The frame belongs to no item. Ruling it out first also keeps the division below from rounding
  // a small negative offset up to row 0.
  if (x < Box.Left + Border || x >= Box.Right - Border || y < Box.Top + Border || y >= Box.Bottom - Border) {
    return -1;
  }
  const int i = (y - Box.Top - Border) / ItemHeight;
  return i < static_cast<int>(Entries.size()) ? i : -1;
}

void TPopupMenuBox::Draw(TCanvas& canvas, TSprite* pictures, TDrawSurface* surface) const {
  using namespace box_style;
  DrawFrame(canvas, Box);
  const int count = static_cast<int>(Entries.size());
  for (int i = 0; i < count; ++i) {
    const TPopupEntry& e = Entries[i];
    const TRect r = ItemRect(i);
    const bool lit = i == Highlighted;
    if (lit) {
      Fill(canvas, r, Blue);
    } else if (i > 0 && WithPictures) {
      Fill(canvas, {r.Left + PadX / 2, r.Top, r.Right - PadX / 2, r.Top + 1}, Rule);  // a line between the items
    }
    int x = r.Left + PadX;
    if (WithPictures) {
      // An entry without a usable frame leaves its column blank. The frame is selected before its
      // size is read, and a 40 pixel wide one is set in by (48 - 40) / 2 = 4.
      if (e.Frame >= 0 && pictures != nullptr && surface != nullptr && e.Frame < pictures->FrameCount) {
        pictures->SelectFrame(e.Frame);
        const int pw = pictures->FrameWidth(), ph = pictures->FrameHeight();
        pictures->Draw(*surface, x + (PictureSide - pw) / 2, r.Top + (ItemHeight - ph) / 2, 0);
      }
      // Moved on even where no picture was drawn, so that all captions line up.
      x += PictureSide + PictureGap;
    }
    canvas.SetFontSize(CaptionPoints);
    canvas.SetFontStyle(e.Figures.empty() ? 0 : fsBold);
    const int captionH = canvas.TextHeight("A");
    if (e.Figures.empty()) {
      Write(canvas, x, r.Top + (ItemHeight - captionH) / 2, e.Caption, lit ? White : Ink);
      continue;
    }
    canvas.SetFontSize(FiguresPoints);
    canvas.SetFontStyle(0);
    const int figuresH = canvas.TextHeight("A");
    const int textTop = r.Top + (ItemHeight - captionH - figuresH) / 2;
    // The figures go first, while their font is still set from measuring; the caption above them
    // then needs its own font again.
    Write(canvas, x, textTop + captionH, e.Figures, lit ? Paper : Dim);
    canvas.SetFontSize(CaptionPoints);
    canvas.SetFontStyle(fsBold);
    Write(canvas, x, textTop, e.Caption, lit ? White : Ink);
  }
  canvas.SetFontStyle(0);
}

bool TPopupMenuBox::Handle(const SDL_Event& event) {
  const int count = static_cast<int>(Entries.size());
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
      // The item under the release counts, not the one pressed. No press need have been seen, so
      // the click that opened the menu can be held, dragged to an item and let go there.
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
      // Both arrows wrap round, and with nothing highlighted (-1) Up starts at the last item and
      // Down at the first.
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
          // Enter with nothing highlighted leaves the menu open.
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

int RunConstructionMenu(TDrawSurface& surface, int x, int y, const std::vector<TPopupEntry>& entries,
                        const std::function<void()>& present, TSprite* pictures) {
  // Without entries there is nothing to choose, and the wrap of the arrow keys counts on at least
  // one.
  if (entries.empty() || surface.ScanLines.empty()) return -1;
  TCanvas& canvas = surface.GetCanvas();
  // Taken before the menu is built, because its constructor already changes the canvas font.
  const TKeepCanvas kept(canvas);
  TPopupMenuBox menu(entries, x, y, surface.Width, surface.Height - 20, canvas);
  int mx = 0, my = 0;
  PointerOnPicture(mx, my);
  // Lights the item already under the pointer, which may send no motion event until it is moved.
  menu.Highlighted = menu.ItemAt(mx, my);

  const bool chosen = RunModalOverPicture(
      surface, [&](TCanvas& c) { menu.Draw(c, pictures, &surface); },
      [&menu](const SDL_Event& e) { return menu.Handle(e); }, present);
  // A request to quit ended the loop, which counts as no choice.
  if (!chosen) menu.Chosen = -1;
  return menu.Chosen;
}

int RunPopupMenu(TDrawSurface& surface, int x, int y, const std::vector<std::string>& captions,
                 const std::function<void()>& present) {
  return RunConstructionMenu(surface, x, y, PlainEntries(captions), present);
}
