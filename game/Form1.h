// SPDX-License-Identifier: GPL-3.0-or-later
// The main form: the window's life, the input handlers and every operation
// that changes the game, waits, plays sound or records, working on the
// module-level state of game/State.h. The operations are spread over one file
// per subsystem (Startup, Modes, MapGen, Placement, Sailing, Drift, Gunfire,
// Turns, Film, Sound). The rules among them report what happens to a sink
// (game/RuleEvents.h): the form itself unless someone else listens, and the
// form plays each event with its pauses and sounds (FormEvents.cpp). The
// questions that only read the state are free functions in the subsystems'
// own headers (game/Sailing.h, Placement.h ...).
// The drawing is screens/' own (screens/Screens.h), which the game's code
// never calls: it asks the platform for a redraw, or runs OnRepaint.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/BattleEffects.h"
#include "game/BattleLog.h"
#include "game/ControlHints.h"
#include "game/EventTee.h"
#include "game/Movie.h"
#include "game/Resources.h"
#include "game/RuleEvents.h"
#include "game/Setup.h"
#include "game/State.h"
#include "game/Statistics.h"
// The queries that game/Input.cpp and screens/FieldMarks.cpp still reach
// through this header.
#include "game/Placement.h"
#include "game/Sailing.h"
#include "game/Turns.h"
#include "graphics/DrawSurf.h"
#include "graphics/Sprites.h"
#include "platform/Platform.h"

// The sound effects PlayNewWav plays, each the resource WAVEn and channel n of its own.
enum : int {
  wvSalvo1 = 0,  // a salvo of one round; the louder three of two, three, four or more
  wvSalvo2 = 1,
  wvSalvo3 = 2,
  wvSalvo4 = 3,
  wvHit = 4,   // the salvo hit
  wvSunk = 5,  // the target sank
};

class TForm1 : public TRuleEvents {
public:
  // ---- Start-up and the window's life (Startup.cpp) ----
  // Builds the surface and sprite set from the files in HomeDir and the
  // background picture from Resources, sets every default and enters the
  // title menu.
  void FormCreate();
  // The screen made width x height while playing (a switch to or from full
  // screen, a new picture size): the surface, the view and the panel follow;
  // the next frame is drawn whole.
  void ResizeScreen(int width, int height);
  void FormShow();
  // The application's idle handler: paces GameTick to about 60 ms apart.
  void AppIdle();
  // Copies the surface to the window (Window), nothing else.
  void FormPaint();
  // Stops the music, frees the surface, sprite set and sounds, writes the film.
  void FormDestroy();
  // Closes the form: the message loop ends and FormDestroy follows.
  void Close();
  // The view's columns and rows: the screen in cells, a part cell counted.
  void FitViewToScreen();
  // One step of the game loop: a computer's turn, edge scrolling, the panel
  // buttons' hover look and the panel's opening, then a frame (PaintFrame),
  // drawn or not (Input.cpp).
  void GameTick();

  // ---- Mouse and keyboard (Input.cpp) ----
  // Button mbLeft/mbRight/mbMiddle, Shift a set of ss... flags (platform/Input.h).
  void Form1MouseUp(int Button, uint32_t Shift, int X, int Y);
  void FormMouseDown(int Button, uint32_t Shift, int X, int Y);
  void FormMouseMove(uint32_t Shift, int X, int Y);
  void FormKeyUp(int Key, uint32_t Shift);
  // A key pressed down: Space held during a computer's turn hurries it.
  void FormKeyDown(int Key, uint32_t Shift);
  // Covers the screen with picture 31 before a window opens over the field.
  void CoverScreen();
  // Lays frame n at (step i, step j) for i = 0..columns, j = 0..rows. A tile
  // that straddles the surface's edge is drawn cut there, so a background
  // covers the whole surface at any screen size.
  void LayTiles(int n, int step, int columns, int rows) const;
  // The same, with the frame of each tile, column i and row j, its own.
  void LayTiles(const std::function<int(int, int)>& frameAt, int step, int columns, int rows) const;

  // ---- Construction menu (Popup.cpp) ----
  struct TPopupItem {
    std::string Name;     // S1..S9, P10..P12, M1, M2: the order it gives
    std::string Caption;  // "2 - Cutte" ...
    std::string Figures;  // what it is: turns, armour, rounds, range
    int Frame = -1;       // its picture in the sprite set
  };
  void CreaPopup(int kind);
  void S3Click(const std::string& name);
  std::vector<TPopupEntry> PopupEntries() const;
  std::vector<TPopupItem> PopupItems;

