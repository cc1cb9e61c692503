#pragma once
// A headless program for the layer's tests: the backend with a queue of
// user actions run one a step.
#include <deque>
#include <functional>

#include "ui/headless/headless_backend.h"
#include "ui/ui.h"

namespace uitest {

class QueueUser : public ui::ScriptedUser {
 public:
  std::deque<std::function<void()>> actions;
  bool step() override {
    if (actions.empty()) return false;
    auto a = std::move(actions.front());
    actions.pop_front();
    a();
    return true;
  }
};

struct Harness {
  ui::HeadlessBackend backend;
  QueueUser user;
  Harness() {
    ui::Application::instance().reset();
    ui::Application::instance().setBackend(&backend);
    backend.setUser(&user);
  }
  ~Harness() { ui::Application::instance().reset(); }
  void then(std::function<void()> a) { user.actions.push_back(std::move(a)); }
};

}  // namespace uitest
