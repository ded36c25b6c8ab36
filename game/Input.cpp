// SPDX-License-Identifier: GPL-3.0-or-later
// The game loop's tick and the mouse and keyboard handlers of every screen:
// what a click, a press, a move or Escape does in each mode. The handlers only
// change the state; the next tick draws it.
#include "platform/Input.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/Admiral.h"
#include "game/Classes.h"
#include "game/FilmCompanion.h"
#include "game/Form1.h"
#include "game/Layout.h"
#include "game/Modes.h"
#include "game/QuickFire.h"
#include "game/Setup.h"
#include "game/StatisticsLayout.h"
#include "graphics/Frames.h"
#include "graphics/Tiles.h"
#include "platform/Platform.h"

namespace {

bool InPanel(int x, int y) { return TBox{PanelX, PanelY, PanelX + PanelW, PanelY + PanelH}.Holds(x, y); }
bool InPanelContent(int x, int y) { return PanelViewBox().Holds(x - PanelX, y - PanelY); }
bool OnWindRose(int x, int y) { return WindRoseBox().Holds(x, y); }

bool PersonsTurn() { return CurPlayer >= 0 && CurPlayer < MaxPlayers && PlayerKind[CurPlayer] == pkHuman; }
bool ComputersTurn() { return CurPlayer >= 0 && CurPlayer < MaxPlayers && PlayerKind[CurPlayer] == pkComputer; }

// Where the options, rules and setup windows go back to: the game when one
// exists, else the title menu.
uint32_t LeaveWindowMode() { return static_cast<uint32_t>(CurPlayer == -1 ? int32_t(rjTitle) : BackRejim); }

// Shift counts only alone: no Ctrl, no Alt, no other mouse button held.
bool ShiftAlone(uint32_t shift) { return shift == ssShift; }

// The start count of class k, by the byte arithmetic the setup uses.
void StepStartCount(int k, int button) {
  if (button == mbLeft) {
    ++StartCounts[k];
  } else if (StartCounts[k] > 0) {
    --StartCounts[k];
  }
}

// The options' line (its check box or its label) under (x, y) from the
// window's origin, or -1.
int OptionRowAt(int x, int y) {
  int row = -1;
  for (int q = 0; q < OptionCount; ++q) {
    if (OptionLine(q).Holds(x, y)) row = q;
  }
  return row;
}

// The volume whose "-" or "+" box holds (x, y) from the options' origin, and
// the step that box takes; no volume over neither.
struct TVolumeHit {
  const TVolumeControl* Volume;
  int Step;
};
TVolumeHit VolumeBoxAt(int x, int y) {
  for (const TVolumeControl& v : VolumeControls) {
    if (v.DownBox().Holds(x, y)) return {&v, -VolumeStep};
    if (v.UpBox().Holds(x, y)) return {&v, VolumeStep};
  }
  return {nullptr, 0};
}

// Is (x, y) from the setup's origin over a control that reacts to a click?
bool OverSetupControl(int x, int y) {
  for (int p = 0; p < MaxPlayers; ++p) {
    if (SetupPlayerBox(p).Holds(x, y)) return true;
    if (PlayerKind[p] == pkComputer && SetupLevelBox(p).Holds(x, y)) return true;
  }
  for (const TSetupCounter& c : SetupCounters) {
    if (c.Box().Holds(x, y)) return true;
  }
  for (int k = 1; k <= SetupClasses; ++k) {
    if (SetupClassBox(k).Holds(x, y)) return true;
  }
  for (const TSetupRule& rule : SetupRules) {
    if (rule.Line().Holds(x, y)) return true;
  }
  return SetupOkBox.Holds(x, y);
}

// The view's origin on one axis moved by d cells (-1, 0 or 1): round the map
// when it wraps, else only while the view of view cells stays on it.
int StepOrigin(int origin, int d, int view, int size) {
  if (d == 0) return origin;
  if (RuleCycling == 1) return (origin + size + d) % size;
  if (d < 0) return origin > 0 ? origin - 1 : origin;
  return origin + view <= size ? origin + 1 : origin;
}

// Moves the view one cell by (dx, dy), each -1, 0 or 1.
void ScrollView(int dx, int dy) {
  ViewX = StepOrigin(ViewX, dx, ViewCols, MapWidth);
  ViewY = StepOrigin(ViewY, dy, ViewRows, MapHeight);
}

// The game is over and its box stands: the players have not yet closed it
// to look at the field. Closing waits for the salvo that ended the game to
// be carried out (its pauses let clicks and keys in).
bool GameOverBoxShown(const TForm1& form) { return Rejim == rjGameOver && !form.ViewingEnd && form.Acting == 0; }

// The map cell under screen pixel (X, Y) of the field; false off the map.
bool FieldCellAt(int X, int Y, int& cx, int& cy) {
  if (MapWidth <= 0 || MapHeight <= 0) return false;
  cx = (X / CellSize + ViewX) % MapWidth;
  cy = (Y / CellSize + ViewY) % MapHeight;
  return cx >= 0 && cy >= 0;
}

// Is o a ship of the player to move that can still sail or fire this turn?
bool ShipCanStillAct(const TObjRec& o) {
  return o.Owner == CurPlayer && IsShip(o.Cls) && (o.MoveState != 1 || o.Shots + o.Salvo > 0);
}

}  // namespace

