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

}  // namespace

bool TReferee::Refuse(const std::string& what) {
  if (First.empty()) First = "player " + std::to_string(CurPlayer) + ": " + what;
  return false;
}

bool TReferee::Sail(int i, int x, int y) {
  if (!First.empty()) return false;
  const std::string what = "object " + std::to_string(i) + " to " + Cell(x, y);
  if (!OwnObject(i)) return Refuse(what + ": not the player's to move");
  const TObjRec& o = ObjTable[i];
  if (!IsShip(o.Cls) && !IsCannon(o.Cls)) return Refuse(what + ": a stronghold does not sail");
  if (o.MoveState == 1) return Refuse(what + ": it has sailed this turn");
  if (x < 0 || x >= MapWidth || y < 0 || y >= MapHeight || !CanMoveTo(o.X, o.Y, x, y, o.Cls))
    return Refuse(what + ": a move the sailing rules refuse from " + Cell(o.X, o.Y));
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
  if (x < 0 || x >= MapWidth || y < 0 || y >= MapHeight) return Refuse(what + ": off the map");
  if (const TFireRefusal why = QuickFireRefusal(i, x, y); why != fnNone) return Refuse(what + ": " + RefusalHint(why));
  const TCell& c = MapCells[x][y];
  if (c.Ter != terMine && (c.Obj == 0 || CellOwner(c.Obj) == CurPlayer))
    return Refuse(what + ": no enemy nor mine there");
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
