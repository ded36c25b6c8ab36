// SPDX-License-Identifier: GPL-3.0-or-later
// The sound generator's kit: noise, filters, envelopes and the pieces the
// effects are built from.
#include "SoundsKit.h"

#include <algorithm>

namespace snd {

// The mixing spreads neighbouring seeds, such as the ones 17 apart that Salvo hands out, over
// unrelated states. Two seeds whose mixes differ only in the lowest bit share one stream.
TRng::TRng(uint64_t seed) {
  uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  S = (z ^ (z >> 31)) | 1;  // never the stuck state 0
}

uint64_t TRng::Next() {
  S ^= S >> 12;
  S ^= S << 25;
  S ^= S >> 27;
  return S * 0x2545F4914F6CDD1Dull;
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53. Wait relies on this:
// its log(1 - Uniform()) never sees 0.
double TRng::Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }

// Ic1 and Ic2 carry the two integrators from sample to sample, so each sound needs a filter of its
// own. Band is not normalised: at the cutoff its gain is q, so sharper resonances also come out
// louder. q must not be 0.
TSvf::TOut TSvf::Step(double x, double cutoffHz, double q) {
  // The cap, 4961.25 Hz, stays under half the sample rate, 5512.5 Hz, where the tangent below runs
  // to infinity.
  const double fc = std::clamp(cutoffHz, 5.0, 0.45 * kRate);
  const double g = std::tan(kPi * fc / kRate), k = 1.0 / q;
  const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
  const double v3 = x - Ic2;
  const double v1 = a1 * Ic1 + a2 * v3;
  const double v2 = Ic2 + a2 * Ic1 + a3 * v3;
  Ic1 = 2.0 * v1 - Ic1;
  Ic2 = 2.0 * v2 - Ic2;
  return {v2, v1, x - k * v1 - v2};
}

double TLowPass::Step(double x, double cutoffHz) {
  const double a = 1.0 - std::exp(-2.0 * kPi * std::min(cutoffHz, 0.45 * kRate) / kRate);
  Y += a * (x - Y);
  return Y;
}

void RemoveDc(std::vector<double>& s, double cutoffHz) {
  // Forwards and backwards, so the low end loses no phase.
  for (int pass = 0; pass < 2; ++pass) {
    // Each pass starts from a filter at rest; a shared one would carry the drift of the first pass
    // into the second.
    TLowPass drift;
    if (pass == 0) {
      for (double& v : s) v -= drift.Step(v, cutoffHz);
    } else {
      for (auto it = s.rbegin(); it != s.rend(); ++it) *it -= drift.Step(*it, cutoffHz);
    }
  }
}

double DecayToSilence(double x) {
  // Evenly in decibels, as a sound dies away in the open, down to kTailDb;
  // the last tenth rounds that off to nothing.
  constexpr double kTailDb = -60.0;
  // Halfway, x = 0.5 gives -30 dB, a gain of about 0.032. At x = 0.95 the level of about 0.0014 is
  // halved by the rounding, and at x = 1 it is exactly 0.
  const double level = std::pow(10.0, kTailDb * std::clamp(x, 0.0, 1.0) / 20.0);
  const double last = std::clamp((1.0 - x) / 0.1, 0.0, 1.0);
  return level * (0.5 - 0.5 * std::cos(kPi * last));
}

// The offset goes first, since it would distort both the peak search and the tanh bend. The fades
// come after scaling, so a loudest sample that lies inside a fade ends up below peak.
std::vector<int16_t> Finish(std::vector<double> s, double peak, double drive, double fadeOutSec) {
  RemoveDc(s);
  double top = 0;
  for (double v : s) top = std::max(top, std::fabs(v));
  // Silent or empty input has no peak; dividing by 1 keeps silence at 0.
  if (top <= 0) top = 1;
  // Dividing by tanh(drive) keeps full scale at 1 while quieter parts rise: with drive 2, a sample
  // of 0.5 becomes 0.76 / 0.96, about 0.79.
  const double bend = drive > 1.0 ? std::tanh(drive) : 1.0;
  const int n = int(s.size());
  const int fadeIn = At(0.002), fadeOut = std::max(1, At(fadeOutSec));
  std::vector<int16_t> out(s.size());
  for (int i = 0; i < n; ++i) {
    double v = s[size_t(i)] / top;
    if (drive > 1.0) v = std::tanh(drive * v) / bend;
    if (i < fadeIn) v *= 0.5 - 0.5 * std::cos(kPi * i / fadeIn);
    const int left = n - 1 - i;
    if (left < fadeOut) v *= DecayToSilence(1.0 - double(left) / fadeOut);
    out[size_t(i)] = int16_t(std::clamp(std::lround(v * peak * 32767.0), -32767l, 32767l));
  }
  return out;
}

// A negative at drops the beginning of x, and whatever passes the end of s is cut; s never grows.
void MixInto(std::vector<double>& s, const std::vector<double>& x, int at, double gain) {
  for (size_t i = 0; i < x.size(); ++i) {
    const long k = long(at) + long(i);
    if (k < 0) continue;
    if (k >= long(s.size())) break;
    s[size_t(k)] += gain * x[i];
  }
}

// The noise draws come from one generator in a fixed order, four per sample, so adding or
// reordering a draw changes the whole report. Size must be above 0; negative seconds give an empty
// result.
std::vector<double> GunReport(const TGun& gun, double seconds, uint64_t seed) {
  TRng rng(seed);
  const int n = At(seconds);
  const double size = gun.Size, root = std::sqrt(size);
  std::vector<double> s(size_t(std::max(n, 0)));
  TLowPass crackTone, wobble;
  TSvf body, rumble1, rumble2;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double onset = 1.0 - std::exp(-t / 0.0008);
    // The report: a very short, bright burst.
    const double crack = crackTone.Step(rng.Noise(), 3400.0 / root) * onset * std::exp(-t / (0.009 * size));
    // The barrel's boom: noise whose brightness falls fast.
    const double bodyCut = 150.0 / size + 1100.0 / size * std::exp(-t / 0.05);
    const double boom =
        body.Step(rng.Noise(), bodyCut, 0.9).Low * (1.0 - std::exp(-t / 0.002)) * std::exp(-t / (0.15 * size));
    // The thump: a pitch falling into the chest.
    const double hz = (40.0 + 85.0 * std::exp(-t / 0.03)) / root;
    // The phase is summed step by step because the pitch moves, from 125 Hz towards 40 Hz at size
    // 1.
    phase += 2.0 * kPi * hz / kRate;
    const double thump = std::sin(phase) * (1.0 - std::exp(-t / 0.0015)) * std::exp(-t / (0.19 * size));
    // The roll over the water: dark noise that swells and wavers.
    const double dark = rumble2.Step(rumble1.Step(rng.Noise(), 170.0 / size, 0.7).Low, 240.0 / size, 0.7).Low;
    // The floor keeps the roll from vanishing or flipping sign when the slow noise swings low.
    const double waver = std::max(0.15, 0.7 + 14.0 * wobble.Step(rng.Noise(), 4.0));
    const double roll = dark * waver * (1.0 - std::exp(-t / 0.05)) * std::exp(-t / (0.42 * size));
    s[size_t(i)] = 0.55 * gun.Crack * crack + 2.6 * boom + 0.55 * thump + 7.0 * gun.Rumble * roll;
  }
  return s;
}

