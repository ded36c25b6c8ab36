// SPDX-License-Identifier: GPL-3.0-or-later
// The last stage of the mixer's output: the effects and the music are mixed
// at a fraction of their level, so that their sum cannot reach full scale
// where SDL_mixer would clip it, and are brought back up here through a
// look-ahead peak limiter. A sound alone, or with the music, passes through
// unchanged (only delayed by the look-ahead); when several cues pile up, the
// gain dips smoothly over the look-ahead before the peak and recovers
// slowly, and no sample ever goes past the ceiling.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numeric>
#include <utility>
#include <vector>

class TSdlOutputStage {
public:
  // Interleaved 16-bit frames of channels at rate; makeUp is the level the
  // mix was lowered by, ceiling the loudest sample let through (full scale 1).
  TSdlOutputStage(int channels, int rate, double makeUp, double ceiling)
      : Channels(std::max(1, channels)),
        Ahead(std::max(1, rate / 500)),  // 2 ms
        MakeUp(makeUp),
        Ceiling(ceiling),
        Recover(1.0 - std::exp(-1.0 / (0.1 * std::max(1, rate)))),  // 100 ms
        Frames(size_t(Ahead + 1) * size_t(Channels), 0.0),
        Held(size_t(Ahead), 1.0),
        HeldSum(Ahead) {}

  // A new lift, from the next frames on; safe beside Process on the audio thread.
  void SetMakeUp(double makeUp) { MakeUp.store(makeUp); }

  void Process(int16_t* samples, size_t frames) {
    const double makeUp = MakeUp.load();
    for (size_t f = 0; f < frames; ++f) {
      int16_t* frame = samples + f * size_t(Channels);
      // The new frame goes in; its own need is the gain that keeps it under the ceiling.
      double top = 0;
      for (int c = 0; c < Channels; ++c) {
        const double v = frame[c] / 32768.0 * makeUp;
        Frames[Slot * size_t(Channels) + size_t(c)] = v;
        top = std::max(top, std::fabs(v));
      }
      // Every frame in the look-ahead holds back the gain for the oldest one:
      // the least of their own gains, kept in a queue that rises from its front.
      const double need = top > Ceiling ? Ceiling / top : 1.0;
      while (!Needs.empty() && Needs.back().second >= need) Needs.pop_back();
      Needs.push_back({Count, need});
      while (Needs.front().first + uint64_t(Ahead) < Count) Needs.pop_front();
      ++Count;
      const double held = Needs.front().second;
      HeldSum += held - Held[HeldSlot];
      Held[HeldSlot] = held;
      HeldSlot = (HeldSlot + 1) % Held.size();
      if (HeldSlot == 0) HeldSum = std::accumulate(Held.begin(), Held.end(), 0.0);  // no drift over hours
      Gain = std::min(HeldSum / double(Ahead), Gain + (1.0 - Gain) * Recover);
      // Out goes the oldest frame.
      Slot = (Slot + 1) % size_t(Ahead + 1);
      for (int c = 0; c < Channels; ++c) {
        const double v = Frames[Slot * size_t(Channels) + size_t(c)] * Gain;
        frame[c] = int16_t(std::clamp(std::lround(v * 32768.0), -32768l, 32767l));
      }
    }
  }

private:
  const int Channels, Ahead;
  std::atomic<double> MakeUp;
  const double Ceiling, Recover;
  std::vector<double> Frames;                     // the look-ahead, Ahead + 1 frames round
  std::deque<std::pair<uint64_t, double>> Needs;  // frame number, its own gain
  uint64_t Count = 0;                             // frames taken in
  std::vector<double> Held;                       // the last Ahead of those least gains, for their mean
  double HeldSum;
  size_t Slot = 0, HeldSlot = 0;
  double Gain = 1.0;
};
