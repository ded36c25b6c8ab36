// SPDX-License-Identifier: GPL-3.0-or-later
// The referee's checks: the same questions the rules ask of a person's
// clicks, asked before the action goes through DoWhat.
#include "tools/sim/Referee.h"

#include "game/Classes.h"
#include "game/FilmCompanion.h"
#include "game/Form1.h"
#include "game/QuickFire.h"
#include "game/Sailing.h"

namespace {

std::string Cell(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

bool OwnObject(int i) { return i >= 1 && i <= MaxObjects && IsPresent(ObjTable[i]) && ObjTable[i].Owner == CurPlayer; }

bool OnMap(int x, int y) { return x >= 0 && x < MapWidth && y >= 0 && y < MapHeight; }

// Why object i may not sail to (x, y) now, "" when it may.
std::string SailFault(int i, int x, int y) {
  if (!OwnObject(i)) return "not the player's to move";
  const TObjRec& o = ObjTable[i];
  if (!IsShip(o.Cls) && !IsCannon(o.Cls)) return "a stronghold does not sail";
  if (o.MoveState == 1) return "it has sailed this turn";
  if (!OnMap(x, y) || !CanMoveTo(o.X, o.Y, x, y, o.Cls))
    return "a move the sailing rules refuse from " + Cell(o.X, o.Y);
  return "";
}

// Why a round of object i, on (x, y) or not, may not land on (x, y): the
// cell must be on its lines within its range with no land between, and
// hold an enemy or a mine. The rounds left are the caller's to check.
std::string TargetFault(int i, int x, int y) {
  if (!OnMap(x, y)) return "off the map";
  const TObjRec& o = ObjTable[i];
  bool onLine = false;
  LineScan(o.X, o.Y, TShip[o.Cls].Range, [&](int cx, int cy, int) { onLine = onLine || (cx == x && cy == y); });
  if (!onLine) return "not on its lines within its range, or land between";
  const TCell& c = MapCells[x][y];
  if (c.Ter != terMine && (c.Obj == 0 || CellOwner(c.Obj) == CurPlayer)) return "no enemy nor mine there";
  return "";
}

}  // namespace

bool TReferee::Refuse(const std::string& what) {
  if (First.empty()) First = "player " + std::to_string(CurPlayer) + ": " + what;
  return false;
}

bool TReferee::Sail(int i, int x, int y) {
  if (!First.empty()) return false;
  if (const std::string why = SailFault(i, x, y); !why.empty())
    return Refuse("object " + std::to_string(i) + " to " + Cell(x, y) + ": " + why);
  Form.Events().ComputerWillSail(i, x, y);
  // Sailing drops a monitor's order, as it does for a person.
  if (ObjTable[i].MoveState >= 10) ObjTable[i].MoveState = 0;
  NoteFilmOrder(i);
  Form.DoWhat(acMove, i, x, y);
  Form.Events().ComputerActed();
  return true;
}

bool TReferee::Fire(int i, int x, int y) {
  if (!First.empty()) return false;
  const std::string what = "object " + std::to_string(i) + " firing at " + Cell(x, y);
  if (!OwnObject(i)) return Refuse(what + ": not the player's to fire");
  if (!OnMap(x, y)) return Refuse(what + ": off the map");
  if (const TFireRefusal why = QuickFireRefusal(i, x, y); why != fnNone) return Refuse(what + ": " + RefusalHint(why));
  if (const std::string why = TargetFault(i, x, y); !why.empty()) return Refuse(what + ": " + why);
  Form.View2Ship(x, y);
  Form.FireOneRound(i, x, y);
  return true;
}

bool TReferee::Build(int i, int c) {
  if (!First.empty()) return false;
  const std::string what = "object " + std::to_string(i) + " building class " + std::to_string(c);
  if (!OwnObject(i) || !IsStronghold(ObjTable[i].Cls)) return Refuse(what + ": not the player's stronghold");
  if (!Form.OrderBuild(i, c)) return false;  // the rules said no, as the menu would: nothing happened
  NoteFilmOrder(i);
  return true;
}

bool TReferee::Allows(const TFilmRec& a) {
  if (!First.empty()) return false;
  switch (a.What) {
    case acMove:
      if (const std::string why = SailFault(a.A, a.B, a.C); !why.empty())
        return Refuse("object " + std::to_string(a.A) + " to " + Cell(a.B, a.C) + ": " + why);
      return true;
    case acSalvo: {
      const std::string what = "object " + std::to_string(a.A) + " laying a salvo";
      if (!OwnObject(a.A)) return Refuse(what + ": not the player's to fire");
      if (a.C < 2 || a.C - 1 > ObjTable[a.A].Shots) return Refuse(what + ": more rounds than it has left");
      return true;
    }
    case acHit:
    case acMiss: {
      // The round comes from the salvo just laid, by the selected object.
      const std::string what = "a round of object " + std::to_string(SelObj) + " at " + Cell(a.A, a.B);
      if (!OwnObject(SelObj) || ObjTable[SelObj].Salvo == 0) return Refuse(what + ": no salvo laid");
      if (const std::string why = TargetFault(SelObj, a.A, a.B); !why.empty()) return Refuse(what + ": " + why);
      return true;
    }
    case acEndTurn:
      return true;
    default:
      return Refuse("action code " + std::to_string(a.What) + ": not one a player gives");
  }
}
