// SPDX-License-Identifier: GPL-3.0-or-later
// The shots: each stage puts the game into one screen and state and paints
// it the way the game tick does (a frame: the drawing, then the frame step),
// over whatever the last picture left.
#include "tools/screen-shots/Shots.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/Classes.h"
#include "game/FrameStep.h"
#include "game/Random.h"
#include "platform/Input.h"
#include "platform/sdl/SdlPopupMenu.h"
#include "resources/BuiltInResources.h"
#include "screens/Screens.h"
#include "tools/screen-shots/PngFile.h"

namespace {

// Paints allowed for the fly-in to reach a step: it has 31 frames.
constexpr int FlyFrames = 31;

// Does a gun at (x, y) with the given range reach an enemy of CurPlayer?
bool EnemyInReach(int x, int y, int range) {
  bool found = false;
  LineScan(x, y, range, [&](int cx, int cy, int) {
    const uint8_t u = MapCells[cx][cy].Obj;
    if (u != 0 && CellOwner(u) != CurPlayer) found = true;
  });
  return found;
}

bool IsOwnShip(int i) {
  const TObjRec& o = ObjTable[i];
  return o.Owner == CurPlayer && IsShip(o.Cls);
}

// A cell near (x, y) with nothing on it and terrain ter, the nearest first
// ring by ring; false when there is none within reach.
bool NearbyEmptyCell(int x, int y, uint8_t ter, int reach, int& cx, int& cy) {
  for (int k = 1; k <= reach; ++k) {
    for (int dy = -k; dy <= k; ++dy) {
      for (int dx = -k; dx <= k; ++dx) {
        if (std::max(std::abs(dx), std::abs(dy)) != k) continue;
        cx = x + dx;
        cy = y + dy;
        if (WrapCell(cx, cy) && MapCells[cx][cy].Obj == 0 && MapCells[cx][cy].Ter == ter) return true;
      }
    }
  }
  return false;
}

}  // namespace

const std::vector<TShotRun::TShot>& TShotRun::Shots() {
  // clang-format off
  static const std::vector<TShot> shots = {
    // file                      stage                                                  zoomed rose
    {"01-title",                 [](TShotRun& r) { r.ShowTitle(); },                     false},
    {"02-title-hover-load",      [](TShotRun& r) { r.PointAtLoad(); },                   false},
    {"03-setup",                 [](TShotRun& r) { r.ShowSetup(); },                     false},
    {"04-rules-page-0",          [](TShotRun& r) { r.ShowRulesPage(0); },                false},
    {"05-rules-page-1",          [](TShotRun& r) { r.ShowRulesPage(1); },                false},
    {"06-rules-page-2",          [](TShotRun& r) { r.ShowRulesPage(2); },                false},
    {"07-rules-page-3",          [](TShotRun& r) { r.ShowRulesPage(3); },                false},
    {"08-rules-page-4",          [](TShotRun& r) { r.ShowRulesPage(4); },                false},
    {"09-rules-page-5",          [](TShotRun& r) { r.ShowRulesPage(5); },                false},
    {"10-rules-page-6",          [](TShotRun& r) { r.ShowRulesPage(6); },                false},
    {"11-rules-page-7",          [](TShotRun& r) { r.ShowRulesPage(7); },                false},
    {"12-options",               [](TShotRun& r) { r.ShowOptions(); },                   false},
    {"13-fly-in-half-way",       [](TShotRun& r) { r.StartFlyIn(); },                    false},
    {"14-field-ship-ranges",     [](TShotRun& r) { r.ShowShipRanges(); },                false},
    {"15-field-fort-harbour",    [](TShotRun& r) { r.ShowFortHarbour(); },               false},
    {"15a-construction-fort",    [](TShotRun& r) { r.OpenConstructionMenu(clsFort); },   false},
    {"15b-construction-citadel", [](TShotRun& r) { r.OpenConstructionMenu(clsCitadel); }, false},
    {"16-panel-small-map",       [](TShotRun& r) { r.OpenPanel(1); },                    false},
    {"17-panel-ship-list",       [](TShotRun& r) { r.OpenPanel(2); },                    false},
    {"18-panel-ship-info",       [](TShotRun& r) { r.OpenPanel(3); },                    false},
    {"19-wind-calm",             [](TShotRun& r) { r.ShowWind(WindCalm); },              true},
    {"20-wind-breeze-from-sw",   [](TShotRun& r) { r.ShowWind(1); },                     true},
    {"21-wind-storm-from-w",     [](TShotRun& r) { r.ShowWind(-3); },                    true},
    {"22-title-over-game",       [](TShotRun& r) { r.ShowTitleOverGame(); },             false},
    {"23-field-battle",          [](TShotRun& r) { r.ShowBattle(false); },               false},
    {"24-field-colour-blind",    [](TShotRun& r) { r.ShowBattle(true); },                false},
    {"25-turn-summary",          [](TShotRun& r) { r.ShowTurnSummary(); },               false},
    {"26-storm-trail",           [](TShotRun& r) { r.ShowStormTrail(); },                false},
    {"27-battle-log",            [](TShotRun& r) { r.ShowBattleLog(); },                 false},
    {"28-citadel-under-fire",    [](TShotRun& r) { r.AimAtCitadel(); },                  false},
    {"29-game-over",             [](TShotRun& r) { r.ShowGameOver(); },                  false},
    {"30-game-over-field",       [](TShotRun& r) { r.CloseGameOver(); },                 false},
  };
  // clang-format on
  return shots;
}

