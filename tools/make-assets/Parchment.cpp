// SPDX-License-Identifier: GPL-3.0-or-later
// The parchment background of the framed windows: an old sea chart on
// embossed paper, 553 x 320 palette indices. Windows copy 64 x 64 squares of
// its left 512 columns, tile (i, j) of a window showing square (i mod 8,
// j mod 5); the chart therefore repeats seamlessly every 512 columns and 320
// rows (it is painted on a torus), and the columns beyond 512 continue it.
//
// It is quiet by design: black and blue text is written on it, so the chart's
// roses, rhumb lines and coasts are pressed into the paper and inked faintly.
#include <algorithm>
#include <cmath>
#include <functional>

#include "Painters.h"

namespace art {
namespace {

using namespace pal;

constexpr int PW = 512, PH = 320;  // the period of the picture

// A grey layer the size of one period, drawn with Cairo so that every shape
// wraps round the edges.
class TLayer {
public:
  TLayer() : Image(cairo_image_surface_create(CAIRO_FORMAT_A8, PW, PH)), Cr(cairo_create(Image)) {}
  ~TLayer() {
    cairo_destroy(Cr);
    cairo_surface_destroy(Image);
  }
  TLayer(const TLayer&) = delete;
  TLayer& operator=(const TLayer&) = delete;

  // Runs draw nine times, shifted by a period each way.
  void Wrapped(const std::function<void(cairo_t*)>& draw) {
    for (int j = -1; j <= 1; ++j) {
      for (int i = -1; i <= 1; ++i) {
        cairo_save(Cr);
        cairo_translate(Cr, i * PW, j * PH);
        draw(Cr);
        cairo_restore(Cr);
      }
    }
  }

  std::vector<double> Values() {
    cairo_surface_flush(Image);
    const unsigned char* data = cairo_image_surface_get_data(Image);
    const int stride = cairo_image_surface_get_stride(Image);
    std::vector<double> v(size_t(PW) * PH);
    for (int y = 0; y < PH; ++y)
      for (int x = 0; x < PW; ++x) v[size_t(y) * PW + x] = data[size_t(y) * stride + x] / 255.0;
    return v;
  }

private:
  cairo_surface_t* Image;
  cairo_t* Cr;
};

// A box blur that wraps round the edges, run three times (close to a
// Gaussian).
void Blur(std::vector<double>& v, int r) {
  std::vector<double> t(v.size());
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < PH; ++y) {
      for (int x = 0; x < PW; ++x) {
        double s = 0;
        for (int k = -r; k <= r; ++k) s += v[size_t(y) * PW + size_t((x + k + PW) % PW)];
        t[size_t(y) * PW + x] = s / (2 * r + 1);
      }
    }
    for (int y = 0; y < PH; ++y) {
      for (int x = 0; x < PW; ++x) {
        double s = 0;
        for (int k = -r; k <= r; ++k) s += t[size_t((y + k + PH) % PH) * PW + x];
        v[size_t(y) * PW + x] = s / (2 * r + 1);
      }
    }
  }
}

struct TRose {
  double X, Y, R;
};
// clang-format off
constexpr TRose Roses[] = {
  //   x      y     radius
  { 150.0, 112.0, 46.0},
  { 404.0, 246.0, 34.0},
};
// clang-format on