  // ---- Saved games (SavedGame.cpp) ----
  void SaveGame();
  void LoadGame();
  // Loads the saved game at path as Load does once a file is chosen (the
  // command line's --load): a file that cannot be read or is refused shows
  // why and leaves the screen as it was (the title before any game).
  bool LoadGameFile(const std::string& path);
  bool LoadGameText(const std::string& path, const std::string& text, bool tooLong);

  // ---- Screen modes, layout and timing (Modes.cpp) ----
  void SetREJIM(uint32_t m);
  // The setup of the game under way while the setup screen chooses the next
  // one: leaving the screen without starting a game puts it back.
  std::optional<TSetup> SetupUnderWay;
  void SetNewSize();
  void Timer2Timer();
  // Takes the button hint down and stops its timer: one still waiting does
  // not appear afterwards.
  void DropHint();
  // A pause of n millionths of a day that keeps the screen live: the nested
  // message loop runs meanwhile. Only the form's presentation of the rules'
  // events pauses (FormEvents.cpp); the rules never do.
  void WaitSec(int32_t n);
  // The same pause for ms milliseconds.
  void WaitMs(int64_t ms);
  void Centraze(int a, int b);
  // The view with cell (x, y) in its middle.
  void CentreOn(int x, int y);

  // ---- Map generation (MapGen.cpp) ----
  void NewGame();
  bool CreateIsland();
  void SetLand(int i, int j);
  void AddInKV(int i, int j, uint8_t bits);

  // ---- Placement of forts and fleets (Placement.cpp) ----
  bool SetRaceShip();
  void SetShip(int x, int y, int c, int owner, int i);

  // ---- Wind and sailing (Sailing.cpp) ----
  void RndDirectionWind();
  void MoveShipTo(int i, int x, int y);

  // ---- Storm and calm drift (Drift.cpp) ----
  void MoveAllInStorm();
  void MoveInStorm(int x, int y);
  void MoveAllInCalm();

  // ---- Gunfire, damage and experience (Gunfire.cpp) ----
  int SumAllDamage(int x, int y, int& avg, int commit);
  bool VerAttak(int p);
  // Damage points on cell (x, y): a mine there goes, an object loses armour
  // or sinks (for cause).
  void AttakShip(int x, int y, int damage, TSinkCause cause = skSalvo);
  // Object i of owner on (x, y) is lost: off the table and the cell, a ship's
  // wreck mark on it, and the game over when it was a citadel.
  void DelShipTo(int i, int owner, int x, int y, TSinkCause cause = skSalvo);
  void SetAllMedals(int damage);
  void RashViewAttak();
  // Fires the pending salvo at (x, y) as a person or the computer does: rolls
  // the hit and executes acHit or acMiss. False when no round could fire.
  bool FireAtCell(int x, int y);
  // The actions acHit (hit true) and acMiss at target (x, y).
  void ResolveSalvo(int x, int y, bool hit);

  // ---- Turn sequence, actions and construction (Turns.cpp) ----
  void DoWhat(uint8_t What, int A, int B, int C);
  void NextXod();
  void BildNewFort(int i, int owner);
  void BildNewShip(int i, int owner, int c);
  // Ends the current player's turn: draws the next wind and passes it on.
  void EndTurn();
  // A fort's or citadel's build order of class c; false when not allowed.
  bool OrderBuild(int i, int c);
  // Monitor i's order (BuildMode bmMine or bmFort) on the neighbouring cell
  // (x, y); false when the cell does not suit.
  bool OrderMonitor(int i, int x, int y, uint8_t mode);

  // ---- Computer turn (Computer.cpp) ----
  void DoCompXod();
  void SetTasks();

  // ---- Computer targets and salvoes (Targets.cpp) ----
  void FireAllBy1(int i);
  void FireAllByMine();
  // The computer looks at its target (x, y) (ComputerLooksAt): the form
  // scrolls the view to it when it lies at or just beyond the view's edge.
  void View2Ship(int x, int y);
  // One round of object i into a salvo at (tx, ty), fired at once.
  void FireOneRound(int i, int tx, int ty);
  // The computer turns to object i (ComputerTakesUp): the form centres the
  // view on it and puts the field on the screen at once.
  void ShowObject(int i);