std::vector<std::string> TShotRun::FileNames() {
  std::vector<std::string> names;
  for (const TShot& shot : Shots()) {
    names.push_back(std::string(shot.Name) + ".png");
    if (shot.ZoomRose) names.push_back(std::string(shot.Name) + "-zoom.png");
  }
  return names;
}

TShotRun::TShotRun(int width, int height, const std::string& dataDir, uint64_t seed) : DataDir(dataDir), Seed(seed) {
  Plat.ScreenWidth = width;
  Plat.ScreenHeight = height;
  Plat.ProgramFile = (std::filesystem::path(dataDir) / "tidereach").string();
}

bool TShotRun::Open(std::string& error) {
  for (const char* file : {"kestra.pal", "kestra.spr"}) {
    if (!std::filesystem::is_regular_file(std::filesystem::path(DataDir) / file)) {
      error = std::string("no ") + file + " in " + DataDir;
      return false;
    }
  }
  Form.Resources = BuiltInResources();
  Form.FormCreate();
  Form.OnRepaint = [this] { ReDrawIsland(Form); };
  if (!Form.Sprite || Form.Sprite->FrameCount == 0) {
    error = "the sprite set in " + DataDir + " holds no frames";
    return false;
  }
  return true;
}

bool TShotRun::RunAll(const std::string& outDir, std::string& error) {
  std::vector<std::string> faults;
  for (const TShot& shot : Shots()) {
    Failure.clear();
    Note.clear();
    shot.Stage(*this);
    if (!Failure.empty()) faults.push_back(std::string(shot.Name) + ": " + Failure);
    const std::string path = (std::filesystem::path(outDir) / (std::string(shot.Name) + ".png")).string();
    if (!WriteSurfacePng(*Form.Surface, 0, 0, ScreenW, ScreenH, 1, path)) {
      error = "cannot write " + path;
      return false;
    }
    std::printf("%s%s%s\n", path.c_str(), Note.empty() ? "" : "  ", Note.c_str());
    if (shot.ZoomRose) {
      const std::string zoom = (std::filesystem::path(outDir) / (std::string(shot.Name) + "-zoom.png")).string();
      if (!WriteSurfacePng(*Form.Surface, ScreenW - 128, 0, 128, 128, 3, zoom)) {
        error = "cannot write " + zoom;
        return false;
      }
      std::printf("%s\n", zoom.c_str());
    }
  }
  // Every picture is written even when a state could not be set up; the
  // faults are told at the end.
  if (!faults.empty()) {
    error.clear();
    for (const std::string& f : faults) error += (error.empty() ? "" : "\n") + f;
    return false;
  }
  return true;
}

