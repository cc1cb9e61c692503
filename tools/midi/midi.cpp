// velmaro-midi FOLDER
// Writes the trainer's three pieces of music as RIFF-wrapped MIDI files
// ("RMID", the ".rmi" form) into FOLDER:
//   1.rmi  Beethoven, the theme of the "Ode to Joy" (Ninth Symphony)
//   2.rmi  the French folk song "Ah! vous dirai-je, maman" (Mozart's theme)
//   3.rmi  the English folk song "Greensleeves"
// Each is a melody over a plain bass line, one Standard MIDI File (format 0)
// inside the RIFF "data" chunk. All three are in the public domain.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Turns note tables into three finished music files in memory, then writes them to disk. A tune
// function hands a melody and a bass list to smf, where voice turns each list into events stamped
// with absolute ticks. smf then sorts the two voices into one track, replaces absolute ticks with
// the gaps between events, and rmid wraps the result. Tempo and instrument events must be queued
// before the notes, because the stable sort keeps that order at tick 0. This constant is both the
// unit of all times and the division written in the file header, so changing it leaves the playing
// speed alone.
constexpr int kTicks = 480;  // a quarter note

struct Note {
  int pitch;  // MIDI note number, 0 for a rest
  int beats;  // in eighths
};

// One channel message or meta event. The tick counts from the start of the piece; the bytes leave
// out the delta time, which is known only after sorting.
struct Event {
  int tick;
  std::string bytes;
};

// Writes a MIDI variable-length number: seven bits a byte, high group first, with the top bit set
// on all but the last byte. The groups come out lowest first, so they are collected in reverse.
// 480 gives 0x60, then 0x83, and is stored as 83 60; zero still gives one byte.
void varLen(std::string& out, std::uint32_t v) {
  std::string rev;
  rev += static_cast<char>(v & 0x7F);
  while (v >>= 7) rev += static_cast<char>(0x80 | (v & 0x7F));
  out.append(rev.rbegin(), rev.rend());
}

// The low n bytes of v, high byte first, as MIDI wants them: be(480, 2) is 01 E0. RIFF sizes need
// the opposite order, which le32 gives.
std::string be(std::uint32_t v, int n) {
  std::string out;
  for (int i = n - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}
std::string le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

// Lays a voice out as note-on and note-off events on a channel.
void voice(std::vector<Event>& events, const std::vector<Note>& notes, int channel, int velocity) {
  int tick = 0;
  for (const Note& n : notes) {
    // An eighth is 240 ticks, half of kTicks.
    const int length = n.beats * kTicks / 2;
    if (n.pitch > 0) {
      events.push_back({tick, std::string{static_cast<char>(0x90 | channel), static_cast<char>(n.pitch),
                                          static_cast<char>(velocity)}});
      // The note is released 20 ticks early, so that a repeated pitch is heard as two notes: an
      // eighth starting at 0 ends at 220 and the next starts at 240. A rest adds no event and just
      // moves the tick on.
      events.push_back({tick + length - 20,
                        std::string{static_cast<char>(0x80 | channel), static_cast<char>(n.pitch), 0x40}});
    }
    tick += length;
  }
}

std::string smf(int tempoBpm, int melodyProgram, const std::vector<Note>& melody,
                const std::vector<Note>& bass) {
  std::vector<Event> events;
  // Tempo is stored as microseconds per quarter in three bytes: 108 gives 555555. A tempo below 4
  // would overflow them, and 0 would divide by zero.
  const std::uint32_t micros = 60000000u / static_cast<std::uint32_t>(tempoBpm);
  events.push_back({0, std::string("\xFF\x51\x03", 3) + be(micros, 3)});
  events.push_back({0, std::string{static_cast<char>(0xC0), static_cast<char>(melodyProgram)}});
  events.push_back({0, std::string{static_cast<char>(0xC1), 32}});  // acoustic bass
  // Both voices start at tick 0, on channels 0 and 1, matching the program changes above. Nothing
  // here pads the shorter one.
  voice(events, melody, 0, 96);
  voice(events, bass, 1, 70);
  // Stable order: by time, note-offs before note-ons at the same tick.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    return (a.bytes[0] & 0xF0) == 0x80 && (b.bytes[0] & 0xF0) != 0x80;
  });
  std::string track;
  int last = 0;
  for (const Event& e : events) {
    // The sort above keeps this difference from going negative. Events at the same tick get a
    // delta of 0.
    varLen(track, static_cast<std::uint32_t>(e.tick - last));
    track += e.bytes;
    last = e.tick;
  }
  // The end-of-track event comes a quarter after the last event. Its length is given explicitly
  // because the bytes end in a zero, which a plain C string would drop.
  varLen(track, kTicks);
  track += std::string("\xFF\x2F\x00", 3);
  // The track size can be written only now, when the track is complete.
  return "MThd" + be(6, 4) + be(0, 2) + be(1, 2) + be(kTicks, 2) + "MTrk" + be(track.size(), 4) + track;
}

