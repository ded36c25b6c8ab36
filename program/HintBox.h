// SPDX-License-Identifier: GPL-3.0-or-later
// The hint window over a panel button, in the hint's look (screens/HintLook.h),
// drawn over the picture while it is presented.
#pragma once

#include <functional>
#include <string>

#include "screens/HintLook.h"

class TDrawSurface;

// Runs present with the hint drawn over the surface, then puts the pixels
// under it back: the screens that do not repaint their background must not
// keep a hint that has gone.
void PresentWithHint(TDrawSurface& surface, const TRect& box, const std::string& text,
                     const std::function<void()>& present);
