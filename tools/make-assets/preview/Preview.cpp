// make-assets-preview: composes the generated art the way the game composes
// it and writes the results as PNG files, for looking at the art in place.
//
//   make-assets-preview DATA-FOLDER OUT-FOLDER [SEED]
//   make-assets-preview --crop IN.png X Y W H ZOOM OUT.png
//
// reads kestra.pal and kestra.spr from DATA-FOLDER and writes into
// OUT-FOLDER: field.png (a patch of a generated map with ships, marks, the
// wind rose and the open panel), field-zoom.png (a part of it at three times
// the size), field-closed.png (the bottom of the field with the panel
// closed), title.png (the title menu over the sea), windows.png (the
// setup, options, rules and game-over windows over the field) and
// sea-phases.png (one patch of sea in its three phases, enlarged).
//
// The second form enlarges a part of a picture, for a closer look.
//
// The drawing follows the game's own drawing rules (tile words, frame
// numbers, offsets), written out here in short; it is a preview, not the game.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/Classes.h"
#include "game/Form1.h"
#include "game/Random.h"
#include "game/State.h"
#include "graphics/Canvas.h"
#include "graphics/DrawSurf.h"
#include "graphics/RawFile.h"
#include "graphics/Sprites.h"
#include "platform/scripted/ScriptedPlatform.h"
#include "tools/make-assets/ImageFon.h"

namespace {

// Builds one fixed game position and paints it screen by screen into a single 8-bit surface,
// saving a PNG after each picture. TPreview holds the surface, the sprite set, the window
// background and the form, while the map, objects, view and wind are globals shared by main and
// the drawing methods. main sets the sizes, loads the art, generates the map from a seed and picks
// a view before anything is drawn. After that, order on the surface is everything: each picture
// paints over the last one, and marks or windows need their background drawn first. The crop form
// uses none of this and works on a finished PNG alone.
constexpr TColor Black = RGB(0, 0, 0), White = RGB(255, 255, 255), Silver = RGB(192, 192, 192),
                 Grey = RGB(128, 128, 128), ShadowGrey = RGB(100, 100, 100), Navy = RGB(0, 0, 128);
// Indexed by owner 0 to 3, which is also what Obj / 16 gives for an occupied map cell.
constexpr TColor PlayerColour[4] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 255)};

// The drawing methods leave their brush and font settings on the canvas, so a method that measures
// text must first set the font it will draw with.
class TPreview {
public:
  TDrawSurface Surface;
  TSprite Sprite;
  TBitmap Fon;
  TForm1 Form;

  // ScreenW and ScreenH must be set before this call, because the surface takes its size from
  // them. The surface and the window background share one palette handle, so a pixel index means
  // the same colour in both. False means that a file could not be opened or the sprite set was not
  // read.
  bool Load(const std::string& folder) {
    TRawFile pal;
    if (!pal.OpenRead(folder + "/kestra.pal")) return false;
    TPaletteHandle palette = LoadPalette(pal);
    pal.Close();
    Surface.SetWidth(ScreenW);
    Surface.SetHeight(ScreenH + 20);
    Surface.SetPixelFormat(pf8bit);
    Surface.SetPalette(palette);
    // With no pen, the ellipses of the wind rose are drawn without an outline.
    Surface.GetCanvas().SetPenStyle(psClear);
    TRawFile spr;
    if (!spr.OpenRead(folder + "/kestra.spr")) return false;
    const bool ok = Sprite.LoadFromFile(spr);
    spr.Close();
    Fon.SetPixelFormat(pf8bit);
    Fon.SetWidth(ImageFonWidth);
    Fon.SetHeight(ImageFonHeight);
    Fon.SetPalette(palette);
    // Rows are copied one at a time as raw pixel values with no colour matching, which is why the
    // bitmap needs the surface's palette.
    for (int y = 0; y < ImageFonHeight; ++y) std::copy_n(ImageFonPixels[y], ImageFonWidth, Fon.ScanLine(y));
    return ok;
  }

  TCanvas& Canvas() { return Surface.GetCanvas(); }

  // The sprite set keeps a selected frame, so selecting and drawing are kept together here.
  void Frame(int n, int x, int y) {
    Sprite.SelectFrame(n);
    Sprite.Draw(Surface, x, y, 0);
  }

  void Box(int l, int t, int r, int b, TColor c) {
    Canvas().SetBrushColor(c);
    Canvas().FillRect({l, t, r, b});
  }
  void Outline(int l, int t, int r, int b, TColor c) {
    Canvas().SetBrushColor(c);
    Canvas().FrameRect({l, t, r, b});
  }
  // The clear brush lets the background show between the letters. The style falls back to plain on
  // each call, so bold text must pass fsBold every time.
  void Text(int x, int y, const std::string& s, TColor c, int size, uint8_t style = 0) {
    Canvas().SetFontSize(size);
    Canvas().SetFontStyle(style);
    Canvas().SetFontColor(c);
    Canvas().SetBrushStyle(bsClear);
    Canvas().TextOut(x, y, s);
  }
  // Measures with whatever size and style were set last, so callers set the font first when
  // centring.
  int TextW(const std::string& s) { return Canvas().TextWidth(s); }

