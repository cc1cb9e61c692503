#pragma once
// The sound device behind the media player: one piece at a time, played in
// the background (the event loop never waits for it). WAV, MP3 and MIDI,
// the RIFF-wrapped MIDI of ".rmi" files included.
#include <filesystem>
#include <string>
#include <string_view>

namespace ui {

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Loads the file; throws std::runtime_error with a readable text when it
  // cannot be read or is no sound the device plays.
  virtual void open(const std::filesystem::path& file) = 0;
  // Starts the loaded piece once from its beginning; throws like open().
  virtual void play() = 0;
  // Stops and forgets the loaded piece.
  virtual void close() = 0;
  // True while a piece is sounding.
  virtual bool playing() const = 0;
};

// The device every media player uses: SDL2_mixer.
SoundDevice& soundDevice();

// A RIFF "RMID" file's "data" chunk, the plain Standard MIDI File inside it;
// any other content comes back unchanged. Bad sizes are cut to what is there.
std::string_view unwrapRmid(std::string_view bytes);

}  // namespace ui
