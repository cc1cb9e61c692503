// The command line every binary reads: the common options, a program's own,
// Qt's single-dash options and the wrong calls.
#include "common/commandline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../case_names.h"
#include "support.h"

namespace velmaro {
namespace {

namespace fs = std::filesystem;

// A window program with one option of its own and one switch.
const ProgramUsage kWindow{.command = "Velmaro3",
                           .description = "Тест тренажер.\n",
                           .options = {{"--target", "ПАПКА", "куда"}, {"--no-launchers", "", "без ярлыков"}}};
// A command that takes files and no Qt options.
const ProgramUsage kCommand{.command = "velmaro-check",
                            .description = "Проверяет.\n",
                            .programFolder = false,
                            .qtOptions = false,
                            .operands = "ФАЙЛ..."};

// Rewinds first because the position stands at the end after writing, and C requires a
// repositioning between writing to a stream and reading from it. The stream stays open for the
// caller to close.
std::string readAll(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buf[256];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  return text;
}

struct Read {
  CommandLine line;
  std::string out, err;
};

// Puts usage.command in front as argv[0], so a table row lists just the words typed after the
// program name. args is a copy, so the insertion never reaches the caller's table.
Read readArgs(const ProgramUsage& usage, std::vector<const char*> args) {
  args.insert(args.begin(), usage.command.c_str());
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Read r{readCommandLine(static_cast<int>(args.size()), args.data(), usage, out, err), {}, {}};
  r.out = readAll(out);
  r.err = readAll(err);
  std::fclose(out);
  std::fclose(err);
  return r;
}

// exit decides which other fields are checked. At -1 folder, options and operands must match; at 2
// err must occur in the message; at 0 they are all ignored, and just the exit code and an empty
// standard error count.
struct Case {
  const char* name;
  const ProgramUsage* usage;
  std::vector<const char*> args;
  int exit;  // -1: the program goes on
  std::string folder;
  std::map<std::string, std::string> options;
  std::vector<std::string> operands;
  std::string err;  // a part of what goes to standard error
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failed case would be shown as a dump of bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CommandLines : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLines, ReadAsDeclared) {
  const Case& c = GetParam();
  const Read r = readArgs(*c.usage, c.args);
  // An empty exitCode means the program goes on; -1 stands for it, so one comparison serves every
  // row.
  EXPECT_EQ(r.line.exitCode.value_or(-1), c.exit) << r.err;
  if (c.exit == -1) {
    EXPECT_EQ(r.line.folder, fs::path(c.folder));
    EXPECT_EQ(r.line.options, c.options);
    EXPECT_EQ(r.line.operands, c.operands);
    EXPECT_EQ(r.out, "");
  }
  if (c.exit == 2) {
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Использование: " + c.usage->command), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  } else {
    EXPECT_EQ(r.err, "");
  }
}

// Some rows fix how neighbouring words act on each other. "offscreen" belongs to -platform and is
// no stray word, while -reverse takes no value, so the --folder after it still counts; neither Qt
// option shows up in options. After "--" even --help is an operand. --help wins over the unknown
// key behind it, and --version over the file name before it.
const Case kCases[] = {
    {"nothing", &kWindow, {}, -1, "", {}, {}, ""},
    {"folder", &kWindow, {"--folder", "/srv/класс"}, -1, "/srv/класс", {}, {}, ""},
    {"folder with equals", &kWindow, {"--folder=/srv/a b"}, -1, "/srv/a b", {}, {}, ""},
    {"own options",
     &kWindow,
     {"--no-launchers", "--target", "Velm3"},
     -1,
     "",
     {{"--no-launchers", ""}, {"--target", "Velm3"}},
     {},
     ""},
    {"Qt options with their values",
     &kWindow,
     {"-platform", "offscreen", "-reverse", "--folder", "d"},
     -1,
     "d",
     {},
     {},
     ""},
    {"session restart", &kWindow, {"-session", "10d3a4", "--folder=d"}, -1, "d", {}, {}, ""},
    {"unknown double dash", &kWindow, {"--frobnicate"}, 2, "", {}, {}, "неизвестный ключ «--frobnicate»"},
    {"stray word", &kWindow, {"stray"}, 2, "", {}, {}, "лишнее слово «stray»"},
    {"folder without value", &kWindow, {"--folder"}, 2, "", {}, {}, "после --folder нужно указать ПАПКА"},
    {"empty folder", &kWindow, {"--folder="}, 2, "", {}, {}, "пустое значение ключа --folder"},
    {"folder twice", &kWindow, {"--folder", "a", "--folder", "b"}, 2, "", {}, {}, "--folder указан дважды"},
    {"option twice", &kWindow, {"--target", "a", "--target=b"}, 2, "", {}, {}, "--target указан дважды"},
    {"value on a switch",
     &kWindow,
     {"--no-launchers=yes"},
     2,
     "",
     {},
     {},
     "--no-launchers не принимает значения"},
    {"files", &kCommand, {"a.txt", "-", "b.dat"}, -1, "", {}, {"a.txt", "-", "b.dat"}, ""},
    {"files after double dash", &kCommand, {"--", "--help", "-x"}, -1, "", {}, {"--help", "-x"}, ""},
    {"single dash on a command", &kCommand, {"-x", "a.txt"}, 2, "", {}, {}, "неизвестный ключ «-x»"},
    {"no folder on a command", &kCommand, {"--folder", "d"}, 2, "", {}, {}, "неизвестный ключ «--folder»"},
    {"help", &kWindow, {"--help", "--frobnicate"}, 0, "", {}, {}, ""},
    {"version", &kCommand, {"a.txt", "--version"}, 0, "", {}, {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Calls, CommandLines, ::testing::ValuesIn(kCases), testing::CaseNames<&Case::name>{});

TEST(CommandLineAnswers, VersionAndHelpOnStandardOutput) {
  const Read version = readArgs(kCommand, {"--version"});
  EXPECT_EQ(version.out, std::string("velmaro-check ") + suiteVersion() + "\n");
  EXPECT_EQ(std::string(suiteVersion()).find('.') != std::string::npos, true) << suiteVersion();

  const Read help = readArgs(kWindow, {"-h"});
  EXPECT_EQ(help.out, helpText(kWindow));
  // Descriptions start after 24 characters: two blanks, the 14 of "--target ПАПКА" and eight
  // blanks of padding. The padding goes by letters, not bytes, since ПАПКА has 5 letters but takes
  // 10 bytes in UTF-8. Pieces without a line end leave the rest of their line unchecked.
  for (const char* line :
       {"Использование: Velmaro3 [КЛЮЧИ]\n", "Тест тренажер.\n", "  --target ПАПКА        куда\n",
        "  --no-launchers        без ярлыков\n", "  --folder ПАПКА        папка программы",
        "  --version             версия", "-platform offscreen"})
    EXPECT_NE(help.out.find(line), std::string::npos) << line << "\nin\n" << help.out;

  const std::string commandHelp = helpText(kCommand);
  // rfind from position 0 can match only at the very start, so the usage line must come first.
  // kCommand switches off programFolder and qtOptions, and neither may leave a trace in the help.
  EXPECT_EQ(commandHelp.rfind("Использование: velmaro-check ФАЙЛ...\n", 0), 0u) << commandHelp;
  EXPECT_EQ(commandHelp.find("--folder"), std::string::npos);
  EXPECT_EQ(commandHelp.find("Qt"), std::string::npos);
}

// --folder becomes the current folder, which every program takes as its
// program folder; a folder that is not there leaves the current one.
TEST(CommandLineAnswers, FolderBecomesTheCurrentFolder) {
  testing::ScratchDir dir;
  fs::create_directory(dir / "класс");
  testing::spit(dir / "file", "");
  // The current folder belongs to the whole process, so it is put back at the end, while dir still
  // exists. The checks in between are EXPECT and not ASSERT, so a failed one can't skip that step.
  const fs::path before = fs::current_path();

  CommandLine line;
  line.folder = dir / "missing";
  Status entered = enterProgramFolder(line);
  EXPECT_FALSE(entered);
  EXPECT_NE(entered.error().find("«" + (dir / "missing").string() + "»"), std::string::npos)
      << entered.error();
  EXPECT_EQ(fs::current_path(), before);

  line.folder = dir / "file";
  EXPECT_FALSE(enterProgramFolder(line));
  EXPECT_EQ(fs::current_path(), before);

  // An empty folder, as when --folder was not given, counts as success and moves nowhere.
  line.folder.clear();
  EXPECT_TRUE(enterProgramFolder(line));
  EXPECT_EQ(fs::current_path(), before);

  line.folder = dir / "класс";
  entered = enterProgramFolder(line);
  EXPECT_TRUE(entered) << entered.error();
  // canonical resolves links in the path to the scratch folder, which the system may already have
  // done in the current path.
  EXPECT_EQ(fs::current_path(), fs::canonical(dir / "класс"));
  fs::current_path(before);
}

}  // namespace
}  // namespace velmaro
