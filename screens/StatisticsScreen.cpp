// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics screen: the fleets' strength by turn as a line chart, the
// salvoes fired and hit as a bar chart, and a table of every figure, in a
// framed window over the field, the game-over box or the film's end.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/StatisticsLayout.h"
#include "graphics/Canvas.h"
#include "screens/Colors.h"
#include "screens/OwnerColours.h"
#include "screens/ScreenText.h"
#include "screens/Screens.h"
#include "screens/TextFit.h"

namespace {

constexpr TColor GridGrey = RGB(192, 192, 192);
constexpr TColor AxisInk = RGB(0, 0, 0);
constexpr TColor ButtonFace = RGB(192, 192, 192);

// Players are numbered from 0 inside the game and from 1 on the screen: index 0 reads "Player 1".
std::string PlayerName(int p) { return "Player " + std::to_string(p + 1); }

// What the screen writes and draws, laid out before any of it is drawn, so
// that the tests see the same boxes the screen fills.
class TStatisticsPicture {
public:
  // Fixes the layout, the window's origin and the list of players, and paints nothing. The form
  // must have a surface even when draw is false, because the text is measured with its canvas.
  // Players holds the seated ones in rising order, and the legend, both charts and the table go by
  // it.
  TStatisticsPicture(const TForm1& form, bool draw)
      : Form(form), Canvas(form.Surface->GetCanvas()), Draw(draw), L(StatisticsLayout()) {
    const TWindowShape w = StatisticsWindow();
    O = WindowOrigin(w);
    for (int p = 0; p < MaxPlayers; ++p)
      if (form.Stats.Seated(p)) Players.push_back(p);
  }

  // Runs the same steps whether or not it draws; the Draw checks further down hold back the
  // painting. The window goes first so that it does not cover the rest. Meant to run once for a
  // picture, as a second run would add every text box to Boxes again.
  void Make() {
    // Named so that it lives until Make returns, after the parts have changed the font and brush;
    // an unnamed temporary would end on this very line.
    const TKeepCanvas kept(Canvas);
    Canvas.SetBrushStyle(bsClear);
    if (Draw) DrawWINDOW(Form, StatisticsWindow().Cols, StatisticsWindow().Rows);
    Titles();
    LineChart();
    BarChart();
    Table();
    Buttons();
  }

  // In surface coordinates, with the window's origin added, in the order the texts are written.
  std::vector<TRect> Boxes;

private:
  // ---- Text ----
  void Font(int points, bool bold = false) {
    // Set even when nothing is drawn, since the widths and heights measured afterwards depend on
    // the current font.
    Canvas.SetFontSize(points);
    Canvas.SetFontStyle(bold ? fsBold : 0);
  }
  // Text with its top-left at (x, y) relative to the window.
  void Text(int x, int y, const std::string& text, TColor color = Black) {
    // The box is measured and recorded before the Draw check, which is what makes the boxes the
    // same in both modes. Text that bypasses this method has to record its own box, as the title
    // does.
    const int w = Canvas.TextWidth(text), h = Canvas.TextHeight(text);
    Boxes.push_back({O.X + x, O.Y + y, O.X + x + w, O.Y + y + h});
    if (!Draw) return;
    Canvas.SetBrushStyle(bsClear);  // over a fill, not in a box of its own
    Canvas.SetFontColor(color);
    if (color == Black)
      Canvas.TextOut(O.X + x, O.Y + y, text);
    else
      TextOnLightGround(Canvas, O.X + x, O.Y + y, text);
  }
  // Measures in the current font, so Font must be called before this and TextCentre, not after.
  void TextRight(int right, int y, const std::string& text, TColor color = Black) {
    Text(right - Canvas.TextWidth(text), y, text, color);
  }
  void TextCentre(int x, int y, const std::string& text, TColor color = Black) {
    Text(x - Canvas.TextWidth(text) / 2, y, text, color);
  }

