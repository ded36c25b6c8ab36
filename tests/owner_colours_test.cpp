// SPDX-License-Identifier: GPL-3.0-or-later
// The owners' colours as eyes with a colour-vision deficiency see them: the
// colour-blind-friendly four stay apart under protanopia, deuteranopia and
// tritanopia (simulated with the matrices of Machado, Oliveira and Fernandes,
// 2009, at full severity, compared by CIELAB ΔE*ab), where the classic four
// do not; the armour pips differ in lightness under each; and every colour
// the owners' pictures are painted and shown in is an entry of our palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screens/Colors.h"
#include "screens/OwnerColours.h"
#include "support/DataFolder.h"

namespace {

using TVec = std::array<double, 3>;
using TMatrix = std::array<TVec, 3>;

struct TVision {
  const char* Name;
  TMatrix M;  // on linear RGB
};

// clang-format off
const TVision Visions[] = {
  {"normal",       {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
  {"protanopia",   {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
  {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
  {"tritanopia",   {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};
// clang-format on

double Linear(int v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB (D65) of a colour as the vision sees it.
TVec SeenLab(TColor c, const TVision& v) {
  const TVec rgb{Linear(RedOf(c)), Linear(GreenOf(c)), Linear(BlueOf(c))};
  TVec s{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) s[i] += v.M[i][j] * rgb[j];
    s[i] = std::clamp(s[i], 0.0, 1.0);
  }
  const double X = (0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2]) / 0.95047;
  const double Y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
  const double Z = (0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double DeltaE(const TVec& a, const TVec& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The least ΔE between any two of the four under any of the visions, with a
// table of what each vision sees printed for the record.
double LeastDistance(const char* title, const TColor (&colours)[MaxPlayers]) {
  double least = 1e9;
  std::printf("%s\n  %-13s", title, "vision");
  for (int p = 0; p < MaxPlayers; ++p) std::printf("  player %d (L*, a*, b*)   ", p);
  std::printf("  least ΔE\n");
  for (const TVision& v : Visions) {
    std::printf("  %-13s", v.Name);
    double own = 1e9;
    for (int p = 0; p < MaxPlayers; ++p) {
      const TVec lab = SeenLab(colours[p], v);
      std::printf("  (%5.1f, %6.1f, %6.1f)  ", lab[0], lab[1], lab[2]);
      for (int q = p + 1; q < MaxPlayers; ++q) own = std::min(own, DeltaE(lab, SeenLab(colours[q], v)));
    }
    std::printf("  %5.1f\n", own);
    least = std::min(least, own);
  }
  return least;
}

// Apart by this much, two flat patches are told apart at a glance.
constexpr double EnoughApart = 30;

TEST(OwnerColoursTest, TheColourBlindFourStayApartUnderEveryDeficiencyWhereTheClassicDoNot) {
  const TColor classic[MaxPlayers] = {ClassicInks[0].Own, ClassicInks[1].Own, ClassicInks[2].Own, ClassicInks[3].Own};
  EXPECT_LT(LeastDistance("classic colours", classic), EnoughApart) << "red and lime run together under deuteranopia";
  EXPECT_GE(LeastDistance("colour-blind colours", ColourBlindColors), EnoughApart);
}

TEST(OwnerColoursTest, ArmourPipsDifferInLightnessUnderEveryVision) {
  for (const TVision& v : Visions) {
    SCOPED_TRACE(v.Name);
    const double full = SeenLab(PipFull, v)[0], damaged = SeenLab(PipDamaged, v)[0], lost = SeenLab(PipLost, v)[0];
    std::printf("%-13s L* full %5.1f, damaged %5.1f, lost %5.1f\n", v.Name, full, damaged, lost);
    EXPECT_GE(full - damaged, 15);
    EXPECT_GE(damaged - lost, 15);
  }
  // What a damaged object's pips show: damaged while any is left, full only at full armour.
  EXPECT_EQ(ArmorPipColor(3, 3, 3), PipFull);
  EXPECT_EQ(ArmorPipColor(2, 2, 3), PipDamaged);
  EXPECT_EQ(ArmorPipColor(3, 2, 3), PipLost);
}

TEST(OwnerColoursTest, TheOwnersInksAndColoursAreEntriesOfOurPalette) {
  std::ifstream in(DataFolder() / "kestra.pal", std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 1024u);
  const auto held = [&](TColor c) {
    for (size_t i = 1; i < 256; ++i) {
      const auto at = [&](size_t k) { return static_cast<uint8_t>(bytes[4 * i + k]); };
      if (RGB(at(0), at(1), at(2)) == c) return true;
    }
    return false;
  };
  // The classic inks must be exactly what the painters painted with, or the
  // pictures would not take another owner's colours.
  for (const TOwnerInks& inks : ClassicInks) {
    for (const TColor c : {inks.Own, inks.Deep, inks.Dark, inks.Light, inks.Pale})
      EXPECT_TRUE(held(c)) << std::hex << c;
  }
  for (const TColor c : ColourBlindColors) EXPECT_TRUE(held(c)) << std::hex << c;
  for (const TColor c : {PipFull, PipDamaged, PipLost}) EXPECT_TRUE(held(c)) << std::hex << c;
}

}  // namespace