// ---- The tick -------------------------------------------------------------

void TForm1::GameTick() {
  if (Rejim == rjReplay && Movie) {
    Movie->Tick();
    if (Movie->LeaveAsked()) LeaveMovie();
  }
  if (Rejim == rjGame) {
    // The banner rises once the field shows the new turn: a turn passed
    // behind another screen (Save on the title menu) is told on coming back.
    if (BannerDue >= 0) {
      if (BannerDue == CurPlayer && PersonsTurn()) BannerPlayer = BannerDue;
      BannerDue = -1;
    }
    if (ComputersTurn()) {
      if (CompBusy == 0) DoCompXod();
    } else {
      ScrollAtEdges();
      HoverPanelButton();
    }
    if (PanelOpening) {
      if (PanelRows < PanelRowsOpen) {
        ++PanelRows;
      } else {
        PanelOpening = 0;
      }
    }
    if (PanelClosing) {
      if (PanelRows > 2) {
        --PanelRows;
      } else {
        PanelClosing = 0;
      }
    }
  }
  // The last position may be looked over, and nothing more.
  if (Rejim == rjGameOver && ViewingEnd) ScrollAtEdges();
  FadeFieldHint();
  int px = 0, py = 0;
  Platform().PointerPos(px, py);
  FollowFieldPointer(px, py);  // the crosshair follows the turn, the selection and the mode too
  if (Closing) return;         // the window is going: nothing more to draw
  PaintFrame();                // with nothing to draw the frame still steps: the fly-in ends
  Platform().Invalidate();
}

void TForm1::ScrollAtEdges() {
  // A window left for another scrolls nothing, wherever the pointer left it.
  if (!Platform().PointerOverWindow()) return;
  int px = 0, py = 0;
  Platform().PointerPos(px, py);
  if (px < 3) ScrollView(-1, 0);
  if (py < 3) ScrollView(0, -1);
  if (px > ScreenW - 3) ScrollView(1, 0);
  if (py > ScreenH - 3) ScrollView(0, 1);
}

void TForm1::HoverPanelButton() {
  int px = 0, py = 0;
  Platform().PointerPos(px, py);
  if (!InPanel(px, py)) return;
  const int b = GetIndOBJ(px - PanelX, py - PanelY);
  if (b > 0 && BtnState[b] == 0) {
    BtnState[b] = 1;
    if (b != HoverBtn) {
      HintTicks = 1;
      Timer2Enabled = true;
    }
  }
  HoverBtn = b;
}

// ---- Mouse up -------------------------------------------------------------

void TForm1::Form1MouseUp(int Button, uint32_t Shift, int X, int Y) {
  // A click takes the button's hint down before it acts: whatever comes
  // next, a screen, a dialog or a message, is not to be covered by it.
  DropHint();
  if (StatisticsClick(X, Y)) return;
  if (Rejim == rjReplay) return;
  // A click closes the game-over box to the field; on the field after it, a
  // click does nothing: the game is over.
  if (Rejim == rjGameOver) {
    if (GameOverBoxShown(*this)) ViewingEnd = true;
    return;
  }
  // The click that answers the banner, or is the log's, does nothing else.
  if (Rejim == rjGame && NoticeClick(X, Y)) return;
  // A click on the field during a computer's turn hurries it, and is no
  // more than that; the panel's buttons work as ever.
  if (Rejim == rjGame && !InPanel(X, Y) && HurryComputersTurn()) return;
  if (Rejim == rjGame) GameScreenClick(Button, Shift, X, Y);
  if (Rejim == rjRules) RulesClick(X, Y);
  if (Rejim == rjTitle) TitleClick(X, Y);
  if (Rejim == rjSetup) SetupClick(Button, X, Y);
  if (Rejim == rjOptions) OptionsClick(X, Y);
}

