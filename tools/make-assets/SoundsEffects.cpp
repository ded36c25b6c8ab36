// SPDX-License-Identifier: GPL-3.0-or-later
// The six effects, each put together from the kit's pieces with seeds of its
// own: 0 a single gun, 1 a pair, 2 a ragged broadside of three, 3 a heavy
// broadside, 4 a hit in a ship's timbers, 5 a sinking.
#include <algorithm>

#include "Sounds.h"
#include "SoundsKit.h"

namespace snd {
namespace {

// Every effect's loudest sample: the music's loudest still fits on top of it.
constexpr double kEffectPeak = 0.75;
// Each effect's last stretch dies away to silence (Finish): a gun's roll
// and the sinking sea over half a second or more, so that none stops while
// it is still heard.

// One gun of a salvo: when it fires, how loud, and its kind.
struct TShot {
  double At;
  double Gain;
  TGun Gun;
};

std::vector<double> Salvo(int samples, const std::vector<TShot>& shots, uint64_t seed) {
  std::vector<double> s(size_t(samples), 0.0);
  const double seconds = samples / kRate;
  uint64_t k = 0;
  for (const TShot& shot : shots)
    MixInto(s, GunReport(shot.Gun, seconds - shot.At, seed + 17 * ++k), At(shot.At), shot.Gain);
  return s;
}

std::vector<int16_t> SingleGun(int samples) {
  std::vector<double> s = Salvo(samples, {{0.004, 1.0, {1.0, 1.0, 1.0}}}, 1100);
  AddEchoes(s, 0.23, 0.22, 1190);
  return Finish(std::move(s), kEffectPeak, 2.0, 0.5);
}

std::vector<int16_t> PairOfGuns(int samples) {
  std::vector<double> s = Salvo(samples, {{0.004, 1.0, {1.0, 1.0, 1.0}}, {0.37, 0.88, {1.07, 0.85, 1.1}}}, 1200);
  AddEchoes(s, 0.24, 0.2, 1290);
  return Finish(std::move(s), kEffectPeak, 2.0, 0.6);
}

std::vector<int16_t> RaggedThree(int samples) {
  // Uneven, as guns fire when their crews are ready.
  std::vector<double> s = Salvo(
      samples, {{0.004, 1.0, {1.05, 1.0, 1.1}}, {0.52, 0.8, {1.15, 0.8, 1.2}}, {0.83, 0.95, {1.0, 1.0, 1.3}}}, 1300);
  AddEchoes(s, 0.27, 0.24, 1390);
  return Finish(std::move(s), kEffectPeak, 2.1, 0.4);
}

std::vector<int16_t> HeavyBroadside(int samples) {
  // A whole battery rolling down the side, heavy guns, a long roll after.
  const std::vector<TShot> guns = {
      {0.004, 1.0, {1.35, 1.0, 1.2}}, {0.10, 0.85, {1.4, 0.8, 1.2}}, {0.17, 0.9, {1.3, 0.9, 1.2}},
      {0.31, 1.0, {1.45, 1.0, 1.3}},  {0.39, 0.8, {1.35, 0.7, 1.2}}, {0.55, 0.95, {1.4, 0.9, 1.3}},
      {0.72, 0.85, {1.5, 0.8, 1.5}},  {0.80, 0.7, {1.3, 0.6, 1.4}},
  };
  std::vector<double> s = Salvo(samples, guns, 1400);
  AddEchoes(s, 0.33, 0.3, 1490);
  return Finish(std::move(s), kEffectPeak, 2.4, 0.7);
}

std::vector<int16_t> HitInTimber(int samples) {
  // All of it in the first second, so that the hit is heard over the guns
  // and the music: the blow, the planks giving way, the pieces coming down;
  // then only the sea against the hull, fading.
  std::vector<double> s(size_t(samples), 0.0);
  TRng rng(1500);
  // The ball striking home: a short heavy blow.
  MixInto(s, GunReport({0.7, 0.5, 0.15}, samples / kRate, 1501), 0, 0.55);
  // The planks giving way: a dense burst of cracks, then splinters thinning out.
  for (double t = 0.004; t < 0.5; t += rng.Wait(0.004 + 0.01 * t))
    AddCrack(s, At(t), rng.Range(0.55, 1.0) * std::exp(-t / 0.35), rng.Range(2.0, 7.0), rng);
  for (double t = 0.4; t < 1.5; t += rng.Wait(0.012 + 0.05 * t * t))
    AddCrack(s, At(t), rng.Range(0.1, 0.5) * std::exp(-(t - 0.4) / 0.35), rng.Range(1.0, 4.0), rng);
  // A beam groaning as it splits: a slow stick-slip buzz through the wood's tone.
  {
    TSvf grain;
    double phase = 0;
    const int from = At(0.1), to = At(0.9);
    for (int i = from; i < to && i < samples; ++i) {
      const double t = (i - from) / kRate, span = (to - from) / kRate;
      phase += (38.0 + 26.0 * std::sin(2.0 * kPi * 1.3 * t)) / kRate;
      const double pulse = phase - std::floor(phase) < 0.08 ? 1.0 : 0.0;
      const double env = std::sin(kPi * t / span) * 0.9;
      s[size_t(i)] += env * grain.Step(pulse + 0.1 * rng.Noise(), 620.0 + 200.0 * t, 4.0).Band;
    }
  }
  // Pieces falling on deck and into the sea.
  for (double t = 0.25; t < 1.2; t += rng.Wait(0.12)) AddKnock(s, At(t), rng.Range(0.3, 0.6) * std::exp(-t / 1.0), rng);
  for (double t = 0.4; t < 1.5; t += rng.Wait(0.1))
    AddSplash(s, At(t), rng.Range(0.06, 0.16) * std::exp(-t / 1.2), rng.Range(50.0, 140.0), rng);
  // The sea against the hull under it all, dying away after the second.
  {
    TSvf wash;
    TLowPass lap;
    for (int i = 0; i < samples; ++i) {
      const double t = i / kRate;
      const double fade = t < 1.0 ? 1.0 : std::exp(-(t - 1.0) / 0.45);
      const double swell = (1.0 - std::exp(-t / 0.3)) * std::max(0.0, 0.5 + 20.0 * lap.Step(rng.Noise(), 2.5));
      s[size_t(i)] += 0.05 * fade * swell * wash.Step(rng.Noise(), 700.0, 0.7).Band;
    }
  }
  return Finish(std::move(s), kEffectPeak, 1.8, 0.4);
}

std::vector<int16_t> Sinking(int samples) {
  std::vector<double> s(size_t(samples), 0.0);
  TRng rng(1600);
  // The crash of the hull breaking and the masts coming down.
  MixInto(s, GunReport({1.1, 0.8, 0.35}, samples / kRate, 1601), 0, 0.8);
  for (double t = 0.004; t < 0.3; t += rng.Wait(0.004))
    AddCrack(s, At(t), rng.Range(0.4, 1.0) * std::exp(-t / 0.15), rng.Range(2.0, 8.0), rng);
  for (int k = 0; k < 4; ++k) AddKnock(s, At(rng.Range(0.05, 0.35)), rng.Range(0.3, 0.6), rng);
  // The sea rushing in: turbulent noise that swells, then bubbles rising.
  {
    TSvf rush;
    TLowPass churn;
    const int from = At(0.12);
    for (int i = from; i < samples; ++i) {
      const double t = (i - from) / kRate;
      const double swell = (1.0 - std::exp(-t / 0.12)) * std::exp(-t / 0.7);
      const double turb = std::max(0.0, 0.6 + 25.0 * churn.Step(rng.Noise(), 14.0));
      const TSvf::TOut f = rush.Step(rng.Noise(), 1400.0 - 700.0 * std::min(1.0, t / 0.9), 0.6);
      s[size_t(i)] += 0.45 * swell * turb * (f.Band + 0.35 * f.Low);
    }
  }
  for (double t = 0.22; t < 1.12; t += rng.Wait(0.022)) {
    const double hz = rng.Uniform() < 0.3 ? rng.Range(160.0, 320.0) : rng.Range(350.0, 1100.0);
    AddBubble(s, At(t), rng.Range(0.15, 0.45), hz, rng.Range(12.0, 45.0));
  }
  return Finish(std::move(s), kEffectPeak, 2.0, 0.5);
}

}  // namespace

std::vector<int16_t> MakeWave(int n) {
  if (n < 0 || n >= kWaveCount) return {};
  const int samples = kWaveSamples[n];
  switch (n) {
    case 0:
      return SingleGun(samples);
    case 1:
      return PairOfGuns(samples);
    case 2:
      return RaggedThree(samples);
    case 3:
      return HeavyBroadside(samples);
    case 4:
      return HitInTimber(samples);
    default:
      return Sinking(samples);
  }
}

}  // namespace snd
