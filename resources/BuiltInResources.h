// SPDX-License-Identifier: GPL-3.0-or-later
// The background picture and the sound effects built into the program, as the
// form takes them (TForm1::Resources, before FormCreate).
#pragma once

#include "game/Resources.h"

TResources BuiltInResources();
