#include "gradebook/program.h"

#include "ui/application.h"

namespace gradebook {

void Program::connect() {
  journal.onAnalysis = [this](const std::vector<ErrorTally>& tallies) { analysis.showTallies(tallies); };
  journal.onShowAnalysis = [this] { analysis.showModal(); };
  journal.onPasswordAsked = [this] { password.showModal(); };
  // The error analysis, when it is open, follows the rows of a journal that
  // follows its folder.
  journal.onRowsChanged = [this] {
    if (analysis.visible()) journal.refreshAnalysis();
  };
  password.onUnlock = [this] { journal.unlock(); };
  journal.onStatistics = [this] { statistics.open(); };
}

// The journal's start-up runs at once, through the dispatcher: when
// config.cfg or a report cannot be read, the error box says so and the
// program goes on with what was done. The analysis window's header follows
// either way.
void Program::start() {
  ui::Application::instance().dispatch([this] { journal.FormCreate(); });
  analysis.FormCreate();
}

std::unique_ptr<ui::Program> createProgram() { return ui::makeProgram<Program>(); }
std::unique_ptr<ui::Program> createDesktopProgram() { return ui::makeProgram<DesktopProgram>(); }

}  // namespace gradebook
