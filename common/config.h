#pragma once
// config.cfg: the one configuration file of the suite, six lines of
// Windows-1251 text with CR LF:
//   1 parol         the administrator password's verifier
//   2 putotch       the report folder
//   3 putstbas      the test file loaded at start-up
//   4 podskaska     hints (1 on, anything else off)
//   5 parolpritest  password at testing (0 off, anything else on)
//   6 obshgrotkl    general group closed (0 open, anything else closed)
// Lines after the sixth are ignored and dropped at the next write.
//
// The password is never written in clear: line 1 holds an Argon2id verifier
// (libsodium's crypto_pwhash_str, "$argon2id$..."). A line 1 of another form
// was written before verifiers existed or edited by hand and is the password
// itself; it is still accepted by the check, byte for byte.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace velmaro {

struct Config {
  std::string parol;
  std::string putotch;
  std::string putstbas;
  int podskaska = 1;
  int parolpritest = 0;
  int obshgrotkl = 0;
};

// config.cfg as read: its values, and whether it had a line 1.
struct ConfigFile {
  Config config;
  // The file has a line 1. An empty file sets no password at all, as a
  // missing one: nothing unlocks. An empty line 1 that is there is an empty
  // password in clear.
  bool parolRead = false;
};

// The kinds of a failed read; the programs act on each in their own way.
enum class ConfigFailure {
  Missing,    // the file cannot be opened
  BadNumber,  // line 4, 5 or 6 missing or not a whole number
  BadText,    // UTF-8 holding a character Windows-1251 lacks
};

// Reads config.cfg as it stands (a UTF-8 file converted); line 1 comes back
// as read (a verifier or a clear password). The trainer keeps verifiers
// only: see `ensureVerifier`. A failure is of a ConfigFailure kind; after a
// BadNumber one the value holds the lines read before the bad one, and the
// reason is the invalid-integer message that start-up shows, e.g. "'да' не
// является допустимым целым числом".
Result<ConfigFile> readConfig(const std::filesystem::path& path);
// Fields from file lines (what `readConfig` does after reading the file).
Result<ConfigFile> parseConfig(const std::vector<std::string>& lines);

// Writes the six lines atomically. Line 1 always goes out as a verifier: a
// clear `parol` is turned into one on the way, so no program of the suite
// ever leaves a password in clear in the file.
Status writeConfig(const std::filesystem::path& path, const Config& config);

// True when `line1` has the form of a verifier (begins with "$argon2id$").
bool isVerifier(std::string_view line1);
// A new verifier of `password` (random salt, Argon2id with libsodium's
// interactive limits). Throws std::bad_alloc when the memory for the hash
// cannot be had.
std::string makeVerifier(std::string_view password);
// `line1` unchanged when it is a verifier, otherwise the verifier of the
// clear password it holds (an empty line gives the verifier of "").
std::string ensureVerifier(std::string_view line1);
enum class PasswordVerdict {
  Right,
  Wrong,
  // Line 1 is a verifier the suite would never write: malformed, or asking
  // for more Argon2 work than the suite's own verifiers with a wide margin.
  // It is refused without being computed, so a hand-made line cannot freeze
  // the program for minutes.
  Damaged,
};
// The administrator password check of every program: `typed` against
// line 1 as read from the file or held in memory. A clear line 1 is
// compared in constant time.
PasswordVerdict judgePassword(std::string_view typed, std::string_view line1);
// True only for PasswordVerdict::Right.
bool checkPassword(std::string_view typed, std::string_view line1);
// What the password window says of a damaged line 1.
std::string damagedPasswordMessage();
// The line a password window shows under its box after a refused entry.
std::string wrongPasswordLine();
// The same line when no password can be checked: config.cfg was not read.
std::string noPasswordLine();

}  // namespace velmaro
