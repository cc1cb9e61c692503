// Verbs that check what the windows and the program show: properties,
// message boxes, what was handed to the system; and the looks, a dump of a
// window's controls and a screenshot.
#include <functional>
#include <ostream>

#include "common/cp1251.h"
#include "tools/scenario/helpers.h"
#include "tools/scenario/player.h"
#include "ui/ui.h"

namespace scenario {

namespace fs = std::filesystem;
using velmaro::toUtf8;

void Player::expectProperty(const Words& w) {
  const std::string& target = w[1];
  const std::string& expected = w[2];
  auto dot = target.rfind('.');
  // A property name may hold dots only inside brackets, as in Cells[1,2].
  auto bracket = target.find('[');
  if (bracket != std::string::npos) dot = target.rfind('.', bracket);
  if (dot == std::string::npos) failUsage();
  std::string name = target.substr(0, dot), prop = target.substr(dot + 1);
  ui::Component& c = find(name);
  std::string actual;
  if (!c.property(prop, actual)) fail(name + " has no property " + prop);
  actual = shorten(actual);
  if (actual != expected)
    fail("expected " + target + " = " + quote(expected) + "\n  actual   " + target + " = " + quote(actual));
}

void Player::expectMessage(const Words& w) {
  auto& q = backend_->messages();
  if (q.empty()) fail("expected message " + quote(w[1]) + ", but no message box was shown");
  std::string actual = shorten(toUtf8(q.front()));
  q.pop_front();
  if (actual != w[1]) fail("expected message " + quote(w[1]) + "\n  actual message   " + quote(actual));
}

void Player::expectNoMessage(const Words&) {
  auto& q = backend_->messages();
  if (!q.empty()) fail("expected no message, but one said " + quote(toUtf8(q.front())));
}

void Player::expectShell(const Words& w) {
  const auto& log = shell_.log();
  if (log.empty()) fail("expected " + quote(w[1]) + " handed to the system, but nothing was");
  std::string actual = shorten(log.back());
  if (actual != w[1]) fail("expected shell " + quote(w[1]) + "\n  actual shell   " + quote(actual));
}

void Player::expectNoShell(const Words&) {
  if (!shell_.log().empty())
    fail("expected nothing handed to the system, but got " + quote(shorten(shell_.log().back())));
}

void Player::dump(const Words& w) {
  std::function<void(const ui::Component&, int)> walk = [&](const ui::Component& c, int depth) {
    ui::PropertyList props;
    c.describe(props);
    out_ << std::string(depth * 2, ' ') << c.name() << " (" << c.kindName() << ")";
    for (auto& [k, v] : props)
      if (k != "Name") out_ << " " << k << "=" << quote(shorten(v));
    out_ << "\n";
    for (const ui::Component* child : c.children()) walk(*child, depth + 1);
  };
  walk(formAt(w, 1), 0);
}

// A form other than the active one (a window shown beside it) by name.
void Player::screenshot(const Words& w) {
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
  if (!renderer_(formAt(w, 2), png, error)) fail("screenshot failed: " + error);
  out_ << "screenshot " << png.string() << "\n";
}

}  // namespace scenario