void TForm1::GameScreenClick(int Button, uint32_t Shift, int X, int Y) {
  if (InPanel(X, Y)) {
    if (InPanelContent(X, Y) && PersonsTurn()) {
      PanelContentClick(Button, X, Y);
    } else {
      PanelButtonClick(GetIndOBJ(X - PanelX, Y - PanelY));
    }
    return;
  }
  if (!PersonsTurn()) return;
  if (OnWindRose(X, Y)) {
    EndTurn();
    return;
  }
  FieldClick(Button, Shift, X, Y);
}

void TForm1::PanelContentClick(int Button, int X, int Y) {
  const int x = X - PanelX, y = Y - PanelY;
  switch (PanelView) {
    case pvSmallMap: {
      // The small map: centred on the cell clicked.
      const TBox view = PanelViewBox();
      const int cx = x - view.Left - ChartCell * ViewCols / 2, cy = y - view.Top - ChartCell * ViewRows / 2;
      Centraze(cx / ChartCell, cy / ChartCell);
      break;
    }
    case pvShipList:
      if (ListLinesBox().Holds(x, y)) {
        const int row = ListLineAt(y) + ListTop;
        int counted = 0;
        for (int i = 1; i <= MaxObjects; ++i) {
          if (ObjTable[i].Owner != CurPlayer) continue;
          if (++counted != row) continue;
          SelObj = i;
          CentreOn(ObjTable[i].X, ObjTable[i].Y);
          break;
        }
      } else {
        // The scroll strip: a page with the right button, a line otherwise.
        const int step = Button == mbRight ? ListPage : 1;
        if (ListUpBox().Holds(x, y)) ListTop -= step;
        if (ListDownBox().Holds(x, y)) {
          ListTop += step;
          if (PlayerObjs[CurPlayer] < ListTop + ListPage) ListTop = PlayerObjs[CurPlayer] - ListPage;
        }
        if (ListTop < 0) ListTop = 0;
      }
      break;
    case pvShipInfo:
      if (SelObj >= 1 && SelObj <= MaxObjects) {
        CentreOn(ObjTable[SelObj].X, ObjTable[SelObj].Y);
      }
      break;
    default:
      break;
  }
}

void TForm1::PanelButtonClick(int b) {
  if (b > 0) BtnState[b] = 0;
  if (b == btnNewGame || b == btnRules || b == btnOptions) CoverScreen();
  switch (b) {
    case btnExit:
      SetREJIM(rjFlyOut);
      break;
    case btnNewGame:
      SetREJIM(rjSetup);
      break;
    case btnSaveGame:
      SaveGame();
      break;
    case btnLoadGame:
      LoadGame();
      break;
    case btnRules:
      SetREJIM(rjRules);
      break;
    case btnOptions:
      SetREJIM(rjOptions);
      break;
    case btnWindowLeft:
      PanelX = 0;
      break;
    case btnWindowCentre:
      PanelX = (ScreenW - PanelW) / 2;
      break;
    case btnWindowRight:
      PanelX = ScreenW - PanelW;
      break;
    case btnOpenClose:
      if (PanelRows == 2) {
        PanelOpening = 1;
      } else {
        PanelClosing = 1;
      }
      break;
    case btnSmallMap:
    case btnShipList:
    case btnShipInfo:
      PanelView = pvSmallMap + (b - btnSmallMap);
      break;
    default:
      break;
  }
}

void TForm1::FieldClick(int Button, uint32_t Shift, int X, int Y) {
  FieldHintText.clear();  // a new click: the hint of the last one has been read
  FieldHintTicks = 0;
  int cx = 0, cy = 0;
  if (!FieldCellAt(X, Y, cx, cy)) return;
  const int i = SeekSHIP(cx, cy);
  const uint8_t t = MapCells[cx][cy].Ter;
  const bool own = i > 0 && t != terMine && ObjTable[i].Owner == CurPlayer;

  if (ShiftAlone(Shift)) {
    if (t != terMine && i == 0) return;
    if (own) {
      if (Button == mbLeft && ObjTable[i].Shots > 0) DoWhat(acSalvo, i, 0, 2);
      if (Button == mbRight && ObjTable[i].Salvo > 0) DoWhat(acSalvo, i, 0, 0);
    } else {
      FireLaidSalvo(cx, cy);
    }
    return;
  }
  if (Button == mbRight) {
    FieldRightClick(i, cx, cy);
    return;
  }
  if (Button != mbLeft) return;

  if (t == terMine || i > 0) {
    if (own) {
      SelObj = i;
    } else {
      FireOnClick(cx, cy, X, Y);
    }
  } else if (SelObj >= 1 && SelObj <= MaxObjects) {
    TObjRec& s = ObjTable[SelObj];
    if (BuildMode == bmNone && s.Owner == CurPlayer && s.MoveState != 1 && CanMoveTo(s.X, s.Y, cx, cy, s.Cls)) {
      if (s.MoveState > 9) s.MoveState = 0;  // a monitor's task gives way to sailing
      NoteFilmOrder(SelObj);
      DoWhat(acMove, SelObj, cx, cy);
    } else if (BuildMode == bmFort && RuleBuildForts == 1) {
      if (OrderMonitor(SelObj, cx, cy, bmFort)) NoteFilmOrder(SelObj);
    } else if (BuildMode == bmMine && RuleLayMines == 1) {
      if (OrderMonitor(SelObj, cx, cy, bmMine)) NoteFilmOrder(SelObj);
    }
  }
  BuildMode = bmNone;
}

