// The windows between games: the title menu with its picture and hover
// highlight, the new-game setup, the game options and the game-over notice.
// Each is repainted on every tick from the current settings.
#include <string>

#include "game/Form1.h"
#include "graphics/Canvas.h"
#include "screens/Colors.h"
#include "platform/Platform.h"
#include "screens/ScreenText.h"

namespace {

constexpr const char* MenuCaptions[7] = {"New Game", "Save", "Load", "Rules", "Options", "Movie", "Exit"};
constexpr int MovieCaption = 5;  // does nothing, so it never lights up

// The setup's map values: which setting, centred on X0 + X at Y0 + Y.
struct TSetupValue {
  int32_t& Value;
  int X, Y;
};

// The setup's texts at fixed places, in the font colour of their group.
struct TPlacedText {
  const char* Text;
  int X, Y;
};

// clang-format off
constexpr TPlacedText SetupLabels[] = {
  // text                       x    y
  {"Players:",                 220, 145},
  {"Width:",                    24, 145},
  {"Height:",                   74, 145},
  {"Islands:",                 124, 145},
  {"Calms:",                   174, 145},
  {"Rock:",                     24, 205},
  {"Reeves:",                   74, 205},
  {"Mines:",                   124, 205},
  {"Forts:",                   174, 205},
  {"Additional Expereance",     50, 340},
  {"All Ships Arround Forts",  220, 340},
  {"Can Build New Forts",       50, 360},
  {"Can Build New Ships",      220, 360},
  {"Can Lay Mines",             50, 380},
  {"Smally Started % hit",     220, 380},
  {"Can Build Cannons",         50, 400},
  {"Cycling Maps",             220, 400},
};

constexpr const char* OptionLabels[7] = {
  "Midi Music", "Wave Effects", "Grid on Game Field", "View Time on Panel",
  "Animate Moving Ship", "Animate Firing Ship", "Faster Computer Tour",
};
// clang-format on

// The setup's check boxes: left column x, right column x (from X0).
constexpr int RuleColumnX[2] = {30, 200};

// The sea tiles behind the title menu and the options while no game exists,
// to the surface's very edge: nothing of the last picture may show beside them.
void TileSeaBackground(TForm1& form) { form.LayTiles(16, 32, 2 * ViewCols, 2 * ViewRows); }

}  // namespace

void TForm1::DrawTitleMenu() {
  const int X0 = (ScreenW - 256) / 2, Y0 = (ScreenH - 384) / 2;
  if (CurPlayer == -1) TileSeaBackground(*this);
  DrawWINDOW(4, 6);
  // The picture left of the window; on a narrow screen its outer piece does
  // not fit and is left out.
  DrawFrame(154, X0 - 180, Y0);
  DrawFrame(155, X0 - 322, Y0 + 141);
  DrawFrame(156, X0 - 180, Y0 + 141);

  TCanvas& canvas = Surface->GetCanvas();
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(24);
  canvas.SetFontStyle(0);
  canvas.SetFontColor(Black);
  for (int i = 0; i < 7; ++i) TextCentred(canvas, X0 + 128, Y0 + 32 + 48 * i, MenuCaptions[i]);

  int mx = 0, my = 0;
  Platform().PointerPos(mx, my);
  if (X0 < mx && mx < X0 + 256 && Y0 + 32 < my && my < Y0 + 368) {
    const int i = (my - Y0 - 32) / 48;
    if (i != MovieCaption) {
      canvas.SetFontColor(ShadowGrey);
      TextCentred(canvas, X0 + 131, Y0 + 35 + 48 * i, MenuCaptions[i]);
      canvas.SetFontColor(InkBlue);
      TextCentred(canvas, X0 + 128, Y0 + 32 + 48 * i, MenuCaptions[i]);
    }
  }
}

