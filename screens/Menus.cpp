// SPDX-License-Identifier: GPL-3.0-or-later
// The windows between games: the title menu with its picture and hover
// highlight, the new-game setup and the game options.
// Each is repainted on every tick from the current settings; where each
// control stands is the window's layout table (game/Layout.h).
#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/Admiral.h"
#include "game/Classes.h"
#include "game/ControlHints.h"
#include "game/Layout.h"
#include "graphics/Canvas.h"
#include "graphics/Frames.h"
#include "platform/Platform.h"
#include "screens/Colors.h"
#include "screens/FieldTiles.h"
#include "screens/ScreenText.h"
#include "screens/Screens.h"

namespace {

// A layout box placed at the window's origin o: framed in the brush colour,
// or filled.
void Frame(TCanvas& canvas, const TBox& box, TPoint o) { canvas.FrameRect(box.Moved(o.X, o.Y).Rect()); }
void Fill(const TForm1& form, const TBox& box, TPoint o, TColor color) {
  FillColor(form, o.X + box.Left, o.Y + box.Top, o.X + box.Right, o.Y + box.Bottom, color);
}
void Text(TCanvas& canvas, TPoint at, TPoint o, const std::string& text) {
  canvas.TextOut(o.X + at.X, o.Y + at.Y, text);
}
void Centred(TCanvas& canvas, TPoint at, TPoint o, const std::string& text) {
  TextCentred(canvas, o.X + at.X, o.Y + at.Y, text);
}

// The sea tiles behind the title menu and the options while no game exists,
// to the surface's very edge: nothing of the last picture may show beside them.
// The looks of the field's sea keep it from repeating every tile.
void TileSeaBackground(const TForm1& form) {
  const int held = form.Sprite ? form.Sprite->FrameCount : 0;
  form.LayTiles([held](int i, int j) { return BackgroundSeaFrame(i, j, held); }, 32, 2 * ViewCols, 2 * ViewRows);
}

// The counters' labels, each above its box. Where the label before it in the
// row runs long ("Reeves:"), a label moves right to keep a clear gap.
void DrawCounterLabels(TCanvas& canvas, TPoint o) {
  constexpr int gap = 7;
  int rowTop = -1, nextFree = 0;
  for (const TSetupCounter& c : SetupCounters) {
    TPoint at = c.LabelAt();
    if (c.Top != rowTop) {
      rowTop = c.Top;
    } else {
      at.X = std::max(at.X, nextFree);
    }
    Text(canvas, at, o, c.Label);
    nextFree = at.X + canvas.TextWidth(c.Label) + gap;
  }
}

// A heading cut into the parchment, centred on x at y, lit from the upper
// left: the groove's upper left wall in shadow, its lower right lip in the
// paper's light, its floor in a warm brown between them.
constexpr TColor EngravedShadow = RGB(40, 24, 14);
constexpr TColor EngravedFloor = RGB(112, 78, 52);
constexpr TColor EngravedLight = RGB(252, 245, 224);
void EngravedTitle(TCanvas& canvas, int x, int y, const std::string& text) {
  canvas.SetFontColor(EngravedShadow);
  TextCentred(canvas, x - 1, y - 1, text);
  canvas.SetFontColor(EngravedLight);
  TextCentred(canvas, x + 1, y + 1, text);
  canvas.SetFontColor(EngravedFloor);
  TextCentred(canvas, x, y, text);
}

// A check box: the inked square on clean paper, and when marked a tick in
// the game's blue ink across its mark, drawn two pixels thick.
constexpr TColor BoxPaper = RGB(252, 245, 224);
void CheckBox(const TForm1& form, const TBox& box, const TBox& mark, TPoint o, bool marked) {
  Fill(form, {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, o, BoxPaper);
  TCanvas& canvas = form.Surface->GetCanvas();
  canvas.SetBrushColor(Black);
  Frame(canvas, box, o);
  if (!marked) return;
  const int l = o.X + mark.Left, t = o.Y + mark.Top;
  // Down to the foot of the tick, then the long stroke up to the right.
  const TPoint stroke[3] = {{l, t + 3}, {l + 3, t + 6}, {l + 7, t - 1}};
  canvas.SetBrushColor(InkBlue);
  for (int k = 0; k < 2; ++k) {
    const TPoint a = stroke[k], b = stroke[k + 1];
    const int n = std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
    for (int i = 0; i <= n; ++i) {
      const int x = a.X + (b.X - a.X) * i / n, y = a.Y + (b.Y - a.Y) * i / n;
      canvas.FillRect({x, y, x + 2, y + 2});
    }
  }
}

// The game's name right of the title window, its top a little below the
// window's, as close to the window as the screen's width leaves it room,
// and never past the setup window's right frame: the setup opens over the
// title screen and covers the name whole.
void DrawTitleLogo(const TForm1& form, TPoint o) {
  if (!form.Sprite || form.Sprite->FrameOr(frTitleLogo, -1) < 0) return;  // a classic set has none
  form.Sprite->SelectFrame(frTitleLogo);
  const int w = form.Sprite->FrameWidth();
  const int right = o.X + 64 * TitleWindow.Cols + 20;  // the window's right frame ends here
  const int setupRight = SetupWindowOrigin().X + 64 * SetupWindow.Cols + 20;
  const int x = std::min(right + std::clamp((ScreenW - right - w) / 2, 0, 48), setupRight - w);
  DrawFrame(form, frTitleLogo, std::max(x, right), o.Y + 16);
}

}  // namespace

void DrawTitleMenu(const TForm1& form) {
  const TPoint o = WindowOrigin(TitleWindow);
  if (CurPlayer == -1) TileSeaBackground(form);
  DrawWINDOW(form, TitleWindow.Cols, TitleWindow.Rows);
  // The picture left of the window; on a narrow screen its outer piece does
  // not fit and is left out.
  DrawFrame(form, frLighthouseTop, o.X - 180, o.Y);
  DrawFrame(form, frShipUnderSail, o.X - 322, o.Y + 141);
  DrawFrame(form, frLighthouseFoot, o.X - 180, o.Y + 141);
  DrawTitleLogo(form, o);

  TCanvas& canvas = form.Surface->GetCanvas();
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(24);
  canvas.SetFontStyle(0);
  canvas.SetFontColor(Black);
  const auto caption = [&](int i) { return TPoint{TitleCaptionX, TitleBandTop + TitleBand * i}; };
  // An item that cannot act now is greyed; a click on it says why.
  const auto ink = [](int i) { return *TitleItemRefusal(i) != 0 ? Grey : Black; };
  for (int i = 0; i < TitleItemCount; ++i) {
    canvas.SetFontColor(ink(i));
    Centred(canvas, caption(i), o, TitleCaptions[i]);
  }

  // The caption under the pointer lights up, else the keyboard's.
  int mx = 0, my = 0;
  Platform().PointerPos(mx, my);
  const int pointed = TitleItemAt(mx - o.X, my - o.Y);
  const int i = pointed >= 0 ? pointed : form.TitleFocus;
  if (i >= 0 && i < TitleItemCount) {
    canvas.SetFontColor(ShadowGrey);
    Centred(canvas, {caption(i).X + 3, caption(i).Y + 3}, o, TitleCaptions[i]);
    canvas.SetFontColor(ink(i) == Grey ? Grey : InkBlue);
    Centred(canvas, caption(i), o, TitleCaptions[i]);
  }

  // During a game the title is a pause: Escape goes back to it.
  if (CurPlayer > -1) {
    canvas.SetFontSize(12);
    canvas.SetFontStyle(fsBold);
    const std::string back = "Esc \u2014 back to the game";
    const TPoint at{o.X + TitleBackLine.X, o.Y + TitleBackLine.Y};
    const int w = canvas.TextWidth(back) + 24, h = canvas.TextHeight(back) + 8;
    const TRect box{at.X - w / 2, at.Y, at.X - w / 2 + w, at.Y + h};
    canvas.SetBrushStyle(bsSolid);
    canvas.SetBrushColor(InkSand);
    canvas.FillRect(box);
    canvas.SetBrushColor(Black);
    canvas.FrameRect(box);
    canvas.SetBrushStyle(bsClear);
    canvas.SetFontColor(Black);
    TextCentred(canvas, at.X, at.Y + 4, back);
    canvas.SetFontStyle(0);
  }
}

void DrawSetup(const TForm1& form) {
  const TPoint o = SetupOrigin();
  DrawWINDOW(form, SetupWindow.Cols, SetupWindow.Rows, SetupWindowOrigin());
  TCanvas& canvas = form.Surface->GetCanvas();

  canvas.SetBrushColor(Black);
  for (int p = 0; p < MaxPlayers; ++p) Frame(canvas, SetupPlayerBox(p), o);
  for (const TSetupCounter& c : SetupCounters) Frame(canvas, c.Box(), o);
  for (int k = 1; k <= SetupClasses; ++k) Frame(canvas, SetupClassBox(k), o);

  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(9);
  canvas.SetFontStyle(fsBold);
  canvas.SetFontColor(Black);
  Text(canvas, SetupPlayersLabel, o, "Players:");
  DrawCounterLabels(canvas, o);
  for (const TSetupRule& rule : SetupRules) Text(canvas, rule.LabelAt(), o, rule.Label);
  for (int p = 0; p < MaxPlayers; ++p) {
    Centred(canvas, SetupPlayerNumber(p), o, std::to_string(p + 1));
    DrawFrame(form, frPlayerKinds + PlayerKind[p], o.X + SetupPlayerIcon(p).X, o.Y + SetupPlayerIcon(p).Y);
  }
  // A computer seat's level, framed as a counter is, its name in the counters' ink.
  for (int p = 0; p < MaxPlayers; ++p) {
    if (PlayerKind[p] != pkComputer) continue;
    canvas.SetBrushColor(Black);
    Frame(canvas, SetupLevelBox(p), o);
    canvas.SetBrushStyle(bsClear);
    canvas.SetFontColor(InkBlue);
    Centred(canvas, SetupLevelText(p), o, SetupLevelName(ComputerLevel[p]));
    canvas.SetFontColor(Black);
  }

  // The ships each player starts with, on navy behind their pictures.
  for (int k = 1; k <= SetupClasses; ++k) {
    Fill(form, SetupClassPictureBox(k), o, Navy);
    DrawFrame(form, ObjectFrame(0, k), o.X + SetupClassPicture(k).X, o.Y + SetupClassPicture(k).Y);
  }
  canvas.SetBrushStyle(bsClear);
  for (int k = 1; k <= SetupClasses; ++k) Centred(canvas, SetupClassCount(k), o, std::to_string(StartCounts[k]));

  canvas.SetFontColor(InkBlue);
  for (const TSetupCounter& c : SetupCounters)
    Centred(canvas, c.ValueAt(), o, std::to_string(GameState.Match.*c.Value));
  Text(canvas, SetupOkText, o, "< Ok >");
  constexpr const char* version = "Version " TIDEREACH_VERSION;
  canvas.TextOut(o.X + 464 - canvas.TextWidth(version), o.Y + 110, version);

  canvas.SetFontSize(18);
  EngravedTitle(canvas, o.X + 255, o.Y + 80, "TIDEREACH");
  canvas.SetFontSize(9);

  // A rule is marked only when it is exactly 1.
  for (const TSetupRule& rule : SetupRules) CheckBox(form, rule.Box(), rule.Mark(), o, RuleToggle(rule.Toggle) == 1);
}

void DrawOptions(const TForm1& form) {
  const TPoint o = WindowOrigin(OptionsWindow);
  if (CurPlayer == -1) TileSeaBackground(form);
  DrawWINDOW(form, OptionsWindow.Cols, OptionsWindow.Rows);
  TCanvas& canvas = form.Surface->GetCanvas();
  canvas.SetBrushColor(Black);
  for (const TVolumeControl& v : VolumeControls) {
    Frame(canvas, v.DownBox(), o);
    Frame(canvas, v.UpBox(), o);
  }
  const TVolumeControl& size = PictureSizeControl;
  Frame(canvas, size.DownBox(), o);
  Frame(canvas, size.UpBox(), o);

  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(18);
  canvas.SetFontStyle(fsBold);
  EngravedTitle(canvas, o.X + OptionsTitle.X, o.Y + OptionsTitle.Y, "GAME OPTIONS");
  canvas.SetFontSize(12);
  canvas.SetFontColor(InkBlue);
  Centred(canvas, OptionsOkText, o, "< Ok >");

  canvas.SetFontSize(9);
  canvas.SetFontColor(Black);
  // A line that cannot act now is greyed; a click on it says why.
  for (int q = 0; q < OptionCount; ++q) {
    canvas.SetFontColor(*OptionRefusal(q) != 0 ? Grey : Black);
    Text(canvas, OptionLabel(q), o, OptionLabels[q]);
  }
  canvas.SetFontColor(Black);
  for (const TVolumeControl& v : VolumeControls) Text(canvas, v.LabelAt(), o, v.Label);
  canvas.SetFontColor(InkBlue);
  for (const TVolumeControl& v : VolumeControls) {
    Centred(canvas, v.ValueAt(), o, std::to_string(int(GameState.Options.*v.Value)) + " %");
  }
  canvas.SetFontColor(Black);
  Text(canvas, size.LabelAt(), o, size.Label);
  canvas.SetFontColor(InkBlue);
  Centred(canvas, size.ValueAt(), o, PictureSize == 0 ? "Auto" : std::to_string(int(PictureSize)) + " %");

  // "Faster Computer Tour" is the computer playing without pauses.
  bool marked[OptionCount] = {};
  marked[orMusic] = MusicOn == 1;
  marked[orSound] = SoundOn == 1;
  marked[orGrid] = ShowGrid != 0;
  marked[orTime] = ShowTime != 0;
  marked[orAnimMove] = AnimMove != 0;
  marked[orAnimFire] = AnimFire != 0;
  marked[orFastComputer] = CompDelay == 0;
  marked[orColourBlind] = ColourBlind != 0;
  marked[orAdmiral] = AdmiralAtTheHelm();
  marked[orClassicPace] = ClassicPace != 0;
  for (int q = 0; q < OptionCount; ++q) CheckBox(form, OptionBox(q), OptionMark(q), o, marked[q]);
  const auto signs = [&](const TVolumeControl& v) {
    Fill(form, TVolumeControl::Across(v.DownBox()), o, InkBlue);
    Fill(form, TVolumeControl::Across(v.UpBox()), o, InkBlue);
    Fill(form, TVolumeControl::Upright(v.UpBox()), o, InkBlue);
  };
  for (const TVolumeControl& v : VolumeControls) signs(v);
  signs(size);
  canvas.SetFontStyle(0);
}