void TShotRun::Paint(int times) {
  for (int n = 0; n < times; ++n) Form.PaintFrame();
}

// ---- Without a game ---------------------------------------------------------

void TShotRun::ShowTitle() {
  Plat.PointerX = Plat.PointerY = -1;
  Form.SetREJIM(rjTitle);
  Paint(2);
}

void TShotRun::PointAtLoad() {
  // "Load" is the third caption: the middle of its 48-pixel band.
  Plat.PointerX = ScreenW / 2;
  Plat.PointerY = (ScreenH - 384) / 2 + 32 + 48 * 2 + 24;
  Paint();
}

void TShotRun::ShowSetup() {
  // Entered from the title menu, whose picture stays around the window.
  ShowTitle();
  Form.SetREJIM(rjSetup);
  Paint(2);
}

void TShotRun::ShowRulesPage(int page) {
  if (page == 0) ShowTitle();
  Form.SetREJIM(rjRules);
  RulesPage = page;
  Paint(2);
}

void TShotRun::ShowOptions() {
  Form.SetREJIM(rjOptions);
  Paint(2);
}

// ---- The game -----------------------------------------------------------------

void TShotRun::StartFlyIn() {
  // The default 80 x 40 map; NewGame seeds the dice from the platform's clock.
  Plat.Seed = Seed;
  RandSeed(Seed);
  Plat.Boxes.clear();
  Form.NewGame();
  if (!Plat.Boxes.empty()) {
    Failure = "NewGame said \"" + Plat.Boxes.front().Text + "\"";
    return;
  }
  if (Rejim != rjFlyIn) {
    Failure = "NewGame did not start the fly-in";
    return;
  }
  GameWind = Wind;
  for (int n = 0; n < FlyFrames && FlyStep < 15 && Rejim == rjFlyIn; ++n) Paint();
  if (FlyStep != 15) Failure = "the fly-in did not count its frames (FlyStep " + std::to_string(FlyStep) + ")";
  Paint();  // the frame of step 15
}

void TShotRun::ShowShipRanges() {
  for (int n = 0; n < FlyFrames && Rejim == rjFlyIn; ++n) Paint();
  if (Rejim != rjGame) {
    Failure = "the fly-in did not end in the game";
    Form.SetREJIM(rjGame);
  }
  Ship = PickShip();
  if (Ship == 0) {
    Failure = "player " + std::to_string(CurPlayer) + " has no ship";
    Paint(2);
    return;
  }
  const TObjRec& picked = ObjTable[Ship];
  Note += std::string(TShip[picked.Cls].Name) + " " + std::to_string(Ship) + " at (" + std::to_string(picked.X) + "," +
          std::to_string(picked.Y) + ")";
  // A little history, so that the marks show every colour: one armour point
  // lost and one round in the pending salvo.
  TObjRec& o = ObjTable[Ship];
  if (o.Armor > 1) --o.Armor;
  if (o.Shots > 1) {
    --o.Shots;
    o.Salvo = 1;
  }
  ShowSelected(Ship);
}

void TShotRun::ShowFortHarbour() {
  const int fort = PickFort();
  if (fort == 0) {
    Failure = "player " + std::to_string(CurPlayer) + " has no fort or citadel";
    return;
  }
  // Building a frigate for one turn now: the work bar shows.
  if (RuleBuildShips == 1) ObjTable[fort].Task = MakeTask(clsFrigate, 1);
  const TObjRec& o = ObjTable[fort];
  Note = std::string(TShip[o.Cls].Name) + " " + std::to_string(fort) + " at (" + std::to_string(o.X) + "," +
         std::to_string(o.Y) + ")";
  ShowSelected(fort);
}

