// SPDX-License-Identifier: GPL-3.0-or-later
// The main form's life: creation with every default, the idle handler that
// paces the game tick, the paint that puts the surface on the window, and
// destruction.
#include <algorithm>

#include "files/DataFolder.h"
#include "game/Form1.h"
#include "game/General.h"
#include "game/Layout.h"
#include "graphics/Canvas.h"
#include "graphics/RawFile.h"
#include "platform/Platform.h"
#include "platform/QuitSignals.h"

namespace {

// The parchment picture of the framed windows, from the program's resources;
// none when the program handed in none (the windows are drawn without it).
std::unique_ptr<TBitmap> MakeImageFon(const TResources& resources) {
  const int w = resources.BackgroundWidth, h = resources.BackgroundHeight;
  if (resources.BackgroundPixels == nullptr || w <= 0 || h <= 0) return nullptr;
  auto picture = std::make_unique<TBitmap>();
  picture->SetPixelFormat(pf8bit);
  picture->SetWidth(w);
  picture->SetHeight(h);
  for (int y = 0; y < h; ++y) std::copy_n(resources.BackgroundPixels + size_t(y) * size_t(w), w, picture->ScanLine(y));
  return picture;
}

}  // namespace

void TForm1::FormCreate() {
  TPlatform& platform = Platform();
  HomeDir = GameDataFolder(platform.ProgramPath());
  platform.ScreenSize(ScreenW, ScreenH);

  Surface = std::make_unique<TDrawSurface>();
  Surface->SetBitmap(std::make_unique<TBitmap>());
  Surface->SetWidth(ScreenW);
  Surface->SetHeight(ScreenH + 20);  // sprites may reach below the screen's edge
  Surface->SetPixelFormat(pf8bit);
  {
    TRawFile file;
    if (file.OpenRead(HomeDir + "kestra.pal")) {
      Surface->SetPalette(LoadPalette(file));
      file.Close();
    }
  }
  ImageFon = MakeImageFon(Resources);
  if (ImageFon) ImageFon->SetPalette(Surface->GetPalette());
  Surface->GetCanvas().SetPenStyle(psClear);

  Sprite = std::make_unique<TSprite>();
  {
    TRawFile file;
    if (file.OpenRead(HomeDir + "kestra.spr")) {
      Sprite->LoadFromFile(file);
      file.Close();
    }
  }
  // InkBlue, InkBrown and InkSand are constants of the game state.

  FitViewToScreen();
  // The hand cursor is the platform's own.
  std::copy(std::begin(ButtonTable), std::end(ButtonTable), std::begin(Buttons));
  CurPlayer = -1;

  IslandCount = 14;
  CalmCount = 20;
  RockCount = 20;
  ReefCount = 60;
  FortCount = 1;
  MapWidth = 80;
  MapHeight = 40;
  const int32_t rules[8] = {1, 0, 1, 1, 0, 0, 1, 1};
  for (int i = 0; i < 8; ++i) RuleToggle(i) = rules[i];
  const uint8_t counts[15] = {0, 5, 3, 2, 1, 1, 3, 3, 2, 1, 0, 0, 0, static_cast<uint8_t>(FortCount), 1};
  std::copy(std::begin(counts), std::end(counts), std::begin(StartCounts));
  PlayerCount = 3;
  const uint8_t kinds[4] = {pkHuman, pkComputer, pkComputer, pkNone};
  std::copy(std::begin(kinds), std::end(kinds), std::begin(PlayerKind));

  HintLang = 1;
  PanelView = pvSmallMap;
  ShowGrid = 1;
  ShowTime = 0;
  AnimMove = 0;
  AnimFire = 1;
  CompDelay = 10;
  SoundOn = 0;
  WaveReady = 0;
  MusicOn = 0;
  PanelOpening = 0;
  PanelClosing = 0;
  PanelRows = 2;
  BuildMode = bmNone;
  FlyStep = 0;
  RulesPage = 0;
  BackRejim = 1;
  SetREJIM(rjTitle);
}

void TForm1::FitViewToScreen() {
  ViewCols = ScreenW / CellSize + (CellSize * (ScreenW / CellSize) < ScreenW ? 1 : 0);
  ViewRows = ScreenH / CellSize + (CellSize * (ScreenH / CellSize) < ScreenH ? 1 : 0);
}

void TForm1::ResizeScreen(int width, int height) {
  if (width == ScreenW && height == ScreenH) return;
  ScreenW = width;
  ScreenH = height;
  if (Surface) {
    Surface->SetWidth(ScreenW);
    Surface->SetHeight(ScreenH + 20);
  }
  FitViewToScreen();
  // The view keeps its corner, held inside a map that does not wrap as a
  // new map's size holds it; the panel comes back centred at the foot.
  if (RuleCycling != 1) {
    if (ViewX + ViewCols - 1 > MapWidth) ViewX = MapWidth - ViewCols;
    if (ViewY + ViewRows - 1 > MapHeight) ViewY = MapHeight - ViewRows;
  }
  PanelX = (ScreenW - PanelW) / 2;
  PanelY = PanelTop();
  // The flying cells are the view's: a fly under way starts again over the new one.
  if (Rejim == rjFlyIn || Rejim == rjFlyOut) SetREJIM(uint32_t(Rejim));
}

// The first idle call after the window shows ticks at once.
void TForm1::FormShow() { IdleTick = Platform().TickCount() - kTickMs; }

// One game tick each time kTickMs have passed by the clock, however often the
// loop comes idle. The beat is kept steady (a tick a millisecond late does not
// push every later tick back), but after a long pause, such as a modal box, the
// game goes on from now instead of hurrying through the missed ticks.
void TForm1::AppIdle() {
  const uint32_t now = Platform().TickCount();
  const uint32_t since = now - IdleTick;  // right across the 32-bit count's wrap
  if (since < kTickMs) return;
  IdleTick = since < 2 * kTickMs ? IdleTick + kTickMs : now;
  GameTick();
}

void TForm1::FormPaint() {
  if (Surface && Window) Surface->Draw(*Window, 0, 0, ScreenW, ScreenH, 0, 0);
}

void TForm1::Close() {
  Closing = true;
  Platform().CloseMainWindow();
}

void TForm1::FormDestroy() {
  ReleaseSound();  // stops the music; the sounds go 5 down to 0 if the mixer was opened
  Surface.reset();
  Sprite.reset();
  ImageFon.reset();
  if (HintWndShown) Platform().HideHint();
  HintWndShown = false;
  const TExitWrite writing;  // a second quit signal waits until the film is whole
  SaveFilm();
}