void TForm1::FireOnClick(int cx, int cy, int X, int Y) {
  if (Acting > 0) return;  // a salvo's pause lets clicks in: the next waits for it
  if (SalvoPending()) {
    // The joint salvo laid with Shift fires, as Shift and a click on the aim do.
    if (PendingShooters(cx, cy).empty()) {
      ShowFieldHint(X, Y, RefusalHint(fnNotReached));
    } else {
      FireLaidSalvo(cx, cy);
    }
    return;
  }
  if (const TFireRefusal why = QuickFireRefusal(SelObj, cx, cy); why != fnNone) {
    ShowFieldHint(X, Y, RefusalHint(why));
    return;
  }
  if (!MayCancelBuilds({SelObj})) return;
  // Round by round, as Shift-clicks on the ship lay them: the film cannot
  // tell the two ways apart.
  for (int n = QuickFireRounds(SelObj, cx, cy); n > 0; --n) DoWhat(acSalvo, SelObj, 0, 2);
  FireAtCell(cx, cy);
}

bool TForm1::FireLaidSalvo(int cx, int cy) {
  if (Acting > 0) return false;
  const std::vector<int> shooters = PendingShooters(cx, cy);
  if (shooters.empty() || !MayCancelBuilds(shooters)) return false;
  return FireAtCell(cx, cy);
}

bool TForm1::MayCancelBuilds(const std::vector<int>& shooters) {
  // The computer never asks; neither does a person who said so.
  if (!AskBeforeLosingBuild || !PersonsTurn()) return true;
  const std::string question = BuildLossQuestion(shooters);
  if (question.empty()) return true;
  // Cancel last: Escape and a box that cannot be shown keep the build.
  const int answer = Platform().AskQuestion("Fire", question, {"Fire", "Fire, don't ask again", "Cancel"});
  if (answer == 1) AskBeforeLosingBuild = false;
  return answer == 0 || answer == 1;
}

void TForm1::ShowFieldHint(int X, int Y, const std::string& text) {
  FieldHintText = text;
  FieldHintX = X;
  FieldHintY = Y;
  FieldHintTicks = FieldHintShownTicks;
}

void TForm1::FadeFieldHint() {
  if (FieldHintTicks > 0 && Rejim == rjGame) --FieldHintTicks;
  if (FieldHintTicks == 0 || Rejim != rjGame) {
    FieldHintTicks = 0;
    FieldHintText.clear();
  }
}

void TForm1::FollowFieldPointer(int X, int Y) {
  if (!FieldHintText.empty() && std::max(std::abs(X - FieldHintX), std::abs(Y - FieldHintY)) > FieldHintReach) {
    FieldHintText.clear();
    FieldHintTicks = 0;
  }
  bool aim = false;
  int cx = 0, cy = 0;
  if (Rejim == rjGame && PersonsTurn() && BannerPlayer < 0 && !InPanel(X, Y) && !OnWindRose(X, Y) &&
      Platform().PointerOverWindow() && X >= 0 && Y >= 0 && FieldCellAt(X, Y, cx, cy)) {
    for (const TPoint& c : ClickTargets(SelObj)) aim = aim || (c.X == cx && c.Y == cy);
  }
  Platform().SetCrosshairCursor(aim);
}

void TForm1::FieldRightClick(int i, int cx, int cy) {
  const int px = ((cx - ViewX + MapWidth) % MapWidth) * CellSize + 32;
  const int py = ((cy - ViewY + MapHeight) % MapHeight) * CellSize + 32;
  const TObjRec* o = i > 0 ? &ObjTable[i] : nullptr;
  const bool own = o != nullptr && o->Owner == CurPlayer;
  int kind = 0;
  if (RuleBuildShips == 1 && own && o->Cls == clsCitadel && o->Shots + o->Salvo == 1) kind = 1;
  if (kind == 0 && RuleBuildCannons == 1 && own && o->Cls == clsFort && o->Shots + o->Salvo == 3) kind = 2;
  if (kind == 0 && own && MonitorCanTakeOrder(i)) kind = 3;
  if (kind == 0) {
    CentreOn(cx, cy);
    return;
  }
  SelObj = i;
  CreaPopup(kind);
  const int chosen = Platform().ConstructionMenu(px, py, PopupEntries());
  if (chosen >= 0 && chosen < static_cast<int>(PopupItems.size())) S3Click(PopupItems[chosen].Name);
}

