/*
 * Sorts argv into operands, options and a program folder, with one ProgramUsage driving both the
 * parsing and the help text. Help, version and wrong calls are answered during reading and leave
 * exitCode set, which callers must check before using the rest. startFromCommandLine changes the
 * folder only after the whole line has been read, so a wrong call leaves the current folder as it
 * was. Console tools instead call startConsoleTool and then readCommandLine themselves.
 */
#include "common/commandline.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <system_error>

#include "common/filesizesignal.h"

namespace velmaro {

namespace fs = std::filesystem;

namespace {

const Option kFolder{"--folder", "ПАПКА",
                     "папка программы (config.cfg, uchzap.adm, тесты, отчеты) вместо текущей"};
const Option kHelp{"--help", "", "эта справка"};
const Option kVersion{"--version", "", "версия программы"};

std::string usageLine(const ProgramUsage& usage) {
  return "Использование: " + usage.command + " " + (usage.operands.empty() ? "[КЛЮЧИ]" : usage.operands) +
         "\n";
}

std::string optionLine(const Option& o) {
  std::string head = "  " + o.name + (o.value.empty() ? "" : " " + o.value);
  // Columns counted in characters, not bytes: the value names are Cyrillic.
  std::size_t shown = 0;
  // A byte of the form 10xxxxxx continues a UTF-8 character and is not counted, so "ПАПКА" counts
  // as 5, not 10.
  for (unsigned char c : head)
    if ((c & 0xC0) != 0x80) ++shown;
  // Help starts at column 24: "  --folder ПАПКА" is 16 wide and gets 8 spaces. A head of 24 or
  // more pushes its help to the next line.
  head += shown < 24 ? std::string(24 - shown, ' ') : "\n" + std::string(24, ' ');
  return head + o.help + "\n";
}

// The result points into usage.options, so it is valid only while usage lives and its options stay
// unchanged.
const Option* findOption(const ProgramUsage& usage, const std::string& name) {
  for (const Option& o : usage.options)
    if (o.name == name) return &o;
  return nullptr;
}

// A wrong call: its reason and the usage on `err`, status 2.
CommandLine wrongCall(const ProgramUsage& usage, const std::string& reason, std::FILE* err) {
  std::fprintf(err, "%s: %s\n%sПодробнее: %s --help\n", usage.command.c_str(), reason.c_str(),
               usageLine(usage).c_str(), usage.command.c_str());
  CommandLine line;
  line.exitCode = 2;
  return line;
}

}  // namespace

const char* suiteVersion() { return VELMARO_VERSION; }

// Empty both for an option not given and for a given switch; has() tells them apart.
std::string CommandLine::value(const std::string& option) const {
  auto it = options.find(option);
  return it == options.end() ? std::string() : it->second;
}

std::string helpText(const ProgramUsage& usage) {
  std::string text = usageLine(usage) + usage.description;
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += "\nКлючи:\n";
  for (const Option& o : usage.options) text += optionLine(o);
  if (usage.programFolder) text += optionLine(kFolder);
  text += optionLine(kHelp) + optionLine(kVersion);
  if (usage.programFolder)
    text +=
        "\nБез ключа --folder папка программы - текущая папка (ярлыки запускают программу\n"
        "в папке установки).\n";
  if (usage.qtOptions) text += "Ключи с одним дефисом (например, -platform offscreen) принимает Qt.\n";
  return text;
}

CommandLine readCommandLine(int argc, const char* const* argv, const ProgramUsage& usage, std::FILE* out,
                            std::FILE* err) {
  CommandLine line;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Only the first "--" is dropped; a later one is an ordinary operand.
    if (options && arg == "--") {
      options = false;
      continue;
    }
    // A lone "-" counts as an operand, not an option.
    const bool dashed = options && arg.size() > 1 && arg[0] == '-';
    if (!dashed) {
      if (usage.operands.empty()) return wrongCall(usage, "лишнее слово «" + arg + "»", err);
      line.operands.push_back(arg);
      continue;
    }
    // Words are judged from left to right, so help hides mistakes after it but not one before it.
    if (arg == "--help" || arg == "-h") {
      std::fputs(helpText(usage).c_str(), out);
      line.exitCode = 0;
      return line;
    }
    if (arg == "--version") {
      std::fprintf(out, "%s %s\n", usage.command.c_str(), suiteVersion());
      line.exitCode = 0;
      return line;
    }
    // "--name=value" is "--name value".
    std::string name = arg;
    std::optional<std::string> attached;
    // Splits at the first "=", so "--target=a=b" gives the value "a=b". Words with one dash are
    // kept whole.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      attached = arg.substr(eq + 1);
    }
    const Option* option = nullptr;
    // Without programFolder, --folder is looked up like any other name and refused unless the
    // program declares it.
    if (usage.programFolder && name == kFolder.name) option = &kFolder;
    else option = findOption(usage, name);
    if (!option) {
      // Qt's options have one dash; its own reader takes them with their
      // values from the same argv.
      if (usage.qtOptions && arg.rfind("--", 0) != 0) {
        // The next word is passed over as the option's value, so it is not taken for an operand.
        // One that begins with a dash is left for the next turn of the loop.
        if (i + 1 < argc && argv[i + 1][0] != '-') ++i;
        continue;
      }
      return wrongCall(usage, "неизвестный ключ «" + arg + "»", err);
    }
    std::string value;
    if (!option->value.empty()) {
      if (attached) value = *attached;
      else if (i + 1 < argc) value = argv[++i];
      else return wrongCall(usage, "после " + option->name + " нужно указать " + option->value, err);
      // Refusing an empty value lets an empty line.folder mean "not given", on which the repeat
      // check below and enterProgramFolder rely.
      if (value.empty()) return wrongCall(usage, "пустое значение ключа " + option->name, err);
    } else if (attached) {
      // attached is set even for "--name=" with nothing after it, so that form is refused for a
      // switch too.
      return wrongCall(usage, "ключ " + option->name + " не принимает значения", err);
    }
    // Compares addresses, not names: an option called --folder that a program declares itself goes
    // into options.
    if (option == &kFolder) {
      if (!line.folder.empty()) return wrongCall(usage, "ключ --folder указан дважды", err);
      line.folder = value;
    } else {
      if (line.has(option->name)) return wrongCall(usage, "ключ " + option->name + " указан дважды", err);
      line.options[option->name] = value;
    }
  }
  return line;
}

