#pragma once
// Plays a scenario script against one program on the headless backend.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "common/filecalls.h"
#include "platform/shell.h"
#include "tools/scenario/script.h"
#include "ui/headless/headless_backend.h"
#include "ui/program.h"

namespace ui {
class Component;
class Form;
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
  struct Failure {
    std::string message;
  };
  [[noreturn]] void fail(const std::string& message);
  void need(std::size_t words, const char* usage);

  void setUp(const Line& line);
  void include(const std::string& file);
  std::string where() const;
  void act(const Line& line);
  void start(const std::string& name);

  std::filesystem::path resolve(const std::string& word) const;
  std::string shorten(std::string text) const;
  ui::Form& activeForm() const;
  ui::Form& formNamed(const std::string& name) const;
  ui::Component& find(const std::string& name) const;
  template <class T>
  T& findAs(const std::string& name, const char* what) const;
  ui::FileDialog& openDialog();

  void expectProperty(const std::string& target, const std::string& expected);
  void dump(ui::Form& form);
  void expectFile(const std::string& path, const std::string& fixture, bool homeAsTilde = false);
  // expect-carried, expect-executable, expect-config: what an installation
  // left on disk.
  void expectInstalled(const Line& line);
  void dropPrivileges();
  // fault ...: the file system's answers the program meets from here on.
  void fault(const Line& line);

  std::vector<Line> lines_;
  std::size_t next_ = 0;
  const Line* current_ = nullptr;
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
