#pragma once
// Plays a scenario script against one program on the headless backend.
// What each verb does is a routine of the player, listed in the verb table
// (verbs.cpp) and written in a file by kind: setupverbs.cpp, actions.cpp,
// checks.cpp, filechecks.cpp, installed.cpp.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/filecalls.h"
#include "platform/shell.h"
#include "tools/scenario/script.h"
#include "tools/scenario/verbs.h"
#include "ui/headless/headless_backend.h"
#include "ui/program.h"

namespace ui {
class Component;
class Form;
class FileDialog;
}  // namespace ui

namespace scenario {

// A render of a form into a PNG; set by a player built with Qt.
using Renderer = bool (*)(ui::Form& form, const std::filesystem::path& png, std::string& error);

class Player final : public ui::ScriptedUser {
 public:
  // `scriptDir`: the folder relative paths are taken from.
  Player(std::vector<Line> lines, std::filesystem::path scriptDir, std::ostream& out);
  ~Player() override;

  void setRenderer(Renderer r) { renderer_ = r; }
  // Plays the whole script: 0 when every line ran and every check held; 1
  // with the failing line, what was expected and what was found printed.
  int play();

  bool step() override;

 private:
  using Words = std::vector<std::string>;
  friend std::span<const Verb> verbs();

  struct Failure {
    std::string message;
  };
  [[noreturn]] void fail(const std::string& message);
  // The line's words do not say what its verb needs: its usage.
  [[noreturn]] void failUsage();

  // Plays one line, once the verb table has accepted it; `started`: the
  // program has been started (the lines after `start`).
  void perform(const Line& line, bool started);
  std::string where() const;

  std::filesystem::path resolve(const std::string& word) const;
  std::string shorten(std::string text) const;
  ui::Form& activeForm() const;
  ui::Form& formNamed(const std::string& name) const;
  // The named form, or the active one when the line has no word at `at`.
  ui::Form& formAt(const Words& w, std::size_t at) const;
  ui::Component& find(const std::string& name) const;
  template <class T>
  T& findAs(const std::string& name, const char* what) const;
  ui::FileDialog& openDialog();

  // Setting the stage (setupverbs.cpp).
  void setFolder(const Words& w);
  void setClock(const Words& w);
  void setSeed(const Words& w);
  void copyFiles(const Words& w);
  void makeFolder(const Words& w);
  void makeLink(const Words& w);
  void makeReadOnly(const Words& w);
  void dropPrivileges(const Words& w);
  // fault ...: the file system's answers the program meets from here on.
  void fault(const Words& w);
  void include(const Words& w);
  void start(const Words& w);

  // What a person does (actions.cpp).
  void click(const Words& w);
  void selectRow(const Words& w);
  void type(const Words& w);
  void pressKey(const Words& w);
  void closeForm(const Words& w);
  void advance(const Words& w);
  void browseDialog(const Words& w);
  void chooseInDialog(const Words& w);
  void cancelDialog(const Words& w);

  // What the windows and the program show (checks.cpp).
  void expectProperty(const Words& w);
  void expectMessage(const Words& w);
  void expectNoMessage(const Words& w);
  void expectShell(const Words& w);
  void expectNoShell(const Words& w);
  void dump(const Words& w);
  void screenshot(const Words& w);

  // What is on disk (filechecks.cpp).
  void expectFile(const Words& w);
  void expectFileHome(const Words& w);
  void compareFile(const std::string& path, const std::string& fixture, bool homeAsTilde);
  void expectExists(const Words& w);
  void expectMissing(const Words& w);
  void expectEntries(const Words& w);

  // What an installation left on disk (installed.cpp).
  void expectCarried(const Words& w);
  void expectExecutable(const Words& w);
  void expectConfig(const Words& w);

  std::vector<Line> lines_;
  std::size_t next_ = 0;
  const Line* current_ = nullptr;
  // The table's row of the line being played.
  const Verb* verb_ = nullptr;
  std::filesystem::path scriptDir_;
  std::ostream& out_;
  Renderer renderer_ = nullptr;

  std::filesystem::path folder_;
  std::string programName_;
  // The home folder made for `unprivileged`, removed at the end.
  std::filesystem::path droppedHome_;
  velmaro::LocalTime clockStart_{2009, 12, 14, 10, 0, 0, 0};
  std::unique_ptr<ui::HeadlessBackend> backend_;
  platform::RecordingShell shell_;
  std::unique_ptr<ui::Program> program_;
  // The faults a script put under the program (fault ...), while they last.
  std::unique_ptr<velmaro::ScopedFileCalls> faults_;
};

}  // namespace scenario
