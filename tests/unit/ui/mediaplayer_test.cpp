#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "tests/unit/peak_memory.h"
#include "ui/sound.h"

namespace {

namespace fs = std::filesystem;

std::string le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}
std::string le16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// Two seconds of a quiet square wave, 8-bit mono PCM.
std::string wav() {
  std::string pcm;
  for (int i = 0; i < 22050 * 2; ++i) pcm += static_cast<char>((i / 50) % 2 ? 140 : 116);
  std::string fmt = le16(1) + le16(1) + le32(22050) + le32(22050) + le16(1) + le16(8);
  std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" + le32(pcm.size()) + pcm;
  return "RIFF" + le32(body.size()) + body;
}

// A Standard MIDI File: one track, a few seconds of notes.
std::string midi() {
  std::string track;
  for (int note : {60, 64, 67, 72}) {
    track += std::string("\x00\x90", 2) + static_cast<char>(note) + "\x40";
    track += std::string("\x83\x60\x80", 3) + static_cast<char>(note) + "\x40";  // 480 ticks later
  }
  track += std::string("\x00\xFF\x2F\x00", 4);
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  return "MThd" + be32(6) + std::string("\x00\x00\x00\x01\x01\xE0", 6) + "MTrk" + be32(track.size()) + track;
}

std::string rmid(const std::string& smf, bool withList) {
  std::string chunks;
  if (withList) chunks += "LIST" + le32(3) + "abc" + std::string(1, '\0');  // odd size, padded
  chunks += "data" + le32(smf.size()) + smf;
  return "RIFF" + le32(4 + chunks.size()) + "RMID" + chunks;
}

// Half a second of a 440 Hz tone, MPEG-1 Layer III, made by libsndfile
// (its MP3 encoder is LAME); empty when this libsndfile writes no MP3.
std::string mp3() {
  const fs::path file = fs::temp_directory_path() / ("velmaro-tone-" + std::to_string(::getpid()) + ".mp3");
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 1;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!out) return {};
  std::vector<short> tone(info.samplerate / 2);
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<short>(
        12000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / info.samplerate));
  sf_write_short(out, tone.data(), static_cast<sf_count_t>(tone.size()));
  sf_close(out);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(file);
  return bytes;
}

// The loudest sample the mixer has put out since it was reset.
std::atomic<int> loudest{0};
void listen(void*, Uint8* stream, int len) {
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  int peak = loudest.load();
  for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  loudest.store(peak);
}

class MediaPlayers : public testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("velmaro-media-" + std::to_string(::getpid()));
  uitest::Harness h;
  struct F : ui::Form {
    ui::MediaPlayer MediaPlayer1{this, "MediaPlayer1"};
    F() : ui::Form("F") {}
  } f;

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound from tests
    fs::create_directories(dir);
  }
  void TearDown() override {
    f.MediaPlayer1.close();
    fs::remove_all(dir);
  }
  fs::path write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  std::string prop(const char* name) {
    std::string v;
    EXPECT_TRUE(f.MediaPlayer1.property(name, v));
    return v;
  }
};

TEST_F(MediaPlayers, PlaysAWaveInTheBackground) {
  f.MediaPlayer1.close();
  f.MediaPlayer1.setFileName(write("a.wav", wav()).string());
  f.MediaPlayer1.open();
  EXPECT_EQ(prop("Mode"), "open");
  f.MediaPlayer1.play();  // returns at once: the piece lasts two seconds
  EXPECT_EQ(prop("Mode"), "playing");
  EXPECT_EQ(prop("FileName"), (dir / "a.wav").string());
  f.MediaPlayer1.close();
  EXPECT_EQ(prop("Mode"), "closed");
}

// SDL2_mixer refuses the RIFF form of MIDI; the player hands it the plain
// MIDI inside. Needs a General MIDI sound font, as the package list installs.
TEST_F(MediaPlayers, PlaysRiffWrappedMidi) {
  f.MediaPlayer1.setFileName(write("1.rmi", rmid(midi(), true)).string());
  f.MediaPlayer1.open();
  f.MediaPlayer1.play();
  EXPECT_EQ(prop("Mode"), "playing");
}

