// SPDX-License-Identifier: GPL-3.0-or-later
// The eight pages of the rules, with the class table built from TShip, and the
// page-turning captions at the foot of the window.
#include "screens/RulesPages.h"

#include <span>
#include <string>

#include "game/Layout.h"
#include "graphics/Canvas.h"
#include "screens/Colors.h"
#include "screens/ScreenText.h"
#include "screens/Screens.h"

namespace {

// What one row of a page does. X is counted from the page's left margin LX;
// LY is the running line position.
enum TRowKind : uint8_t {
  rkLine,       // black text at (LX + X, LY), then LY moves down one line
  rkBlue,       // the same in InkBlue
  rkGap,        // LY moves down N pixels
  rkLabel,      // InkBlue text at (LX + X, LY + N); LY stays
  rkShadow,     // title-grey text at (LX + X, LY + N); LY stays
  rkTitleFont,  // font 18 bold from here on
  rkTextFont,   // font 14 regular from here on
};

// One drawing step of a page. The defaults let a row name just what its kind needs: a gap gives X
// and N, a font row its kind alone. X counts for the kinds that write text, N for rkGap, rkLabel
// and rkShadow; rkLine and rkBlue ignore N.
struct TPageRow {
  TRowKind Kind;
  int X = 0, N = 0;
  const char* Text = "";
};

// clang-format off
constexpr TPageRow Page0[] = {
  // kind       x    n    text
  {rkLine,      30,   0,  "When this adventurous game is being played by"},
  {rkLine,      30,   0,  "2 to 4 people, two to four times more meddlers"},
  {rkLine,      30,   0,  "hang around with their silly advice, although"},
  {rkLine,      30,   0,  "they know nothing but the name of the game:"},
  {rkGap,        0,  40},
  {rkTitleFont},
  {rkShadow,   128,   3,  "TIDEREACH"},
  {rkBlue,     124,   0,  "TIDEREACH"},
  {rkTextFont},
  {rkLabel,    350, -23,  "v " TIDEREACH_VERSION},
  {rkGap,        0,  20},
  {rkLine,       0,   0,  "The participants make their moves in turns. Before"},
  {rkLine,       0,   0,  "each turn the direction and force (calm-breeze-storm)"},
  {rkLine,       0,   0,  "of the wind are determined. In STORM, all the player's"},
  {rkLine,       0,   0,  "ships automatically crab the number of cells specified"},
  {rkLine,       0,   0,  "in the table. In this case a ship may hit reeves or rocks,"},
  {rkLine,       0,   0,  "be thrown out on a shallow or shore, and therefore"},
  {rkLine,       0,   0,  "suffer various damages:"},
};

// The wider margin of this page leaves room for the side headings. LX is X0 + 140, so a label at
// -110 stands at X0 + 30 and the line after it at X0 + 130. As rkLabel does not move LY, the two
// share one line; a label therefore has to come directly before the line it heads.
constexpr TPageRow Page1[] = {
  // kind       x    n    text
  {rkLabel,   -110,   0,  "Reeves"},
  {rkLine,     -10,   0,  "- except for monitors and cutters, all the ships"},
  {rkLine,       0,   0,  "suffer 1 damage. And at the next turn the reeved"},
  {rkLine,       0,   0,  "or calmed ship may sail 1 cell only."},
  {rkGap,        0,  20},
  {rkLabel,   -110,   0,  "Rocks"},
  {rkLine,     -10,   0,  "- the hitting ship breaks in flinders at once,"},
  {rkLine,       0,   0,  "regardless of its class."},
  {rkGap,        0,  40},
  {rkLabel,   -110,   0,  "Shallows"},
  {rkLine,     -10,   0,  "- except for cutters, steamships, corvettes and"},
  {rkLine,       0,   0,  "monitors, the ship stops stranded, and at the next"},
  {rkLine,       0,   0,  "turn it may sail 1 cell only."},
  {rkGap,        0,  20},
  {rkLabel,   -110,   0,  "Shores"},
  {rkLine,     -10,   0,  "- frigattes, battleships, flagmans and dreadnoughts"},
  {rkLine,       0,   0,  "are forbidden to sail here; if they got here in storm,"},
  {rkLine,       0,   0,  "they are processed as if they were stranded on a"},
  {rkLine,       0,   0,  "shallow."},
};

constexpr TPageRow Page2[] = {
  // kind       x    n    text
  {rkLine,       0,   0,  "When the wind is not storm (is breeze or calm) every ship of"},
  {rkLine,       0,   0,  "the player may sail and gun in any order. A ship may fire its"},
  {rkLine,       0,   0,  "guns several times while it has rounds left, see the table."},
  {rkLine,       0,   0,  "A ship is permitted only one sail per turn."},
  {rkGap,        0,  10},
  {rkLine,       0,   0,  "The sail range is determined as follows: before the wind - see"},
  {rkLine,       0,   0,  "the table, every 45 degrees of deviation subtract 1 cell from the"},
  {rkLine,       0,   0,  "specified sail range. A ship is permitted to sail less than its range"},
  {rkLine,       0,   0,  "or ride at anchor, except in storm. In calp weather a ship can"},
  {rkLine,       0,   0,  "sail in any direction, the calm range is shown in the table."},
};

constexpr TPageRow Page3[] = {
  // kind       x    n    text
  {rkBlue,       0,   0,  "Gunfire runs in salvoes:"},
  {rkLine,       0,   0,  "A discharge from a ship hits the target in 25% cases,"},
  {rkLine,       0,   0,  "from a fort - in 50% cases, from a citadel - in 75% cases."},
  {rkLine,       0,   0,  "The rounds may be fired one by one, or several ones in"},
  {rkLine,       0,   0,  "one salvo, even from several ships at the same time."},
  {rkLine,       0,   0,  "A lucky salvo can sink a ship in one hit. Firing is possible"},
  {rkLine,       0,   0,  "from a distance not exceeding the ship's cannon range"},
  {rkLine,       0,   0,  "specified in the table. It is impossible to fire via dry land"},
  {rkLine,       0,   0,  "or rocks."},
  {rkGap,        0,  20},
  {rkLine,       0,   0,  "The likelyhood to hit the target is 25%. If the target is hit,"},
  {rkLine,       0,   0,  "the attacking ship is awarded another 1% of hit. Thus the"},
  {rkLine,       0,   0,  "ship is gaining experience in precise gunfire. In case of"},
  {rkLine,       0,   0,  "a joint salvo from several ships the joint hit likelyhood is"},
  {rkLine,       0,   0,  "calculated as arithmetic mean of all the discharges."},
};

constexpr TPageRow Page4[] = {
  // kind       x    n    text
  {rkLine,       0,   0,  "To sink a ship, it has to be hit more than once in most cases."},
  {rkLine,       0,   0,  "The ship's persistence is determined by the table. Damages"},
  {rkLine,       0,   0,  "reduce the persistence, and when it runs out, the ship sinks."},
  {rkLine,       0,   0,  "A damaged ship can be drawn to a citadel or fort for repairs."},
  {rkLine,       0,   0,  "While on repairs, the ship should not fire neither sail - then"},
  {rkLine,       0,   0,  "it is being repaired automatically."},
};

constexpr TPageRow Page5[] = {
  // kind       x    n    text
  {rkBlue,     130,   0,  "FORTS AND CITADELS."},
  {rkGap,        0,  10},
  {rkLine,       0,   0,  "In a fort or citadel harbour a ship is not affected by storm."},
  {rkLine,       0,   0,  "Every harbour covers the area in the range of 2 cells from"},
  {rkLine,       0,   0,  "a fort or a citadel. Within a harbour every ship may move 2"},
  {rkLine,       0,   0,  "cells in any direction. A citadel can build ships of any class,"},
  {rkLine,       0,   0,  "spending various amounts of game turns for this job."},
  {rkLine,       0,   0,  "You can specify the class of a ship to build."},
  {rkGap,        0,  10},
  {rkLine,       0,   0,  "A special ship - the monitor - can build forts along the coast line."},
  {rkLine,       0,   0,  "To do that it should spend 5 turns in a row anchored on a shore,"},
  {rkLine,       0,   0,  "without any gunfire or movement. A storm can move the monitor"},
  {rkLine,       0,   0,  "and destroy the building site. The distance between neighbouring"},
  {rkLine,       0,   0,  "forts should be greater than 3 cells."},
};

// The class rows follow the heading (see DrawClassTable).
constexpr TPageRow Page6[] = {
  // kind       x    n    text
  {rkBlue,     110,   0,  "Armor  Fire Range  Breez  Calm  Storm  Hit%"},
};

// TIDEREACH_VERSION is joined to the text around it by the compiler, so it has to be a string
// literal, not a number or a variable.
constexpr TPageRow Page7[] = {
  // kind       x    n    text
  {rkBlue,     170,   0,  "CONTROL KEYS:"},
  {rkGap,        0,  10},
  {rkLine,       0,   0,  "To fire, click your ship, then an enemy or a mine it has in"},
  {rkLine,       0,   0,  "its sights (the pointer turns to a cross): the ship fires as"},
  {rkLine,       0,   0,  "many rounds as the target can take. For a group discharge"},
  {rkLine,       0,   0,  "(salvo) hold the [Shift] key and click each ship once per round,"},
  {rkLine,       0,   0,  "[Shift] with the right button takes one back; then click the aim."},
  {rkLine,       0,   0,  "To select what a citadel is building click the citadel with your"},
  {rkLine,       0,   0,  "right mouse button. (Works if the citadel has not yet fired this"},
  {rkLine,       0,   0,  "turn). A discharge made during construction voids the building"},
  {rkLine,       0,   0,  "order; the game asks first. Right click on the playing field"},
  {rkLine,       0,   0,  "centers the screen over the click. To end your turn click the"},
  {rkLine,       0,   0,  "wind rose. (Saving the game ends the turn automatically). On slow"},
  {rkLine,       0,   0,  "computers 800x600x8 is recommended, plus switch off"},
  {rkLine,       0,   0,  "the grid on the playing field."},
  {rkGap,        0,  35},
  {rkBlue,       0,   0,  "Tidereach v" TIDEREACH_VERSION " - made by the Tidereach developers."},
  {rkLine,       0,   0,  "Write to us through the project's pages."},
};
// clang-format on

struct TPage {
  int Margin;  // LX from X0
  // A view of one of the arrays above, which may differ in length. They live as long as the
  // program, so the view stays valid.
  std::span<const TPageRow> Rows;
};

// RulesPage indexes this table, so the order here is the order of the pages. An entry too many
// does not compile, but one too few does: the last element would then have no rows, pass the range
// check in DrawRules and show as an empty page.
constexpr TPage Pages[RulesPageCount] = {
    {70, Page0}, {140, Page1}, {70, Page2}, {70, Page3}, {70, Page4}, {70, Page5}, {70, Page6}, {70, Page7},
};
// The index of Page6 in Pages, counted from 0. If pages are inserted or reordered this number must
// follow, or the class rows are printed under another page's text.
constexpr int ClassTablePage = 6;

// The sail ranges print a dash where a class has none.
std::string SailRange(int n) { return n == 0 ? "- " : std::to_string(n); }

}  // namespace

