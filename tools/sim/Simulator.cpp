// SPDX-License-Identifier: GPL-3.0-or-later
// One simulated game: set up from the options, then computer turns until a
// citadel falls or the turn cap is reached.
#include "tools/sim/Simulator.h"

#include <cstdio>

#include "game/Admiral.h"
#include "game/FilmCompanion.h"
#include "game/Form1.h"
#include "game/FrameStep.h"
#include "game/Invariant.h"
#include "game/Playback.h"
#include "game/Setup.h"
#include "game/Statistics.h"
#include "platform/scripted/ScriptedPlatform.h"
#include "tools/sim/Referee.h"
#include "tools/sim/Sparring.h"

namespace {

void ApplyOptions(const TSimOptions& o) {
  ResetGameState();
  TSetup setup;
  setup.MapWidth = o.Width;
  setup.MapHeight = o.Height;
  setup.Islands = o.Islands;
  setup.Calms = o.Calms;
  setup.Rocks = o.Rocks;
  setup.Reefs = o.Reefs;
  setup.Mines = o.Mines;
  setup.Forts = o.Forts;
  for (int c = 1; c <= SetupClasses; ++c) setup.Ships[c] = o.StartCounts[c];
  for (int p = 0; p < MaxPlayers; ++p) setup.Players[p] = o.Kinds[p];
  for (int r = 0; r < 8; ++r) setup.Rules[r] = o.Rules[r] != 0;
  ApplySetup(setup);
  for (int p = 0; p < MaxPlayers; ++p) ComputerLevel[p] = static_cast<TComputerLevel>(o.Levels[p]);
  CompDelay = 0;  // "Faster Computer Tour": pauses change nothing in the rules
}

// What the simulator hears of the rules: no pauses, sounds or redraws. It
// keeps the refusal of a setup and the first citadel to fall, and changes
// the screen's mode where the form would: the fly-in draws its cells' paths
// from the game's dice, and the computer stops acting once the game is over.
class TSimEvents final : public TRuleEvents {
public:
  TSimEvents(TForm1& form, TGameResult& result) : Form(form), Result(result) {}
  void Refused(TRefusal /*why*/, const std::string& text) override {
    if (Refusal.empty()) Refusal = text;
  }
  void GameStarted() override { Form.SetREJIM(rjFlyIn); }
  void CitadelFell(int fallen, int by, int /*turn*/) override {
    if (Result.Fallen < 0) {
      Result.Fallen = fallen;
      Result.Shooter = by;
    }
    Form.SetREJIM(rjGameOver);
  }
  std::string Refusal;  // the first refusal, "" when none

private:
  TForm1& Form;
  TGameResult& Result;
};

const char* LevelName(int level) { return level == clAdmiral ? "admiral" : "classic"; }

// Each row's seed, its player's level and every seat's, the sim's own columns.
std::string StatsLeading(uint64_t seed, const TStatRow& r) {
  std::string levels;
  for (int p = 0; p < MaxPlayers; ++p)
    if (PlayerKind[p] != pkNone) levels += std::string(levels.empty() ? "" : ",") + LevelName(ComputerLevel[p]);
  return std::to_string(seed) + ',' + LevelName(ComputerLevel[r.Player]) + ',' + CsvField(levels) + ',';
}

std::string ActionText(long long n, const TFilmRec& a) {
  return "action " + std::to_string(n) + " (code " + std::to_string(a.What) + ", " + std::to_string(a.A) + ", " +
         std::to_string(a.B) + ", " + std::to_string(a.C) + ")";
}

}  // namespace

