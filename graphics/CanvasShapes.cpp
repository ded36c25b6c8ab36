// SPDX-License-Identifier: GPL-3.0-or-later
// Filled ellipses and polygons. A pixel belongs to a shape when its centre
// lies inside, so shapes that share an edge neither overlap nor leave a gap,
// and an ellipse's right and bottom bounds are exclusive like a rectangle's.
// With a solid pen the shape gets a one-pixel black outline inside its
// pixels; the game sets a clear pen once and never draws outlines.
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/Canvas.h"
#include "graphics/DrawSurf.h"

namespace {

using TWide = __int128;
using TUWide = unsigned __int128;

constexpr TColor outlineColor = RGB(0, 0, 0);

// Coordinates beyond this are of no use to a picture and would overflow the
// exact arithmetic below.
constexpr int64_t farAway = int64_t(1) << 30;

int64_t FloorDiv(TWide a, TWide b) {  // b > 0
  TWide q = a / b;
  if (a % b != 0 && a < 0) --q;
  return int64_t(q);
}

int64_t CeilDiv(TWide a, TWide b) {  // b > 0
  TWide q = a / b;
  if (a % b != 0 && a > 0) ++q;
  return int64_t(q);
}

// One row of a shape: pixels Left to Right inclusive; empty when Left > Right.
struct TSpan {
  int64_t Left = 1, Right = 0;
  bool Empty() const { return Left > Right; }
};

}  // namespace

// ---- Ellipse ---------------------------------------------------------------

namespace {

// The ellipse inscribed in a rectangle, row by row. In doubled coordinates
// relative to the centre, pixel (x, y) has its centre at
// (2x + 1 - (left + right), 2y + 1 - (top + bottom)) and lies inside when
// X² B² + Y² A² <= A² B², with A and B the rectangle's width and height.
class TEllipseRows {
public:
  TEllipseRows(int64_t left, int64_t top, int64_t right, int64_t bottom)
      : SumX(left + right), SumY(top + bottom), A(right - left), B(bottom - top), Top(top), Bottom(bottom) {}

  TSpan Row(int64_t y) const {
    if (y < Top || y >= Bottom) return {};
    const TWide dy = 2 * y + 1 - SumY;
    const TUWide aa = TUWide(A) * TUWide(A), bb = TUWide(B) * TUWide(B);
    const TUWide full = aa * bb, used = TUWide(dy * dy) * aa;
    if (used > full) return {};
    const TUWide room = full - used;  // X² B² must not exceed this
    // The widest |X| that fits: a floating estimate, then made exact.
    int64_t reach = int64_t(std::sqrt(double(room) / double(bb)));
    while (reach > 0 && TUWide(reach) * TUWide(reach) * bb > room) --reach;
    while (TUWide(reach + 1) * TUWide(reach + 1) * bb <= room) ++reach;
    // |2x + 1 - SumX| <= reach.
    return {CeilDiv(TWide(SumX) - 1 - reach, 2), FloorDiv(TWide(SumX) - 1 + reach, 2)};
  }

private:
  int64_t SumX, SumY, A, B, Top, Bottom;
};

}  // namespace