Status enterProgramFolder(const CommandLine& line) {
  if (line.folder.empty()) return {};
  std::error_code ec;
  if (!fs::is_directory(line.folder, ec)) {
    // An existing path that is not a directory leaves ec clear, so ENOTDIR supplies the reason.
    const int code = ec ? ec.value() : ENOTDIR;
    return Status::failure(
        "папка программы «" + line.folder.string() + "» недоступна: " + std::strerror(code), code);
  }
  // This changes the folder of the whole process: relative paths, operands included, resolve from
  // there afterwards.
  fs::current_path(line.folder, ec);
  if (ec)
    return Status::failure(
        "не удалось перейти в папку программы «" + line.folder.string() + "»: " + std::strerror(ec.value()),
        ec.value());
  return {};
}

std::optional<int> startFromCommandLine(int argc, const char* const* argv, const ProgramUsage& usage,
                                        CommandLine* line) {
  ignoreFileSizeSignal();
  CommandLine read = readCommandLine(argc, argv, usage);
  if (read.exitCode) return read.exitCode;
  if (const Status entered = enterProgramFolder(read); !entered) {
    std::fprintf(stderr, "%s: %s\n", usage.command.c_str(), entered.error().c_str());
    return 2;
  }
  // The caller's object is written only on success; on an early end it keeps its old contents.
  if (line) *line = std::move(read);
  return std::nullopt;
}

void startConsoleTool() {
  ignoreFileSizeSignal();
  // strerror takes its language from LC_MESSAGES and its encoding from LC_CTYPE. LC_NUMERIC is not
  // touched, so the decimal point stays a point.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  // With the signal ignored, writing to a closed pipe fails with EPIPE, which the caller can see
  // in the result of its output calls.
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace velmaro