void TForm1::SetupClick(int Button, int X, int Y) {
  const TPoint o = SetupOrigin();
  const int x = X - o.X, y = Y - o.Y;
  for (int p = 0; p < MaxPlayers; ++p) {
    if (SetupPlayerBox(p).Holds(x, y)) PlayerKind[p] = static_cast<uint8_t>((PlayerKind[p] + 1) % 3);
    // Only a computer seat shows its level, so only one takes the click.
    else if (PlayerKind[p] == pkComputer && SetupLevelBox(p).Holds(x, y))
      ComputerLevel[p] = NextSetupLevel(ComputerLevel[p]);
  }
  for (const TSetupCounter& c : SetupCounters) {
    if (!c.Box().Holds(x, y)) continue;
    int32_t& value = GameState.Match.*c.Value;
    if (Button == mbLeft && value < c.Below) value += c.Step;
    if (Button == mbRight && value > c.Above) value -= c.Step;
  }
  for (int k = 1; k <= SetupClasses; ++k) {
    if (SetupClassBox(k).Holds(x, y)) StepStartCount(k, Button);
  }
  for (const TSetupRule& rule : SetupRules) {
    if (rule.Line().Holds(x, y)) RuleToggle(rule.Toggle) = 1 - RuleToggle(rule.Toggle);
  }
  // The clicks changed the setup in place; what follows from it (the forts'
  // start count, the count of players) follows now.
  ApplySetup(CurrentSetup());
  if (SetupOkBox.Holds(x, y)) StartGameFromSetup();
}

void TForm1::StartGameFromSetup() {
  Platform().SetHandCursor(false);
  int total = 0;
  for (int k = 1; k <= 11; ++k) total += StartCounts[k];
  if (PlayerCount < 2) {
    Platform().MessageBox("Attention!", "Must be 2 or More Players!");
  } else if (total * PlayerCount >= 240) {
    Platform().MessageBox("Attention!", "Many Counts Ships!");
  } else if (CurPlayer > -1 && Platform().AskQuestion("New Game", "A new game ends the game under way.",
                                                      {"Start the new game", "Back"}) != 0) {
    return;  // the game under way stays; so does the setup screen
  } else {
    SetupUnderWay.reset();  // the game under way ends here, whatever the new one's fate
    StartTelling(false);
    NewGame();
    GreetFirstTurn();
  }
}

void TForm1::OptionsClick(int X, int Y) {
  const TPoint o = WindowOrigin(OptionsWindow);
  const int x = X - o.X, y = Y - o.Y;
  const int row = OptionRowAt(x, y);
  if (row >= 0 && *OptionRefusal(row) != 0) {
    SayWhyNot(OptionRefusal(row), {o.X + OptionLine(row).Left, o.Y + OptionLine(row).Bottom + 4});
    return;
  }
  switch (row) {
    case orMusic:
      ToggleMusic();
      break;
    case orSound:
      ToggleSound();
      break;
    case orGrid:
      ShowGrid = static_cast<uint8_t>(1 - ShowGrid);
      break;
    case orTime:
      ShowTime = static_cast<uint8_t>(1 - ShowTime);
      break;
    case orAnimMove:
      AnimMove = static_cast<uint8_t>(1 - AnimMove);
      break;
    case orAnimFire:
      AnimFire = static_cast<uint8_t>(1 - AnimFire);
      break;
    case orFastComputer:
      CompDelay = 10 - CompDelay;
      break;
    case orColourBlind:
      ColourBlind = static_cast<uint8_t>(1 - ColourBlind);
      break;
    case orAdmiral:  // every computer seat; a turn under way plays on as it began
      SetComputerLevel(AdmiralAtTheHelm() ? clClassic : clAdmiral);
      break;
    case orClassicPace:
      ClassicPace = static_cast<uint8_t>(1 - ClassicPace);
      break;
    default:
      break;
  }
  if (const TVolumeHit hit = VolumeBoxAt(x, y); hit.Volume) {
    uint8_t& percent = GameState.Options.*hit.Volume->Value;
    percent = static_cast<uint8_t>(std::clamp(percent + hit.Step, 0, VolumeMax));
    Platform().SetVolumes(MusicVolume, EffectsVolume);  // heard at once
  }
  // The program shows the new size at once.
  if (PictureSizeControl.DownBox().Holds(x, y)) PictureSize = SteppedPictureSize(PictureSize, -1, AutoPictureSize);
  if (PictureSizeControl.UpBox().Holds(x, y)) PictureSize = SteppedPictureSize(PictureSize, +1, AutoPictureSize);
  if (OptionsOkBox.Holds(x, y)) SetREJIM(LeaveWindowMode());
}