// A compass rose: a ring with ticks and a star of sixteen points.
void RoseShape(cairo_t* cr, const TRose& r, bool ink) {
  cairo_set_line_width(cr, ink ? 0.8 : 2.2);
  cairo_arc(cr, r.X, r.Y, r.R, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, r.X, r.Y, r.R * 0.86, 0, 2 * M_PI);
  cairo_stroke(cr);
  for (int k = 0; k < 64; ++k) {
    const double a = 2 * M_PI * k / 64, len = k % 4 == 0 ? 0.14 : 0.07;
    cairo_move_to(cr, r.X + r.R * std::cos(a), r.Y + r.R * std::sin(a));
    cairo_line_to(cr, r.X + r.R * (1 - len) * std::cos(a), r.Y + r.R * (1 - len) * std::sin(a));
  }
  cairo_set_line_width(cr, ink ? 0.6 : 1.2);
  cairo_stroke(cr);
  for (int k = 0; k < 16; ++k) {
    const double a = 2 * M_PI * k / 16 - M_PI / 2;
    const double len = r.R * (k % 4 == 0 ? 0.84 : k % 2 == 0 ? 0.6 : 0.42), w = r.R * (k % 4 == 0 ? 0.12 : 0.07);
    cairo_move_to(cr, r.X + len * std::cos(a), r.Y + len * std::sin(a));
    cairo_line_to(cr, r.X + w * std::cos(a + M_PI / 2), r.Y + w * std::sin(a + M_PI / 2));
    cairo_line_to(cr, r.X, r.Y);
    cairo_line_to(cr, r.X + w * std::cos(a - M_PI / 2), r.Y + w * std::sin(a - M_PI / 2));
    cairo_close_path(cr);
  }
  if (ink) {
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

// Rhumb lines: thirty-two from each rose, out to the edge of the chart.
void RhumbLines(cairo_t* cr) {
  cairo_set_line_width(cr, 0.7);
  for (const TRose& r : Roses) {
    for (int k = 0; k < 32; ++k) {
      const double a = 2 * M_PI * k / 32;
      const double len = 150;
      cairo_move_to(cr, r.X + r.R * std::cos(a), r.Y + r.R * std::sin(a));
      cairo_line_to(cr, r.X + len * std::cos(a), r.Y + len * std::sin(a));
    }
  }
  cairo_stroke(cr);
}

// A coast on the chart: an outline with a second line offshore and short
// hatches on the land side.
void Coast(cairo_t* cr, bool ink) {
  TDice dice(77);
  const double cx = 300, cy = 70;
  const int n = 40;
  double px[n], py[n];
  for (int k = 0; k < n; ++k) {
    const double a = 2 * M_PI * k / n;
    const double rr = 1 + 0.22 * std::sin(3 * a + 0.6) + 0.12 * std::sin(7 * a + 1.9) + 0.06 * (dice.Next() - 0.5);
    px[k] = cx + 62 * rr * std::cos(a);
    py[k] = cy + 30 * rr * std::sin(a);
  }
  auto outline = [&](double grow) {
    for (int k = 0; k <= n; ++k) {
      const double x = cx + (px[k % n] - cx) * grow, y = cy + (py[k % n] - cy) * grow;
      if (k == 0) {
        cairo_move_to(cr, x, y);
      } else {
        cairo_line_to(cr, x, y);
      }
    }
  };
  cairo_set_line_width(cr, ink ? 0.9 : 2.0);
  outline(1.0);
  cairo_stroke(cr);
  if (!ink) return;
  cairo_set_line_width(cr, 0.5);
  outline(1.14);
  cairo_stroke(cr);
  for (int k = 0; k < 3 * n; ++k) {
    const double t = double(k) / 3, f = t - std::floor(t);
    const int i = int(t) % n, j = (i + 1) % n;
    const double x = px[i] + (px[j] - px[i]) * f, y = py[i] + (py[j] - py[i]) * f;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + (cx - x) * 0.1, y + (cy - y) * 0.1);
  }
  cairo_stroke(cr);
}

constexpr int Bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

std::vector<uint8_t> PaintParchment() {
  // Relief: the roses and the coast pressed into the paper.
  TLayer relief;
  relief.Wrapped([](cairo_t* cr) {
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    for (const TRose& r : Roses) RoseShape(cr, r, false);
    Coast(cr, false);
  });
  std::vector<double> height = relief.Values();
  Blur(height, 1);

  // Ink: the faint lines drawn on it.
  TLayer inkLayer;
  inkLayer.Wrapped([](cairo_t* cr) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    RhumbLines(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    for (const TRose& r : Roses) RoseShape(cr, r, true);
    Coast(cr, true);
  });
  const std::vector<double> ink = inkLayer.Values();

  // Stains: soft rings of age.
  TLayer stainLayer;
  stainLayer.Wrapped([](cairo_t* cr) {
    TDice dice(313);
    for (int k = 0; k < 14; ++k) {
      const double x = dice.Range(0, PW), y = dice.Range(0, PH), r = dice.Range(8, 34);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
      cairo_set_line_width(cr, 1.5);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_stroke(cr);
    }
  });
  std::vector<double> stain = stainLayer.Values();
  Blur(stain, 2);

  std::vector<uint8_t> out(size_t(ParchmentW) * ParchmentH);
  for (int y = 0; y < ParchmentH; ++y) {
    for (int x = 0; x < ParchmentW; ++x) {
      const int px = x % PW, py = y % PH;
      const size_t i = size_t(py) * PW + px;
      // Light from the upper left on the pressed shapes.
      const double hx = height[size_t(py) * PW + (px + 1) % PW] - height[size_t(py) * PW + (px + PW - 1) % PW];
      const double hy = height[size_t((py + 1) % PH) * PW + px] - height[size_t((py + PH - 1) % PH) * PW + px];
      const double emboss = 0.5 * (hx + hy);
      const double mottle = Fbm2(px, py, 64, PW, PH, 4, 201);
      const double grain = Fbm2(px, py, 4, PW, PH, 2, 202);
      const double t = 0.84 + 0.055 * mottle + 0.018 * grain - 0.07 * stain[i] + 0.10 * emboss;
      TColour c = RampSmooth(rmParchment, t);
      c = Mix(c, Ramp(rmSepia, 5), 0.22 * ink[i]);
      const double d = (Bayer4[py % 4][px % 4] + 0.5) / 16 - 0.5;
      out[size_t(y) * ParchmentW + x] =
          Nearest(int(c.R * 255 + 4.5 * d), int(c.G * 255 + 4.5 * d), int(c.B * 255 + 4.5 * d));
    }
  }
  return out;
}

}  // namespace art