  // One quarter of the land grid, advancing its animation like the game.
  void DrawKV(int c, int r, int x, int y) {
    // The grid word is taken by reference because the new phase is written back. Bits 0-3 hold the
    // number of phases, bits 4-7 the current phase, bits 8-11 the level and bits 12-15 a frame
    // offset. For example 0x0013 has three phases and stands at phase 1: it becomes 0x0023 and
    // draws frame 15 + 0 + 2 = 17.
    uint16_t& t = KVGrid[c][r];
    const int n = t & 15;
    int phase = 0;
    // A tile with a phase count of zero does not move; the test also keeps the modulo from
    // dividing by zero.
    if (n > 0) {
      phase = (((t >> 4) & 15) + 1) % n;
      t = uint16_t((t & ~0xF0) | (phase << 4));
    }
    const int level = (t >> 8) & 15;
    // Levels 0, 4 and 5 have frame runs of their own starting at 15, 18 and 21. The other levels
    // start at frame 0, so there the top four bits pick the frame directly.
    const int base = level == 0 ? 15 : level == 4 ? 18 : level == 5 ? 21 : 0;
    Frame(base + (t >> 12) + phase, x, y);
  }

  // Draws every cell of the view from the ground up: four 32-pixel quarters, then the terrain
  // pictures, the grid and the object on top. Each call also steps the tile animation through
  // DrawKV, so two calls in a row need not give the same picture.
  void Field() {
    for (int r = 0; r < ViewRows; ++r) {
      for (int c = 0; c < ViewCols; ++c) {
        // The modulo carries a view that runs past the right or bottom edge on to the other side
        // of the map.
        const int cx = (ViewX + c) % MapWidth, cy = (ViewY + r) % MapHeight, px = 64 * c, py = 64 * r;
        DrawKV(2 * cx, 2 * cy, px, py);
        DrawKV(2 * cx + 1, 2 * cy, px + 32, py);
        DrawKV(2 * cx, 2 * cy + 1, px, py + 32);
        DrawKV(2 * cx + 1, 2 * cy + 1, px + 32, py + 32);
        const int t = MapCells[cx][cy].Ter;
        if (t % 16 == 5) Frame(93, px, py);
        // Values from 16 up take the first frame of a block of 15: 16 gives frame 108 and 64 gives
        // frame 153.
        if (t >= 16) Frame(93 + 15 * (t / 16), px + 10, py + 12);
        if (t == 4) Frame(92, px, py);
        if (t == 6) Frame(18, px + 16, py + 16);
        if (ShowGrid) Frame(29, px, py);
        const int u = MapCells[cx][cy].Obj;
        // The high four bits of Obj are the owner and the low four the class. Each owner has a
        // block of 15 frames from 93 on, so 35 (owner 2, class 3) draws frame 93 + 30 + 3 = 126.
        // Zero means an empty cell.
        if (u != 0) Frame(93 + 15 * (u / 16) + (u % 16), px + 8, py + 4);
      }
    }
  }

  // Turns a map cell into the pixel corner of its tile, going round the map edge. With ViewX 76 on
  // a map 80 wide, cell 2 gives (2 - 76 + 80) % 80 = 6, so px is 384. Adding the map size first
  // keeps the modulo from working on a negative number. px and py are written even when the answer
  // is false.
  bool OnScreen(int x, int y, int& px, int& py) {
    px = ((x - ViewX + MapWidth) % MapWidth) * 64;
    py = ((y - ViewY + MapHeight) % MapHeight) * 64;
    return px < ScreenW && py < ScreenH;
  }

  // Draws a row of 4-pixel marks, 6 pixels apart, along the bottom of each object's tile: armour
  // first, then shots, bright for what is left and dark for what is spent. With MaxArmor 2 the
  // armour marks start at px + 3 and px + 9, and the first shot mark follows at px + 15. The table
  // is counted from 1, which leaves SelObj 0 free to mean no selection.
  void StatusMarks() {
    for (int i = 1; i <= MaxObjects; ++i) {
      const TObjRec& o = ObjTable[i];
      if (!IsPresent(o)) continue;
      int px, py;
      if (!OnScreen(o.X, o.Y, px, py)) continue;
      const TShipRow& k = TShip[o.Cls];
      if (i == SelObj) Outline(px + 2, py + 2, px + 63, py + 63, PlayerColour[o.Owner]);
      for (int j = 1; j <= k.MaxArmor; ++j)
        Box(px + 6 * j - 3, py + 58, px + 6 * j + 1, py + 62, j <= o.Armor ? RGB(0, 255, 0) : RGB(0, 128, 0));
      for (int f = 1; f <= k.Fire; ++f) {
        const int j = k.MaxArmor + f;
        Box(px + 6 * j - 3, py + 58, px + 6 * j + 1, py + 62, f <= o.Shots ? RGB(255, 0, 0) : RGB(128, 0, 0));
      }
    }
  }

