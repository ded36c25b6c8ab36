// SPDX-License-Identifier: GPL-3.0-or-later
// SDL on its dummy drivers for a whole test program: include once per suite
// that opens windows or pushes events.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

class TSdlEnvironment : public testing::Environment {
public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }
};

inline const auto* const SdlEnvironment = testing::AddGlobalTestEnvironment(new TSdlEnvironment);
