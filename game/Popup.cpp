// SPDX-License-Identifier: GPL-3.0-or-later
// The construction menu of a citadel, a fort or a monitor: built anew each
// time it opens, and the order its chosen item gives.
#include <cstdlib>
#include <string>

#include "game/Classes.h"
#include "game/FilmCompanion.h"
#include "game/Form1.h"
#include "graphics/Frames.h"

namespace {

std::string Turns(int n) { return std::to_string(n) + (n == 1 ? " turn" : " turns"); }

// What a new player needs to choose a class: how long it takes and what it
// can stand and do once built.
std::string ClassFigures(int k) {
  const TShipRow& c = TShip[k];
  return Turns(c.BuildTurns) + ", armour " + std::to_string(c.MaxArmor) + ", " + std::to_string(c.Fire) +
         (c.Fire == 1 ? " round" : " rounds") + ", range " + std::to_string(c.Range);
}

}  // namespace

void TForm1::CreaPopup(int kind) {
  PopupItems.clear();
  // The pictures in the colours of the one who builds.
  const int owner =
      SelObj >= 1 && SelObj <= MaxObjects && ObjTable[SelObj].Owner < MaxPlayers ? ObjTable[SelObj].Owner : 0;
  auto classItem = [this, owner](const char* prefix, int k) {
    PopupItems.push_back({prefix + std::to_string(k), std::to_string(TShip[k].BuildTurns) + " - " + TShip[k].Name,
                          ClassFigures(k), ObjectFrame(owner, k)});
  };
  if (kind == 1) {
    for (int k = clsCutter; k <= clsMonitor; ++k) classItem("S", k);
  } else if (kind == 2) {
    for (int k = clsCannon; k <= clsKingCannon; ++k) classItem("P", k);
  } else if (kind == 3) {
    if (RuleLayMines == 1) PopupItems.push_back({"M1", "4 - Mine", Turns(MineTurns) + " to lay", frMine});
    if (RuleBuildForts == 1) {
      PopupItems.push_back({"M2", "6 - Fort", Turns(FortTurns) + " to build", ObjectFrame(owner, clsFort)});
    }
  }
}

std::vector<TPopupEntry> TForm1::PopupEntries() const {
  std::vector<TPopupEntry> entries;
  for (const TPopupItem& item : PopupItems) entries.push_back({item.Caption, item.Figures, item.Frame});
  return entries;
}

void TForm1::S3Click(const std::string& name) {
  if (name.size() < 2) return;
  if (name[0] == 'M') {
    BuildMode = static_cast<uint8_t>(name[1] - '0');  // M1 bmMine, M2 bmFort
    return;
  }
  // The class number follows the letter: S1 .. S9, P10 .. P12.
  const int k = std::atoi(name.substr(1, 2).c_str());
  if (k < clsCutter || k > clsCitadel || SelObj < 1 || SelObj > MaxObjects) return;
  ObjTable[SelObj].Task = MakeTask(k, 0);  // a new order starts the count again
  NoteFilmOrder(SelObj);
}
