// SPDX-License-Identifier: GPL-3.0-or-later
// What the turn's orders ask before they are given.
#pragma once

// May monitor i be given a mine or fort order now?
bool MonitorCanTakeOrder(int i);
