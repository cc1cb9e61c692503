#include "tools/scenario/player.h"

#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include "common/clock.h"
#include "common/config.h"
#include "common/cp1251.h"
#include "tools/scenario/faults.h"
#include "tools/scenario/programs.h"
#include "ui/ui.h"

namespace scenario {

namespace fs = std::filesystem;
using velmaro::toCp1251;
using velmaro::toUtf8;

namespace {

std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

int toInt(const std::string& s, const char* what, bool& ok) {
  try {
    std::size_t used = 0;
    int v = std::stoi(s, &used);
    ok = used == s.size();
    return v;
  } catch (...) {
    (void)what;
    ok = false;
    return 0;
  }
}

bool parseClock(const std::string& date, const std::string& time, velmaro::LocalTime& t) {
  int ms = 0;
  int n = std::sscanf(date.c_str(), "%d-%d-%d", &t.year, &t.month, &t.day);
  if (n != 3) return false;
  n = std::sscanf(time.c_str(), "%d:%d:%d.%d", &t.hour, &t.minute, &t.second, &ms);
  if (n < 3) return false;
  t.millisecond = n == 4 ? ms : 0;
  return true;
}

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

std::string readAll(const fs::path& p, bool& ok) {
  std::ifstream in(p, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

Player::Player(std::vector<Line> lines, fs::path scriptDir, std::ostream& out)
    : lines_(std::move(lines)), scriptDir_(std::move(scriptDir)), out_(out) {}

Player::~Player() {
  program_.reset();
  ui::Application::instance().reset();
  platform::setShell(nullptr);
  if (!droppedHome_.empty()) {
    // Folders a script made read-only are opened again so that all goes.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(droppedHome_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(droppedHome_, ec);
  }
}

void Player::fail(const std::string& message) { throw Failure{message}; }

void Player::need(std::size_t words, const char* usage) {
  if (current_->words.size() != words) fail(std::string("usage: ") + usage);
}

int Player::play() {
  try {
    try {
      while (!program_ && next_ < lines_.size()) {
        current_ = &lines_[next_++];
        setUp(*current_);
      }
      if (program_) ui::Application::instance().run();
      while (step()) {
      }
    } catch (const ui::UserGone&) {
      // The script ended while the program waited for the user: done.
    }
  } catch (const Failure& f) {
    out_ << where() << ": " << f.message << "\n";
    return 1;
  } catch (const std::exception& e) {
    out_ << where() << ": " << e.what() << "\n";
    return 1;
  }
  if (!program_) {
    out_ << "the script never starts a program\n";
    return 1;
  }
  return 0;
}

std::string Player::where() const {
  if (!current_) return "line 0";
  std::string at = "line " + std::to_string(current_->number);
  return current_->file.empty() ? at : current_->file + " " + at;
}

// The included file's lines are played next, as if written in place of the
// `include` line (their paths, too, are relative to the script's folder).
void Player::include(const std::string& word) {
  constexpr int kDeepest = 8;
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

bool Player::step() {
  if (next_ >= lines_.size()) return false;
  current_ = &lines_[next_++];
  act(*current_);
  return true;
}

fs::path Player::resolve(const std::string& word) const {
  if (word == "~") return fs::path(std::getenv("HOME") ? std::getenv("HOME") : "/tmp");
  if (word.rfind("~/", 0) == 0)
    return fs::path(std::getenv("HOME") ? std::getenv("HOME") : "/tmp") / word.substr(2);
  fs::path p(word);
  return p.is_absolute() ? p : (scriptDir_ / p).lexically_normal();
}

// Paths in texts the program hands over are shown as a script writes them:
// the home folder as "~", the script's folder as nothing.
std::string Player::shorten(std::string text) const {
  auto replaceAll = [&](const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  replaceAll(scriptDir_.string() + "/", "");
  if (const char* home = std::getenv("HOME"); home && *home) replaceAll(std::string(home), "~");
  return text;
}

void Player::setUp(const Line& line) {
  const auto& w = line.words;
  const std::string& verb = w[0];
  if (verb == "folder") {
    need(2, "folder PATH");
    folder_ = resolve(w[1]);
  } else if (verb == "clock") {
    if (w.size() != 3 || !parseClock(w[1], w[2], clockStart_)) fail("usage: clock YYYY-MM-DD HH:MM:SS[.mmm]");
  } else if (verb == "seed") {
    need(2, "seed N");
    velmaro::Random::instance().fixSeed(std::stoull(w[1]));
  } else if (verb == "copy") {
    need(3, "copy FROM TO");
    std::error_code ec;
    fs::path to = resolve(w[2]);
    fs::create_directories(to.parent_path(), ec);
    fs::copy(resolve(w[1]), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) fail("cannot copy " + w[1] + " to " + w[2] + ": " + ec.message());
  } else if (verb == "mkdir") {
    need(2, "mkdir PATH");
    std::error_code ec;
    fs::create_directories(resolve(w[1]), ec);
  } else if (verb == "symlink") {
    need(3, "symlink TARGET LINK");
    std::error_code ec;
    fs::create_symlink(resolve(w[1]), resolve(w[2]), ec);
    if (ec) fail("cannot make the link " + w[2] + ": " + ec.message());
  } else if (verb == "readonly") {
    need(2, "readonly PATH");
    std::error_code ec;
    fs::permissions(resolve(w[1]), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
    if (ec) fail("cannot make " + w[1] + " read-only: " + ec.message());
  } else if (verb == "unprivileged") {
    need(1, "unprivileged");
    dropPrivileges();
  } else if (verb == "fault") {
    fault(line);
  } else if (verb == "start") {
    need(2, "start PROGRAM");
    start(w[1]);
  } else if (verb == "include") {
    need(2, "include FILE");
    include(w[1]);
  } else {
    fail("'" + verb +
         "' before start: only folder, clock, seed, copy, mkdir, symlink, readonly, unprivileged, fault, "
         "include "
         "and start may come first");
  }
}

void Player::start(const std::string& name) {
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

ui::Form& Player::activeForm() const {
  ui::Form* f = ui::Application::instance().activeForm();
  if (!f) throw Failure{"the program has no window"};
  return *f;
}

ui::Form& Player::formNamed(const std::string& name) const {
  ui::Form* f = ui::Application::instance().findForm(name);
  if (!f) throw Failure{"no window named " + name};
  return *f;
}

// "Control" on the active window, "Form.Control" on any window, and "Form"
// any window itself. Whether a person can act on what is found is the
// control's own judgement.
ui::Component& Player::find(const std::string& name) const {
  auto dot = name.find('.');
  if (dot == std::string::npos) {
    ui::Form& active = activeForm();
    if (ui::Component* c = active.find(name)) return *c;
    if (ui::Form* f = ui::Application::instance().findForm(name)) return *f;
    throw Failure{"no control " + name + " on " + active.name()};
  }
  ui::Form& form = formNamed(name.substr(0, dot));
  std::string control = name.substr(dot + 1);
  ui::Component* c = form.find(control);
  if (!c) throw Failure{"no control " + control + " on " + form.name()};
  return *c;
}

template <class T>
T& Player::findAs(const std::string& name, const char* what) const {
  auto* t = dynamic_cast<T*>(&find(name));
  if (!t) throw Failure{name + " is not " + what};
  return *t;
}

ui::FileDialog& Player::openDialog() {
  ui::FileDialog* d = backend_->openDialog();
  if (!d) fail("no file dialog is open");
  return *d;
}

void Player::act(const Line& line) {
  const auto& w = line.words;
  const std::string& verb = w[0];
  std::string why;
  bool ok = true;
  if (verb == "click") {
    need(2, "click NAME");
    ui::Component& c = find(w[1]);
    if (auto* m = dynamic_cast<ui::MenuItem*>(&c)) ok = m->userClick(why);
    else if (auto* ctl = dynamic_cast<ui::Control*>(&c)) ok = ctl->userClick(why);
    else fail(w[1] + " cannot be clicked");
    if (!ok) fail("cannot click: " + why);
  } else if (verb == "select" || verb == "dblclick") {
    need(3, "select|dblclick GRID ROW");
    auto& grid = findAs<ui::StringGrid>(w[1], "a grid");
    int row = toInt(w[2], "row", ok);
    if (!ok) fail("row must be a number");
    if (!grid.userSelect(row, verb == "dblclick", why)) fail("cannot " + verb + ": " + why);
  } else if (verb == "type") {
    need(3, "type EDIT TEXT");
    auto& edit = findAs<ui::Edit>(w[1], "an edit box");
    if (!edit.userType(toCp1251(w[2]), why)) fail("cannot type into " + w[1] + ": " + why);
  } else if (verb == "key") {
    // key CHAR FORM: the key goes to a window shown beside the main one (not
    // modally), as when the user has brought it to the front.
    if (w.size() != 3) need(2, "key CHAR|enter|escape|backspace [FORM]");
    char key;
    if (w[1] == "enter") key = '\r';
    else if (w[1] == "escape") key = 27;
    else if (w[1] == "backspace") key = '\b';
    else if (w[1] == "space") key = ' ';
    else {
      std::string k = toCp1251(w[1]);
      if (k.size() != 1) fail("key takes one character");
      key = k[0];
    }
    ui::Form& target = w.size() == 3 ? formNamed(w[2]) : activeForm();
    if (!target.visible()) fail("cannot type into " + w[2] + ": it is not shown");
    target.userKeyPress(key);
  } else if (verb == "close") {
    if (w.size() > 2) fail("usage: close [FORM]");
    ui::Form& f = w.size() == 2 ? formNamed(w[1]) : activeForm();
    f.close();
  } else if (verb == "advance") {
    need(2, "advance MS");
    int ms = toInt(w[1], "ms", ok);
    if (!ok || ms < 0) fail("advance takes milliseconds");
    backend_->advance(ms);
  } else if (verb == "dialog") {
    if (w.size() < 2) fail("usage: dialog browse FOLDER | choose PATH | cancel");
    ui::FileDialog& d = openDialog();
    if (w[1] == "cancel") {
      need(2, "dialog cancel");
      d.finish(false);
    } else if (w[1] == "browse") {
      need(3, "dialog browse FOLDER");
      fs::path folder = resolve(w[2]);
      if (!fs::is_directory(folder)) fail("no folder " + w[2]);
      d.folderShown(folder);
    } else if (w[1] == "choose") {
      need(3, "dialog choose PATH");
      fs::path p = resolve(w[2]);
      fs::path folder = p.parent_path();
      if (fs::is_directory(folder)) d.folderShown(folder);
      d.finish(true, toCp1251(p.string()));
    } else {
      fail("usage: dialog browse FOLDER | choose PATH | cancel");
    }
  } else if (verb == "expect") {
    need(3, "expect NAME.PROP TEXT");
    expectProperty(w[1], w[2]);
  } else if (verb == "expect-message") {
    need(2, "expect-message TEXT");
    auto& q = backend_->messages();
    if (q.empty()) fail("expected message " + quote(w[1]) + ", but no message box was shown");
    std::string actual = shorten(toUtf8(q.front()));
    q.pop_front();
    if (actual != w[1]) fail("expected message " + quote(w[1]) + "\n  actual message   " + quote(actual));
  } else if (verb == "expect-no-message") {
    need(1, "expect-no-message");
    auto& q = backend_->messages();
    if (!q.empty()) fail("expected no message, but one said " + quote(toUtf8(q.front())));
  } else if (verb == "expect-shell") {
    need(2, "expect-shell TEXT");
    const auto& log = shell_.log();
    if (log.empty()) fail("expected " + quote(w[1]) + " handed to the system, but nothing was");
    std::string actual = shorten(log.back());
    if (actual != w[1]) fail("expected shell " + quote(w[1]) + "\n  actual shell   " + quote(actual));
  } else if (verb == "expect-no-shell") {
    need(1, "expect-no-shell");
    if (!shell_.log().empty())
      fail("expected nothing handed to the system, but got " + quote(shorten(shell_.log().back())));
  } else if (verb == "expect-file") {
    need(3, "expect-file PATH FIXTURE");
    expectFile(w[1], w[2]);
  } else if (verb == "expect-file-home") {
    need(3, "expect-file-home PATH FIXTURE");
    expectFile(w[1], w[2], true);
  } else if (verb == "expect-exists") {
    need(2, "expect-exists PATH");
    if (!fs::exists(resolve(w[1]))) fail("expected " + w[1] + " to exist, but it does not");
  } else if (verb == "expect-missing") {
    need(2, "expect-missing PATH");
    if (fs::exists(resolve(w[1]))) fail("expected no file " + w[1] + ", but it exists");
  } else if (verb == "expect-carried" || verb == "expect-executable" || verb == "expect-config") {
    expectInstalled(line);
  } else if (verb == "dump") {
    if (w.size() > 2) fail("usage: dump [FORM]");
    dump(w.size() == 2 ? formNamed(w[1]) : activeForm());
  } else if (verb == "screenshot") {
    // A form other than the active one (a window shown beside it) by name.
    if (w.size() != 2 && w.size() != 3) fail("usage: screenshot PNG [FORM]");
    // A render needs Qt; a player built without it (the sanitizer build)
    // passes over the picture, which checks nothing.
    if (!renderer_) {
      out_ << "screenshot skipped: this player is built without Qt\n";
      return;
    }
    std::string error;
    fs::path png = resolve(w[1]);
    std::error_code ec;
    fs::create_directories(png.parent_path(), ec);
    if (!renderer_(w.size() == 3 ? formNamed(w[2]) : activeForm(), png, error))
      fail("screenshot failed: " + error);
    out_ << "screenshot " << png.string() << "\n";
  } else if (verb == "expect-entries") {
    // expect-entries FOLDER [NAME...]: exactly these names, in byte order.
    if (w.size() < 2) fail("usage: expect-entries FOLDER [NAME...]");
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
  } else if (verb == "copy" || verb == "mkdir" || verb == "symlink" || verb == "readonly" ||
             verb == "fault" || verb == "include") {
    setUp(line);
  } else {
    fail("unknown command '" + verb + "'");
  }
}

void Player::expectProperty(const std::string& target, const std::string& expected) {
  auto dot = target.rfind('.');
  // A property name may hold dots only inside brackets, as in Cells[1,2].
  auto bracket = target.find('[');
  if (bracket != std::string::npos) dot = target.rfind('.', bracket);
  if (dot == std::string::npos) fail("usage: expect NAME.PROP TEXT");
  std::string name = target.substr(0, dot), prop = target.substr(dot + 1);
  ui::Component& c = find(name);
  std::string actual;
  if (!c.property(prop, actual)) fail(name + " has no property " + prop);
  actual = shorten(actual);
  if (actual != expected)
    fail("expected " + target + " = " + quote(expected) + "\n  actual   " + target + " = " + quote(actual));
}

// With `homeAsTilde`, the home folder inside the file (a program writes it in
// Windows-1251) reads as "~", so files that name paths under the home folder
// compare with a fixture that writes "~" there.
void Player::expectFile(const std::string& path, const std::string& fixture, bool homeAsTilde) {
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

void Player::fault(const Line& line) {
  std::string error;
  auto calls = faultCalls({line.words.begin() + 1, line.words.end()}, error);
  if (!calls) fail(error);
  faults_.reset();
  faults_ = std::make_unique<velmaro::ScopedFileCalls>(std::move(*calls));
}

// Root writes through file modes, so a run that must meet a refusal of the
// file system goes on as an ordinary user. The home folder as set up so far
// is copied to a fresh folder of the system's temporary folder (which that
// user can reach wherever the build lies), given to the user, and becomes
// the home folder; the copy is removed when the player ends.
void Player::dropPrivileges() {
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

void Player::dump(ui::Form& form) {
  std::function<void(const ui::Component&, int)> walk = [&](const ui::Component& c, int depth) {
    ui::PropertyList props;
    c.describe(props);
    out_ << std::string(depth * 2, ' ') << c.name() << " (" << c.kindName() << ")";
    for (auto& [k, v] : props)
      if (k != "Name") out_ << " " << k << "=" << quote(shorten(v));
    out_ << "\n";
    for (const ui::Component* child : c.children()) walk(*child, depth + 1);
  };
  walk(form, 0);
}

}  // namespace scenario
