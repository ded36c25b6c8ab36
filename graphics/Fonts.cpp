// SPDX-License-Identifier: GPL-3.0-or-later
// The font file lookup, the face cache and the canvas's text operations.
#include "graphics/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>

#include "graphics/Canvas.h"
#include "graphics/DrawSurf.h"

namespace {

constexpr int fontDpi = 96;  // sizes are points on a 96 dots-per-inch screen

// The face the screens were laid out for, then any sans-serif face.
const char* const preferredFamilies[] = {"Liberation Sans", "sans-serif"};

struct TFontFiles {
  std::string Regular;
  std::string Bold;  // empty: embolden the regular face instead
};

// Asks fontconfig for the best sans-serif file of one weight; empty when it
// has none. reachedWeight tells what weight the file really has.
std::string MatchFontFile(FcConfig* config, int weight, int& reachedWeight) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return {};
  for (const char* family : preferredFamilies) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  std::string path;
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      path = reinterpret_cast<const char*>(file);
    }
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &reachedWeight) != FcResultMatch) reachedWeight = FC_WEIGHT_REGULAR;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

TFontFiles FindFontFiles() {
  TFontFiles files;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return files;
  int weight = 0;
  files.Regular = MatchFontFile(config, FC_WEIGHT_REGULAR, weight);
  const std::string bold = MatchFontFile(config, FC_WEIGHT_BOLD, weight);
  // A family without a bold file answers with its regular one.
  if (!bold.empty() && bold != files.Regular && weight >= FC_WEIGHT_DEMIBOLD) files.Bold = bold;
  FcConfigDestroy(config);
  return files;
}

// Everything the text of all canvases shares: SDL_ttf, the files and the
// faces opened so far (a null face remembers a size that failed to open).
struct TFontState {
  bool FilesKnown = false;
  TFontFiles Files;
  bool LibraryTried = false;
  bool LibraryReady = false;
  std::map<int, std::unique_ptr<TFontFace>> Faces;  // key: points * 4 + style

  ~TFontState() {
    Faces.clear();
    if (LibraryReady) TTF_Quit();
  }

  const TFontFiles& KnownFiles() {
    if (!FilesKnown) {
      Files = FindFontFiles();
      FilesKnown = true;
    }
    return Files;
  }

  bool Library() {
    if (!LibraryTried) {
      LibraryTried = true;
      LibraryReady = TTF_Init() == 0;
    }
    return LibraryReady;
  }
};

TFontState& Fonts() {
  static TFontState state;
  return state;
}

constexpr uint8_t knownStyles = fsBold | fsUnderline;

}  // namespace

TFontFace::~TFontFace() {
  if (Font) TTF_CloseFont(Font);
}