void TShotRun::OpenConstructionMenu(int cls) {
  int found = 0;
  for (int i = 1; i <= MaxObjects && found == 0; ++i)
    if (ObjTable[i].Owner == CurPlayer && ObjTable[i].Cls == cls) found = i;
  if (found == 0) {
    Failure = "player " + std::to_string(CurPlayer) + " has no " + TShip[cls].Name;
    return;
  }
  ShowSelected(found);
  // Opened where a right click on it opens it, as the real window draws it.
  const TObjRec& o = ObjTable[found];
  Form.CreaPopup(cls == clsCitadel ? 1 : 2);
  const int px = ((o.X - ViewX + MapWidth) % MapWidth) * CellSize + 32;
  const int py = ((o.Y - ViewY + MapHeight) % MapHeight) * CellSize + 32;
  TCanvas& canvas = Form.Surface->GetCanvas();
  TPopupMenuBox menu(Form.PopupEntries(), px, py, Form.Surface->Width, Form.Surface->Height - 20, canvas);
  menu.Highlighted = 1;
  menu.Draw(canvas, Form.Sprite.get(), Form.Surface.get());
}

void TShotRun::OpenPanel(int view) {
  PanelRows = PanelRowsOpen;
  PanelView = view;
  if (Ship != 0) ShowSelected(Ship);
  Paint();
}

void TShotRun::ShowWind(int32_t wind) {
  PanelRows = 2;
  Wind = wind;
  if (Ship != 0) ShowSelected(Ship);
  Paint();
}

void TShotRun::ShowTitleOverGame() {
  Wind = GameWind;
  Form.SetREJIM(rjGame);
  Paint();
  Plat.PointerX = Plat.PointerY = -1;
  Form.SetREJIM(rjTitle);
  Paint(2);
}

void TShotRun::AimAtCitadel() {
  ColourBlind = 0;  // the classic colours again after the colour-blind shot
  Wind = GameWind;
  Form.SetREJIM(rjGame);
  Citadel = 0;
  for (int i = 1; i <= MaxObjects && Citadel == 0; ++i) {
    if (IsPresent(ObjTable[i]) && ObjTable[i].Owner != CurPlayer && ObjTable[i].Cls == clsCitadel) Citadel = i;
  }
  if (Ship == 0 || Citadel == 0) {
    Failure = "no ship of player " + std::to_string(CurPlayer) + " or no enemy citadel";
    Paint(2);
    return;
  }
  // The ship is brought beside the citadel, its guns laid on it.
  const TObjRec& c = ObjTable[Citadel];
  TObjRec& o = ObjTable[Ship];
  for (int d = 0; d < 8; ++d) {
    int x = c.X + DirDX[d], y = c.Y + DirDY[d];
    if (!WrapCell(x, y) || MapCells[x][y].Ter != terSea || MapCells[x][y].Obj != 0) continue;
    MapCells[o.X][o.Y].Obj = 0;
    o.X = static_cast<uint8_t>(x);
    o.Y = static_cast<uint8_t>(y);
    MapCells[x][y].Obj = static_cast<uint8_t>(CellCode(o.Cls, o.Owner));
    break;
  }
  if (o.Shots == 0) o.Shots = 1;
  ShowSelected(Ship);
  Note = "citadel " + std::to_string(Citadel) + " at (" + std::to_string(c.X) + "," + std::to_string(c.Y) + ")";
}

void TShotRun::ShowGameOver() {
  // The last salvo, through the game's own actions: the citadel falls to it.
  if (Citadel == 0) return;
  const TObjRec& c = ObjTable[Citadel];
  const int x = c.X, y = c.Y;
  ObjTable[Citadel].Armor = 1;
  Form.DoWhat(acSalvo, Ship, 0, 2);
  Form.DoWhat(acHit, x, y, 0);
  if (Rejim != rjGameOver) Failure = "the citadel did not fall";
  Paint(2);
}

void TShotRun::CloseGameOver() {
  Form.FormKeyUp(VK_RETURN, 0);
  Paint(2);
}

bool TShotRun::FieldWithShip() {
  Form.Effects.Clear();
  Form.SetREJIM(rjGame);
  if (Ship != 0) return true;
  Failure = "no ship was picked";
  Paint(2);
  return false;
}

