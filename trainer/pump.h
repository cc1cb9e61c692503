#pragma once
// The deferred-action pump: a handler that wants work done after it returns
// requests an action; the main window's Timer1 serves, on its next tick,
// every action requested, in the fixed order below, and stops. A request
// never runs its action at once.
#include <bitset>
#include <cstddef>
#include <iterator>

namespace trainer {

// The actions, in the order the pump serves them; each was a flag of its
// own in the original (named in the comments).
enum class PumpAction {
  SaveMonitorSettings,  // flagmonconf: the Monitor's hints switch; config.cfg is written
  LoadMonitorTest,      // flagmonitor: the Monitor's chosen test is loaded and shown in it
  ChooseTest,           // flagvibor: after a sign-in, the student's own test choice
  ShowHiddenDocument,   // flsekret: a hidden document is shown in the document window
  SaveSettings,         // ZAPCONF: the settings window's "Изменить"; config.cfg is written
  OpenWordDocument,     // flagvbres: a Word document of the library is opened from the data folder
  ReportLoadedTest,     // registr: a loaded test's title and question order go into the report text
};

inline constexpr PumpAction kPumpOrder[] = {
    PumpAction::SaveMonitorSettings, PumpAction::LoadMonitorTest, PumpAction::ChooseTest,
    PumpAction::ShowHiddenDocument,  PumpAction::SaveSettings,    PumpAction::OpenWordDocument,
    PumpAction::ReportLoadedTest,
};

// A request's interval for the pump's timer: 0 (or less) leaves the interval
// it has.
inline constexpr int kKeepInterval = 0;

// The actions requested and not served yet.
class PendingActions {
 public:
  void raise(PumpAction action) { raised_.set(index(action)); }
  void drop(PumpAction action) { raised_.reset(index(action)); }
  bool pending(PumpAction action) const { return raised_.test(index(action)); }
  // Drops the action and says whether it was pending.
  bool take(PumpAction action) {
    const bool was = pending(action);
    drop(action);
    return was;
  }

 private:
  static std::size_t index(PumpAction action) { return static_cast<std::size_t>(action); }
  std::bitset<std::size(kPumpOrder)> raised_;
};

}  // namespace trainer
