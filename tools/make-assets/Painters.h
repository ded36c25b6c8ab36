// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's own painters: terrain, marks, window border, panel bars,
// the title picture and the parchment background. Each paints one frame of
// the size the geometry table gives into a transparent picture.
#pragma once

#include <vector>

#include "ArtKit.h"
#include "graphics/Frames.h"

namespace art {

// ---- Terrain (Terrain.cpp, TerrainPieces.cpp) ----
// Land, coast and sea quarters share one texture period (32 pixels) and, in
// every look, the classic pictures along their edges, so any two of them
// join seamlessly; the sea phases differ only away from the edges, so
// neighbours in different phases join too. Look 0 is the classic picture.
void PaintLand(TPaint& p, int look);
// Corner mask 1..14: 8 top-left, 4 top-right, 2 bottom-left, 1 bottom-right.
void PaintCoast(TPaint& p, int mask, int look);
void PaintSea(TPaint& p, int phase, int look);
// Quarter 0..3 (top-left, top-right, bottom-left, bottom-right) of a shallow
// spot's shoal of the shape.
void PaintShoal(TPaint& p, int quarter, int shape);
void PaintMine(TPaint& p);
void PaintReef(TPaint& p, int look);
void PaintRock(TPaint& p);
void PaintGrid(TPaint& p);
void PaintFill(TPaint& p);
void PaintMapSea(TPaint& p);
void PaintSplash(TPaint& p);

// ---- Marks over the field (Marks.cpp) ----
// 0 target, 1 fort being built, 2 fort may be built, 3 mine being laid,
// 4 mine may be laid.
void PaintMark(TPaint& p, int mark);

// ---- Framed windows and the panel (BorderPieces.cpp, PanelBars.cpp) ----
void PaintBorderPiece(TPaint& p, int piece);
void PaintPanelPiece(TPaint& p, int piece);

// ---- The picture beside the title menu (TitlePicture.cpp) ----
// Piece 0 top right, 1 bottom left, 2 bottom right.
void PaintTitlePiece(TPaint& p, int piece);
// The game's name beside the title menu, w x h.
void PaintTitleLogo(cairo_t* cr, int w, int h);

// ---- The parchment background of framed windows (Parchment.cpp) ----
constexpr int ParchmentW = 553, ParchmentH = 320;
// Row by row, palette indices.
std::vector<uint8_t> PaintParchment();

}  // namespace art
