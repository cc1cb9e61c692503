#include "tools/scenario/player.h"

#include <cstdlib>
#include <ostream>

#include "ui/ui.h"

namespace scenario {

namespace fs = std::filesystem;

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

void Player::failUsage() { fail("usage: " + std::string(verb_->usage)); }

int Player::play() {
  try {
    try {
      // The set-up lines, up to and with `start`; from then on the program
      // asks for the following lines one at a time (step), its start-up
      // included, as a person acts once its first window is up.
      while (!program_ && next_ < lines_.size()) {
        current_ = &lines_[next_++];
        perform(*current_, false);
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

bool Player::step() {
  if (next_ >= lines_.size()) return false;
  current_ = &lines_[next_++];
  perform(*current_, true);
  return true;
}

void Player::perform(const Line& line, bool started) {
  auto verb = verbFor(line, started);
  if (!verb) fail(verb.status.error());
  verb_ = verb.value;
  (this->*verb_->handler)(line.words);
}

std::string Player::where() const {
  if (!current_) return "line 0";
  std::string at = "line " + std::to_string(current_->number);
  return current_->file.empty() ? at : current_->file + " " + at;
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

ui::Form& Player::formAt(const Words& w, std::size_t at) const {
  return w.size() > at ? formNamed(w[at]) : activeForm();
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

ui::FileDialog& Player::openDialog() {
  ui::FileDialog* d = backend_->openDialog();
  if (!d) fail("no file dialog is open");
  return *d;
}

}  // namespace scenario
