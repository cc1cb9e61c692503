#pragma once
// What every binary of the suite answers on its command line, read the same
// way in each:
//   --version          its name and the suite's version, then it ends
//   --help, -h         what it is and what it takes, then it ends
//   --folder DIR       (the programs with a program folder) DIR is the
//                      program folder instead of the folder it was started
//                      in: config.cfg, uchzap.adm, the tests and the reports
//                      are found from there
//   --                 what follows is no option
// plus the options a program declares for itself. Started without arguments
// a program behaves exactly as it always did.
//
// The window programs also take Qt's own options, written with one dash
// (`-platform offscreen`, the session manager's `-session ID`): those are
// left to Qt with the word after them. An unknown option with two dashes, or
// a word where the program takes none, is a wrong call: the usage goes to
// standard error and the program ends with status 2 before any window opens.
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/status.h"

namespace velmaro {

// An option a program takes beside the common ones. (Members given `{}` so
// that a usage may name only the members it sets.)
struct Option {
  std::string name;   // with its dashes: "--target"
  std::string value;  // what its value is called in the help ("ПАПКА"); empty for a switch
  std::string help;   // one line of the help
};

// How a program presents itself on its command line. Texts in UTF-8, as a
// terminal shows them.
struct ProgramUsage {
  std::string command;        // the binary's name: "Velmaro3"
  std::string description;    // what it is, one or more lines
  bool programFolder = true;  // takes --folder
  bool qtOptions = true;      // a window program: single-dash words go to Qt
  std::string operands{};     // what its words are called ("ФАЙЛ..."); empty: it takes none
  std::vector<Option> options{};
};

// The suite's version, as the package carries it ("3.6").
const char* suiteVersion();

class CommandLine {
 public:
  // Set when the program ends here: 0 after --help or --version, 2 after a
  // wrong call. Empty when it goes on.
  std::optional<int> exitCode;
  // --folder, empty when not given.
  std::filesystem::path folder;
  // The program's own options that were given: name, value ("" for a switch).
  std::map<std::string, std::string> options;
  std::vector<std::string> operands;

  bool has(const std::string& option) const { return options.count(option) != 0; }
  // The value of a given option, empty when not given.
  std::string value(const std::string& option) const;
};

// Reads argv (argv[0] is the binary) by `usage`: the help and the version go
// to `out`, a wrong call's reason and usage to `err`.
CommandLine readCommandLine(int argc, const char* const* argv, const ProgramUsage& usage,
                            std::FILE* out = stdout, std::FILE* err = stderr);

// The help text, as --help prints it.
std::string helpText(const ProgramUsage& usage);

// Makes --folder the current folder, which is the program folder of every
// program; nothing when it was not given. A failure names the folder and the
// reason (UTF-8, for the terminal).
Status enterProgramFolder(const CommandLine& line);

// For a program's main: reads the command line and enters the program
// folder. Empty to go on; otherwise the status to end with (a folder that
// cannot be entered is told on standard error, status 2).
std::optional<int> startFromCommandLine(int argc, const char* const* argv, const ProgramUsage& usage,
                                        CommandLine* line = nullptr);

// What a command-line tool (the checker, the converter) does first: the
// file-size signal ignored, the system's own messages in the user's
// language (numbers stay as the program writes them), and a closed pipe a
// write error rather than a signal that ends the tool.
void startConsoleTool();

}  // namespace velmaro