  // ---- Film (Film.cpp) ----
  void RecordAction(uint8_t What, int A, int B, int C);
  // Writes the film as kestra.flm and kept (game/Film.h KeepRunFilm); false, said, when it could not.
  bool SaveFilm();
  // Asks for a "*.flm" file and reads it into Film and FilmLen; false when
  // the dialog was cancelled or the file refused.
  bool LoadFilm();
  // Reads the film file at path; a file that is not a whole film is refused
  // with a message and the film stays as it was.
  bool ReadFilm(const std::string& path);
  // Plays the film at path with its companion beside it (kestra.flc), on the
  // screen; a film that cannot be played says why and leaves the title.
  bool StartMovie(const std::string& filmPath);
  // The film the last run left: where the exit writes it.
  std::string LastFilmPath() const;
  // "Movie" on the title, clicked at (x, y): the last film or another one.
  void WatchFilm(int x, int y);
  // Asks for a "*.flm" file, as LoadFilm does, and plays it.
  bool ChooseMovie();
  // Escape from a film: back to the title with no game. Asked for during a
  // record's own pause, it waits for the record to finish.
  void LeaveMovie();
  std::unique_ptr<TMovie> Movie;  // while a film is watched

  // ---- Sound (Sound.cpp) ----
  void PlayNewWav(int n);
  void OpenWaveMix();
  void PlayNewMidi();
  // The options "Midi Music" and "Wave Effects".
  void ToggleMusic();
  void ToggleSound();
  // The mixer's end-of-sound message for channel: that sound may play again.
  void WaveDone(int channel);
  // The music poll of every frame step: the next piece once one
  // has played to its end.
  void PollMusic();
  // At FormDestroy: stops the music, fades the effects out and releases them and the mixer.
  void ReleaseSound();
  // Fades out every effect under way (leaving the field for the title).
  void StopEffects();
  static constexpr int WaveCount = wvSunk + 1;
  int WaveSnd[WaveCount] = {};  // the loaded sounds' handles (0 = none)
  uint64_t MusicDice = 0;       // the music's own dice; 0 until the first piece seeds it from the clock
  std::string MusicLast;        // the piece dealt last, not dealt again at once
  // The channel each sound last started on: of its two, the other gives way first.
  int WaveLatest[WaveCount] = {};

  // ---- Frames (FrameStep.cpp) ----
  // One frame of the screen: OnRepaint paints the state as it is, then
  // StepFrame moves it on. The tick and the platform's immediate redraw both
  // run it; the drawing itself lives in screens/ and only reads the state.
  void PaintFrame();
  // Every change a frame makes, drawn or not: the field's ripple phases it
  // showed, the selected object's CanFire from the targets it marked, the
  // panel's place, the flight's step and its mode switch, the music poll.
  void StepFrame();

  // ---- Fields of the form ----
  std::unique_ptr<TDrawSurface> Surface;
  std::unique_ptr<TSprite> Sprite;
  std::unique_ptr<TBitmap> ImageFon;       // the framed windows' background picture
  TResources Resources;                    // the program's own picture and sounds, handed in before FormCreate
  TPresentTarget* Window = nullptr;        // where FormPaint puts the surface
  static constexpr uint32_t kTickMs = 60;  // the game's beat: one GameTick per 60 ms
  uint32_t IdleTick = 0;                   // when the last tick was due
  bool Closing = false;                    // Close was called; pauses return at once
  bool QuickPauses = false;                // a film run on to a place: pauses return at once
  // The person hurried the computer's turn under way (Space, or a click on
  // the field): the rest of its pauses return at once. The next computer's
  // turn starts at the chosen pace again.
  bool HurryComputer = false;
  bool SwallowSpaceUp = false;  // the Space that hurried a computer's turn: its release does nothing more
  // The steps of a computer's turn that the form pauses on, each for as long
  // as the chosen pace gives it (FormEvents.cpp).
  enum TComputerStep : uint8_t {
    csBegins,  // the turn has passed to the computer
    csSails,   // the view is on the ship that is about to sail
    csSailed,  // the ship stands where it sailed
    csLaid,    // a round is laid into the salvo
    csFired,   // the salvo has fallen: its splash, or its hit after the hit's own pause
    csLooked,  // the view scrolled towards the target
  };
  TComputerStep ComputerStep = csSailed;  // what the computer's next ComputerActed shows
  void ComputerPause(TComputerStep step);
  // Hurries the computer's turn if one is under way on the field; false when none is.
  bool HurryComputersTurn();
  // Paints the current screen (screens/ReDrawIsland), read-only; set by
  // whoever links the screens (the program, tests). PaintFrame runs it.
  std::function<void()> OnRepaint;
  // When AppIdle runs the next tick, on the tick count.
  uint32_t NextTickDue() const { return IdleTick + kTickMs; }

