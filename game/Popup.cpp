// SPDX-License-Identifier: GPL-3.0-or-later
// The construction menu of a citadel, a fort or a monitor: built anew each
// time it opens, and the order its chosen item gives.
#include <cstdlib>
#include <string>

#include "game/Classes.h"
#include "game/FilmCompanion.h"
#include "game/Form1.h"

void TForm1::CreaPopup(int kind) {
  PopupItems.clear();
  auto classItem = [this](const char* prefix, int k) {
    PopupItems.push_back({prefix + std::to_string(k), std::to_string(TShip[k].BuildTurns) + " - " + TShip[k].Name});
  };
  if (kind == 1) {
    for (int k = clsCutter; k <= clsMonitor; ++k) classItem("S", k);
  } else if (kind == 2) {
    for (int k = clsCannon; k <= clsKingCannon; ++k) classItem("P", k);
  } else if (kind == 3) {
    if (RuleLayMines == 1) PopupItems.push_back({"M1", "4 - Mine"});
    if (RuleBuildForts == 1) PopupItems.push_back({"M2", "6 - Fort"});
  }
}

std::vector<std::string> TForm1::PopupCaptions() const {
  std::vector<std::string> captions;
  for (const TPopupItem& item : PopupItems) captions.push_back(item.Caption);
  return captions;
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