  // The selected object's fire range, as target marks.
  void FireRange() {
    // SelObj must not be 0 here; main checks that before calling.
    const TObjRec& o = ObjTable[SelObj];
    for (int d = 0; d < 8; ++d) {
      for (int s = 1; s <= TShip[o.Cls].Range; ++s) {
        const int x = (o.X + s * DirDX[d] + MapWidth) % MapWidth, y = (o.Y + s * DirDY[d] + MapHeight) % MapHeight;
        const TCell& cell = MapCells[x][y];
        int px, py;
        // A target is a cell of terrain 6 or one holding another player's object. An own object
        // gets no mark, but does not block the line either.
        if ((cell.Ter == 6 || (cell.Obj != 0 && cell.Obj / 16 != CurPlayer)) && OnScreen(x, y, px, py))
          Frame(80, px, py);
        // The stop comes after the mark, so a target standing on the blocking cell is still shown
        // while the cells behind it are not.
        if (cell.Ter == 2 || cell.Ter == 5) break;
      }
    }
  }

  // Outlines the cells the selected object could sail to, along eight straight lines. Other
  // terrain ends a line, but an occupied sea cell is only left without an outline and the line
  // goes on behind it.
  void SailRange() {
    const TObjRec& o = ObjTable[SelObj];
    for (int d = 0; d < 8; ++d) {
      // The reach differs by direction, since UntiMove takes the direction into account. If the
      // difference is zero or less, the loop below does not run.
      const int n = Form.GetMaxMove(o.Cls, o.X, o.Y) - Form.UntiMove(d, o.Cls);
      for (int s = 1; s <= n; ++s) {
        const int x = (o.X + s * DirDX[d] + MapWidth) % MapWidth, y = (o.Y + s * DirDY[d] + MapHeight) % MapHeight;
        const TCell& cell = MapCells[x][y];
        int px, py;
        if (cell.Obj == 0 && cell.Ter == 0 && OnScreen(x, y, px, py)) Outline(px + 2, py + 2, px + 62, py + 62, Silver);
        if (cell.Ter != 0) break;
      }
    }
  }

  void WindRose() {
    const int SW = ScreenW;
    Frame(88 + CurPlayer, SW - 103, 25);
    // Wind 0 to 7 runs clockwise from north and 8 is calm. A storm from direction d is stored as
    // -(d + 1), which keeps north distinct from plain wind: -1 is north and -3 is east. Even
    // directions light a letter, odd ones get a dot between two letters further down.
    const bool n = Wind == 0 || Wind == -1, s = Wind == 4 || Wind == -5, w = Wind == 6 || Wind == -7,
               e = Wind == 2 || Wind == -3;
    Text(SW - 69, 12, "N", n ? White : Silver, 12, fsBold);
    Text(SW - 69, 99, "S", s ? White : Silver, 12, fsBold);
    Text(SW - 118, 55, "W", w ? White : Silver, 12, fsBold);
    Text(SW - 24, 55, "E", e ? White : Silver, 12, fsBold);
    const std::string label = Wind == 8 ? "CALM" : Wind < 0 ? "STORM" : "WIND";
    Canvas().SetFontSize(9);
    const int x = SW - 64 - TextW(label) / 2;
    Text(x + 1, 59, label, Black, 9);
    Text(x, 58, label, White, 9);
    Canvas().SetBrushColor(White);
    if (Wind == 1 || Wind == -2) Canvas().Ellipse({SW - 44, 41, SW - 37, 48});
    if (Wind == 3 || Wind == -4) Canvas().Ellipse({SW - 44, 82, SW - 37, 89});
    if (Wind == 5 || Wind == -6) Canvas().Ellipse({SW - 88, 82, SW - 81, 89});
    if (Wind == 7 || Wind == -8) Canvas().Ellipse({SW - 88, 41, SW - 81, 48});
  }