void TShotRun::ShowBattle(bool colourBlind) {
  // The battle's pictures in the middle of a salvo: the picked ship, down to
  // half its armour and in flames, fires (its flash), an enemy it reaches is
  // hit (the fireball at its burst), a frigate goes down beside it and a
  // stronghold has fallen on the nearest land.
  ColourBlind = colourBlind ? 1 : 0;
  if (!FieldWithShip()) return;
  TObjRec& o = ObjTable[Ship];
  o.Armor = static_cast<uint8_t>(std::max(1, TShip[o.Cls].MaxArmor / 2));
  TBattleEffects& fx = Form.Effects;
  fx.StartMuzzleFlash(o.X, o.Y);
  bool hit = false;
  LineScan(o.X, o.Y, TShip[o.Cls].Range, [&](int cx, int cy, int) {
    const uint8_t u = MapCells[cx][cy].Obj;
    if (hit || u == 0 || CellOwner(u) == CurPlayer) return;
    fx.StartHitEffect(cx, cy);
    hit = true;
  });
  if (!hit) Failure = "no enemy in reach to hit";
  int cx = 0, cy = 0;
  if (NearbyEmptyCell(o.X, o.Y, terSea, 3, cx, cy)) fx.StartSinkingEffect(cx, cy, clsFrigate, (CurPlayer + 1) % 2);
  if (NearbyEmptyCell(o.X, o.Y, terLand, 4, cx, cy)) fx.MarkRuin(cx, cy);
  // Part-way through: the fireball bursting, the frigate half gone, the
  // flash still bright after the two frames the shot paints.
  for (TBattleEffects::TEffect& e : fx.Hits) e.FramesLeft = TBattleEffects::HitFrames - 2;
  for (TBattleEffects::TEffect& e : fx.Sinkings) e.FramesLeft = TBattleEffects::SinkingFrames - 10;
  for (TBattleEffects::TEffect& e : fx.Flashes) e.FramesLeft = TBattleEffects::FlashFrames + 1;
  ShowSelected(Ship);
  Note = colourBlind ? "colour-blind colours" : "classic colours";
}

void TShotRun::ShowTurnSummary() {
  // The computer's turn as the log tells it, round the picked ship: its hits
  // and a sinking, a wreck of its own, the storm that drove the ship, a
  // build; more than the banner shows.
  if (!FieldWithShip()) return;
  const TObjRec& o = ObjTable[Ship];
  const int me = CurPlayer, enemy = (CurPlayer + 1) % 2;
  const int fromX = PosMod(o.X - 2, MapWidth), fromY = PosMod(o.Y - 2, MapHeight);
  TBattleLog& log = Form.BattleLog;
  log.Clear();
  const auto turn = [](int t, int player) { return TLogEntry{.Turn = t, .Player = player}; };
  TLogEntry e = turn(5, me);
  e.BetweenTurns = true, e.Kind = lkSunk, e.Cause = skRock, e.X = PosMod(o.X + 3, MapWidth);
  e.Y = PosMod(o.Y - 1, MapHeight), e.Cls = clsCutter, e.Owner = enemy;
  log.Note(e);
  e = turn(6, enemy);
  for (int k = 0; k < 4; ++k) {
    e.Kind = lkHit, e.X = PosMod(o.X + k + 1, MapWidth), e.Y = o.Y, e.Obj = Ship, e.Cls = o.Cls, e.Owner = me;
    e.Amount = 1 + k % 2, e.Left = 4 - k;
    log.Note(e);
    e.Kind = lkMissed, e.X = PosMod(o.X - k, MapWidth), e.Y = PosMod(o.Y + 2, MapHeight);
    log.Note(e);
  }
  e.Kind = lkSunk, e.X = PosMod(o.X + 1, MapWidth), e.Y = PosMod(o.Y + 1, MapHeight), e.Cls = clsBrig, e.Owner = me;
  log.Note(e);
  e = turn(7, enemy);
  e.BetweenTurns = true, e.Kind = lkBuilt, e.X = PosMod(o.X - 1, MapWidth), e.Y = o.Y, e.Cls = clsCutter, e.Owner = me;
  log.Note(e);
  e.Kind = lkDrifted, e.X = o.X, e.Y = o.Y, e.FromX = fromX, e.FromY = fromY, e.Obj = Ship, e.Cls = o.Cls;
  log.Note(e);
  for (int k = 0; k < 3; ++k) {
    e.Kind = lkMineLaid, e.X = PosMod(o.X + k, MapWidth), e.Y = PosMod(o.Y + 3, MapHeight);
    log.Note(e);
  }
  Form.DriftTrails = {{fromX, fromY, o.X, o.Y, o.Cls, me, TForm1::DriftShownFrames}};
  Form.BannerSummary = TurnSummary(log, me, 0);
  Form.BannerPlayer = me;
  Form.Centraze(o.X - ViewCols / 2 - 3, o.Y - ViewRows / 2 - 2);  // where the computer left the view
  Paint(2);
  Note = std::to_string(Form.BannerSummary.size()) + " lines told";
}