// ---- Press, move and keys -------------------------------------------------

void TForm1::FormMouseDown(int /*Button*/, uint32_t /*Shift*/, int X, int Y) {
  DropHint();  // the hint goes as soon as a button is pressed
  // A click that answers the banner or the log window presses no button.
  if (Rejim == rjGame && (BannerPlayer >= 0 || LogShown)) return;
  if (PanelOpenPressBox().Holds(X - PanelX, Y - PanelY)) BtnState[btnOpenClose] = 2;
  if (InPanel(X, Y)) {
    const int b = GetIndOBJ(X - PanelX, Y - PanelY);
    if (b > 0) BtnState[b] = 2;
  }
}

void TForm1::FormMouseMove(uint32_t /*Shift*/, int X, int Y) {
  for (int b = 1; b <= ButtonCount; ++b) {
    if (BtnState[b] < 2) BtnState[b] = 0;
  }
  bool hand = false;
  if (Rejim == rjSetup) hand = OverSetupControl(X - SetupOrigin().X, Y - SetupOrigin().Y);
  if (Rejim == rjOptions) {
    const TPoint o = WindowOrigin(OptionsWindow);
    hand = OptionRowAt(X - o.X, Y - o.Y) >= 0 || VolumeBoxAt(X - o.X, Y - o.Y).Volume ||
           PictureSizeControl.DownBox().Holds(X - o.X, Y - o.Y) || PictureSizeControl.UpBox().Holds(X - o.X, Y - o.Y) ||
           OptionsOkBox.Holds(X - o.X, Y - o.Y);
  }
  Platform().SetHandCursor(hand);
  HoverControl(X, Y);
  FollowFieldPointer(X, Y);
}

bool TForm1::HurryComputersTurn() {
  if (Rejim != rjGame || CompBusy == 0) return false;
  HurryComputer = true;
  return true;
}

void TForm1::FormKeyDown(int Key, uint32_t /*Shift*/) {
  if (Key == VK_SPACE && HurryComputersTurn()) SwallowSpaceUp = true;
}

void TForm1::FormKeyUp(int Key, uint32_t Shift) {
  if (StatisticsKey(Key, Shift)) return;
  // Space hurries the computer's turn and does nothing else, even when it
  // is let go after the turn has passed.
  if (Key == VK_SPACE && (std::exchange(SwallowSpaceUp, false) || HurryComputersTurn())) return;
  if (!Movie && !InShift(static_cast<TShiftState>(Shift), ssCtrl) && !InShift(static_cast<TShiftState>(Shift), ssAlt) &&
      NoticeKey(Key))
    return;
  const bool watching = Movie != nullptr;
  if (Movie && Key != VK_ESCAPE) {
    Movie->Key(Key);
    if (Movie->LeaveAsked()) LeaveMovie();
  }
  if (Key != VK_ESCAPE) {
    // The screen the key was pressed on takes it, not the one it leads to.
    const int32_t pressedOn = Rejim;
    if (!watching && Rejim == rjGameOver) GameOverKey(Key, Shift);
    if (!watching) PlayKey(Key, Shift);
    if (!watching && pressedOn == rjTitle) TitleKey(Key, Shift);
    if (!watching && pressedOn == rjRules) RulesKey(Key);
    return;
  }
  Platform().SetHandCursor(false);
  if (Movie) {
    LeaveMovie();  // whatever the record under way shows: the film is left
    return;
  }
  switch (Rejim) {
    case rjTitle:
      if (CurPlayer > -1) SetREJIM(static_cast<uint32_t>(BackRejim));
      break;
    case rjSetup:
    case rjOptions:
    case rjRules:
      SetREJIM(LeaveWindowMode());
      break;
    case rjGame:
      CoverScreen();
      SetREJIM(rjTitle);
      break;
    case rjReplay:
      LeaveMovie();
      break;
    case rjGameOver:
      CurPlayer = -1;
      SetREJIM(rjTitle);
      break;
    default:
      break;  // the flights run to their end
  }
}