void TCanvas::Ellipse(const TRect& r) {
  int64_t left = std::clamp<int64_t>(std::min(r.Left, r.Right), -farAway, farAway);
  int64_t right = std::clamp<int64_t>(std::max(r.Left, r.Right), -farAway, farAway);
  int64_t top = std::clamp<int64_t>(std::min(r.Top, r.Bottom), -farAway, farAway);
  int64_t bottom = std::clamp<int64_t>(std::max(r.Top, r.Bottom), -farAway, farAway);
  if (left == right || top == bottom) return;
  const TEllipseRows rows(left, top, right, bottom);
  const int64_t first = std::max<int64_t>(top, 0), end = std::min<int64_t>(bottom, Owner.Height());
  const auto clampX = [&](int64_t x) { return int(std::clamp<int64_t>(x, -1, int64_t(Owner.Width()) + 1)); };

  for (int64_t y = first; y < end; ++y) {
    const TSpan span = rows.Row(y);
    if (span.Empty()) continue;
    if (BrushMode == bsSolid) FillSpan(int(y), clampX(span.Left), clampX(span.Right + 1), Brush);
    if (PenMode != psSolid) continue;
    // The outline: the pixels of this row not surrounded above and below.
    const TSpan above = rows.Row(y - 1), below = rows.Row(y + 1);
    int64_t innerLeft = span.Left + 1, innerRight = span.Right - 1;
    if (above.Empty() || below.Empty()) {
      innerLeft = span.Right + 1;
    } else {
      innerLeft = std::max({innerLeft, above.Left, below.Left});
      innerRight = std::min({innerRight, above.Right, below.Right});
    }
    if (innerLeft > innerRight) {
      FillSpan(int(y), clampX(span.Left), clampX(span.Right + 1), outlineColor);
    } else {
      FillSpan(int(y), clampX(span.Left), clampX(innerLeft), outlineColor);
      FillSpan(int(y), clampX(innerRight + 1), clampX(span.Right + 1), outlineColor);
    }
  }
}

// ---- Polygon ---------------------------------------------------------------

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  const size_t n = points.size();
  if (n == 0) return;

  if (n >= 3 && BrushMode == bsSolid) {
    int64_t top = points[0].Y, bottom = points[0].Y;
    for (const TPoint& p : points) top = std::min<int64_t>(top, p.Y), bottom = std::max<int64_t>(bottom, p.Y);
    const int64_t first = std::max<int64_t>(top, 0), end = std::min<int64_t>(bottom, Owner.Height());
    std::vector<int64_t> crossings;
    for (int64_t y = first; y < end; ++y) {
      // Sample the row through the pixel centres, at y + 1/2. Vertices lie on
      // whole coordinates, so the sample line never passes through one.
      crossings.clear();
      const TWide sample2 = 2 * TWide(y) + 1;  // twice the sample height
      for (size_t i = 0; i < n; ++i) {
        const TPoint& a = points[i];
        const TPoint& b = points[(i + 1) % n];
        if (a.Y == b.Y) continue;
        const TWide lo = 2 * TWide(std::min(a.Y, b.Y)), hi = 2 * TWide(std::max(a.Y, b.Y));
        if (sample2 < lo || sample2 > hi) continue;
        // The edge crosses at X = a.X + (y + 1/2 - a.Y) (b.X - a.X) / (b.Y - a.Y);
        // the first pixel right of it is ceil(X - 1/2).
        TWide dy = TWide(b.Y) - a.Y, dx = TWide(b.X) - a.X;
        TWide num = 2 * TWide(a.X) * dy + (sample2 - 2 * TWide(a.Y)) * dx;
        TWide den = 2 * dy;
        if (den < 0) num = -num, den = -den;
        crossings.push_back(CeilDiv(2 * num - den, 2 * den));
      }
      std::sort(crossings.begin(), crossings.end());
      // Alternate filling: inside between the first and second crossing, the
      // third and fourth, and so on.
      for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const int x0 = int(std::clamp<int64_t>(crossings[k], -1, int64_t(Owner.Width()) + 1));
        const int x1 = int(std::clamp<int64_t>(crossings[k + 1], -1, int64_t(Owner.Width()) + 1));
        FillSpan(int(y), x0, x1, Brush);
      }
    }
  }

  if (PenMode != psSolid) return;
  // The outline: each edge as a one-pixel line, the last back to the first.
  for (size_t i = 0; i < n; ++i) {
    int64_t x = points[i].X, y = points[i].Y;
    const int64_t x1 = points[(i + 1) % n].X, y1 = points[(i + 1) % n].Y;
    const int64_t dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int64_t sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    int64_t err = dx + dy;
    for (;;) {
      if (x >= 0 && y >= 0 && x < Owner.Width() && y < Owner.Height()) PutPixel(int(x), int(y), outlineColor);
      if (x == x1 && y == y1) break;
      const int64_t e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
  }
}