// The columns are parted by fixed runs of spaces, not by measured positions, so a number with more
// digits pushes the rest of its row to the right. For armour 3, fire 4 and range 5 the row begins
// with 3, eight spaces, 4, eight spaces, 5 and then eleven spaces.
std::string ClassRowText(const TShipRow& row) {
  // The parentheses matter: with braces this would be a string of two characters, the one with
  // code 8 and a space.
  const std::string gap8(8, ' ');
  return std::to_string(row.MaxArmor) + gap8 + std::to_string(row.Fire) + gap8 + std::to_string(row.Range) +
         std::string(11, ' ') + SailRange(row.Breeze) + gap8 + SailRange(row.Calm) + gap8 + SailRange(row.Storm);
}

// Paints the window, then the captions at its foot, then the rows of the current page from top to
// bottom, and on one page the class table below them. The surface is used here without a check;
// ReDrawIsland returns early when there is none.
void DrawRules(const TForm1& form) {
  const TPoint o = WindowOrigin(RulesWindow);
  const int X0 = o.X, Y0 = o.Y;
  // The window comes first, since whatever is written before it would be painted over.
  DrawWINDOW(form, RulesWindow.Cols, RulesWindow.Rows);
  TCanvas& canvas = form.Surface->GetCanvas();
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(14);
  canvas.SetFontStyle(0);
  // All the shadows are written in a first pass and all the captions in a second, so a shadow
  // cannot fall on a neighbouring caption. The shadow lies three pixels right and down.
  canvas.SetFontColor(ShadowGrey);
  for (const TRulesButton& b : RulesButtons) canvas.TextOut(X0 + b.TextAt.X + 3, Y0 + b.TextAt.Y + 3, b.Text);
  canvas.SetFontColor(InkBlue);
  for (const TRulesButton& b : RulesButtons) canvas.TextOut(X0 + b.TextAt.X, Y0 + b.TextAt.Y, b.Text);

  // A page number outside the table leaves the window with its captions and no text, instead of
  // reading past the end of Pages.
  if (RulesPage < 0 || RulesPage >= int(std::size(Pages))) return;
  const TPage& page = Pages[RulesPage];
  const int LX = X0 + page.Margin;
  // Not const, because OutLineText takes it by reference and moves it down. It is the one thing
  // the rows share for their position, so moving or removing a row shifts what follows it.
  int LY = Y0 + 30;
  for (const TPageRow& row : page.Rows) {
    switch (row.Kind) {
      case rkLine:
        OutLineText(form, LX + row.X, LY, row.Text, Black);
        break;
      case rkBlue:
        OutLineText(form, LX + row.X, LY, row.Text, InkBlue);
        break;
      case rkGap:
        LY += row.N;
        break;
      // Writes beside or above the running line without moving it. N may be negative: on the first
      // page the name in rkBlue has already moved LY down, and -23 lifts the version back up
      // towards it.
      case rkLabel:
        canvas.SetFontColor(InkBlue);
        canvas.TextOut(LX + row.X, LY + row.N, row.Text);
        break;
      // Has to stand before the blue row it belongs to, as later text covers earlier text. On the
      // first page the grey name goes to LX + 128, LY + 3 and the blue one to LX + 124, LY, which
      // leaves the shadow four pixels right and three down.
      case rkShadow:
        canvas.SetFontColor(TitleGrey);
        canvas.TextOut(LX + row.X, LY + row.N, row.Text);
        break;
      // The font stays changed for the rows that follow until an rkTextFont row. A page left in
      // the title font would not affect the next drawing, which sets size 14 itself, but the class
      // table would inherit it.
      case rkTitleFont:
        canvas.SetFontSize(18);
        canvas.SetFontStyle(fsBold);
        break;
      case rkTextFont:
        canvas.SetFontSize(14);
        canvas.SetFontStyle(0);
        break;
    }
  }

  // The table continues at the LY and in the font the page's rows have left, so it starts right
  // under the heading.
  if (RulesPage != ClassTablePage) return;
  canvas.SetFontColor(Black);
  // Classes are numbered from 1, so row 0 of TShip is left out.
  for (int c = 1; c <= 14; ++c) {
    // The two TextOut calls leave LY alone, and the name comes last because OutLineText moves LY
    // to the next row. With the name first, the numbers would stand one line below it. The hit
    // percentage has a column of its own at LX + 450, so it stays aligned however wide the other
    // numbers are.
    canvas.TextOut(LX + 130, LY, ClassRowText(TShip[c]));
    canvas.TextOut(LX + 450, LY, std::to_string(TShip[c].HitPct) + "%");
    OutLineText(form, LX - 10, LY, TShip[c].Name, Black);
  }
}
