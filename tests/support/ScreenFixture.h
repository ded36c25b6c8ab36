// SPDX-License-Identifier: GPL-3.0-or-later
// A game state with the form created as the program creates it: the surface
// of the scripted screen's size, the generated palette and sprite set, and
// the program's own background picture and sounds handed in. The sprite set
// records every frame it draws, so tests can ask which pictures a screen put
// where; pixels are probed on the surface.
#pragma once

#include <string>
#include <vector>

#include "graphics/Canvas.h"
#include "graphics/RawFile.h"
#include "resources/BuiltInResources.h"
#include "support/DataFolder.h"
#include "support/GameFixture.h"

// The real sprite set, noting each frame drawn and where.
class TRecordingSprite final : public TSprite {
public:
  struct TDrawn {
    int Frame, X, Y;
    bool operator==(const TDrawn&) const = default;
  };
  void Draw(TDrawSurface& surface, int x, int y, uint8_t mode) override {
    Drawn.push_back({Current, x, y});
    TSprite::Draw(surface, x, y, mode);
  }
  // The draws of frame n, in order.
  std::vector<TDrawn> Of(int n) const {
    std::vector<TDrawn> found;
    for (const TDrawn& d : Drawn)
      if (d.Frame == n) found.push_back(d);
    return found;
  }
  bool Has(int n, int x, int y) const {
    for (const TDrawn& d : Drawn)
      if (d == TDrawn{n, x, y}) return true;
    return false;
  }
  std::vector<TDrawn> Drawn;
};

class ScreenTest : public GameTest {
protected:
  // The program's resources, as the program hands them in; a test may take
  // them away again before CreateForm.
  ScreenTest() { Form.Resources = BuiltInResources(); }

  // Creates the form for a screen of width x height pixels.
  void CreateForm(int width = 800, int height = 600) {
    Plat.ScreenWidth = width;
    Plat.ScreenHeight = height;
    Plat.ProgramFile = (DataFolder() / "tidereach").string();
    Form.FormCreate();
    auto sprite = std::make_unique<TRecordingSprite>();
    TRawFile file;
    ASSERT_TRUE(file.OpenRead((DataFolder() / "kestra.spr").string()) && sprite->LoadFromFile(file))
        << "cannot load the sprite set from " << DataFolder();
    Sprites = sprite.get();
    Form.Sprite = std::move(sprite);
    ASSERT_NE(Form.Surface->GetPalette(), nullptr);
  }

  TCanvas& Canvas() { return Form.Surface->GetCanvas(); }
  // The palette index at (x, y) of the surface, and the one a colour maps to.
  uint8_t PixelAt(int x, int y) { return Form.Surface->ScanLines[y][x]; }
  uint8_t Index(TColor color) { return Canvas().NearestIndex(color); }
  bool IsColor(int x, int y, TColor color) { return PixelAt(x, y) == Index(color); }
  // How many pixels of a colour a rectangle holds (right and bottom exclusive).
  int CountColor(int left, int top, int right, int bottom, TColor color) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += IsColor(x, y, color) ? 1 : 0;
    return n;
  }
  // Fills the whole surface with one palette index, to see what a drawing touched.
  void ClearSurface(uint8_t index = 0) {
    for (int y = 0; y < Form.Surface->Height; ++y) std::fill_n(Form.Surface->ScanLines[y], Form.Surface->Width, index);
  }

  TRecordingSprite* Sprites = nullptr;
};