void AddEchoes(std::vector<double>& s, double firstSec, double gain, uint64_t seed) {
  TRng rng(seed);
  // Echoes are taken from this copy, so no echo is echoed again.
  const std::vector<double> dry = s;
  double delay = firstSec, g = gain;
  for (int k = 0; k < 4; ++k) {
    // Each echo comes back darker from further away.
    TLowPass dull;
    const double cut = 1300.0 / (1.0 + k);
    std::vector<double> echo(dry.size());
    for (size_t i = 0; i < dry.size(); ++i) echo[i] = dull.Step(dry[i], cut);
    MixInto(s, echo, At(delay), g);
    delay += firstSec * rng.Range(0.55, 0.95);
    g *= rng.Range(0.45, 0.6);
  }
}

void AddCrack(std::vector<double>& s, int at, double amp, double ms, TRng& rng) {
  // The input stops after the burst, but the resonances get another 0.03 s, 331 samples, to ring
  // out.
  const int burst = std::max(1, At(ms / 1000.0)), ring = burst + At(0.03);
  TSvf modes[3];
  double hz[3], q[3], w[3];
  for (int m = 0; m < 3; ++m) {
    hz[m] = rng.Range(700.0, 3600.0);
    q[m] = rng.Range(5.0, 14.0);
    w[m] = rng.Range(0.5, 1.0);
  }
  const double tau = burst / 3.0;
  for (int i = 0; i < ring; ++i) {
    const long k = long(at) + i;
    if (k < 0) continue;
    if (k >= long(s.size())) break;
    const double x = i < burst ? rng.Noise() * std::exp(-i / tau) : 0.0;
    double y = 0.25 * x;
    for (int m = 0; m < 3; ++m) y += w[m] * modes[m].Step(x, hz[m], q[m]).Band;
    s[size_t(k)] += amp * y;
  }
}

