// SPDX-License-Identifier: GPL-3.0-or-later
// The screenshots of tidereach-shots: the form created on the scripted
// platform as the program creates it, then one picture per screen and state,
// each set up directly in the game state and painted as the tick paints.
#pragma once

#include <string>
#include <vector>

#include "game/Form1.h"
#include "platform/scripted/ScriptedPlatform.h"

class TShotRun {
public:
  struct TShot {
    const char* Name;              // the PNG's file name without ".png"
    void (*Stage)(TShotRun& run);  // sets the state and paints
    bool ZoomRose;                 // also writes NAME-zoom.png: the wind rose at three times the size
  };
  // Every shot in the order taken; later stages build on the earlier ones
  // (the game starts at the fly-in).
  static const std::vector<TShot>& Shots();
  // The file names RunAll writes, in order.
  static std::vector<std::string> FileNames();

  // A screen of width x height; kestra.pal and kestra.spr are read from
  // dataDir, as the program reads them from its own folder.
  TShotRun(int width, int height, const std::string& dataDir, uint64_t seed);

  // Creates the form; false with a reason when the data files are missing.
  bool Open(std::string& error);
  // Takes every shot into outDir, printing each file written. False with a
  // reason at the first failure.
  bool RunAll(const std::string& outDir, std::string& error);

private:
  void Paint(int times = 1);
  void ShowTitle();
  void PointAtLoad();
  void ShowSetup();
  void ShowRulesPage(int page);
  void ShowOptions();
  void StartFlyIn();
  void ShowShipRanges();
  void ShowFortHarbour();
  void OpenConstructionMenu(int cls);
  void OpenPanel(int view);
  void ShowWind(int32_t wind);
  void ShowTitleOverGame();
  // A ship of CurPlayer beside an enemy citadel, its guns laid on it; then
  // the salvo that takes it, and the box closed to look at the field.
  void AimAtCitadel();
  void ShowGameOver();
  void CloseGameOver();
  // The field in the middle of a salvo: flash, fire, hit, sinking and ruin.
  void ShowBattle(bool colourBlind);
  // The banner that tells a person what the computer's turn did; the storm's
  // trail once it is answered; the battle log's window.
  void ShowTurnSummary();
  void ShowStormTrail();
  void ShowBattleLog();

  // The field in mode 3 without the last shot's effects; false, the shot
  // failed and painted, when no ship was picked.
  bool FieldWithShip();
  // The field in mode 3 with object i selected in the middle of the view.
  void ShowSelected(int i);
  // A ship of CurPlayer with an enemy within its fire range; one is brought
  // beside an enemy when none is. 0 when the player has no ship.
  int PickShip();
  int PickFort() const;

  TScriptedPlatform Plat;
  TForm1 Form;
  std::string DataDir;
  uint64_t Seed;
  int Ship = 0;
  int Citadel = 0;       // the enemy citadel the last shots take
  int32_t GameWind = 0;  // the first turn's wind, for the shots after the wind rose's
  std::string Failure;   // set by a stage that could not set up its state
  std::string Note;      // what a stage chose, printed beside its file
};