  // Draws the panel for the current PanelRows and stores its top edge in the global PanelY. The
  // small map goes down first so that the border pieces and buttons lie over it. With PanelRows 2
  // on a screen 768 high the top is at 740, which leaves 28 rows in sight and skips the map.
  void Panel() {
    PanelY = ScreenH - 16 * PanelRows + 4;
    const int cx = PanelX + 6, cy = PanelY + 40;
    // The number of 32-pixel middle pieces that widen the panel for a wide map: 80 cells give 10 -
    // 8 = 2, and 64 cells or fewer give none.
    const int n = std::max(MapWidth / 8 - 8, 0);
    if (PanelRows > 2) {
      for (int r = 0; r <= MapHeight / 8; ++r)
        for (int c = 0; c <= MapWidth / 8 - 1; ++c) Frame(79, cx + 32 * c, cy + 32 * r - 8);
      Canvas().SetBrushColor(RGB(180, 120, 80));
      for (int r = 0; r <= 2 * MapHeight; ++r) {
        for (int c = 0; c <= 2 * MapWidth; ++c) {
          // A quarter tile becomes a square of 2 x 2 pixels, so a whole map cell measures 4 x 4 on
          // the small map.
          const int t = KVGrid[c][r], level = (t >> 8) & 15, m = t >> 12, px = cx + 2 * c, py = cy + 2 * r;
          if (level == 2) Canvas().FillRect({px, py, px + 2, py + 2});
          if (level != 1) continue;
          const TColor b = RGB(180, 120, 80);
          // For level 1 the top four bits choose which pixels are filled: 1 is the lower right, 2
          // the lower left, 4 the upper right and 8 the upper left, and 9 sets the pixels of 1 and
          // 8. 0 and 15 leave the square bare, and values without a case fill it whole.
          switch (m) {
            case 1:
              Canvas().SetPixel(px + 1, py + 1, b);
              break;
            case 2:
              Canvas().SetPixel(px, py + 1, b);
              break;
            case 4:
              Canvas().SetPixel(px + 1, py, b);
              break;
            case 6:
              Canvas().SetPixel(px, py + 1, b);
              break;
            case 8:
              Canvas().SetPixel(px, py, b);
              break;
            case 9:
              Canvas().SetPixel(px + 1, py + 1, b), Canvas().SetPixel(px, py, b);
              break;
            case 14:
              Canvas().SetPixel(px + 1, py, b), Canvas().SetPixel(px, py, b);
              break;
            case 0:
            case 15:
              break;
            default:
              Canvas().SetBrushColor(b), Canvas().FillRect({px, py, px + 2, py + 2});
              break;
          }
        }
      }
      for (int y = 0; y < MapHeight; ++y) {
        for (int x = 0; x < MapWidth; ++x) {
          const int u = MapCells[x][y].Obj;
          if (u == 0) continue;
          // A dot of 3 x 3 pixels inside the 4 x 4 cell leaves a gap, so that neighbouring objects
          // stay apart.
          Box(cx + 4 * x + 1, cy + 4 * y + 1, cx + 4 * x + 4, cy + 4 * y + 4, PlayerColour[u / 16]);
        }
      }
      Outline(cx + 4 * ViewX, cy + 4 * ViewY, cx + 4 * (ViewX + ViewCols - 1), cy + 4 * (ViewY + ViewRows - 1), White);
    }
    Frame(32, PanelX, PanelY);
    for (int i = 0; i < n; ++i) Frame(33, PanelX + 224 + 32 * i, PanelY);
    Frame(34, PanelX + 224 + 32 * n, PanelY);
    if (PanelRows > 2) {
      // R is the index of the last side piece. In a fully open panel the sides stop two pieces
      // earlier to make room for the bottom edge, which then begins 20 pixels above the end of the
      // screen. In a partly open one they run down to the screen's edge.
      const int R = PanelRows < PanelRowsOpen ? PanelRows - 3 : PanelRows - 5;
      for (int k = 0; k <= R; ++k) {
        Frame(35, PanelX, PanelY + 40 + 16 * k);
        Frame(36, PanelX + 262 + 32 * n, PanelY + 40 + 16 * k);
      }
      if (PanelRows == PanelRowsOpen) {
        const int yb = PanelY + 40 + 16 * (R + 1);
        Frame(37, PanelX, yb);
        for (int i = 0; i < n; ++i) Frame(38, PanelX + 224 + 32 * i, yb);
        Frame(39, PanelX + 224 + 32 * n, yb);
      }
    }
    // Each button state has a block of 13 frames, with button 1 at frame 40 for state 0. Button 2
    // in state 1 takes 13 + 2 + 39 = 54.
    for (int b = 1; b <= ButtonCount; ++b)
      Frame(13 * (BtnState[b] % 3) + b + 39, PanelX + Buttons[b].DrawX, PanelY + Buttons[b].DrawY);
    // The clock, as the game writes it.
    const int bx = Buttons[10].Corner[0][0], by = Buttons[10].Corner[0][1];
    // The light copy goes first, a little lower and to the right, and the black one over it. Both
    // follow the corner of button 10, so the clock moves with the panel.
    Text(PanelX + bx - 52, PanelY + by + 4, "12:45", RGB(250, 220, 180), 10, fsBold);
    Text(PanelX + bx - 53, PanelY + by + 2, "12:45", Black, 10, fsBold);
  }

  // A framed window of W x H tiles over whatever the surface holds.
  void Window(int W, int H) {
    const int x0 = (ScreenW - 64 * W) / 2, y0 = (ScreenH - 64 * H) / 2;
    for (int j = 1; j <= H; ++j) {
      for (int i = 1; i <= W; ++i) {
        // The background repeats after 8 columns and 5 rows. Counting from 1, columns 1 and 9 both
        // read from x 64 and column 8 reads from x 0.
        const int sx = 64 * (i % 8), sy = 64 * (j % 5), dx = x0 + 64 * (i - 1), dy = y0 + 64 * (j - 1);
        Canvas().CopyRect({dx, dy, dx + 64, dy + 64}, Fon.Canvas(), {sx, sy, sx + 64, sy + 64});
        int ox = 0, oy = 0;
        const int p = GetNomRamki(i, j, W, H, ox, oy);
        if (p >= 0) Frame(19 + p, dx + ox, dy + oy);
      }
    }
    // The offsets change sign between an edge piece and the far corner, which leaves a wider step
    // there: 104 pixels along the top and bottom, 96 down the sides. A second copy of the plain
    // edge piece, 64 pixels before the corner, bridges it. In a window two tiles high the left
    // side has no middle piece, so its copy is left out.
    if (H > 2) Frame(20, x0 - 20, y0 + 64 * (H - 2) + 16);
    Frame(23, x0 + 64 * (W - 2) + 20, y0 - 16);
    Frame(24, x0 + 64 * (W - 2) + 20, y0 + 64 * (H - 1) + 16);
    Frame(27, x0 + 64 * (W - 1) + 20, y0 + 64 * (H - 2) + 16);
  }

