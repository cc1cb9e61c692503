#include "common/config.h"

#include <sodium.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <stdexcept>

#include "common/cp1251.h"
#include "common/format.h"
#include "common/textfile.h"
#include "common/textinput.h"

namespace velmaro {
namespace {

constexpr std::string_view kVerifierPrefix = "$argon2id$";

// Runs sodium_init once per process, whichever thread comes first. When the lambda throws,
// std::call_once leaves the flag unset, so the next caller tries again.
void initSodium() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
  });
}

std::string notAnInteger(const std::string& text) {
  return "'" + text + "' " + "не является допустимым целым числом"_w;
}

}  // namespace

Result<ConfigFile> parseConfig(const std::vector<std::string>& lines) {
  Result<ConfigFile> load;
  Config& config = load.value.config;
  // Lines beyond the end of the file read as empty texts, so a short file needs no bounds check
  // below.
  auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  load.value.parolRead = !lines.empty();
  config.parol = line(0);
  config.putotch = line(1);
  config.putstbas = line(2);
  int* switches[] = {&config.podskaska, &config.parolpritest, &config.obshgrotkl};
  for (std::size_t k = 0; k < 3; ++k) {
    std::string text = line(3 + k);
    auto value = parseInt(text);
    if (!value) {
      load.status = Status::failure(ConfigFailure::BadNumber, notAnInteger(text));
      return load;
    }
    *switches[k] = *value;
  }
  return load;
}

Result<ConfigFile> readConfig(const std::filesystem::path& path) {
  auto bytes = readSharedFileBytes(path);
  if (!bytes) return {{}, Status::failure(ConfigFailure::Missing, bytes.status.error())};
  auto text = textTo1251(bytes.value, path);
  if (!text) return {{}, Status::failure(ConfigFailure::BadText, text.status.error())};
  return parseConfig(splitLines(text.value));
}

// The verifier is made while the arguments are evaluated, so an exception from makeVerifier comes
// before writeLines starts. The caller's Config is not changed: a clear parol stays clear in
// memory.
Status writeConfig(const std::filesystem::path& path, const Config& c) {
  return writeLines(path,
                    {ensureVerifier(c.parol), c.putotch, c.putstbas, std::to_string(c.podskaska),
                     std::to_string(c.parolpritest), std::to_string(c.obshgrotkl)},
                    LinkRule::KeepLink);
}

bool isVerifier(std::string_view line1) { return line1.starts_with(kVerifierPrefix); }

std::string makeVerifier(std::string_view password) {
  initSodium();
  // crypto_pwhash_STRBYTES counts the terminating zero that crypto_pwhash_str writes, so the array
  // converts to std::string directly.
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::bad_alloc();
  return out;
}

std::string ensureVerifier(std::string_view line1) {
  return isVerifier(line1) ? std::string(line1) : makeVerifier(line1);
}

namespace {

// Reads the decimal number after `key` at `at` in `text` and moves past it.
bool readParameter(std::string_view text, std::size_t& at, std::string_view key, std::uint64_t& value) {
  // substr cuts at the end of the text, so a line that stops inside the key simply compares
  // unequal. `at` moves only over characters that are there and therefore never passes
  // text.size().
  if (text.substr(at, key.size()) != key) return false;
  at += key.size();
  const std::size_t start = at;
  value = 0;
  // Takes at most 12 digits, which keeps the value below 10^12 and far from overflow. A run that
  // reaches 12 is refused below, so 11 digits is the longest number accepted.
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 12)
    value = value * 10 + static_cast<std::uint64_t>(text[at++] - '0');
  return at > start && at - start < 12;
}

// The cost a verifier asks for is within what the suite writes (libsodium's
// interactive limits) with a margin of four times each.
bool affordable(std::string_view verifier) {
  // libsodium gives its memory limit in bytes while the m= field counts KiB, hence the division:
  // 67108864 / 1024 = 65536, and four times that allows m up to 262144.
  constexpr std::uint64_t kMaxMemoryKiB = 4 * (crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
  constexpr std::uint64_t kMaxPasses = 4 * crypto_pwhash_OPSLIMIT_INTERACTIVE;
  constexpr std::uint64_t kMaxLanes = 4;
  // "$argon2id$v=19$m=65536,t=2,p=1$salt$hash"
  std::size_t at = kVerifierPrefix.size();
  std::uint64_t version = 0, memory = 0, passes = 0, lanes = 0;
  // The order of the calls is the order of the fields. Each success moves `at` to the next key,
  // and || stops at the first field that does not fit.
  if (!readParameter(verifier, at, "v=", version) || !readParameter(verifier, at, "$m=", memory) ||
      !readParameter(verifier, at, ",t=", passes) || !readParameter(verifier, at, ",p=", lanes))
    return false;
  // The lanes number must be closed by the "$" before the salt, so "p=1x" is refused.
  if (at >= verifier.size() || verifier[at] != '$') return false;
  return memory >= 8 && memory <= kMaxMemoryKiB && passes >= 1 && passes <= kMaxPasses && lanes >= 1 &&
         lanes <= kMaxLanes;
}

}  // namespace

PasswordVerdict judgePassword(std::string_view typed, std::string_view line1) {
  if (!isVerifier(line1)) {
    // Constant time over the stored text: the length is compared first and
    // then every byte, whatever matched before.
    if (typed.size() != line1.size()) return PasswordVerdict::Wrong;
    // Two empty texts match without reaching sodium_memcmp, as the data pointer of an empty view
    // may be null.
    if (line1.empty()) return PasswordVerdict::Right;
    return sodium_memcmp(typed.data(), line1.data(), line1.size()) == 0 ? PasswordVerdict::Right
                                                                        : PasswordVerdict::Wrong;
  }
  std::string stored(line1);  // needs its terminating zero
  // A libsodium verifier fits into crypto_pwhash_STRBYTES together with its zero, so a text of
  // that length or more is none. Both tests must precede the verification, which spends whatever
  // memory and passes the line itself names.
  if (stored.size() >= crypto_pwhash_STRBYTES || !affordable(stored)) return PasswordVerdict::Damaged;
  initSodium();
  return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0 ? PasswordVerdict::Right
                                                                                   : PasswordVerdict::Wrong;
}

bool checkPassword(std::string_view typed, std::string_view line1) {
  return judgePassword(typed, line1) == PasswordVerdict::Right;
}

std::string damagedPasswordMessage() {
  return "Строка пароля в файле config.cfg повреждена: пароль не может быть проверен."_w;
}

std::string wrongPasswordLine() { return "Неверный пароль. Повторите ввод."_w; }

std::string noPasswordLine() { return "Пароль не проверить: файл настроек config.cfg не прочитан."_w; }

}  // namespace velmaro