void TForm1::PlayKey(int Key, uint32_t Shift) {
  // Only a person's own turn on the field, between actions (a salvo's pause
  // lets keys in) and without Ctrl or Alt (Alt+Enter is the window's).
  if (Rejim != rjGame || !PersonsTurn() || CompBusy != 0 || Acting > 0) return;
  if (InShift(static_cast<TShiftState>(Shift), ssCtrl) || InShift(static_cast<TShiftState>(Shift), ssAlt)) return;
  const bool known = Key == VK_RETURN || Key == 'E' || Key == VK_TAB || Key == VK_SPACE || Key == VK_F1 ||
                     (Key >= VK_LEFT && Key <= VK_DOWN);
  if (!known) return;
  // The banner first: a key answers it as a click does, and does nothing else.
  if (BannerPlayer >= 0) {
    TakeBannerDown();
    return;
  }
  switch (Key) {
    case VK_RETURN:
    case 'E':
      EndTurn();  // as a click on the wind rose
      break;
    case VK_TAB:
      SelectNextShip();
      break;
    case VK_SPACE:
      if (SelObj >= 1 && SelObj <= MaxObjects && IsPresent(ObjTable[SelObj]))
        CentreOn(ObjTable[SelObj].X, ObjTable[SelObj].Y);
      break;
    case VK_F1:
      CoverScreen();
      SetREJIM(rjRules);
      break;
    case VK_LEFT:
      ScrollView(-1, 0);
      break;
    case VK_RIGHT:
      ScrollView(1, 0);
      break;
    case VK_UP:
      ScrollView(0, -1);
      break;
    case VK_DOWN:
      ScrollView(0, 1);
      break;
    default:
      break;
  }
}

void TForm1::GameOverKey(int Key, uint32_t Shift) {
  if (InShift(static_cast<TShiftState>(Shift), ssCtrl) || InShift(static_cast<TShiftState>(Shift), ssAlt)) return;
  // Enter or Space closes the box, as a click does; the arrows then look
  // round the last position.
  if (GameOverBoxShown(*this)) {
    if (Key == VK_RETURN || Key == VK_SPACE) ViewingEnd = true;
    return;
  }
  if (!ViewingEnd) return;
  if (Key == VK_LEFT) ScrollView(-1, 0);
  if (Key == VK_RIGHT) ScrollView(1, 0);
  if (Key == VK_UP) ScrollView(0, -1);
  if (Key == VK_DOWN) ScrollView(0, 1);
}

void TForm1::SelectNextShip() {
  // The ships after the selected one in table order, round to it again.
  const int from = SelObj >= 1 && SelObj <= MaxObjects ? SelObj : 0;
  for (int k = 1; k <= MaxObjects; ++k) {
    const int i = (from + k - 1) % MaxObjects + 1;
    if (!ShipCanStillAct(ObjTable[i])) continue;
    SelObj = i;
    BuildMode = bmNone;  // an order for the ship selected before is not given to this one
    CentreOn(ObjTable[i].X, ObjTable[i].Y);
    return;
  }
}

// ---- The banner and the battle log -----------------------------------------

bool TForm1::NoticeClick(int X, int Y) {
  if (BannerPlayer >= 0) {
    // A summary line's click looks at what it tells; any other answers the banner.
    const int entries = static_cast<int>(BannerSummary.size());
    const TWindowShape shape = TurnBannerShape(entries);
    const TPoint o = WindowOrigin(shape);
    int line = -1;
    for (int k = 0; k < SummaryLinesShown(entries); ++k)
      if (SummaryLineBox(shape, k).Holds(X - o.X, Y - o.Y)) line = k;
    const bool more = line == SummaryShownLines && entries > SummaryLinesShown(entries);
    const TLogEntry told = line >= 0 && !more ? BannerSummary[size_t(line)] : TLogEntry{};
    TakeBannerDown();
    if (more) ToggleLog();  // the rest of what happened is in the log
    if (line >= 0 && !more) CentreOn(told.X, told.Y);
    return true;
  }
  if (LogShown) return LogWindowClick(X, Y);
  if (LogTabBox().Holds(X, Y)) {
    ToggleLog();
    return true;
  }
  return false;
}

bool TForm1::LogWindowClick(int X, int Y) {
  const TPoint o = WindowOrigin(LogWindowShape());
  const int x = X - o.X, y = Y - o.Y;
  const std::vector<TLogEntry> lines = BattleLog.Last(TBattleLog::Shown);
  const int count = static_cast<int>(lines.size()), page = LogPageLines();
  if (count > page && LogUpBox().Holds(x, y)) {
    LogTop = std::max(0, LogTop - page + 1);
    return true;
  }
  if (count > page && LogDownBox().Holds(x, y)) {
    LogTop = std::min(count - page, LogTop + page - 1);
    return true;
  }
  for (int k = 0; k < page && LogTop + k < count; ++k) {
    if (!LogLineBox(k).Holds(x, y)) continue;
    const TLogEntry& e = lines[size_t(LogTop + k)];
    LogShown = false;
    if (e.Kind != lkCitadelFell) CentreOn(e.X, e.Y);
    return true;
  }
  const TWindowShape shape = LogWindowShape();
  if (!TBox{0, 0, 64 * shape.Cols, 64 * shape.Rows}.Holds(x, y)) LogShown = false;  // a click outside closes it
  return true;
}

