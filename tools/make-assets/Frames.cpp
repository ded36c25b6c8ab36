// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the frames of the geometry table: which painter draws which
// frame, and the encoding of a painted frame into the sprite set.
#include <cstdio>

#include "BattleArt.h"
#include "Geometry.h"
#include "ObjectArt.h"
#include "Painters.h"
#include "Palette.h"
#include "Pipeline.h"
#include "graphics/DrawSurf.h"
#include "graphics/Sprites.h"

namespace art {

// The object painters paint at the sizes of the geometry table.
static_assert(ObjectW == FrameGeometry(frObjects).W && ObjectH == FrameGeometry(frObjects).H,
              "object frames are 48 x 48");
static_assert(WreckW == FrameGeometry(frWreck).W && WreckH == FrameGeometry(frWreck).H, "wreck frames are 44 x 40");
static_assert(PlayerKindW == FrameGeometry(frPlayerKinds).W && PlayerKindH == FrameGeometry(frPlayerKinds).H,
              "player kinds are 32 x 32");
static_assert(WindRoseW == FrameGeometry(frWindRoses).W && WindRoseH == FrameGeometry(frWindRoses).H,
              "wind roses are 79 x 79");
static_assert(RoseBezelW == FrameGeometry(frRoseBezel).W && RoseBezelH == FrameGeometry(frRoseBezel).H,
              "the rose's bezel is 117 x 117");

namespace {

// A sinking ship is shown in its owner's colours by swapping player 0's five
// inks; the edges of its flags and stripes, mixed with what lay beside them,
// land on other reds of the palette, which would stay red. Those become the
// nearest of the five.
void KeepToOwnerInks(TIndexImage& image) {
  uint8_t inks[5] = {pal::ixRed};
  for (int k = 0; k < 4; ++k) inks[k + 1] = pal::RampIndex(pal::rmRedShade, k);
  for (uint8_t& px : image.Px) {
    if (px == pal::ixKey) continue;
    const pal::TRgb c = pal::Entry(px);
    if (c.R < 60 || c.G * 20 > c.R * 9 || c.B * 20 > c.R * 9) continue;  // not a red
    int best = 0, bestD = 1 << 30;
    for (int k = 0; k < 5; ++k) {
      const pal::TRgb e = pal::Entry(inks[k]);
      const int d = (e.R - c.R) * (e.R - c.R) + (e.G - c.G) * (e.G - c.G) + (e.B - c.B) * (e.B - c.B);
      if (d < bestD) best = k, bestD = d;
    }
    px = inks[best];
  }
}

}  // namespace

TIndexImage PaintFrame(int n) {
  const TFrameGeom g = FrameGeometry(n);
  TPaint p(g.W, g.H);
  cairo_t* cr = p.Cr();
  switch (g.Kind) {
    case fkUnused:
      return TIndexImage(1, 1);
    case fkLand:
      PaintLand(p, g.Index);
      break;
    case fkCoast:
      PaintCoast(p, g.Index, g.Look);
      break;
    case fkSea:
      PaintSea(p, g.Index, g.Look);
      break;
    case fkMine:
      PaintMine(p);
      break;
    case fkBorder:
      PaintBorderPiece(p, g.Index);
      break;
    case fkGrid:
      PaintGrid(p);
      break;
    case fkFill:
      PaintFill(p);
      break;
    case fkPanel:
      PaintPanelPiece(p, g.Index);
      break;
    case fkButton:
      PaintButton(cr, g.Index, g.Look);
      break;
    case fkMapSea:
      PaintMapSea(p);
      break;
    case fkMark:
      PaintMark(p, g.Index);
      break;
    case fkPlayerKind:
      PaintPlayerKind(cr, g.Index);
      break;
    case fkWindRose:
      PaintWindRose(cr, g.Look);
      break;
    case fkReef:
      PaintReef(p, g.Index);
      break;
    case fkRock:
      PaintRock(p);
      break;
    case fkObject:
      PaintObject(cr, g.Index, g.Look);
      break;
    case fkWreck:
      PaintWreck(cr, g.Look);
      break;
    case fkTitle:
      PaintTitlePiece(p, g.Index);
      break;
    case fkSplash:
      PaintSplash(p);
      break;
    case fkRoseBezel:
      PaintRoseBezel(cr);
      break;
    case fkShoal:
      PaintShoal(p, g.Index, g.Look);
      break;
    case fkMuzzleFlash:
      PaintMuzzleFlash(cr, g.Index);
      break;
    case fkExplosion:
      PaintExplosion(cr, g.Index);
      break;
    case fkFire:
      PaintFire(cr, g.Index);
      break;
    case fkSinking:
      PaintSinking(cr, g.Look, g.Index);
      break;
    case fkRuin:
      PaintRuin(cr);
      break;
    case fkTitleLogo:
      PaintTitleLogo(cr, g.W, g.H);
      break;
  }
  cairo_surface_flush(p.Surface());
  TIndexImage image = p.Quantize();
  if (g.Kind == fkSinking) KeepToOwnerInks(image);
  return image;
}

std::vector<TIndexImage> PaintAllFrames(std::string& error) {
  error.clear();
  // The button painter decides where its quadrilateral lies in its frame;
  // its frames must have the sizes of the table.
  for (int b = 1; b <= frButtonCount; ++b) {
    int w = 0, h = 0;
    ButtonFrameSize(b, w, h);
    const TFrameGeom g = FrameGeometry(ButtonFrame(b, 0));
    if (w != g.W || h != g.H) {
      char text[160];
      std::snprintf(text, sizeof text, "button %d is painted %d x %d, the geometry table has %d x %d", b, w, h, g.W,
                    g.H);
      error = text;
      return {};
    }
  }
  std::vector<TIndexImage> frames;
  frames.reserve(FrameTotal);
  for (int n = 0; n < FrameTotal; ++n) {
    frames.push_back(PaintFrame(n));
    const TFrameGeom g = FrameGeometry(n);
    if (g.Drawn && frames.back().Empty()) {
      error = "frame " + std::to_string(n) + " is drawn by the game but came out empty";
      return {};
    }
  }
  return frames;
}

void EncodeFrame(TSprite& set, const TIndexImage& image) {
  // The frame is laid into a bitmap one column wider than itself; that
  // column holds the key, and the key point lies there.
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf8bit);
  bitmap.SetWidth(image.W + 1);
  bitmap.SetHeight(image.H);
  for (int y = 0; y < image.H; ++y) {
    uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < image.W; ++x) row[x] = image.At(x, y);
    row[image.W] = pal::ixKey;
  }
  set.CaptureFrame(bitmap, TRect{0, 0, image.W, image.H}, image.W, 0);
}

}  // namespace art
