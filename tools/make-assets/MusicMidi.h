// SPDX-License-Identifier: GPL-3.0-or-later
// A small writer of Standard MIDI Files, format 1: one conductor track with
// the tempo and metre, then one track per instrument. Events at the same
// tick keep a fixed order (metas, then controls, then note-offs, then
// note-ons), so a repeated note is released before it is struck again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mus {

class TMidiTrack {
public:
  explicit TMidiTrack(std::string name) : Name(std::move(name)) {}

  // A note of key (60 = middle C) on channel (0 .. 15, 9 = percussion),
  // struck at tick for length ticks.
  void Note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
  void Program(uint32_t tick, int channel, int program);  // 0-based General MIDI program
  void Control(uint32_t tick, int channel, int controller, int value);
  // Conductor events.
  void Tempo(uint32_t tick, int beatsPerMinute);
  void Metre(uint32_t tick, int beats, int unit);               // unit 4 = quarters, 8 = eighths
  void Text(uint32_t tick, int type, const std::string& text);  // 1 text, 2 copyright, 3 name

  // The track chunk, "MTrk" to its end-of-track event.
  std::vector<uint8_t> Chunk() const;
  // The tick of the last event.
  uint32_t End() const;

private:
  struct TEvent {
    uint32_t Tick;
    int Order;
    std::vector<uint8_t> Bytes;
  };
  void Add(uint32_t tick, int order, std::vector<uint8_t> bytes);
  std::string Name;
  std::vector<TEvent> Events;
};

// The whole file: "MThd" (format 1, the tracks' count, ticks a quarter) and
// the tracks in order.
std::vector<uint8_t> MidiFileBytes(const std::vector<TMidiTrack>& tracks, int ticksPerQuarter);

}  // namespace mus
