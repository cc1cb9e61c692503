// Verbs that check what is on disk: a file against its fixture, whether a
// path is there, and what a folder holds.
#include <algorithm>
#include <cstdlib>

#include "common/cp1251.h"
#include "tools/scenario/helpers.h"
#include "tools/scenario/player.h"

namespace scenario {

namespace fs = std::filesystem;
using velmaro::toCp1251;
using velmaro::toUtf8;

namespace {

// The home folder inside a file that a program wrote (in Windows-1251) as
// "~", so that it compares with a fixture that writes "~" there.
std::string homeAsTildeIn(std::string bytes) {
  if (const char* home = std::getenv("HOME"); home && *home) {
    const std::string from = toCp1251(home);
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1))
      bytes.replace(at, from.size(), "~");
  }
  return bytes;
}

}  // namespace

void Player::expectFile(const Words& w) { compareFile(w[1], w[2], false); }

// Files that name paths under the home folder compare with a fixture that
// writes "~" there.
void Player::expectFileHome(const Words& w) { compareFile(w[1], w[2], true); }

void Player::compareFile(const std::string& path, const std::string& fixture, bool homeAsTilde) {
  bool okA = false, okB = false;
  std::string a = readAll(resolve(path), okA);
  if (homeAsTilde) a = homeAsTildeIn(a);
  std::string b = readAll(resolve(fixture), okB);
  if (!okA) fail("expected file " + path + ", but there is none");
  if (!okB) fail("no fixture " + fixture);
  if (a == b) return;
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  auto around = [&](const std::string& s) {
    std::size_t from = at > 30 ? at - 30 : 0;
    return quote(toUtf8(s.substr(from, 60)));
  };
  fail("file " + path + " differs from " + fixture + " at byte " + std::to_string(at) + " (sizes " +
       std::to_string(a.size()) + " and " + std::to_string(b.size()) + ")\n  expected ..." + around(b) +
       "\n  actual   ..." + around(a));
}

void Player::expectExists(const Words& w) {
  if (!fs::exists(resolve(w[1]))) fail("expected " + w[1] + " to exist, but it does not");
}

void Player::expectMissing(const Words& w) {
  if (fs::exists(resolve(w[1]))) fail("expected no file " + w[1] + ", but it exists");
}

// Exactly the names given, which a script writes in byte order.
void Player::expectEntries(const Words& w) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(resolve(w[1]), ec))
    names.push_back(entry.path().filename());
  if (ec) fail("cannot list " + w[1] + ": " + ec.message());
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected(w.begin() + 2, w.end());
  if (names != expected) {
    auto list = [](const std::vector<std::string>& v) {
      std::string out;
      for (const auto& n : v) out += " " + quote(n);
      return out.empty() ? std::string(" (nothing)") : out;
    };
    fail("expected in " + w[1] + ":" + list(expected) + "\n  actual:" + list(names));
  }
}

}  // namespace scenario