  // ---- Shapes, relative to the window ----
  void Fill(int l, int t, int r, int b, TColor color) {
    // The right and bottom edges are not part of the fill. Empty or reversed rectangles are
    // dropped, so a bar of height 0 paints nothing.
    if (Draw && r > l && b > t) FillColor(Form, O.X + l, O.Y + t, O.X + r, O.Y + b, color);
  }
  // The four sides lie inside the rectangle. One that is a single pixel high still shows as a
  // line, which the bar chart relies on for a count of 0.
  void Frame(int l, int t, int r, int b, TColor color) {
    Fill(l, t, r, t + 1, color);
    Fill(l, b - 1, r, b, color);
    Fill(l, t, l + 1, b, color);
    Fill(r - 1, t, r, b, color);
  }
  // A line two pixels thick.
  void Line(int x0, int y0, int x1, int y1, TColor color) {
    // Bresenham's line in whole numbers, for any direction. dy is kept negative and err tells
    // which axis must step next. From (0, 0) to (3, 1), dx is 3, dy is -1 and err starts at 2; the
    // points visited are (0, 0), (1, 0), (2, 1) and (3, 1).
    if (!Draw) return;
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      // Each point is a block of 2 x 2 that reaches one pixel right and down. It is painted before
      // the end test, so a line whose ends coincide still leaves a block.
      Fill(x0, y0, x0 + 2, y0 + 2, color);
      if (x0 == x1 && y0 == y1) break;
      // Taken once before both tests: the first may change err, and the second must still judge
      // the old value for a diagonal step to come out right.
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  // Player p's mark centred on (x, y): the shape of their colour-blind base,
  // so that the lines part by shape as well as by colour.
  void Mark(int p, int x, int y, int r) {
    if (!Draw) return;
    // Ellipse and Polygon go straight to the canvas, without the shift that Fill adds, so the
    // window's origin is added here.
    x += O.X;
    y += O.Y;
    Canvas.SetPenStyle(psSolid);
    Canvas.SetBrushColor(ShownPlayerColor(p));
    // The player's index is used directly as the shape, so the order of TBaseShape decides who
    // gets which. An index without a case gets no mark.
    switch (static_cast<TBaseShape>(p)) {
      case bsRound:
        Canvas.Ellipse({x - r, y - r, x + r + 1, y + r + 1});
        break;
      case bsDiamond:
        Canvas.Polygon({{x - r - 1, y}, {x, y - r - 1}, {x + r + 1, y}, {x, y + r + 1}});
        break;
      case bsSquare:
        Canvas.Polygon({{x - r, y - r}, {x + r, y - r}, {x + r, y + r}, {x - r, y + r}});
        break;
      case bsSwallowtail:
        Canvas.Polygon({{x - r, y - r}, {x + r, y - r}, {x + r / 2, y}, {x + r, y + r}, {x - r, y + r}});
        break;
    }
    Canvas.SetBrushStyle(bsClear);
  }

  // ---- The parts ----
  void Titles() {
    Font(L.FontPoints + 9, true);
    // Written by ShadowedTitle and not through Text, hence the Draw check and the box recorded by
    // hand. The box is three pixels larger on the right and at the bottom to take in the shadow.
    if (Draw) ShadowedTitle(Canvas, O.X + L.Width / 2, O.Y + L.TitleTop, "S T A T I S T I C S");
    const int w = Canvas.TextWidth("S T A T I S T I C S"), h = Canvas.TextHeight("S");
    Boxes.push_back({O.X + (L.Width - w) / 2, O.Y + L.TitleTop, O.X + (L.Width + w) / 2 + 3, O.Y + L.TitleTop + h + 3});

    Font(L.FontPoints);
    // A film is named first, even if the figures also come from a loaded game.
    std::string what = "Turn " + std::to_string(TurnNumber);
    if (Form.Movie)
      what += ", counted over the film";
    else if (Form.Stats.FromLoad())
      what += ", counted from the game's load";
    else
      what += ", counted from the game's start";
    Text(L.Pad, L.LegendTop, what);
    // The legend: each player's mark and name, from the right.
    const int mark = L.Line / 3;
    int right = L.Width - L.Pad;
    for (auto it = Players.rbegin(); it != Players.rend(); ++it) {
      const std::string name = PlayerName(*it);
      TextRight(right, L.LegendTop, name, ShownPlayerColor(*it));
      right -= Canvas.TextWidth(name) + 4;
      Line(right - 4 * mark, L.LegendTop + L.Line / 2, right, L.LegendTop + L.Line / 2, ShownPlayerColor(*it));
      Mark(*it, right - 2 * mark, L.LegendTop + L.Line / 2, mark);
      right -= 4 * mark + 16;
    }
  }

  // The y axis of a chart from 0 to the top tick: its labels on the left,
  // its grid lines across; returns the plot's left edge.
  int ValueAxis(const TBox& box, int plotTop, int plotBottom, const std::vector<int>& ticks) {
    // The font is set first because the widest label decides where the plot begins. The ticks must
    // not be empty, and the last is taken as the top of the scale.
    Font(L.FontPoints);
    int labelW = 0;
    for (const int t : ticks) labelW = std::max(labelW, Canvas.TextWidth(std::to_string(t)));
    const int left = box.Left + labelW + 6;
    const int top = ticks.back();
    for (const int t : ticks) {
      // Multiplied before dividing, as t / top in whole numbers would be 0 below the top. With the
      // plot from 100 to 300 and a top of 50, tick 20 lies at 300 - 200 * 20 / 50 = 220.
      const int y = plotBottom - (plotBottom - plotTop) * t / std::max(top, 1);
      Fill(left, y, box.Right, y + 1, t == 0 ? AxisInk : GridGrey);
      TextRight(left - 4, y - L.Line / 2, std::to_string(t));
    }
    Fill(left, plotTop, left + 1, plotBottom + 1, AxisInk);
    return left;
  }

  void LineChart() {
    const TBox& b = L.LineChart;
    Font(L.FontPoints, true);
    Text(b.Left, b.Top, "Fleet strength (armour) by turn");
    const int plotTop = b.Top + L.Line + L.Line / 2, plotBottom = b.Bottom - L.Line - 4;
    const std::vector<TStatRow>& rows = Form.Stats.Rows();
    // most starts at 1 so that the scale has some height when there are no rows or all fleets are
    // at 0. The first turn is read from the front row, which relies on the rows being in turn
    // order.
    int most = 1, first = rows.empty() ? 1 : rows.front().Turn, last = first;
    for (const TStatRow& r : rows) {
      most = std::max(most, r.Armour);
      last = std::max(last, r.Turn);
    }
    const std::vector<int> ticks = ChartTicks(most);
    const int left = ValueAxis(b, plotTop, plotBottom, ticks);
    const int right = b.Right - 8;
    // At least 1, because xOf divides by it and a single counted turn would give 0.
    const int span = std::max(last - first, 1);
    const auto xOf = [&](int turn) { return left + (right - left) * (turn - first) / span; };
    const auto yOf = [&](int armour) { return plotBottom - (plotBottom - plotTop) * armour / ticks.back(); };

    // The turns: round steps from the first turn counted, as many as fit.
    Font(L.FontPoints);
    // The last turn stands for the widest label, with 12 pixels to part it from the next.
    const int labelW = Canvas.TextWidth(std::to_string(last)) + 12;
    const int room = std::max(1, (right - left) / labelW);
    const std::vector<int> steps = ChartTicks(span, room);
    const int step = steps.size() > 1 ? steps[1] : 1;
    // Rounds the first turn up to a multiple of the step: from turn 7 with step 5, (7 + 4) / 5 * 5
    // gives 10, and the labels go on with 15 and 20.
    for (int turn = (first + step - 1) / step * step; turn <= last; turn += step) {
      const int x = xOf(turn);
      Fill(x, plotBottom, x + 1, plotBottom + 4, AxisInk);
      TextCentre(x, plotBottom + 4, std::to_string(turn));
    }

    for (const int p : Players) {
      // px stays -1 until the player's first row has been seen, so no line is drawn to that point
      // from nowhere.
      int px = -1, py = -1, n = 0, shown = 0;
      // Thins out the marks on long games, judging by the average number of rows for a player.
      // With 240 rows and 4 players that is 60, and 60 / 12 puts a mark on every fifth point;
      // below 24 rows each, every point gets one.
      const int every = std::max<int>(1, static_cast<int>(rows.size() / Players.size()) / 12);
      for (const TStatRow& r : rows) {
        if (r.Player != p) continue;
        const int x = xOf(r.Turn), y = yOf(r.Armour);
        if (px >= 0) Line(px, py, x, y, ShownPlayerColor(p));
        px = x;
        py = y;
        if (n++ % every == 0) ++shown, Mark(p, x, y, L.Line / 4 + 1);
      }
      if (px >= 0 && shown > 0) Mark(p, px, py, L.Line / 4 + 1);  // where each fleet stands now
    }
  }

  void BarChart() {
    const TBox& b = L.BarChart;
    Font(L.FontPoints, true);
    Text(b.Left, b.Top, "Salvoes fired and hit");
    const int plotTop = b.Top + L.Line + L.Line / 2, plotBottom = b.Bottom - L.Line - 4;
    // The scale follows the salvoes fired alone, so the bars for hits stay inside the plot as long
    // as hits do not exceed salvoes.
    int most = 1;
    for (const int p : Players) most = std::max(most, Form.Stats.Tally(p).Salvoes);
    const std::vector<int> ticks = ChartTicks(most);
    const int left = ValueAxis(b, plotTop, plotBottom, ticks);
    // Each player gets an equal slot with two bars centred in it. A slot of 90 gives bars of 30
    // and a margin of (90 - 60) / 2 = 15 on either side. The lower bound of 1 avoids dividing by
    // zero when nobody is seated.
    const int group = (b.Right - left) / std::max<int>(1, static_cast<int>(Players.size()));
    const int bar = std::max(4, group / 3);
    Font(L.FontPoints);
    for (size_t k = 0; k < Players.size(); ++k) {
      const int p = Players[k];
      const TPlayerTally& t = Form.Stats.Tally(p);
      const int x = left + static_cast<int>(k) * group + (group - 2 * bar) / 2;
      const auto yOf = [&](int v) { return plotBottom - (plotBottom - plotTop) * v / ticks.back(); };
      const TOwnerInks inks = ShownInks(p);
      Fill(x, yOf(t.Salvoes), x + bar, plotBottom, inks.Pale);
      // The frame reaches one pixel below the fill, onto the axis. For a count of 0 the fill
      // vanishes but the frame leaves a line there.
      Frame(x, yOf(t.Salvoes), x + bar, plotBottom + 1, AxisInk);
      Fill(x + bar, yOf(t.SalvoesHit), x + 2 * bar, plotBottom, inks.Own);
      Frame(x + bar, yOf(t.SalvoesHit), x + 2 * bar, plotBottom + 1, AxisInk);
      TextCentre(x + bar, plotBottom + 4, "P" + std::to_string(p + 1), ShownPlayerColor(p));
    }
    // What the two bars are, to the right of the title.
    const int key = L.Line - 6;
    // Laid out from the right edge leftwards, each word before its sample. The samples are plain
    // greys, as the bars themselves take the players' colours.
    int right = b.Right;
    TextRight(right, b.Top, "hit");
    right -= Canvas.TextWidth("hit") + 4;
    Fill(right - key, b.Top + 3, right, b.Top + 3 + key, Grey);
    right -= key + 10;
    TextRight(right, b.Top, "fired");
    right -= Canvas.TextWidth("fired") + 4;
    Fill(right - key, b.Top + 3, right, b.Top + 3 + key, Silver);
    Frame(right - key, b.Top + 3, right, b.Top + 3 + key, AxisInk);
  }

  // One line of the table. Value is a plain function pointer, so the lambdas given for it cannot
  // capture anything; what they show must come from the row.
  struct TFigure {
    const char* Label;
    std::string (*Value)(const TStatRow& row);
  };

  // Joins the numbers with slashes: 3, 1 and 2 become "3/1/2". The empty text marks the first
  // number, which gets no slash before it.
  static std::string Slash(std::initializer_list<int> values) {
    std::string text;
    for (const int v : values) text += (text.empty() ? "" : "/") + std::to_string(v);
    return text;
  }

  void Table() {
    // The order decides the place: the first seven go to the left half and the other five to the
    // right. The halves hold 14 between them, and a figure beyond that would not be shown.
    static const TFigure figures[] = {
        {"Fleet armour", [](const TStatRow& r) { return std::to_string(r.Armour); }},
        {"Ships/strongholds/cannons",
         [](const TStatRow& r) {
           return Slash({r.Ships, r.Strongholds, r.Cannons});
         }},
        {"Salvoes fired/hit",
         [](const TStatRow& r) {
           return Slash({r.Tally.Salvoes, r.Tally.SalvoesHit});
         }},
        {"Hit rate",
         [](const TStatRow& r) {
           char text[16];
           std::snprintf(text, sizeof text, "%.0f%%", 100.0 * r.Tally.HitRate());
           return std::string(text);
         }},
        {"Rounds fired/hit",
         [](const TStatRow& r) {
           return Slash({r.Tally.Rounds, r.Tally.RoundsHit});
         }},
        {"Damage dealt/taken",
         [](const TStatRow& r) {
           return Slash({r.Tally.DamageDealt, r.Tally.DamageTaken});
         }},
        {"Storm drifts", [](const TStatRow& r) { return std::to_string(r.Tally.Drifts); }},
        {"Ships lost/sunk",
         [](const TStatRow& r) {
           return Slash({r.Tally.ShipsLost, r.Tally.ShipsSunk});
         }},
        {"Strongholds lost/taken",
         [](const TStatRow& r) {
           return Slash({r.Tally.StrongholdsLost, r.Tally.StrongholdsTaken});
         }},
        {"Cannons lost/sunk",
         [](const TStatRow& r) {
           return Slash({r.Tally.CannonsLost, r.Tally.CannonsSunk});
         }},
        {"Built ships/cannons/forts",
         [](const TStatRow& r) {
           return Slash({r.Tally.ShipsBuilt, r.Tally.CannonsBuilt, r.Tally.FortsBuilt});
         }},
        {"Mines laid/struck",
         [](const TStatRow& r) {
           return Slash({r.Tally.MinesLaid, r.Tally.MinesStruck});
         }},
    };
    // The figures as they stand: each player's last row, its tally now.
    std::vector<TStatRow> now;
    // Runs parallel to Players, so index k means the same player in both. The tally is replaced by
    // the current one because the last row may have been recorded before the latest events.
    for (const int p : Players) {
      TStatRow r;
      if (const TStatRow* last = Form.Stats.LastRow(p)) r = *last;
      r.Tally = Form.Stats.Tally(p);
      now.push_back(r);
    }
    const TBox& b = L.Table;
    const int half = (b.Right - b.Left) / 2;
    constexpr int perHalf = 7;
    const int count = static_cast<int>(std::size(figures));
    const int columns = std::max<int>(1, static_cast<int>(Players.size()));
    // Each half's label column and value columns, in the largest font
    // (down to 7 points) whose widest figures fit the half.
    int labelW[2] = {}, colW[2] = {};
    // Tries sizes from the largest down and stops at the first that fits. The font it stops at
    // stays set, and the drawing below depends on that, so no other Font call may come between. If
    // none fits, the widths for 7 points are used.
    for (int points = L.FontPoints; points >= 7; --points) {
      Font(points);
      bool fits = true;
      for (int h = 0; h < 2; ++h) {
        int valueW = Canvas.TextWidth("P4");
        labelW[h] = 0;
        for (int f = h * perHalf; f < std::min(count, (h + 1) * perHalf); ++f) {
          labelW[h] = std::max(labelW[h], Canvas.TextWidth(figures[f].Label));
          for (const TStatRow& r : now) valueW = std::max(valueW, Canvas.TextWidth(figures[f].Value(r)));
        }
        // With a half of 400, labels of 150 and 4 players a column is (400 - 16 - 150) / 4 = 58
        // wide, unless the cap is lower. The figures then fit up to a width of 52.
        colW[h] = std::min((half - 16 - labelW[h]) / columns, 5 * L.Line);  // near their labels on a wide screen
        // Collects the verdict without leaving the loop, so that both halves have widths for this
        // size even when the first is too narrow.
        fits = fits && colW[h] >= valueW + 6;
      }
      if (fits) break;
    }
    for (int h = 0; h < 2; ++h) {
      const int left = b.Left + h * half;
      const int valuesLeft = left + labelW[h] + 8;
      for (size_t k = 0; k < Players.size(); ++k) {
        const int right = valuesLeft + colW[h] * (static_cast<int>(k) + 1);
        TextRight(right, b.Top, "P" + std::to_string(Players[k] + 1), ShownPlayerColor(Players[k]));
      }
      for (int f = h * perHalf; f < std::min(count, (h + 1) * perHalf); ++f) {
        const int y = b.Top + L.Line * (f - h * perHalf + 1);
        Text(left, y, figures[f].Label);
        for (size_t k = 0; k < now.size(); ++k)
          TextRight(valuesLeft + colW[h] * (static_cast<int>(k) + 1), y, figures[f].Value(now[k]));
      }
    }
  }

  // Paints a button in the place the layout gives it. The bold font is set before the caption is
  // cut, as the cut depends on its width; four pixels stay free on either side.
  void Button(const TBox& box, const std::string& caption) {
    Fill(box.Left, box.Top, box.Right, box.Bottom, ButtonFace);
    Frame(box.Left, box.Top, box.Right, box.Bottom, AxisInk);
    Font(L.FontPoints, true);
    const std::string fitted = FitToWidth(Canvas, caption, box.Right - box.Left - 8);
    TextCentre((box.Left + box.Right) / 2, (box.Top + box.Bottom - L.Line) / 2, fitted);
  }

  void Buttons() {
    Button(L.SaveButton, "Save as CSV (C)");
    Button(L.CloseButton, "Close (Esc)");
    if (Form.StatsSaved.empty()) return;
    // Where it went, between the buttons: cut to the room it has.
    Font(L.FontPoints);
    // Leaves eight pixels to each button when the text is centred between them.
    const int room = L.CloseButton.Left - L.SaveButton.Right - 16;
    // When too long, a "Saved as " message keeps just the last folder and the file name: "Saved as
    // /a/b/c.csv" becomes the same words with an ellipsis and "/b/c.csv". Other messages, and
    // paths with fewer than two slashes, skip this and are simply cut by FitToWidth below. The
    // colour goes by the full message: black if it begins with "Saved", else maroon.
    std::string said = Form.StatsSaved;
    // A long folder gives way to the file's own name.
    if (const size_t name = said.rfind('/'), folder = name == std::string::npos ? name : said.rfind('/', name - 1);
        Canvas.TextWidth(said) > room && folder != std::string::npos && said.rfind("Saved as ", 0) == 0)
      said = "Saved as \u2026" + said.substr(folder);
    const std::string fitted = FitToWidth(Canvas, said, room);
    TextCentre((L.SaveButton.Right + L.CloseButton.Left) / 2, (L.SaveButton.Top + L.SaveButton.Bottom - L.Line) / 2,
               fitted, Form.StatsSaved.rfind("Saved", 0) == 0 ? Black : Maroon);
  }

  const TForm1& Form;
  TCanvas& Canvas;
  const bool Draw;
  // Taken once at construction, so all parts of one picture go by the same measures.
  const TStatisticsLayout L;
  TPoint O;
  std::vector<int> Players;
};

}  // namespace

void DrawStatistics(const TForm1& form) {
  TStatisticsPicture picture(form, true);
  picture.Make();
}

// Runs the whole layout without painting, yet sets fonts and measures on the form's canvas, so it
// needs a surface just as the drawing does.
std::vector<TRect> StatisticsTextBoxes(const TForm1& form) {
  TStatisticsPicture picture(form, false);
  picture.Make();
  return picture.Boxes;
}
