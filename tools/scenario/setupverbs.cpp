// Verbs that set the stage: the folder, clock and random draws the program
// starts with, files laid out (before start or while it runs), faults of the
// file system, included scripts, and the start itself.
#include <grp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "common/clock.h"
#include "common/config.h"
#include "tools/scenario/faults.h"
#include "tools/scenario/helpers.h"
#include "tools/scenario/player.h"
#include "tools/scenario/programs.h"
#include "ui/ui.h"

namespace scenario {

namespace fs = std::filesystem;

namespace {

bool parseClock(const std::string& date, const std::string& time, velmaro::LocalTime& t) {
  int ms = 0;
  int n = std::sscanf(date.c_str(), "%d-%d-%d", &t.year, &t.month, &t.day);
  if (n != 3) return false;
  n = std::sscanf(time.c_str(), "%d:%d:%d.%d", &t.hour, &t.minute, &t.second, &ms);
  if (n < 3) return false;
  t.millisecond = n == 4 ? ms : 0;
  return true;
}

}  // namespace

void Player::setFolder(const Words& w) { folder_ = resolve(w[1]); }

void Player::setClock(const Words& w) {
  if (!parseClock(w[1], w[2], clockStart_)) failUsage();
}

void Player::setSeed(const Words& w) {
  unsigned long long seed = 0;
  try {
    seed = std::stoull(w[1]);
  } catch (const std::exception&) {
    failUsage();
  }
  velmaro::Random::instance().fixSeed(seed);
}

void Player::copyFiles(const Words& w) {
  std::error_code ec;
  fs::path to = resolve(w[2]);
  fs::create_directories(to.parent_path(), ec);
  fs::copy(resolve(w[1]), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) fail("cannot copy " + w[1] + " to " + w[2] + ": " + ec.message());
}

// A folder that is there already, or cannot be made, is left to the lines
// that use it.
void Player::makeFolder(const Words& w) {
  std::error_code ec;
  fs::create_directories(resolve(w[1]), ec);
}

void Player::makeLink(const Words& w) {
  std::error_code ec;
  fs::create_symlink(resolve(w[1]), resolve(w[2]), ec);
  if (ec) fail("cannot make the link " + w[2] + ": " + ec.message());
}

void Player::makeReadOnly(const Words& w) {
  std::error_code ec;
  fs::permissions(resolve(w[1]), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove, ec);
  if (ec) fail("cannot make " + w[1] + " read-only: " + ec.message());
}

// Root writes through file modes, so a run that must meet a refusal of the
// file system goes on as an ordinary user. The home folder as set up so far
// is copied to a fresh folder of the system's temporary folder (which that
// user can reach wherever the build lies), given to the user, and becomes
// the home folder; the copy is removed when the player ends.
void Player::dropPrivileges(const Words&) {
  if (::geteuid() != 0) return;
  constexpr uid_t kUser = 65534;
  constexpr gid_t kGroup = 65534;
  std::string pattern = (fs::temp_directory_path() / "velmaro-user-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) fail("cannot make a home folder for the ordinary user");
  const fs::path home = pattern;
  droppedHome_ = home;
  std::error_code ec;
  if (const char* old = std::getenv("HOME"); old && *old)
    fs::copy(old, home, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (ec) fail("cannot copy the home folder: " + ec.message());
  auto give = [&](const fs::path& p) {
    if (::lchown(p.c_str(), kUser, kGroup) != 0) fail("cannot hand " + p.string() + " to the ordinary user");
  };
  give(home);
  for (auto it = fs::recursive_directory_iterator(home, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    give(it->path());
  if (ec) fail("cannot walk the home folder: " + ec.message());
  ::setenv("HOME", home.c_str(), 1);
  if (::setgroups(0, nullptr) != 0 || ::setresgid(kGroup, kGroup, kGroup) != 0 ||
      ::setresuid(kUser, kUser, kUser) != 0)
    fail("cannot become an ordinary user");
}

void Player::fault(const Words& w) {
  std::string error;
  auto calls = faultCalls({w.begin() + 1, w.end()}, error);
  if (!calls) fail(error);
  faults_.reset();
  faults_ = std::make_unique<velmaro::ScopedFileCalls>(std::move(*calls));
}

// The included file's lines are played next, as if written in place of the
// `include` line (their paths, too, are relative to the script's folder).
void Player::include(const Words& w) {
  constexpr int kDeepest = 8;
  // The words live in lines_, which the insertion below moves: copied first.
  const std::string word = w[1];
  if (current_->depth >= kDeepest) fail("includes nested more than " + std::to_string(kDeepest) + " deep");
  bool ok = false;
  const std::string text = readAll(resolve(word), ok);
  if (!ok) fail("cannot read " + word);
  std::vector<Line> lines;
  try {
    lines = parseScript(text);
  } catch (const std::exception& e) {
    fail(word + " " + e.what());
  }
  for (Line& l : lines) {
    l.file = word;
    l.depth = current_->depth + 1;
  }
  const std::size_t at = next_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), lines.begin(), lines.end());
  current_ = &lines_[at - 1];
}

void Player::start(const Words& w) {
  const std::string& name = w[1];
  ui::ProgramFactory create = findProgram(name);
  if (!create) fail("no program '" + name + "' in this player (it has: " + programNames() + ")");
  if (!folder_.empty()) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    fs::current_path(folder_, ec);
    if (ec) fail("cannot enter folder " + folder_.string() + ": " + ec.message());
  }
  backend_ = std::make_unique<ui::HeadlessBackend>(clockStart_);
  backend_->setUser(this);
  ui::Application::instance().reset();
  ui::Application::instance().setBackend(backend_.get());
  platform::setShell(&shell_);
  programName_ = name;
  program_ = create();
}

}  // namespace scenario
