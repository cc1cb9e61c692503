// The sound device on SDL2_mixer. SDL's audio thread does the playing, so
// nothing here waits for a sound. The mixer reads a piece from memory that
// this device keeps for as long as the piece is loaded.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "ui/sound.h"

namespace ui {

namespace {

std::uint32_t le32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// General MIDI sound fonts that Debian packages install, best first.
constexpr std::array<const char*, 4> kSoundFonts = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"};

class SdlSound final : public SoundDevice {
 public:
  ~SdlSound() override {
    close();
    if (audioOpen_) Mix_CloseAudio();
  }

  void open(const std::filesystem::path& file) override {
    close();
    // Opened so that a pipe or device under the name never blocks; only a
    // regular file of a bounded size is read.
    velmaro::FileBytes read = velmaro::readFileAt(file);
    if (read.failure == velmaro::ReadFailure::TooLarge)
      throw std::runtime_error(failure(file, "файл слишком велик"));
    if (!read.ok()) throw std::runtime_error(failure(file, "файл не найден или не читается"));
    bytes_ = std::move(read.bytes);
    startAudio(file);
    const std::string_view piece = unwrapRmid(bytes_);
    SDL_RWops* rw = SDL_RWFromConstMem(piece.data(), static_cast<int>(piece.size()));
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music_) {
      bytes_.clear();
      throw std::runtime_error(failure(file, "это не звукозапись MIDI, WAV или MP3, или она повреждена"));
    }
    file_ = file;
  }

  void play() override {
    if (!music_) throw std::runtime_error("Нет открытого звукового файла");
    if (Mix_PlayMusic(music_, 0) != 0) throw std::runtime_error(failure(file_, Mix_GetError()));
  }

  void close() override {
    if (music_) {
      Mix_HaltMusic();
      Mix_FreeMusic(music_);
      music_ = nullptr;
    }
    bytes_.clear();
  }

  bool playing() const override { return music_ && Mix_PlayingMusic(); }

 private:
  static std::string failure(const std::filesystem::path& file, const std::string& why) {
    return "Не удается воспроизвести файл " + file.string() + ": " + why;
  }

  void startAudio(const std::filesystem::path& file) {
    if (audioOpen_) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(failure(file, SDL_GetError()));
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0)
      throw std::runtime_error(failure(file, Mix_GetError()));
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
    // MIDI needs a General MIDI sound font; SDL_SOUNDFONTS, when set, names
    // the user's own.
    if (!std::getenv("SDL_SOUNDFONTS"))
      for (const char* font : kSoundFonts)
        if (std::filesystem::exists(font)) {
          Mix_SetSoundFonts(font);
          break;
        }
    audioOpen_ = true;
  }

  bool audioOpen_ = false;
  Mix_Music* music_ = nullptr;
  std::string bytes_;
  std::filesystem::path file_;
};

}  // namespace

std::string_view unwrapRmid(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "RMID") return bytes;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = le32(bytes, at + 4);
    const std::size_t body = at + 8;
    const std::size_t length = std::min(size, bytes.size() - body);
    if (id == "data") return bytes.substr(body, length);
    // Chunks are padded to an even length.
    at = body + length + (length & 1);
  }
  return bytes;
}

SoundDevice& soundDevice() {
  static SdlSound device;
  return device;
}

}  // namespace ui
