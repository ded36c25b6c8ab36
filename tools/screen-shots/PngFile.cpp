// The surface through its palette into a Cairo image, then to PNG.
#include "tools/screen-shots/PngFile.h"

#include <cairo.h>

#include <cstdint>

bool WriteSurfacePng(const TDrawSurface& surface, int x, int y, int w, int h, int zoom, const std::string& path) {
  const TPaletteHandle palette = surface.GetPalette();
  if (!palette || surface.PixelFormat != pf8bit || w <= 0 || h <= 0 || zoom < 1 || x < 0 || y < 0 ||
      x + w > surface.Width || y + h > surface.Height)
    return false;
  uint32_t rgb[256];
  for (int i = 0; i < 256; ++i) {
    const TPaletteEntry& e = palette->Entries[i];
    rgb[i] = (uint32_t(e.Red) << 16) | (uint32_t(e.Green) << 8) | uint32_t(e.Blue);
  }

  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * zoom, h * zoom);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return false;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int row = 0; row < h * zoom; ++row) {
    const uint8_t* from = surface.ScanLines[y + row / zoom] + x;
    auto* to = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * static_cast<size_t>(stride));
    for (int col = 0; col < w * zoom; ++col) to[col] = rgb[from[col / zoom]];
  }
  cairo_surface_mark_dirty(image);
  const bool ok = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(image);
  return ok;
}