TGameResult PlaySimGame(const TSimOptions& options, uint64_t seed) {
  TGameResult result;
  result.Seed = seed;
  TScriptedPlatform plat;
  TForm1 form;
  TSimEvents events(form, result);
  form.Sink = &events;
  ApplyOptions(options);
  plat.Seed = seed;
  form.NewGame();
  if (!events.Refusal.empty()) {
    result.Refusal = events.Refusal;
    return result;
  }
  // The fly-in passes tick by tick, as on the screen, with nothing drawn.
  for (int f = 0; f <= FlySteps && Rejim == rjFlyIn; ++f) form.GameTick();

  form.OnAction = [&](const TFilmRec& a) {
    ++result.Actions;
    for (const uint8_t byte : {a.What, a.A, a.B, a.C}) result.Digest = (result.Digest ^ byte) * 1099511628211ull;
    if (!options.Check || !result.Fault.empty()) return;
    std::string fault = CheckCellInvariant();
    if (fault.empty()) fault = CheckObjectCounts();
    if (!fault.empty()) result.Fault = ActionText(result.Actions, a) + ": " + fault;
  };

  TReferee referee(form);
  // Under --check every level's actions pass the referee, the built-in
  // levels' too; a refused one ends the turn where it stands.
  if (options.Check)
    form.BeforeAction = [&](const TFilmRec& a) {
      if (referee.Allows(a)) return true;
      form.Closing = true;
      return false;
    };
  while (result.Turns < options.TurnCap && Rejim != rjGameOver && result.Fault.empty()) {
    const TSparring plan =
        CurPlayer >= 0 && CurPlayer < 4 ? static_cast<TSparring>(options.Sparring[CurPlayer]) : spNone;
    if (plan == spNone)
      form.DoCompXod();
    else
      PlaySparringTurn(form, referee, plan);
    if (!referee.Fault().empty() && result.Fault.empty()) result.Fault = "the referee refused " + referee.Fault();
    ++result.Turns;
  }
  result.Decided = Rejim == rjGameOver;
  for (int p = 0; p < MaxPlayers; ++p) result.ObjectsLeft[p] = PlayerObjs[p];
  if (!options.StatsPath.empty())
    result.StatsRows = StatisticsCsvRows(form.Stats, [&](const TStatRow& r) { return StatsLeading(seed, r); });
  if (options.ReplayCheck) {
    result.Replayed = true;
    result.FilmRecords = FilmLen;
    result.FilmWrapped = result.Actions > FilmLen;
    result.ReplayFault = ReplayRunningGame();
  }
  return result;
}

std::string SimStatsCsvHeader() { return StatisticsCsvHeader({"seed", "level", "levels"}); }

std::string DescribeGame(const TGameResult& r, const TSimOptions& o) {
  std::string line =
      "seed " + std::to_string(r.Seed) + "  map " + std::to_string(o.Width) + "x" + std::to_string(o.Height) + "  ";
  if (!r.Refusal.empty()) return line + "not started: " + r.Refusal;
  line += "turns " + std::to_string(r.Turns) + "  ";
  if (r.Decided)
    line +=
        "citadel of player " + std::to_string(r.Fallen) + " fell to player " + std::to_string(r.Shooter) + "'s salvo";
  else
    line += "undecided at the cap";
  line += "  objects left";
  for (int p = 0; p < 4; ++p)
    if (o.Kinds[p] != 0) line += ' ' + std::to_string(p) + ":" + std::to_string(r.ObjectsLeft[p]);
  if (r.Replayed) {
    line +=
        "  replay " + std::to_string(r.FilmRecords) + " records" + (r.FilmWrapped ? " (ring restarted)" : "") + ": ";
    line += r.ReplayFault.empty() ? "same end" : "MISMATCH " + r.ReplayFault;
  }
  if (o.Digest) {
    char digest[40];
    std::snprintf(digest, sizeof digest, "  actions %lld digest %016llx", r.Actions,
                  static_cast<unsigned long long>(r.Digest));
    line += digest;
  }
  return line;
}

void TSimTally::Add(const TGameResult& r) {
  ++Games;
  // A refused game counts in Games only, so the means below are taken over games that really
  // began.
  if (!r.Refusal.empty()) return;
  ++Started;
  if (r.Replayed) {
    ++Replayed;
    Wrapped += r.FilmWrapped;
    ReplayMismatches += !r.ReplayFault.empty();
  }
  Turns += r.Turns;
  Actions += r.Actions;
  // Undecided games have added their turns and actions by now, but stay out of the decided mean
  // and the wins.
  if (!r.Decided) return;
  ++Decided;
  DecidedTurns += r.Turns;
  // Shooter is -1 until OnPump sets it, so the range is checked before it serves as an index.
  if (r.Shooter >= 0 && r.Shooter < 4) ++Wins[r.Shooter];
}

std::string TSimTally::Describe(double seconds) const {
  char line[320];
  // Each division is guarded against a zero count. The percentage is of started games: 10 games, 8
  // started and 6 decided give 75.0%.
  std::snprintf(line, sizeof line,
                "games %d  started %d  decided %d (%.1f%%)  mean turns %.1f (decided games %.1f)  "
                "wins 0:%d 1:%d 2:%d 3:%d  actions/s %.0f",
                Games, Started, Decided, Started ? 100.0 * Decided / Started : 0.0,
                Started ? double(Turns) / Started : 0.0, Decided ? double(DecidedTurns) / Decided : 0.0, Wins[0],
                Wins[1], Wins[2], Wins[3], seconds > 0 ? Actions / seconds : 0.0);
  if (Replayed == 0) return line;
  return line + std::string("  replayed ") + std::to_string(Replayed) + " (ring restarted in " +
         std::to_string(Wrapped) + ")  mismatches " + std::to_string(ReplayMismatches);
}