void TShotRun::ShowStormTrail() {
  // The banner answered: the trail of the storm shows from the cell left.
  Form.FormKeyUp(VK_SPACE, 0);
  ShowSelected(Ship);
  for (TForm1::TDriftTrail& t : Form.DriftTrails) t.Frames = TForm1::DriftShownFrames;
  Paint(1);
}

void TShotRun::ShowBattleLog() {
  Form.FormKeyUp('L', 0);
  if (!Form.LogShown) Failure = "the log did not open";
  Paint(2);
}

void TShotRun::ShowSelected(int i) {
  SelObj = i;
  Form.Centraze(ObjTable[i].X - ViewCols / 2, ObjTable[i].Y - ViewRows / 2);
  Form.SetREJIM(rjGame);
  Paint(2);
}

int TShotRun::PickShip() {
  int longest = 0;  // the own ship with the longest guns, lowest index first
  for (int i = 1; i <= MaxObjects; ++i) {
    if (!IsOwnShip(i)) continue;
    const TObjRec& o = ObjTable[i];
    if (EnemyInReach(o.X, o.Y, TShip[o.Cls].Range)) return i;
    if (longest == 0 || TShip[o.Cls].Range > TShip[ObjTable[longest].Cls].Range) longest = i;
  }
  if (longest == 0) return 0;

  // None has an enemy in reach at the start: sail the longest-ranged ship,
  // as if over a few turns, to an open-sea cell from which its guns reach an
  // enemy object, as far off as its range allows.
  TObjRec& o = ObjTable[longest];
  const int range = TShip[o.Cls].Range;
  for (int e = 1; e <= MaxObjects; ++e) {
    const TObjRec& enemy = ObjTable[e];
    if (!IsPresent(enemy) || enemy.Owner == CurPlayer) continue;
    for (int k = range; k >= 1; --k) {
      for (int d = 0; d < 8; ++d) {
        int x = enemy.X + k * DirDX[d], y = enemy.Y + k * DirDY[d];
        if (!WrapCell(x, y) || MapCells[x][y].Ter != terSea || MapCells[x][y].Obj != 0) continue;
        if (!EnemyInReach(x, y, range)) continue;
        MapCells[o.X][o.Y].Obj = 0;
        o.X = static_cast<uint8_t>(x);
        o.Y = static_cast<uint8_t>(y);
        MapCells[x][y].Obj = static_cast<uint8_t>(CellCode(o.Cls, o.Owner));
        Note = "brought beside an enemy: ";
        return longest;
      }
    }
  }
  return longest;
}

int TShotRun::PickFort() const {
  int citadel = 0;
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (o.Owner != CurPlayer) continue;
    if (o.Cls == clsFort) return i;
    if (o.Cls == clsCitadel && citadel == 0) citadel = i;
  }
  return citadel;
}