  // Gives the border piece for tile (i, j), counted from 1, and its pixel offset. Inner tiles give
  // -1 and leave dx and dy as they were, so the caller sets them to zero first.
  static int GetNomRamki(int i, int j, int W, int H, int& dx, int& dy) {
    int p = -1;
    // The tests below are not exclusive and the last match wins, so their order matters. In a
    // window of 6 x 2 the tile (6, 2) first gets piece 7 and then the corner piece 9.
    auto set = [&](int piece, int x, int y) { p = piece, dx = x, dy = y; };
    if (i == 1 && j == 1) set(0, -20, -16);
    if (i == 1 && j > 1 && j < H) set(1, -20, -16);
    if (i == 1 && j == H - 2) set(2, -20, -16);
    if (i == 1 && j == H) set(3, -20, 16);
    if (i > 1 && i < W && j == 1) set(4, -20, -16);
    if (i > 1 && i < W && j == H) set(5, -20, 16);
    if (i == W && j == 1) set(6, 20, -16);
    if (i == W && j == 2) set(7, 20, -16);
    if (i == W && j > 2 && j < H) set(8, 20, -16);
    if (i == W && j == H) set(9, 20, 16);
    return p;
  }

  // Centres the title on cx. Size and weight are set before measuring because the width depends on
  // both.
  void ShadowedTitle(int cx, int y, const std::string& s, int size) {
    Canvas().SetFontSize(size);
    Canvas().SetFontStyle(fsBold);
    const int w = TextW(s);
    Text(cx + 3 - w / 2, y + 3, s, Grey, size, fsBold);
    Text(cx - w / 2, y, s, RGB(0, 0, 224), size, fsBold);
  }

  // Uses one fixed sea frame for every quarter and leaves KVGrid alone, so the field's animation
  // does not move on.
  void SeaBackground() {
    for (int j = 0; j <= 2 * ViewRows; ++j)
      for (int i = 0; i <= 2 * ViewCols; ++i) Frame(16, 32 * i, 32 * j);
  }

  // hover is the index of the highlighted caption, 0 to 6. That caption is drawn again over its
  // black copy, first the grey shadow and then the blue text, which lands on the same spot and
  // covers the black.
  void Title(int hover) {
    SeaBackground();
    Window(4, 6);
    const int X0 = (ScreenW - 256) / 2, Y0 = (ScreenH - 384) / 2;
    Frame(154, X0 - 180, Y0);
    Frame(155, X0 - 322, Y0 + 141);
    Frame(156, X0 - 180, Y0 + 141);
    const char* captions[7] = {"New Game", "Save", "Load", "Rules", "Options", "Movie", "Exit"};
    Canvas().SetFontSize(24);
    Canvas().SetFontStyle(0);
    for (int i = 0; i < 7; ++i) Text(X0 + 128 - TextW(captions[i]) / 2, Y0 + 32 + 48 * i, captions[i], Black, 24);
    Text(X0 + 131 - TextW(captions[hover]) / 2, Y0 + 35 + 48 * hover, captions[hover], ShadowGrey, 24);
    Text(X0 + 128 - TextW(captions[hover]) / 2, Y0 + 32 + 48 * hover, captions[hover], RGB(0, 0, 224), 24);
  }

