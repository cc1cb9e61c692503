/*
 * Starts other programs and hands files to them, or just logs such requests. Callers go through
 * shell(), which returns the installed replacement or a built-in SystemShell, so startCompanion
 * works unchanged with either. SystemShell checks the file first, then uses spawn for programs
 * that must outlive this one and capture for short commands whose output it needs. spawn does not
 * wait for the program to finish, only for the outcome of exec.
 */
#include "platform/shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace fs = std::filesystem;

namespace {

// Not owned: an installed shell must outlive its use; null means the built-in one.
Shell* gShell = nullptr;

// Starts argv[0] (found on PATH, or by its path) in `folder`, detached: a
// double fork, so that no zombie is left and the program outlives us.
// Returns whether exec succeeded.
bool spawn(const std::vector<std::string>& args, const fs::path& folder) {
  int pipefd[2];
  // Both ends close on exec, so a started program leaves the parent's read at end of file with n
  // == 0, while a failed chdir or exec sends one byte and gives n == 1.
  if (pipe2(pipefd, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(pipefd[0]);
    close(pipefd[1]);
    return false;
  }
  if (child == 0) {
    close(pipefd[0]);
    setsid();
    // The middle process leaves at once, so the waitpid below returns quickly, and the program
    // itself is no child of ours to reap.
    if (fork() != 0) _exit(0);
    char failed = 1;
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
      (void)!write(pipefd[1], &failed, 1);
      _exit(127);
    }
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, 0);
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    (void)!write(pipefd[1], &failed, 1);
    _exit(127);
  }
  // The parent's own write end has to go first, or the read would never see the end of file.
  close(pipefd[1]);
  char failed = 0;
  ssize_t n;
  do n = read(pipefd[0], &failed, 1);
  while (n < 0 && errno == EINTR);
  close(pipefd[0]);
  waitpid(child, nullptr, 0);
  return n != 1;
}

// Runs a command and returns what it printed, trimmed; empty on failure.
std::string capture(const std::vector<std::string>& args) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Without this the read loop below would wait forever for the end of output.
  close(out[1]);
  std::string text;
  if (rc == 0) {
    char buf[512];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) text.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    // Output of a command that failed or was killed counts as no answer.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
  }
  close(out[0]);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

bool SystemShell::openDocument(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return false;
  return spawn({"xdg-open", file.string()}, {});
}

// xdg-open may wait for the program it starts, so the verdict is asked of
// the MIME database first: a file type with no default application cannot
// be opened.
bool SystemShell::openDocumentChecked(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return false;
  const std::string type = capture({"xdg-mime", "query", "filetype", file.string()});
  // The first answer, such as text/plain, feeds the second query; an empty answer to either means
  // no opening attempt.
  if (type.empty() || capture({"xdg-mime", "query", "default", type}).empty()) return false;
  return openDocument(file);
}

bool SystemShell::startProgram(const fs::path& program, const fs::path& folder,
                               const std::vector<std::string>& args) {
  std::error_code ec;
  if (!fs::is_regular_file(program, ec) || access(program.c_str(), X_OK) != 0) return false;
  // A path without a folder part would be searched on PATH; name it here.
  fs::path exe = program.has_parent_path() ? program : fs::path(".") / program;
  std::vector<std::string> argv{exe.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return spawn(argv, folder);
}

bool RecordingShell::openDocument(const fs::path& file) {
  // Logged before the check, so requests for missing files are recorded too.
  log_.push_back("open " + file.string());
  std::error_code ec;
  return fs::exists(file, ec);
}

bool RecordingShell::openDocumentChecked(const fs::path& file) {
  log_.push_back("open " + file.string());
  std::error_code ec;
  return openerWorks && fs::exists(file, ec);
}

bool RecordingShell::startProgram(const fs::path& program, const fs::path& folder,
                                  const std::vector<std::string>& args) {
  std::string line = "start " + program.string();
  for (const auto& a : args) line += " " + a;
  log_.push_back(line + (folder.empty() ? "" : " in " + folder.string()));
  std::error_code ec;
  return fs::is_regular_file(program, ec);
}

Shell& shell() {
  static SystemShell system;
  return gShell ? *gShell : system;
}

void setShell(Shell* s) { gShell = s; }

fs::path executableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

bool startCompanion(const std::string& name, const fs::path& programFolder, const fs::path& own) {
  std::error_code ec;
  const fs::path beside = own / name;
  // equivalent compares the folders themselves, so a link to the program folder counts as the same
  // one. With own /opt/suite and programFolder /home/u/work, /opt/suite/name runs in /home/u/work
  // if it is an executable file; failing that, /home/u/work/name is tried.
  if (!own.empty() && !fs::equivalent(own, programFolder, ec) && fs::is_regular_file(beside, ec) &&
      access(beside.c_str(), X_OK) == 0)
    return shell().startProgram(beside, programFolder, {"--folder", programFolder.string()});
  return shell().startProgram(programFolder / name, programFolder);
}

}  // namespace platform
