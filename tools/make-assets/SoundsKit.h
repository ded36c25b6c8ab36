// SPDX-License-Identifier: GPL-3.0-or-later
// The sound generator's kit: seeded noise, filters whose cutoff may move from
// sample to sample, envelopes, and the pieces the effects are built from (a
// gun's report, a splinter's crack, a bubble). All in doubles at the effects'
// own rate; nothing here depends on the clock or on the library's random
// distributions, so the same seed always gives the same samples.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = 11025.0;

// xorshift64*, seeded through splitmix64.
class TRng {
public:
  explicit TRng(uint64_t seed);
  uint64_t Next();
  double Uniform();  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  double Noise() { return 2.0 * Uniform() - 1.0; }  // [-1, 1)
  // An exponentially distributed wait of the given mean (a Poisson process).
  double Wait(double mean) { return -mean * std::log(1.0 - Uniform()); }

private:
  uint64_t S;
};

// A state-variable filter (topology-preserving), cutoff set per sample.
class TSvf {
public:
  struct TOut {
    double Low, Band, High;
  };
  TOut Step(double x, double cutoffHz, double q);

private:
  double Ic1 = 0, Ic2 = 0;
};

// One-pole low-pass, cutoff set per sample.
class TLowPass {
public:
  double Step(double x, double cutoffHz);

private:
  double Y = 0;
};

// Removes a slowly drifting offset (the low end below about 20 Hz).
void RemoveDc(std::vector<double>& s, double cutoffHz = 20.0);
// The gain of a sound's last stretch at x (0 where it begins, 1 at the
// sound's last sample): 1 falling to 60 dB under, then to silence.
double DecayToSilence(double x);
// Scales so that the loudest sample is peak, bends the loudest parts a
// little (tanh, drive above 1 for more weight), fades the first milliseconds
// in so the sound does not click on, lets its last fadeOutSec die away to
// silence (DecayToSilence), and rounds to 16 bits.
std::vector<int16_t> Finish(std::vector<double> s, double peak, double drive, double fadeOutSec);

// Adds x into s from sample at on, as far as s reaches.
void MixInto(std::vector<double>& s, const std::vector<double>& x, int at, double gain = 1.0);
inline int At(double seconds) { return int(std::lround(seconds * kRate)); }

// One gun's report, seconds long: the crack of the charge, the boom of the
// barrel's body, a falling thump and the rumble rolling over the water.
// size 1 is a ship's gun; larger is heavier, lower and longer.
struct TGun {
  double Size = 1.0;
  double Crack = 1.0;   // weight of the sharp report
  double Rumble = 1.0;  // weight of the rolling tail
};
std::vector<double> GunReport(const TGun& gun, double seconds, uint64_t seed);
// A small room of water and coast: a few damped echoes added to s.
void AddEchoes(std::vector<double>& s, double firstSec, double gain, uint64_t seed);

// A short, bright crack of wood: a noise burst ringing in a few resonances
// between 700 and 3600 Hz, ms long.
void AddCrack(std::vector<double>& s, int at, double amp, double ms, TRng& rng);
// A dull knock of a falling piece of timber on wood.
void AddKnock(std::vector<double>& s, int at, double amp, TRng& rng);
// A bubble rising through water: a sine starting at hz that rises as it goes.
void AddBubble(std::vector<double>& s, int at, double amp, double hz, double ms);
// A splash: a burst of bright noise that swells and dies in ms.
void AddSplash(std::vector<double>& s, int at, double amp, double ms, TRng& rng);

}  // namespace snd