std::string rmid(const std::string& midi) {
  std::string body = "RMID";
  body += "data" + le32(static_cast<std::uint32_t>(midi.size())) + midi;
  // RIFF chunks start at even offsets. The pad byte is left out of the data size but counted in
  // the outer one: 101 bytes of MIDI give 101 inside and 4 + 8 + 101 + 1 = 114 outside.
  if (midi.size() % 2) body += '\0';
  return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

// Note names in the fourth octave and round it: C4 = 60.
enum : int {
  G3 = 55,
  A3 = 57,
  B3 = 59,
  C4 = 60,
  D4 = 62,
  E4 = 64,
  F4 = 65,
  Gs4 = 68,
  G4 = 67,
  A4 = 69,
  B4 = 71,
  C5 = 72,
  D5 = 74,
  E5 = 76,
  F5 = 77,
  Fs4 = 66
};
enum : int { C2 = 36, D2 = 38, E2 = 40, F2 = 41, G2 = 43, A2 = 45, G1 = 31 };

std::string odeToJoy() {
  // These twelve quarters make 24 eighths; each ending of 3 + 1 + 4 fills the phrase up to 32,
  // four bars of 4/4.
  const std::vector<Note> phrase1 = {{E4, 2}, {E4, 2}, {F4, 2}, {G4, 2}, {G4, 2}, {F4, 2},
                                     {E4, 2}, {D4, 2}, {C4, 2}, {C4, 2}, {D4, 2}, {E4, 2}};
  std::vector<Note> melody = phrase1;
  melody.insert(melody.end(), {{E4, 3}, {D4, 1}, {D4, 4}});
  melody.insert(melody.end(), phrase1.begin(), phrase1.end());
  melody.insert(melody.end(), {{D4, 3}, {C4, 1}, {C4, 4}});
  melody.insert(melody.end(), {{D4, 2},
                               {D4, 2},
                               {E4, 2},
                               {C4, 2},
                               {D4, 2},
                               {E4, 1},
                               {F4, 1},
                               {E4, 2},
                               {C4, 2},
                               {D4, 2},
                               {E4, 1},
                               {F4, 1},
                               {E4, 2},
                               {D4, 2},
                               {C4, 2},
                               {D4, 2},
                               {G3, 4}});
  melody.insert(melody.end(), phrase1.begin(), phrase1.end());
  melody.insert(melody.end(), {{D4, 3}, {C4, 1}, {C4, 4}});
  const std::vector<int> roots = {C2, G2, C2, G2, C2, G2, C2, C2, G2, C2,
                                  G2, C2, G2, C2, G1, G2, C2, G2, C2, C2};
  std::vector<Note> bass;
  for (int r : roots) bass.push_back({r, 8});
  return smf(108, 0, melody, bass);
}

std::string twinkle() {
  const std::vector<Note> a = {{C4, 2}, {C4, 2}, {G4, 2}, {G4, 2}, {A4, 2}, {A4, 2}, {G4, 4},
                               {F4, 2}, {F4, 2}, {E4, 2}, {E4, 2}, {D4, 2}, {D4, 2}, {C4, 4}};
  const std::vector<Note> b = {{G4, 2}, {G4, 2}, {F4, 2}, {F4, 2}, {E4, 2}, {E4, 2}, {D4, 4}};
  std::vector<Note> melody = a;
  melody.insert(melody.end(), b.begin(), b.end());
  melody.insert(melody.end(), b.begin(), b.end());
  melody.insert(melody.end(), a.begin(), a.end());
  const std::vector<int> roots = {C2, F2, G2, C2, C2, G2, C2, G2, C2, G2, C2, G2, C2, F2, G2, C2};
  std::vector<Note> bass;
  for (std::size_t i = 0; i < roots.size(); ++i) bass.push_back({roots[i], 4});
  return smf(100, 10, melody, bass);  // a music box
}

std::string greensleeves() {
  // In 6/8: an eighth is one unit here.
  const std::vector<Note> a = {{A4, 2},  {C5, 4}, {D5, 2}, {E5, 3},  {F5, 1}, {E5, 2}, {D5, 4},
                               {B4, 2},  {G4, 3}, {A4, 1}, {B4, 2},  {C5, 4}, {A4, 2}, {A4, 3},
                               {Gs4, 1}, {A4, 2}, {B4, 4}, {Gs4, 2}, {E4, 4}};
  const std::vector<Note> a2 = {{A4, 2}, {C5, 4}, {D5, 2},  {E5, 3},  {F5, 1},  {E5, 2},
                                {D5, 4}, {B4, 2}, {G4, 3},  {A4, 1},  {B4, 2},  {C5, 3},
                                {B4, 1}, {A4, 2}, {Gs4, 3}, {Fs4, 1}, {Gs4, 2}, {A4, 6}};
  std::vector<Note> melody = a;
  melody.insert(melody.end(), a2.begin(), a2.end());
  const std::vector<int> roots = {A2, A2, G2, G2, A2, E2, E2, E2, A2, A2, G2, G2, A2, E2, A2, A2};
  std::vector<Note> bass;
  for (int r : roots) bass.push_back({r, 6});
  // The tempo counts quarters even though the tune is in 6/8: at 150 an eighth lasts 200 ms, and
  // one bass note of six eighths 1.2 s.
  return smf(150, 24, melody, bass);  // a nylon-string guitar
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmaro-midi FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    std::string bytes;
  } pieces[] = {{"1.rmi", rmid(odeToJoy())}, {"2.rmi", rmid(twinkle())}, {"3.rmi", rmid(greensleeves())}};
  for (const auto& p : pieces) {
    std::ofstream out(folder / p.name, std::ios::binary);
    out << p.bytes;
    // A file that could not be opened also ends up here, since its stream stays failed through the
    // write. Pieces written before it remain.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (folder / p.name).c_str());
      return 1;
    }
  }
  return 0;
}
