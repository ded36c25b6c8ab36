// SPDX-License-Identifier: GPL-3.0-or-later
// Two listeners of the rules' events at once: the rules tell one sink, and
// the form's statistics hear the same calls as whoever plays them (the form
// itself, the simulator, a test).
#pragma once

#include <string>

#include "game/RuleEvents.h"

// Passes each event of the rules to two listeners, one after the other with the same arguments.
// The first call has returned before the second starts, so the second listener sees whatever the
// first has changed, and an exception from the first keeps the event from the second. Listen has
// to come before any event, as the calls go through the two pointers without a test for null. An
// event added to TRuleEvents needs its own override here, or it would reach neither listener.
class TRuleEventsTee final : public TRuleEvents {
public:
  // First hears each event before second.
  void Listen(TRuleEvents* first, TRuleEvents* second) {
    // Only the pointers are kept and nothing here deletes them, so both listeners must live as
    // long as events can arrive. A further call replaces both. Neither may be this object, or an
    // event would call itself without end.
    First = first;
    Second = second;
  }

  void ShipMoved(int obj, int fromX, int fromY, int toX, int toY) override {
    First->ShipMoved(obj, fromX, fromY, toX, toY);
    Second->ShipMoved(obj, fromX, fromY, toX, toY);
  }
  void Drifted(int obj, int fromX, int fromY, int toX, int toY) override {
    First->Drifted(obj, fromX, fromY, toX, toY);
    Second->Drifted(obj, fromX, fromY, toX, toY);
  }
  void Becalmed(int obj, int x, int y) override {
    First->Becalmed(obj, x, y);
    Second->Becalmed(obj, x, y);
  }
  void SalvoFired(int player, int x, int y, int rounds, bool hit) override {
    First->SalvoFired(player, x, y, rounds, hit);
    Second->SalvoFired(player, x, y, rounds, hit);
  }
  void SalvoHit(int x, int y, int damage, int target) override {
    First->SalvoHit(x, y, damage, target);
    Second->SalvoHit(x, y, damage, target);
  }
  void SalvoMissed(int x, int y, int rounds) override {
    First->SalvoMissed(x, y, rounds);
    Second->SalvoMissed(x, y, rounds);
  }
  void Sunk(int obj, int cls, int owner, int x, int y, TSinkCause cause) override {
    First->Sunk(obj, cls, owner, x, y, cause);
    Second->Sunk(obj, cls, owner, x, y, cause);
  }
  void CitadelFell(int fallen, int by, int turn) override {
    First->CitadelFell(fallen, by, turn);
    Second->CitadelFell(fallen, by, turn);
  }
  void Built(int obj, int cls, int owner, int x, int y, int builder) override {
    First->Built(obj, cls, owner, x, y, builder);
    Second->Built(obj, cls, owner, x, y, builder);
  }
  void MineLaid(int obj, int x, int y) override {
    First->MineLaid(obj, x, y);
    Second->MineLaid(obj, x, y);
  }
  void TurnPassed(int prev, int next) override {
    First->TurnPassed(prev, next);
    Second->TurnPassed(prev, next);
  }
  void GameStarted() override {
    First->GameStarted();
    Second->GameStarted();
  }
  void Refused(TRefusal why, const std::string& text) override {
    // The same string goes to both by reference, with no copy made between them.
    First->Refused(why, text);
    Second->Refused(why, text);
  }
  void ComputerTurnBegins(int player) override {
    First->ComputerTurnBegins(player);
    Second->ComputerTurnBegins(player);
  }
  void ComputerTakesUp(int obj) override {
    First->ComputerTakesUp(obj);
    Second->ComputerTakesUp(obj);
  }
  void ComputerLooksAt(int x, int y) override {
    First->ComputerLooksAt(x, y);
    Second->ComputerLooksAt(x, y);
  }
  void ComputerWillSail(int obj, int x, int y) override {
    First->ComputerWillSail(obj, x, y);
    Second->ComputerWillSail(obj, x, y);
  }
  void ComputerActed() override {
    First->ComputerActed();
    Second->ComputerActed();
  }

private:
  TRuleEvents* First = nullptr;
  TRuleEvents* Second = nullptr;
};