  bool Timer2Enabled = false;  // the 200 ms hint timer runs
  bool HintWndShown = false;
  // The hint of the control under the pointer outside the panel, shown by
  // the same timer as a button's (ControlHints.h).
  THoverHint HoverHint;
  // The title's item the keyboard has reached (the pointer's while it rests
  // on one), drawn as the hovered item is; -1 before either.
  int TitleFocus = -1;
  // Told of every action once DoWhat has carried it out; the simulator and
  // the tests check the state there.
  std::function<void(const TFilmRec&)> OnAction;
  // Asked before DoWhat carries out an action: false refuses it, and then
  // nothing is recorded nor changed. The simulator's referee listens here.
  std::function<bool(const TFilmRec&)> BeforeAction;
  // Who hears what the rules report: the form itself (nullptr), or a
  // listener of the simulator's or a test's that takes it without pausing.
  TRuleEvents* Sink = nullptr;
  // The game's figures (game/Statistics.h), heard beside whoever plays the
  // events: the rules tell one sink, and that is a tee of the two.
  TGameStatistics Stats;
  TRuleEventsTee EventsTee;
  // The statistics screen shows over the field, the game-over box or the
  // film's end; what saving its CSV said last ("" before any).
  bool StatsShown = false;
  std::string StatsSaved;
  // Writes the figures as CSV into the player's files (stats/); StatsSaved
  // says where, or why not (StatisticsFile.cpp).
  bool SaveStatistics();
  TRuleEvents& Events() {
    EventsTee.Listen(&Stats, Sink != nullptr ? Sink : this);
    return EventsTee;
  }

  // ---- Telling the players what is going on (Turns.cpp, Input.cpp, FormEvents.cpp) ----
  // What the screen tells beyond the game itself; none of it is part of a
  // saved game or the film.
  //
  // Whose turn: the turn passing from another player to a person raises a
  // banner at the field's next tick; the person's click takes it down and
  // brings back the view that person left, or their citadel.
  int BannerPlayer = -1;  // the person the banner greets; -1 when none shows
  int BannerDue = -1;     // the person the next tick of the field greets
  int OwnViewX[MaxPlayers] = {}, OwnViewY[MaxPlayers] = {};
  bool HasOwnView[MaxPlayers] = {};  // the person has left a view of their own
  // Takes the banner down and shows the greeted person's own part of the sea.
  void TakeBannerDown();
  // What happened, as the banner's summary and the log window tell it
  // (game/BattleLog.h). The banner greets every person whose turn follows
  // another player's, with what touched them since their last turn began
  // (TurnFrom, a place in the log); TurnHolder is the player whose turn the
  // log counts, so that what a turn's passing does is told apart.
  TBattleLog BattleLog;
  uint64_t TurnFrom[MaxPlayers] = {};
  int TurnHolder = -1;
  std::vector<TLogEntry> BannerSummary;  // the greeted person's summary, oldest first
  // The log window stands over the field, its first line LogTop of the shown.
  bool LogShown = false;
  int LogTop = 0;
  // A storm's drift, shown as a trail from the cell the ship left for
  // Frames more frames of the field (counted while no banner hides it).
  struct TDriftTrail {
    int FromX, FromY, ToX, ToY, Cls, Owner, Frames;
  };
  static constexpr int DriftShownFrames = 17;  // about a second of frames
  std::vector<TDriftTrail> DriftTrails;
  // The log window opened or closed (the L key, the Log tab).
  void ToggleLog();
  // The turn under way and how the game ended are the match's own
  // (TurnNumber, TurnsFromLoad, GameEnd: game/Match.h).
  // The players closed the game-over box to look at the last position (the
  // game stays over).
  bool ViewingEnd = false;
  // A missed salvo's splash on cell (SplashX, SplashY), shown for
  // SplashFrames more frames (the frame step counts them down).
  static constexpr int SplashShownFrames = 10;
  int SplashX = 0, SplashY = 0, SplashFrames = 0;
  TBattleEffects Effects;  // hits, sinkings, muzzle flashes and ruins the field shows
  // Actions being carried out (DoWhat, nested in its pauses): the keys wait.
  int Acting = 0;
  // Why a person's click on a target fired nothing, at the pointer (FieldHintX,
  // FieldHintY) for FieldHintTicks more ticks, or until the pointer moves
  // FieldHintReach pixels away; "" when none shows.
  static constexpr int FieldHintShownTicks = 25;  // about 1.5 s of ticks
  static constexpr int FieldHintReach = 40;
  std::string FieldHintText;
  int FieldHintX = 0, FieldHintY = 0, FieldHintTicks = 0;
  // All of the above that the screens draw, as text: a painter that skips a
  // screen whose game state is unchanged draws it again when this changes.
  std::string NoticesShown() const;

private:
  // A new game or a loaded one: no banner, no views of the last one.
  void StartTelling(bool loaded);
  // The turn has just passed from player prev (NextXod).
  void NoteTurnChange(int prev);
  // A new or loaded game's log: empty, with no summary, window or trail.
  void ClearTheLog();
  // Notes an event in the battle log, with the turn and whose it is (BattleLog.cpp).
  void NoteInLog(TLogEntry e);
  void NoteHit(int x, int y, int damage, int target);
  void NoteDrift(int obj, int fromX, int fromY, int toX, int toY);
  // The clicks and keys of the banner and the log window (Input.cpp); true
  // when they took the click or key.
  bool NoticeClick(int X, int Y);
  bool NoticeKey(int Key);
  bool LogWindowClick(int X, int Y);
  // A new or loaded game's first turn, when a person has it.
  void GreetFirstTurn();
  // The game screen's keys of a person's turn.
  void PlayKey(int Key, uint32_t Shift);
  // The keys after the game's end: closing its box, then looking round.
  void GameOverKey(int Key, uint32_t Shift);
  void SelectNextShip();
  // The statistics screen's keys and clicks, and the S key and the
  // game-over box's button that open it; true when taken.
  bool StatisticsKey(int Key, uint32_t Shift);
  bool StatisticsClick(int X, int Y);
  bool MayShowStatistics() const;