const TFontFace::TLaidOut& TFontFace::LayOut(const std::string& text) {
  if (auto known = Known.find(text); known != Known.end()) return known->second;
  if (Known.size() >= 2048) Known.clear();  // a clock or a changing list: start afresh
  TLaidOut& laid = Known[text];
  if (!Font || TTF_SizeUTF8(Font, text.c_str(), &laid.W, &laid.H) != 0) {
    laid.W = laid.H = 0;
    return laid;
  }
  laid.Measured = true;
  if (text.empty() || laid.W <= 0) return laid;
  // Solid rendering: one byte per pixel, 0 for the background, anything else ink.
  SDL_Surface* glyphs = TTF_RenderUTF8_Solid(Font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return laid;
  if (glyphs->format->BytesPerPixel == 1 && SDL_LockSurface(glyphs) == 0) {
    laid.InkW = glyphs->w;
    laid.InkH = glyphs->h;
    laid.Ink.resize(size_t(glyphs->w) * size_t(glyphs->h));
    for (int r = 0; r < glyphs->h; ++r) {
      const uint8_t* source = static_cast<const uint8_t*>(glyphs->pixels) + size_t(r) * size_t(glyphs->pitch);
      std::copy_n(source, glyphs->w, laid.Ink.data() + size_t(r) * size_t(glyphs->w));
    }
    SDL_UnlockSurface(glyphs);
  }
  SDL_FreeSurface(glyphs);
  return laid;
}

TFontFace* FindFontFace(int points, uint8_t style) {
  TFontState& fonts = Fonts();
  points = std::max(points, 1);
  style &= knownStyles;
  const int key = points * 4 + style;
  if (auto known = fonts.Faces.find(key); known != fonts.Faces.end()) return known->second.get();

  std::unique_ptr<TFontFace> face;
  const TFontFiles& files = fonts.KnownFiles();
  const bool boldFile = (style & fsBold) && !files.Bold.empty();
  const std::string& path = boldFile ? files.Bold : files.Regular;
  if (!path.empty() && fonts.Library()) {
    if (TTF_Font* font = TTF_OpenFontDPI(path.c_str(), points, fontDpi, fontDpi)) {
      int ttfStyle = TTF_STYLE_NORMAL;
      if ((style & fsBold) && !boldFile) ttfStyle |= TTF_STYLE_BOLD;
      if (style & fsUnderline) ttfStyle |= TTF_STYLE_UNDERLINE;
      TTF_SetFontStyle(font, ttfStyle);
      // Outlines hinted for one-bit rendering keep thin strokes whole.
      TTF_SetFontHinting(font, TTF_HINTING_MONO);
      face = std::make_unique<TFontFace>(font, points, style);
    }
  }
  return (fonts.Faces[key] = std::move(face)).get();
}

void SetFontFile(const std::string& path) {
  TFontState& fonts = Fonts();
  fonts.Faces.clear();
  fonts.Files = TFontFiles{path, {}};
  fonts.FilesKnown = !path.empty();
}

std::string FontFile() { return Fonts().KnownFiles().Regular; }

// ---- The canvas's text -----------------------------------------------------

TFontFace* TCanvas::Face() { return FindFontFace(FontPoints, FontFlags); }

void TCanvas::SetFontSize(int points) { FontPoints = points; }

void TCanvas::SetFontStyle(uint8_t style) { FontFlags = style & knownStyles; }

namespace {

// The extent of a text in a face; false when it cannot be measured.
bool MeasureText(TFontFace* face, const std::string& text, int& w, int& h) {
  w = h = 0;
  if (!face) return false;
  const TFontFace::TLaidOut& laid = face->LayOut(text);
  w = laid.W;
  h = laid.H;
  return laid.Measured;
}

}  // namespace

int TCanvas::TextWidth(const std::string& text) {
  int w, h;
  MeasureText(Face(), text, w, h);
  return w;
}

int TCanvas::TextHeight(const std::string& text) {
  int w, h;
  MeasureText(Face(), text, w, h);
  return h;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  if (text.empty()) return;
  TFontFace* face = Face();
  int w, h;
  if (!MeasureText(face, text, w, h) || w <= 0) return;

  if (BrushMode == bsSolid) {
    const int top = std::max(y, 0), bottom = int(std::min<int64_t>(int64_t(y) + h, Owner.Height()));
    const int right = int(std::min<int64_t>(int64_t(x) + w, Owner.Width()));
    for (int row = top; row < bottom; ++row) FillSpan(row, x, right, Brush);
  }

  const TFontFace::TLaidOut& laid = face->LayOut(text);
  const int64_t firstRow = std::max<int64_t>(0, -int64_t(y));
  const int64_t endRow = std::min<int64_t>(laid.InkH, int64_t(Owner.Height()) - y);
  const int64_t firstCol = std::max<int64_t>(0, -int64_t(x));
  const int64_t endCol = std::min<int64_t>(laid.InkW, int64_t(Owner.Width()) - x);
  const bool palettised = Owner.PixelFormat() == pf8bit;
  const uint8_t ink = palettised ? NearestIndex(FontInk) : 0;
  for (int64_t r = firstRow; r < endRow; ++r) {
    const uint8_t* source = laid.Ink.data() + r * laid.InkW;
    const int py = int(y + r);
    uint8_t* row = Owner.ScanLine(py);
    for (int64_t c = firstCol; c < endCol; ++c) {
      if (source[c] == 0) continue;
      const int px = int(x + c);
      if (palettised) {
        row[px] = ink;
      } else {
        PutPixel(px, py, FontInk);
      }
    }
  }
}
