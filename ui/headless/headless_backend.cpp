/*
 * Runs forms, timers and file dialogs from a virtual clock and a scripted user. The main loop and
 * the modal waits advance by one user step at a time, while `advance` moves the clock from one due
 * timer to the next.
 */
#include "ui/headless/headless_backend.h"

#include <cmath>

#include "ui/application.h"
#include "ui/filedialog.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace ui {

HeadlessBackend::HeadlessBackend(velmaro::LocalTime start) : startSerial_(start.serial()) {
  velmaro::setClock(this);
}

HeadlessBackend::~HeadlessBackend() {
  // Another clock may have been installed since; that one must stay in place.
  if (&velmaro::clock() == this) velmaro::setClock(nullptr);
}

velmaro::LocalTime HeadlessBackend::now() const {
  // The serial counts days, so 43,200,000 ms adds 0.5.
  return velmaro::LocalTime::fromSerial(startSerial_ + static_cast<double>(nowMs_) / 86400000.0);
}

void HeadlessBackend::advance(std::int64_t ms) {
  const std::int64_t target = nowMs_ + ms;
  for (;;) {
    Timer* next = nullptr;
    Due best{};
    // The search starts afresh after each tick, because a handler may start or stop timers. Timers
    // due at the same moment run in the order they were armed.
    for (auto& [timer, due] : timers_) {
      if (due.at > target) continue;
      if (!next || due.at < best.at || (due.at == best.at && due.order < best.order)) {
        next = timer;
        best = due;
      }
    }
    if (!next) break;
    nowMs_ = std::max(nowMs_, best.at);
    // The next period is counted from this tick, before the handler runs,
    // so that a tick inside the handler's own modal window comes when due.
    timers_[next] = {nowMs_ + next->interval(), ++order_};
    next->tick();
  }
  // A handler may itself have advanced the clock beyond this target, and time must not run back.
  nowMs_ = std::max(nowMs_, target);
}

std::int64_t HeadlessBackend::dueAt(const Timer& t) const {
  auto it = timers_.find(const_cast<Timer*>(&t));
  return it == timers_.end() ? -1 : it->second.at;
}

void HeadlessBackend::stepUser() {
  if (!user_ || !user_->step()) throw UserGone{};
}

void HeadlessBackend::runModal(Form& form) {
  while (form.modal() && !Application::instance().terminated()) stepUser();
}

void HeadlessBackend::run() {
  auto& app = Application::instance();
  while (!app.terminated()) {
    // Running out of steps ends the main loop normally, whereas `stepUser` throws inside a modal
    // wait.
    if (!user_ || !user_->step()) return;
  }
}

void HeadlessBackend::timerStarted(Timer& timer) { timers_[&timer] = {nowMs_ + timer.interval(), ++order_}; }

void HeadlessBackend::timerStopped(Timer& timer) { timers_.erase(&timer); }

void HeadlessBackend::message(const Text& text) { messages_.push_back(text); }

void HeadlessBackend::runFileDialog(FileDialog& dialog) {
  dialogs_.push_back(&dialog);
  // The destructor also runs when `stepUser` throws, so `dialogs_` keeps no pointer to a dialog
  // that is no longer waiting.
  struct Pop {
    std::vector<FileDialog*>& v;
    ~Pop() { v.pop_back(); }
  } pop{dialogs_};
  dialog.folderShown(dialog.startFolder());
  while (dialog.isOpen()) stepUser();
}

}  // namespace ui