  void Setup() {
    Window(8, 6);
    // The offsets count from a square of 512 x 512, though the window is only 384 high. On a
    // screen 768 high Y0 is 128 while the window starts at 192, so the title at Y0 + 80 lies 16
    // pixels below its top.
    const int X0 = (ScreenW - 512) / 2, Y0 = (ScreenH - 512) / 2;
    for (int i = 1; i <= 4; ++i) Outline(X0 + 222 + 50 * i, Y0 + 159, X0 + 264 + 50 * i, Y0 + 199, Black);
    for (int j = 0; j <= 3; ++j) {
      Outline(X0 + 22 + 50 * j, Y0 + 159, X0 + 70 + 50 * j, Y0 + 175, Black);
      Outline(X0 + 22 + 50 * j, Y0 + 219, X0 + 70 + 50 * j, Y0 + 235, Black);
    }
    for (int l = 1; l <= 9; ++l) Outline(X0 + 50 * l - 27, Y0 + 309, X0 + 50 * l + 21, Y0 + 325, Black);
    for (int q = 0; q <= 3; ++q) {
      Outline(X0 + 30, Y0 + 340 + 20 * q, X0 + 42, Y0 + 352 + 20 * q, Black);
      Outline(X0 + 200, Y0 + 340 + 20 * q, X0 + 212, Y0 + 352 + 20 * q, Black);
    }
    Text(X0 + 220, Y0 + 145, "Players:", Black, 9, fsBold);
    for (int i = 0; i < 4; ++i) {
      Text(X0 + 290 + 50 * i, Y0 + 145, std::to_string(i + 1), Black, 9, fsBold);
      Frame(85 + (i == 0 ? 1 : i == 3 ? 0 : 2), X0 + 276 + 50 * i, Y0 + 162);
    }
    const char* labels[8] = {"Width:", "Height:", "Islands:", "Calms:", "Rock:", "Reeves:", "Mines:", "Forts:"};
    for (int k = 0; k < 8; ++k) Text(X0 + 24 + 50 * (k % 4), Y0 + (k < 4 ? 145 : 205), labels[k], Black, 9, fsBold);
    for (int l = 1; l <= 9; ++l) {
      Box(X0 + 50 * l - 27, Y0 + 255, X0 + 50 * l + 21, Y0 + 305, Navy);
      // Frames 94 to 102 are classes 1 to 9 in the colours of player 0.
      Frame(93 + l, X0 + 50 * l - 28, Y0 + 255);
      Text(X0 + 50 * l - 7, Y0 + 310, std::to_string(StartCounts[l]), Black, 9, fsBold);
    }
    const char* rules[8] = {
        "Additional Expereance", "All Ships Arround Forts", "Can Build New Forts", "Can Build New Ships",
        "Can Lay Mines",         "Smally Started % hit",    "Can Build Cannons",   "Cycling Maps"};
    for (int k = 0; k < 8; ++k) Text(X0 + (k % 2 ? 220 : 50), Y0 + 340 + 20 * (k / 2), rules[k], Black, 9, fsBold);
    // Must keep the same order as the labels above, since both are placed by the same index.
    const int values[8] = {MapWidth, MapHeight, IslandCount, CalmCount, RockCount, ReefCount, MineCount, FortCount};
    for (int k = 0; k < 8; ++k) {
      Canvas().SetFontSize(9);
      const std::string v = std::to_string(values[k]);
      Text(X0 + 46 + 50 * (k % 4) - TextW(v) / 2, Y0 + (k < 4 ? 160 : 220), v, RGB(0, 0, 224), 9, fsBold);
    }
    Text(X0 + 235, Y0 + 420, "< Ok >", RGB(0, 0, 224), 9, fsBold);
    ShadowedTitle(X0 + 255, Y0 + 80, "TIDEREACH", 18);
    // Two sample ticks, not read from the rule settings: the first box on the left and the second
    // on the right.
    Box(X0 + 32, Y0 + 342, X0 + 40, Y0 + 350, RGB(0, 0, 224));
    Box(X0 + 202, Y0 + 362, X0 + 210, Y0 + 370, RGB(0, 0, 224));
  }

  void Options() {
    Window(8, 4);
    const int X0 = (ScreenW - 512) / 2, Y0 = (ScreenH - 256) / 2;
    const char* labels[7] = {"Midi Music",          "Wave Effects",        "Grid on Game Field",  "View Time on Panel",
                             "Animate Moving Ship", "Animate Firing Ship", "Faster Computer Tour"};
    for (int q = 0; q < 7; ++q) {
      Outline(X0 + 30, Y0 + 60 + 20 * q, X0 + 42, Y0 + 72 + 20 * q, Black);
      Text(X0 + 50, Y0 + 60 + 20 * q, labels[q], Black, 9, fsBold);
      // Ticks every other option as a sample, so that both looks of the box are seen.
      if (q % 2 == 0) Box(X0 + 32, Y0 + 62 + 20 * q, X0 + 40, Y0 + 70 + 20 * q, RGB(0, 0, 224));
    }
    ShadowedTitle(X0 + 258, Y0 + 13, "GAME OPTIONS", 18);
    Canvas().SetFontSize(12);
    Text(X0 + 261 - TextW("< Ok >") / 2, Y0 + 230, "< Ok >", RGB(0, 0, 224), 12, fsBold);
  }

  void Rules() {
    Window(10, 7);
    const int X0 = (ScreenW - 640) / 2, Y0 = (ScreenH - 448) / 2;
    Text(X0 + 25, Y0 + 419, "<< Last", ShadowGrey, 14);
    Text(X0 + 553, Y0 + 419, "Next >>", ShadowGrey, 14);
    Text(X0 + 22, Y0 + 416, "<< Last", RGB(0, 0, 224), 14);
    Text(X0 + 550, Y0 + 416, "Next >>", RGB(0, 0, 224), 14);
    const char* lines[] = {"Gunfire runs in salvoes:",
                           "A discharge from a ship hits the target in 25% cases,",
                           "from a fort - in 50% cases, from a citadel - in 75% cases.",
                           "The rounds may be fired one by one, or several ones in",
                           "one salvo, even from several ships at the same time.",
                           "A lucky salvo can sink a ship in one hit. Firing is possible",
                           "from a distance not exceeding the ship's cannon range",
                           "specified in the table. It is impossible to fire via dry land",
                           "or rocks."};
    int y = Y0 + 30;
    for (size_t k = 0; k < std::size(lines); ++k) {
      Text(X0 + 70, y, lines[k], k == 0 ? RGB(0, 0, 224) : Black, 14);
      // Measured after the line is drawn, so the step fits the 14-point font that Text has just
      // set.
      y += Canvas().TextHeight("A");
    }
  }