  void ScrollAtEdges();
  void HoverPanelButton();
  void GameScreenClick(int Button, uint32_t Shift, int X, int Y);
  void PanelContentClick(int Button, int X, int Y);
  void PanelButtonClick(int b);
  void FieldClick(int Button, uint32_t Shift, int X, int Y);
  void FieldRightClick(int i, int cx, int cy);
  // A plain left click on target cell (cx, cy) at pixel (X, Y): the pending
  // joint salvo fires, or the selected object alone; else the hint says why.
  void FireOnClick(int cx, int cy, int X, int Y);
  // The pending joint salvo at (cx, cy), once the person lets it cancel any
  // build; false when it did not fire.
  bool FireLaidSalvo(int cx, int cy);
  // Asks the person whether the salvo of these shooters may cancel their
  // builds (unless told not to ask again); true when it may fire.
  bool MayCancelBuilds(const std::vector<int>& shooters);
  void ShowFieldHint(int X, int Y, const std::string& text);
  // The pointer is at (X, Y): a hint it left far behind goes, and the
  // crosshair shows over a cell a click would fire at.
  void FollowFieldPointer(int X, int Y);
  // The tick's count-down of the field's hint.
  void FadeFieldHint();
  void RulesClick(int X, int Y);
  void TitleClick(int X, int Y);
  // Item i of the title acts, or says why it cannot.
  void TitleAct(int i);
  // The title's keys: Up and Down, Enter, the items' first letters.
  void TitleKey(int Key, uint32_t Shift);
  // The rules pages' keys: Left, Right, Page Up and Down, Home and End.
  void RulesKey(int Key);
  // Says at once, in a hint at the screen's point at, why a control did not act.
  void SayWhyNot(const char* why, TPoint at);
  // The pointer is at (X, Y): the hint of the control there is due.
  void HoverControl(int X, int Y);
  void SetupClick(int Button, int X, int Y);
  void StartGameFromSetup();
  void OptionsClick(int X, int Y);

  void CarryOut(uint8_t What, int A, int B, int C);  // DoWhat's action itself, after recording it

  // ---- What the rules report, as the screen presents it (FormEvents.cpp) ----
  void SalvoFired(int player, int x, int y, int rounds, bool hit) override;
  void SalvoHit(int x, int y, int damage, int target) override;
  void SalvoMissed(int x, int y, int rounds) override;
  void Sunk(int obj, int cls, int owner, int x, int y, TSinkCause cause) override;
  void Drifted(int obj, int fromX, int fromY, int toX, int toY) override;
  void Built(int obj, int cls, int owner, int x, int y, int builder) override;
  void MineLaid(int obj, int x, int y) override;
  void CitadelFell(int fallen, int by, int turn) override;
  void TurnPassed(int prev, int next) override;
  void GameStarted() override;
  void Refused(TRefusal why, const std::string& text) override;
  void ComputerTurnBegins(int player) override;
  void ComputerTakesUp(int obj) override;
  void ComputerLooksAt(int x, int y) override;
  void ComputerWillSail(int obj, int x, int y) override;
  void ComputerActed() override;
};

// The direction a storm blows towards (valid while Wind < 0).
inline int StormDir() { return StormDirOf(Wind); }