void AddKnock(std::vector<double>& s, int at, double amp, TRng& rng) {
  // The second tone lies off any whole multiple of 2 or 3 times the first, which keeps the knock
  // from sounding like a pitched note.
  const double f1 = rng.Range(170.0, 420.0), f2 = f1 * rng.Range(2.1, 2.7);
  const double tau = rng.Range(0.02, 0.045);
  TLowPass click;
  const int n = At(0.15);
  for (int i = 0; i < n; ++i) {
    const long k = long(at) + i;
    if (k < 0) continue;
    if (k >= long(s.size())) break;
    const double t = i / kRate;
    const double tone = std::sin(2.0 * kPi * f1 * t) + 0.45 * std::sin(2.0 * kPi * f2 * t) * std::exp(-t / 0.012);
    const double hit = click.Step(rng.Noise(), 1800.0) * std::exp(-t / 0.004);
    s[size_t(k)] += amp * (tone * std::exp(-t / tau) * (1.0 - std::exp(-t / 0.0007)) + 1.5 * hit);
  }
}

void AddBubble(std::vector<double>& s, int at, double amp, double hz, double ms) {
  const int n = At(ms / 1000.0);
  const double length = ms / 1000.0;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const long k = long(at) + i;
    if (k < 0) continue;
    if (k >= long(s.size())) break;
    const double t = i / kRate;
    // The pitch climbs in a straight line to 1.9 times hz by the end.
    phase += 2.0 * kPi * hz * (1.0 + 0.9 * t / length) / kRate;
    const double env = (1.0 - std::exp(-t / 0.0015)) * std::exp(-t / (length / 3.0));
    s[size_t(k)] += amp * std::sin(phase) * env;
  }
}

void AddSplash(std::vector<double>& s, int at, double amp, double ms, TRng& rng) {
  const int n = At(ms / 1000.0);
  const double length = ms / 1000.0, centre = rng.Range(900.0, 2400.0);
  TSvf tone;
  for (int i = 0; i < n; ++i) {
    const long k = long(at) + i;
    if (k < 0) continue;
    if (k >= long(s.size())) break;
    const double t = i / kRate;
    // The square root puts the peak a quarter of the way in: a splash of 100 ms is loudest at 25
    // ms, then takes 75 ms to die.
    const double env = std::pow(std::sin(kPi * std::min(1.0, std::sqrt(t / length))), 2.0);
    const TSvf::TOut f = tone.Step(rng.Noise(), centre * (1.0 - 0.4 * t / length), 0.8);
    s[size_t(k)] += amp * env * (f.Band + 0.3 * f.High);
  }
}

}  // namespace snd