  void GameOver() {
    Window(6, 2);
    const int X0 = (ScreenW - 384) / 2, Y0 = (ScreenH - 128) / 2;
    ShadowedTitle(X0 + 192, Y0 + 13, "G A M E   O V E R", 18);
  }

  // Writes the w x h part at (sx, sy) as a PNG, each pixel becoming a square of zoom x zoom. The
  // rectangle is not checked, so the caller must keep it on the surface.
  bool Save(const std::string& path, int sx, int sy, int w, int h, int zoom) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * zoom, h * zoom);
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards;
    // otherwise it may not notice the change.
    cairo_surface_flush(out);
    unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    const TLogPalette& p = *Surface.GetPalette();
    for (int y = 0; y < h * zoom; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
      // The whole-number division repeats each source row zoom times: at zoom 3 the output rows 0
      // to 2 all read row sy. Columns work the same way.
      const uint8_t* src = Surface.ScanLines[size_t(sy + y / zoom)];
      for (int x = 0; x < w * zoom; ++x) {
        const TPaletteEntry& e = p.Entries[src[sx + x / zoom]];
        row[x] = (uint32_t(e.Red) << 16) | (uint32_t(e.Green) << 8) | e.Blue;
      }
    }
    cairo_surface_mark_dirty(out);
    const bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    if (!ok) std::fprintf(stderr, "make-assets-preview: cannot write %s\n", path.c_str());
    return ok;
  }
};

// The view with the most to see: land, shallows, reefs, rocks, mines and
// ships, not all at the map's edge.
void ChooseView() {
  // Starting below zero means that the first view is taken even if it scores 0. Only a strictly
  // better score replaces it, so on a tie the topmost and then leftmost view stays.
  int best = -1;
  // Only views that lie wholly on the map are tried, so main can step through the chosen one
  // without wrapping coordinates.
  for (int vy = 0; vy + ViewRows <= MapHeight; ++vy) {
    for (int vx = 0; vx + ViewCols <= MapWidth; ++vx) {
      int land = 0, spots = 0, other = 0, ships = 0;
      for (int y = vy; y < vy + ViewRows; ++y) {
        for (int x = vx; x < vx + ViewCols; ++x) {
          const TCell& c = MapCells[x][y];
          land += c.Ter == 2;
          spots += c.Ter == 1;
          other += c.Ter >= 4;
          ships += c.Obj != 0;
        }
      }
      // The caps stop one kind of cell from deciding alone: land beyond 50 of the 192 cells adds
      // nothing. The best possible score is 50 + 36 + 36 + 40 = 162.
      const int score =
          std::min(land, 50) + 3 * std::min(spots, 12) + 3 * std::min(other, 12) + 4 * std::min(ships, 10);
      if (score > best) best = score, ViewX = vx, ViewY = vy;
    }
  }
}