bool TForm1::NoticeKey(int Key) {
  if (Rejim != rjGame) return false;
  if (LogShown) {
    const int count = static_cast<int>(BattleLog.Last(TBattleLog::Shown).size()), page = LogPageLines();
    const int step = Key == VK_UP      ? -1
                     : Key == VK_DOWN  ? 1
                     : Key == VK_PRIOR ? 1 - page
                     : Key == VK_NEXT  ? page - 1
                                       : 0;
    if (step != 0) LogTop = std::clamp(LogTop + step, 0, std::max(0, count - page));
    if (Key == VK_ESCAPE || Key == 'L') LogShown = false;
    return true;  // the field's keys wait until the log is closed
  }
  if (Key != 'L') return false;
  if (BannerPlayer >= 0) TakeBannerDown();
  ToggleLog();
  return true;
}

void TForm1::ToggleLog() {
  LogShown = !LogShown;
  // The newest events at the bottom of the page.
  const int count = static_cast<int>(BattleLog.Last(TBattleLog::Shown).size());
  LogTop = std::max(0, count - LogPageLines());
}

void TForm1::TakeBannerDown() {
  const int p = BannerPlayer;
  BannerPlayer = -1;
  BannerSummary.clear();
  if (p < 0 || p >= MaxPlayers) return;
  if (HasOwnView[p]) {
    ViewX = OwnViewX[p];
    ViewY = OwnViewY[p];
    return;
  }
  // A first turn starts at home.
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (o.Owner == p && o.Cls == clsCitadel) {
      CentreOn(o.X, o.Y);
      return;
    }
  }
}

void TForm1::CoverScreen() { LayTiles(frScreenFill, CellSize, ViewCols, ViewRows); }

void TForm1::LayTiles(int n, int step, int columns, int rows) const {
  LayTiles([n](int, int) { return n; }, step, columns, rows);
}

void TForm1::LayTiles(const std::function<int(int, int)>& frameAt, int step, int columns, int rows) const {
  if (Surface && Sprite) ::LayTiles(*Sprite, *Surface, frameAt, step, columns, rows);
}

// ---- The statistics screen ----

bool TForm1::MayShowStatistics() const {
  if (!Stats.Started()) return false;
  if (Movie) return Movie->Ended() && !Movie->Stepping();
  if (Rejim == rjGameOver) return Acting == 0;
  return Rejim == rjGame && PersonsTurn() && CompBusy == 0 && Acting == 0 && BannerPlayer < 0;
}

bool TForm1::StatisticsKey(int Key, uint32_t Shift) {
  // Ctrl and Alt keys stay the window's (Alt+Enter).
  if (InShift(static_cast<TShiftState>(Shift), ssCtrl) || InShift(static_cast<TShiftState>(Shift), ssAlt)) return false;
  if (StatsShown) {
    // At a film's end, where the screen opened by itself, Escape leaves the
    // film as it would have without it.
    if (Key == VK_ESCAPE && Movie) {
      StatsShown = false;
      return false;
    }
    if (Key == 'C') SaveStatistics();
    if (Key == VK_ESCAPE || Key == VK_RETURN || Key == VK_SPACE || Key == 'S') StatsShown = false;
    return true;  // nothing under the screen hears a key meanwhile
  }
  if (Key != 'S' || !MayShowStatistics()) return false;
  StatsShown = true;
  StatsSaved.clear();
  return true;
}

bool TForm1::StatisticsClick(int X, int Y) {
  if (StatsShown) {
    const TWindowShape w = StatisticsWindow();
    const TPoint o = WindowOrigin(w);
    if (StatisticsLayout().SaveButton.Holds(X - o.X, Y - o.Y))
      SaveStatistics();
    else
      StatsShown = false;
    return true;
  }
  if (!GameOverBoxShown(*this) || !MayShowStatistics()) return false;
  const TPoint o = WindowOrigin(GameOverWindow);
  if (!GameOverStatsButton.Holds(X - o.X, Y - o.Y)) return false;
  StatsShown = true;
  StatsSaved.clear();
  return true;
}