// An MP3 is decoded and heard: the mixer puts out the tone, and the player
// is no longer playing once the half second is over.
TEST_F(MediaPlayers, PlaysAnMp3ToItsEnd) {
  const std::string bytes = mp3();
  ASSERT_FALSE(bytes.empty()) << "libsndfile wrote no MP3";
  f.MediaPlayer1.setFileName(write("tone.mp3", bytes).string());
  f.MediaPlayer1.open();
  loudest = 0;
  Mix_SetPostMix(listen, nullptr);
  f.MediaPlayer1.play();
  EXPECT_EQ(prop("Mode"), "playing");
  // Bounded waits for what the audio thread does; the piece lasts 0.5 s.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (prop("Mode") == "playing" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Mix_SetPostMix(nullptr, nullptr);
  EXPECT_EQ(prop("Mode"), "open");
  EXPECT_GT(loudest.load(), 3000);  // the tone's amplitude is 12000
}

TEST_F(MediaPlayers, FilesThatCannotBePlayedThrowTheLoadingError) {
  for (const fs::path& file :
       {dir / "missing.wav", write("text.mp3", "not a sound at all"), write("empty.mid", "")}) {
    f.MediaPlayer1.setFileName(file.string());
    try {
      f.MediaPlayer1.open();
      ADD_FAILURE() << file << " opened";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(prop("Mode"), "closed");
  }
}

// Whatever lies under a sound's name, opening it answers at once with the
// file's name and the reason in Russian: a pipe or device is not waited on
// or read, a sparse file of gigabytes is not read, and what the mixer cannot
// play is said in the player's words.
TEST_F(MediaPlayers, HostileFilesAreRefusedAtOnceWithBoundedMemory) {
  ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "zero.wav");
  {
    const int fd = ::open((dir / "huge.wav").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);  // 3 GB, sparse
    ::close(fd);
  }
  const std::string unreadable = "файл не найден или не читается";
  struct Case {
    fs::path file;
    std::string why;
  } cases[] = {
      {dir / "pipe.wav", unreadable},
      {dir / "zero.wav", unreadable},
      {dir / "huge.wav", "файл слишком велик"},
      {write("text.mp3", "not a sound at all"), "это не звукозапись MIDI, WAV или MP3, или она повреждена"},
      {write("cut.wav", wav().substr(0, 30)), "это не звукозапись MIDI, WAV или MP3, или она повреждена"},
  };
  for (const Case& c : cases) {
    f.MediaPlayer1.setFileName(c.file.string());
    std::string message;
    const long grown = velmaro::testing::peakGrowthKiB(c.file.filename().c_str(), [&] {
      try {
        f.MediaPlayer1.open();
      } catch (const std::runtime_error& e) {
        message = e.what();
      }
    });
    EXPECT_EQ(message, "Не удается воспроизвести файл " + c.file.string() + ": " + c.why);
    EXPECT_LT(grown, 16 * 1024) << c.file;
    EXPECT_EQ(prop("Mode"), "closed");
  }
}

TEST(RmidFiles, UnwrapsTheDataChunkOnly) {
  const std::string smf = midi();
  EXPECT_EQ(ui::unwrapRmid(rmid(smf, false)), smf);
  EXPECT_EQ(ui::unwrapRmid(rmid(smf, true)), smf);  // past a padded chunk
  EXPECT_EQ(ui::unwrapRmid(smf), smf);              // plain MIDI as it is
  const std::string wave = wav();
  EXPECT_EQ(ui::unwrapRmid(wave), wave);
  // A data chunk that claims more than the file holds is cut to the file.
  std::string cut = rmid(smf, false);
  cut.resize(cut.size() - 10);
  EXPECT_EQ(ui::unwrapRmid(cut), smf.substr(0, smf.size() - 10));
  // Without a data chunk nothing is unwrapped.
  const std::string noData = "RIFF" + le32(12) + "RMID" + "LIST" + le32(0);
  EXPECT_EQ(ui::unwrapRmid(noData), noData);
}

}  // namespace