// Writes the rectangle (x, y, w, h) of a PNG enlarged zoom times.
int Crop(char** a) {
  // Returns the exit code of the program, so 0 is success. The arguments follow the order of the
  // usage line, with the output path last.
  cairo_surface_t* in = cairo_image_surface_create_from_png(a[2]);
  if (cairo_surface_status(in) != CAIRO_STATUS_SUCCESS) return 1;
  const int x = std::stoi(a[3]), y = std::stoi(a[4]), w = std::stoi(a[5]), h = std::stoi(a[6]), z = std::stoi(a[7]);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * z, h * z);
  cairo_t* cr = cairo_create(out);
  cairo_scale(cr, z, z);
  // The scale is already set, so the shift counts in source pixels and brings (x, y) to the corner
  // of the output.
  cairo_set_source_surface(cr, in, -x, -y);
  // Nearest-pixel sampling keeps the enlarged pixels as hard squares instead of blurring them.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(out, a[8]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  cairo_surface_destroy(in);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 9 && std::string(argv[1]) == "--crop") return Crop(argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: make-assets-preview DATA-FOLDER OUT-FOLDER [SEED]\n");
    return 2;
  }
  const std::string data = argv[1], out = argv[2];
  const uint64_t seed = argc > 3 ? std::stoull(argv[3]) : 7;

  TScriptedPlatform platform;
  ResetGameState();
  // The sizes come after the reset and before Load and the map generation, both of which depend on
  // them.
  ScreenW = 1024;
  ScreenH = 768;
  ViewCols = 16;
  ViewRows = 12;
  MapWidth = 80;
  MapHeight = 40;
  MineCount = 12;
  RuleCycling = 1;
  TPreview pv;
  if (!pv.Load(data)) {
    std::fprintf(stderr, "make-assets-preview: cannot read the palette and sprite set in %s\n", data.c_str());
    return 1;
  }
  // Seeding right before the map is made lets the same seed give the same map again.
  RandSeed(seed);
  pv.Form.SetNewSize();
  if (!pv.Form.CreateIsland() || !pv.Form.SetRaceShip()) {
    std::fprintf(stderr, "make-assets-preview: the map could not be generated with seed %llu\n",
                 (unsigned long long)seed);
    return 1;
  }
  ChooseView();
  CurPlayer = 0;
  Wind = 3;
  // Select a ship of player 0 on the screen, with some wear for the bars.
  for (int i = 1; i <= MaxObjects; ++i) {
    TObjRec& o = ObjTable[i];
    if (!IsPresent(o)) continue;
    int px, py;
    // Takes the first fitting ship in table order; once SelObj is set, later ones are passed over.
    if (o.Owner == 0 && o.Cls <= 9 && pv.OnScreen(o.X, o.Y, px, py) && SelObj == 0) SelObj = i;
    // Every third object loses a point of armour but keeps at least one, and every fourth loses a
    // shot. Object 12 loses both.
    if (i % 3 == 0 && o.Armor > 1) o.Armor = uint8_t(o.Armor - 1);
    if (i % 4 == 0 && o.Shots > 0) o.Shots = uint8_t(o.Shots - 1);
  }
  // A wreck of each player on the open sea, if there is room.
  int wrecks = 0;
  for (int y = ViewY; y < ViewY + ViewRows && wrecks < 4; ++y)
    for (int x = ViewX + 2; x < ViewX + ViewCols && wrecks < 4; x += 3)
      if (MapCells[x][y].Ter == terSea && MapCells[x][y].Obj == 0 && (x + y) % 5 == 0)
        MapCells[x][y].Ter = uint8_t(16 * (++wrecks));

  PanelRows = PanelRowsOpen;
  // Shows one button in its second state and one in its third, so that the panel picture holds all
  // three button blocks.
  BtnState[2] = 1;
  BtnState[5] = 2;

  bool ok = true;
  pv.Field();
  pv.StatusMarks();
  if (SelObj != 0) {
    pv.SailRange();
    pv.FireRange();
  }
  // The work-site marks, on the first free cells of the view.
  {
    int placed = 0;
    for (int y = ViewY + 1; y < ViewY + ViewRows - 5 && placed < 4; ++y) {
      for (int x = ViewX + 1; x < ViewX + ViewCols - 3 && placed < 4; ++x) {
        const TCell& c = MapCells[x][y];
        // The four marks go by turns on land and sea: frames 81 and 83 on land, 82 and 84 on sea.
        const bool want = placed % 2 == 0 ? c.Ter == terLand : c.Ter == terSea;
        if (!want || c.Obj != 0) continue;
        int px, py;
        pv.OnScreen(x, y, px, py);
        pv.Frame(81 + placed, px, py);
        ++placed;
        // Together with the loop's own step this moves three columns on, so the marks do not crowd
        // together.
        x += 2;
      }
    }
  }
  pv.WindRose();
  pv.Panel();
  // The results are gathered with &=, so a picture that cannot be written does not stop the later
  // ones but still makes the exit code 1.
  ok &= pv.Save(out + "/field.png", 0, 0, ScreenW, ScreenH, 1);
  ok &= pv.Save(out + "/field-zoom.png", 0, 0, 512, 384, 3);

  // The panel closed: only the title bar's top rows show.
  PanelRows = 2;
  // Painting the field again removes the open panel and all marks, as those were only on the
  // surface.
  pv.Field();
  pv.WindRose();
  pv.Panel();
  ok &= pv.Save(out + "/field-closed.png", 0, ScreenH - 160, ScreenW, 160, 1);
  PanelRows = PanelRowsOpen;

  // The sea in its three phases, each patch drawn the way the field draws it.
  for (int phase = 0; phase < 3; ++phase)
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) pv.Frame(15 + phase, 140 * phase + 32 * i, 32 * j);
  // Three patches 128 wide, 140 apart, end at 280 + 128 = 408, the width saved here.
  ok &= pv.Save(out + "/sea-phases.png", 0, 0, 408, 128, 4);

  pv.Title(3);
  ok &= pv.Save(out + "/title.png", 0, 0, ScreenW, ScreenH, 1);

  // Windows over the field.
  pv.Field();
  pv.Setup();
  ok &= pv.Save(out + "/window-setup.png", 0, 0, ScreenW, ScreenH, 1);
  // The options as they open from the game: over the screen fill tile.
  for (int j = 0; j <= ViewRows; ++j)
    for (int i = 0; i <= ViewCols; ++i) pv.Frame(31, 64 * i, 64 * j);
  pv.Options();
  ok &= pv.Save(out + "/window-options.png", 0, 0, ScreenW, ScreenH, 1);
  pv.Field();
  pv.Rules();
  ok &= pv.Save(out + "/window-rules.png", 0, 0, ScreenW, ScreenH, 1);
  pv.Field();
  pv.GameOver();
  ok &= pv.Save(out + "/window-gameover.png", 0, 0, ScreenW, ScreenH, 1);
  // The window covers 384 x 128 at (320, 320). The cut leaves 40 pixels beside it and 30 above and
  // below, enough to take in the border that stands out past the tiles.
  ok &= pv.Save(out + "/window-gameover-zoom.png", 280, 290, 464, 188, 3);
  return ok ? 0 : 1;
}