void TForm1::DrawSetup() {
  const int X0 = (ScreenW - 512) / 2, Y0 = (ScreenH - 512) / 2;  // the window starts at Y0 + 64
  DrawWINDOW(8, 6);
  TCanvas& canvas = Surface->GetCanvas();

  canvas.SetBrushColor(Black);
  for (int i = 1; i <= 4; ++i) canvas.FrameRect({X0 + 222 + 50 * i, Y0 + 159, X0 + 264 + 50 * i, Y0 + 199});
  for (int j = 0; j <= 3; ++j) {
    canvas.FrameRect({X0 + 22 + 50 * j, Y0 + 159, X0 + 70 + 50 * j, Y0 + 175});
    canvas.FrameRect({X0 + 22 + 50 * j, Y0 + 219, X0 + 70 + 50 * j, Y0 + 235});
  }
  for (int l = 1; l <= 9; ++l) canvas.FrameRect({X0 + 50 * l - 27, Y0 + 309, X0 + 50 * l + 21, Y0 + 325});
  for (int q = 0; q <= 3; ++q) {
    for (const int x : RuleColumnX) canvas.FrameRect({X0 + x, Y0 + 340 + 20 * q, X0 + x + 12, Y0 + 352 + 20 * q});
  }

  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(9);
  canvas.SetFontStyle(fsBold);
  canvas.SetFontColor(Black);
  for (const TPlacedText& label : SetupLabels) canvas.TextOut(X0 + label.X, Y0 + label.Y, label.Text);
  for (int i = 0; i <= 3; ++i) {
    TextCentred(canvas, X0 + 292 + 50 * i, Y0 + 145, std::to_string(i + 1));
    DrawFrame(85 + PlayerKind[i], X0 + 276 + 50 * i, Y0 + 162);
  }

  // The ships each player starts with, on navy behind their pictures.
  for (int l = 1; l <= 9; ++l) {
    FillColor(X0 + 50 * l - 27, Y0 + 255, X0 + 50 * l + 21, Y0 + 305, Navy);
    DrawFrame(93 + l, X0 + 50 * l - 28, Y0 + 255);
  }
  canvas.SetBrushStyle(bsClear);
  for (int l = 1; l <= 9; ++l) TextCentred(canvas, X0 + 50 * l - 4, Y0 + 310, std::to_string(StartCounts[l]));

  canvas.SetFontColor(InkBlue);
  // clang-format off
  const TSetupValue values[] = {
    // setting      x    y
    {MapWidth,     46, 160},
    {MapHeight,    96, 160},
    {IslandCount, 146, 160},
    {CalmCount,   196, 160},
    {RockCount,    46, 220},
    {ReefCount,    96, 220},
    {MineCount,   146, 220},
    {FortCount,   196, 220},
  };
  // clang-format on
  for (const TSetupValue& v : values) TextCentred(canvas, X0 + v.X, Y0 + v.Y, std::to_string(v.Value));
  canvas.TextOut(X0 + 235, Y0 + 420, "< Ok >");
  canvas.TextOut(X0 + 464 - canvas.TextWidth("Version 2.0"), Y0 + 110, "Version 2.0");

  canvas.SetFontSize(18);
  ShadowedTitle(canvas, X0 + 255, Y0 + 80, "TIDEREACH");
  canvas.SetFontSize(9);

  // A rule is marked only when it is exactly 1; each mark sits in the box
  // beside its label, left column first.
  int32_t* const rules[2][4] = {
      {&RuleExperience, &RuleBuildForts, &RuleLayMines, &RuleBuildCannons},
      {&RuleAroundForts, &RuleBuildShips, &RuleWeakStart, &RuleCycling},
  };
  for (int column = 0; column < 2; ++column) {
    const int left = X0 + RuleColumnX[column] + 2;
    for (int q = 0; q <= 3; ++q) {
      if (*rules[column][q] == 1) FillColor(left, Y0 + 342 + 20 * q, left + 8, Y0 + 350 + 20 * q, InkBlue);
    }
  }
}

void TForm1::DrawOptions() {
  const int X0 = (ScreenW - 512) / 2, Y0 = (ScreenH - 256) / 2;
  if (CurPlayer == -1) TileSeaBackground(*this);
  DrawWINDOW(8, 4);
  TCanvas& canvas = Surface->GetCanvas();
  canvas.SetBrushColor(Black);
  for (int q = 0; q <= 6; ++q) canvas.FrameRect({X0 + 30, Y0 + 60 + 20 * q, X0 + 42, Y0 + 72 + 20 * q});

  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(18);
  canvas.SetFontStyle(fsBold);
  ShadowedTitle(canvas, X0 + 258, Y0 + 13, "GAME OPTIONS");
  canvas.SetFontSize(12);
  canvas.SetFontColor(InkBlue);
  TextCentred(canvas, X0 + 261, Y0 + 230, "< Ok >");

  canvas.SetFontSize(9);
  canvas.SetFontColor(Black);
  for (int q = 0; q <= 6; ++q) canvas.TextOut(X0 + 50, Y0 + 60 + 20 * q, OptionLabels[q]);

  // "Faster Computer Tour" is the computer playing without pauses.
  const bool marked[7] = {MusicOn == 1,  SoundOn == 1,  ShowGrid != 0, ShowTime != 0,
                          AnimMove != 0, AnimFire != 0, CompDelay == 0};
  for (int q = 0; q <= 6; ++q) {
    if (marked[q]) FillColor(X0 + 32, Y0 + 62 + 20 * q, X0 + 40, Y0 + 70 + 20 * q, InkBlue);
  }
  canvas.SetFontStyle(0);
}

void TForm1::DrawGameOver() {
  const int X0 = (ScreenW - 384) / 2, Y0 = (ScreenH - 128) / 2;
  DrawWINDOW(6, 2);
  TCanvas& canvas = Surface->GetCanvas();
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontSize(18);
  canvas.SetFontStyle(fsBold);
  ShadowedTitle(canvas, X0 + 192, Y0 + 13, "G A M E   O V E R");
}
