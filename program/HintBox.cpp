// SPDX-License-Identifier: GPL-3.0-or-later
// The hint window over the presented picture.
#include "program/HintBox.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/DrawSurf.h"

void PresentWithHint(TDrawSurface& surface, const TRect& box, const std::string& text,
                     const std::function<void()>& present) {
  // The part of the box on the surface; the text never reaches past it.
  const int left = std::clamp(box.Left, 0, surface.Width), right = std::clamp(box.Right, 0, surface.Width);
  const int top = std::clamp(box.Top, 0, surface.Height), bottom = std::clamp(box.Bottom, 0, surface.Height);
  const int w = right - left;
  std::vector<uint8_t> under(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(bottom - top));
  for (int y = top; y < bottom; ++y) std::copy_n(surface.ScanLines[y] + left, w, &under[size_t(y - top) * w]);
  // Drawn with the unclipped box, so a hint at the edge keeps its place; only the part on the
  // surface was saved.
  DrawHintBox(surface.GetCanvas(), box, text);
  present();
  for (int y = top; y < bottom; ++y) std::copy_n(&under[size_t(y - top) * w], w, surface.ScanLines[y] + left);
}
