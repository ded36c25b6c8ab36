// SPDX-License-Identifier: GPL-3.0-or-later
// Loudness as a listener hears it, for the sound tests: K-weighted and gated
// after ITU-R BS.1770 (400 ms blocks overlapping by three quarters, gates at
// -70 LUFS and 10 LU under the ungated mean), in LUFS; and sample peaks.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace loud {

// One second-order section, direct form I.
struct TBiquad {
  double B0, B1, B2, A1, A2;
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  double Step(double x) {
    const double y = B0 * x + B1 * X1 + B2 * X2 - A1 * Y1 - A2 * Y2;
    X2 = X1;
    X1 = x;
    Y2 = Y1;
    Y1 = y;
    return y;
  }
};

// The K filter at any rate: a high shelf of about +4 dB above 1.7 kHz (the
// head), then a high pass at 38 Hz.
inline std::vector<double> KWeighted(const std::vector<double>& s, double rate) {
  const double pi = 3.14159265358979323846;
  double f0 = 1681.974450955533, q = 0.7071752369554196;
  double k = std::tan(pi * f0 / rate);
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q + k * k;
  TBiquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  f0 = 38.13547087602444;
  q = 0.5003270373238773;
  k = std::tan(pi * f0 / rate);
  a0 = 1.0 + k / q + k * k;
  TBiquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  std::vector<double> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = highPass.Step(shelf.Step(s[i]));
  return out;
}

// The mean square of each 400 ms block, every 100 ms, summed over the channels.
inline std::vector<double> BlockPowers(const std::vector<std::vector<double>>& channels, double rate) {
  std::vector<std::vector<double>> weighted;
  for (const auto& c : channels) weighted.push_back(KWeighted(c, rate));
  const size_t n = weighted.empty() ? 0 : weighted[0].size();
  const size_t block = size_t(0.4 * rate), hop = size_t(0.1 * rate);
  std::vector<double> powers;
  for (size_t at = 0; at + block <= n; at += hop) {
    double sum = 0;
    for (const auto& c : weighted)
      for (size_t i = at; i < at + block; ++i) sum += c[i] * c[i];
    powers.push_back(sum / double(block));
  }
  return powers;
}

inline double PowerToLufs(double power) { return -0.691 + 10.0 * std::log10(std::max(power, 1e-30)); }

// Integrated loudness of channels (each a list of samples in full scale).
inline double Lufs(const std::vector<std::vector<double>>& channels, double rate) {
  const std::vector<double> powers = BlockPowers(channels, rate);
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int count = 0;
    for (double p : powers) {
      if (PowerToLufs(p) <= gate) continue;
      sum += p;
      ++count;
    }
    return count ? sum / count : 0.0;
  };
  const double ungated = gatedMean(-70.0);
  return PowerToLufs(gatedMean(PowerToLufs(ungated) - 10.0));
}

// A mono sound as the game plays it: the same on both speakers.
inline double MonoLufs(const std::vector<double>& s, double rate) { return Lufs({s, s}, rate); }

// The loudest 400 ms of a mono sound on both speakers (momentary loudness).
inline double MonoMomentaryMax(const std::vector<double>& s, double rate) {
  const std::vector<double> powers = BlockPowers({s, s}, rate);
  return powers.empty() ? -200.0 : PowerToLufs(*std::max_element(powers.begin(), powers.end()));
}

inline double Peak(const std::vector<double>& s) {
  double p = 0;
  for (double v : s) p = std::max(p, std::fabs(v));
  return p;
}

}  // namespace loud
