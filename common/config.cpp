#include "common/config.h"

#include <sodium.h>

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

ConfigLoad parseConfig(const std::vector<std::string>& lines) {
  ConfigLoad load;
  auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  load.parolRead = !lines.empty();
  load.config.parol = line(0);
  load.config.putotch = line(1);
  load.config.putstbas = line(2);
  int* switches[] = {&load.config.podskaska, &load.config.parolpritest, &load.config.obshgrotkl};
  for (std::size_t k = 0; k < 3; ++k) {
    std::string text = line(3 + k);
    auto value = parseInt(text);
    if (!value) {
      load.outcome = ConfigOutcome::BadNumber;
      load.error = notAnInteger(text);
      return load;
    }
    *switches[k] = *value;
  }
  return load;
}

ConfigLoad readConfig(const std::filesystem::path& path) {
  ConfigLoad load;
  auto bytes = readFileBytes(path);
  if (!bytes) {
    load.outcome = ConfigOutcome::Missing;
    load.error = bytes.status.error();
    return load;
  }
  auto text = textTo1251(bytes.value, path);
  if (!text) {
    load.outcome = ConfigOutcome::BadText;
    load.error = text.status.error();
    return load;
  }
  return parseConfig(splitLines(text.value));
}

Status writeConfig(const std::filesystem::path& path, const Config& c) {
  return writeLines(path, {ensureVerifier(c.parol), c.putotch, c.putstbas, std::to_string(c.podskaska),
                           std::to_string(c.parolpritest), std::to_string(c.obshgrotkl)});
}

bool isVerifier(std::string_view line1) { return line1.starts_with(kVerifierPrefix); }

std::string makeVerifier(std::string_view password) {
  initSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::bad_alloc();
  return out;
}

std::string ensureVerifier(std::string_view line1) {
  return isVerifier(line1) ? std::string(line1) : makeVerifier(line1);
}

bool checkPassword(std::string_view typed, std::string_view line1) {
  if (!isVerifier(line1)) return typed == line1;
  initSodium();
  std::string stored(line1);  // needs its terminating zero
  if (stored.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace velmaro
