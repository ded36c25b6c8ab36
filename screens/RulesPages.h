// SPDX-License-Identifier: GPL-3.0-or-later
// The rules pages' class table, for the page that prints it and its tests.
#pragma once

#include <string>

#include "game/Classes.h"

// One row of the class table's numbers: armour, fire, range, breeze, calm and
// storm, spaced to stand under the heading; a sail range of 0 reads "- ".
std::string ClassRowText(const TShipRow& row);
