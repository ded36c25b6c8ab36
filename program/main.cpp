// SPDX-License-Identifier: GPL-3.0-or-later
// Tidereach: a turn-based naval strategy game for two to four players.
#include "program/Program.h"

int main(int argc, char** argv) { return RunTidereach(argc, argv); }
