// SPDX-License-Identifier: GPL-3.0-or-later
// A listener to the rules that writes each event down as one line of text,
// with its facts, and with what the cell concerned held at that moment where
// the order of a change and its event matters. It never pauses.
#pragma once

#include <string>
#include <vector>

#include "game/RuleEvents.h"
#include "game/State.h"

class TRecordingEvents final : public TRuleEvents {
public:
  static std::string Cell(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
  // The Ter and Obj bytes of (x, y), as "ter T obj O".
  static std::string Held(int x, int y) {
    return "ter " + std::to_string(MapCells[x][y].Ter) + " obj " + std::to_string(MapCells[x][y].Obj);
  }

  void ShipMoved(int obj, int fromX, int fromY, int toX, int toY) override {
    Add("moved " + N(obj) + " " + Cell(fromX, fromY) + " " + Cell(toX, toY));
  }
  void Drifted(int obj, int fromX, int fromY, int toX, int toY) override {
    Add("drifted " + N(obj) + " " + Cell(fromX, fromY) + " " + Cell(toX, toY));
  }
  void Becalmed(int obj, int x, int y) override { Add("becalmed " + N(obj) + " " + Cell(x, y)); }
  void SalvoFired(int player, int x, int y, int rounds, bool hit) override {
    Add("salvo of player " + N(player) + " at " + Cell(x, y) + " rounds " + N(rounds) + (hit ? " hit" : " miss"));
  }
  void SalvoHit(int x, int y, int damage, int target) override {
    Add("hit " + Cell(x, y) + " damage " + N(damage) + " on " + N(target) + ", " + Held(x, y));
  }
  void SalvoMissed(int x, int y, int rounds) override { Add("missed " + Cell(x, y) + " rounds " + N(rounds)); }
  void Sunk(int obj, int cls, int owner, int x, int y, TSinkCause cause) override {
    Add("sunk " + N(obj) + " class " + N(cls) + " of " + N(owner) + " at " + Cell(x, y) + " cause " + N(cause) + ", " +
        Held(x, y));
  }
  void CitadelFell(int fallen, int by, int turn) override {
    Add("citadel of " + N(fallen) + " fell to " + N(by) + " in turn " + N(turn));
  }
  void Built(int obj, int cls, int owner, int x, int y, int builder) override {
    Add("built " + N(obj) + " class " + N(cls) + " of " + N(owner) + " at " + Cell(x, y) + " by " + N(builder));
  }
  void MineLaid(int obj, int x, int y) override { Add("mine by " + N(obj) + " at " + Cell(x, y)); }
  void TurnPassed(int prev, int next) override { Add("turn " + N(prev) + " to " + N(next)); }
  void GameStarted() override { Add("started"); }
  void Refused(TRefusal why, const std::string& text) override { Add("refused " + N(why) + ": " + text); }
  void ComputerTurnBegins(int player) override { Add("computer " + N(player)); }
  void ComputerTakesUp(int obj) override { Add("takes up " + N(obj)); }
  void ComputerLooksAt(int x, int y) override { Add("looks at " + Cell(x, y)); }
  void ComputerWillSail(int obj, int x, int y) override { Add("will sail " + N(obj) + " to " + Cell(x, y)); }
  void ComputerActed() override { Add("acted"); }

  std::vector<std::string> Lines;
  // Only the lines that start with one of these words, when set.
  std::vector<std::string> Only;

private:
  static std::string N(int n) { return std::to_string(n); }
  void Add(const std::string& line) {
    if (!Only.empty()) {
      bool wanted = false;
      for (const std::string& word : Only) wanted = wanted || line.rfind(word, 0) == 0;
      if (!wanted) return;
    }
    Lines.push_back(line);
  }
};
