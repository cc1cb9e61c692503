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
  // Starts a program with no arguments, in `folder` or, when empty, in the
  // current folder; not waited for. False when it could not be started.
  virtual bool startProgram(const std::filesystem::path& program,
                            const std::filesystem::path& folder = {}) = 0;
};

// The host's shell, through fork and exec.
class SystemShell final : public Shell {
 public:
  bool openDocument(const std::filesystem::path& file) override;
  bool openDocumentChecked(const std::filesystem::path& file) override;
  bool startProgram(const std::filesystem::path& program, const std::filesystem::path& folder) override;
};

// Records what would be handed to the system, in order: "open PATH" or
// "start PROGRAM" (with " in FOLDER" when a folder is given).
class RecordingShell final : public Shell {
 public:
  bool openDocument(const std::filesystem::path& file) override;
  bool openDocumentChecked(const std::filesystem::path& file) override;
  bool startProgram(const std::filesystem::path& program, const std::filesystem::path& folder) override;
  const std::vector<std::string>& log() const { return log_; }
  // What an opener says of a file: by default every existing file opens.
  bool openerWorks = true;

 private:
  std::vector<std::string> log_;
};

Shell& shell();
void setShell(Shell* s);

}  // namespace platform
