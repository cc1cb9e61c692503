#pragma once
// The backend for tests and scenario scripts: no display, a virtual clock
// that moves only when told, timers fired in due order as it moves, a
// scripted user that answers modal windows and file dialogs, and message
// boxes acknowledged at once with their texts kept for checks.
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "common/clock.h"
#include "ui/backend.h"

namespace ui {

// The source of the user's actions: each step performs one action (or one
// check). False when nothing is left.
class ScriptedUser {
 public:
  virtual ~ScriptedUser() = default;
  virtual bool step() = 0;
};

// Thrown (not a std::exception, so no handler swallows it) when the user has
// nothing left to do while the program waits for a modal window or a dialog.
struct UserGone {};

class HeadlessBackend : public Backend, public velmaro::Clock {
 public:
  explicit HeadlessBackend(velmaro::LocalTime start = {2009, 12, 14, 10, 0, 0, 0});
  ~HeadlessBackend() override;

  void setUser(ScriptedUser* user) { user_ = user; }

  // The virtual clock.
  velmaro::LocalTime now() const override;
  // Milliseconds since the start (for tests of the timers).
  std::int64_t elapsedMs() const { return nowMs_; }
  // Lets `ms` milliseconds pass; every tick that falls due runs, in order.
  void advance(std::int64_t ms);
  // When the timer is next due, or -1 when it is stopped.
  std::int64_t dueAt(const Timer& t) const;

  // Message boxes not yet checked, oldest first.
  std::deque<Text>& messages() { return messages_; }
  // The file dialog waiting for the user's answer, if any.
  FileDialog* openDialog() const { return dialogs_.empty() ? nullptr : dialogs_.back(); }

  void runModal(Form& form) override;
  void run() override;
  void timerStarted(Timer& timer) override;
  void timerStopped(Timer& timer) override;
  void message(const Text& text) override;
  void runFileDialog(FileDialog& dialog) override;
  const velmaro::Clock& clock() const override { return *this; }

 private:
  struct Due {
    std::int64_t at;
    std::uint64_t order;
  };
  void stepUser();

  double startSerial_;
  std::int64_t nowMs_ = 0;
  std::uint64_t order_ = 0;
  std::map<Timer*, Due> timers_;
  std::deque<Text> messages_;
  std::vector<FileDialog*> dialogs_;
  ScriptedUser* user_ = nullptr;
};

}  // namespace ui
