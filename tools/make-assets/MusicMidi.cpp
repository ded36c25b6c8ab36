// SPDX-License-Identifier: GPL-3.0-or-later
// The Standard MIDI File writer.
#include "MusicMidi.h"

#include <algorithm>

namespace mus {
namespace {

// Collects timed events as already encoded MIDI bytes and turns them into a Standard MIDI File.
// The public methods of a track each hand finished bytes to Add with an absolute tick and one of
// these ranks, in whatever order the caller likes. Chunk sorts by tick and then by rank, so the
// numeric order here decides what comes first within a tick. MidiFileBytes puts the header in
// front and joins the chunks.
enum : int { kMeta = 0, kControl = 1, kNoteOff = 2, kNoteOn = 3 };

uint8_t Data7(int v) { return uint8_t(std::clamp(v, 0, 127)); }

// Splits v into seven-bit groups, lowest first, then writes them in reverse with the high bit set
// on all but the last. 200 gives 0x81 0x48; zero still gives one byte. Five groups are enough for
// 32 bits.
void PutVarLen(std::vector<uint8_t>& b, uint32_t v) {
  uint8_t bytes[5];
  int n = 0;
  do {
    bytes[n++] = uint8_t(v & 0x7F);
    v >>= 7;
  } while (v != 0);
  while (n > 1) b.push_back(uint8_t(bytes[--n] | 0x80));
  b.push_back(bytes[0]);
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int k = 3; k >= 0; --k) b.push_back(uint8_t(v >> (8 * k)));
}

void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int k = 0; k < 4; ++k) b.push_back(uint8_t(tag[k]));
}

}  // namespace

void TMidiTrack::Add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
  Events.push_back({tick, order, std::move(bytes)});
}

void TMidiTrack::Note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
  const uint8_t ch = uint8_t(channel & 0x0F);
  // A note-on with velocity 0 means note-off in MIDI, so the floor is 1.
  Add(tick, kNoteOn, {uint8_t(0x90 | ch), Data7(key), uint8_t(std::clamp(velocity, 1, 127))});
  // A zero length becomes one tick: at an equal tick the note-off would sort before its own
  // note-on and leave the note sounding.
  Add(tick + std::max<uint32_t>(length, 1), kNoteOff, {uint8_t(0x80 | ch), Data7(key), 64});
}

void TMidiTrack::Program(uint32_t tick, int channel, int program) {
  Add(tick, kControl, {uint8_t(0xC0 | (channel & 0x0F)), Data7(program)});
}

void TMidiTrack::Control(uint32_t tick, int channel, int controller, int value) {
  Add(tick, kControl, {uint8_t(0xB0 | (channel & 0x0F)), Data7(controller), Data7(value)});
}

void TMidiTrack::Tempo(uint32_t tick, int beatsPerMinute) {
  // MIDI stores microseconds per quarter note: 144 gives 416666, written as 06 5B 9A.
  const uint32_t us = 60000000u / uint32_t(std::max(beatsPerMinute, 1));
  Add(tick, kMeta, {0xFF, 0x51, 3, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
}

void TMidiTrack::Metre(uint32_t tick, int beats, int unit) {
  // The unit is stored as a power of two, so 8 becomes 3.
  int power = 0;
  while ((1 << power) < unit) ++power;
  Add(tick, kMeta, {0xFF, 0x58, 4, Data7(beats), uint8_t(power), 24, 8});
}

void TMidiTrack::Text(uint32_t tick, int type, const std::string& text) {
  std::vector<uint8_t> bytes = {0xFF, uint8_t(type)};
  PutVarLen(bytes, uint32_t(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
  Add(tick, kMeta, std::move(bytes));
}

uint32_t TMidiTrack::End() const {
  uint32_t end = 0;
  for (const TEvent& e : Events) end = std::max(end, e.Tick);
  return end;
}

std::vector<uint8_t> TMidiTrack::Chunk() const {
  std::vector<TEvent> events = Events;
  // Stability keeps events of equal tick and rank in the order they were added.
  std::stable_sort(events.begin(), events.end(), [](const TEvent& a, const TEvent& b) {
    return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
  });
  std::vector<uint8_t> body;
  // The name first, at tick 0.
  body.push_back(0);
  body.insert(body.end(), {0xFF, 0x03});
  PutVarLen(body, uint32_t(Name.size()));
  body.insert(body.end(), Name.begin(), Name.end());
  uint32_t now = 0;
  for (const TEvent& e : events) {
    // Deltas count from the previous event; the sort keeps this unsigned subtraction from
    // wrapping.
    PutVarLen(body, e.Tick - now);
    now = e.Tick;
    body.insert(body.end(), e.Bytes.begin(), e.Bytes.end());
  }
  body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> chunk;
  PutTag(chunk, "MTrk");
  // The length leaves out the eight bytes of tag and size.
  Put32(chunk, uint32_t(body.size()));
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

std::vector<uint8_t> MidiFileBytes(const std::vector<TMidiTrack>& tracks, int ticksPerQuarter) {
  std::vector<uint8_t> file;
  PutTag(file, "MThd");
  Put32(file, 6);
  file.insert(file.end(), {0x00, 0x01});  // format 1
  file.push_back(uint8_t(tracks.size() >> 8));
  file.push_back(uint8_t(tracks.size()));
  file.push_back(uint8_t(ticksPerQuarter >> 8));
  file.push_back(uint8_t(ticksPerQuarter));
  for (const TMidiTrack& track : tracks) {
    const std::vector<uint8_t> chunk = track.Chunk();
    file.insert(file.end(), chunk.begin(), chunk.end());
  }
  return file;
}

}  // namespace mus
