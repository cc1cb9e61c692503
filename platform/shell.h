#pragma once
// What the host system does for the programs: open a file with the program
// associated with its type, and start a program. Nothing goes through a
// shell: paths are handed over as single arguments, so no character in a
// name can change what runs. Tests and scenario scripts install a recording
// shell that runs nothing.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the file with its associated program (xdg-open), not waiting for
  // it. False when nothing could be started.
  virtual bool openDocument(const std::filesystem::path& file) = 0;
  // Opens the file and waits for the opener's verdict: false when no
  // program could open it.
  virtual bool openDocumentChecked(const std::filesystem::path& file) = 0;
  // Starts a program with `args`, in `folder` or, when empty, in the
  // current folder; not waited for. False when it could not be started.
  virtual bool startProgram(const std::filesystem::path& program, const std::filesystem::path& folder = {},
                            const std::vector<std::string>& args = {}) = 0;
};

// The host's shell, through fork and exec.
class SystemShell final : public Shell {
 public:
  bool openDocument(const std::filesystem::path& file) override;
  bool openDocumentChecked(const std::filesystem::path& file) override;
  bool startProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                    const std::vector<std::string>& args = {}) override;
};

// Records what would be handed to the system, in order: "open PATH" or
// "start PROGRAM" (with its arguments after it, and " in FOLDER" when a
// folder is given).
class RecordingShell final : public Shell {
 public:
  bool openDocument(const std::filesystem::path& file) override;
  bool openDocumentChecked(const std::filesystem::path& file) override;
  bool startProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                    const std::vector<std::string>& args = {}) override;
  const std::vector<std::string>& log() const { return log_; }
  // What an opener says of a file: by default every existing file opens.
  bool openerWorks = true;

 private:
  std::vector<std::string> log_;
};

Shell& shell();
void setShell(Shell* s);

// The folder of the running program's own executable (empty when it cannot
// be told).
std::filesystem::path executableFolder();

// Starts the suite's program `name` (the roster manager, the journal) for
// the program folder `programFolder`. Where the running program was started
// from a folder of programs other than the program folder (the package's
// programs for a user's installation), its companion is the one beside it,
// started with "--folder programFolder"; otherwise the one in the program
// folder, as an installation that carries its programs has it. Either runs
// in the program folder. False when it could not be started.
// `own` is the running program's folder (given by tests).
bool startCompanion(const std::string& name, const std::filesystem::path& programFolder,
                    const std::filesystem::path& own = executableFolder());

}  // namespace platform
