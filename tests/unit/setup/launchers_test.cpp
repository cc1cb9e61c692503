#include "setup/launchers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "support.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using namespace velmaro::literals;
using namespace testing;

// A reader of desktop entries written from the Desktop Entry rules, not
// from the writer: the keys of the [Desktop Entry] group with string
// escapes undone.
std::map<std::string, std::string> readEntry(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream in(text);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inGroup) continue;
    auto eq = line.find('=');
    std::string value;
    for (std::size_t i = eq + 1; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        char c = line[++i];
        value += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
      } else {
        value += line[i];
      }
    }
    keys[line.substr(0, eq)] = value;
  }
  return keys;
}

// The arguments an Exec value (string escapes already undone) stands for:
// "%%" is "%", double quotes group, and inside them a backslash takes the
// next character literally.
std::vector<std::string> execArguments(const std::string& exec) {
  std::vector<std::string> args;
  std::string cur;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    char c = exec[i];
    if (c == '%') {
      EXPECT_TRUE(i + 1 < exec.size() && exec[i + 1] == '%') << "field code in " << exec;
      cur += '%';
      ++i;
      any = true;
    } else if (quoted && c == '\\') {
      cur += exec[++i];
    } else if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && c == ' ') {
      if (any) args.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  EXPECT_FALSE(quoted) << exec;
  if (any) args.push_back(cur);
  return args;
}

LauncherFolders foldersIn(const fs::path& home) {
  return {home / "apps", home / "dirs", home / "menus", home / "Рабочий стол"};
}

TEST(Launchers, ExecAndPathSurviveEveryCharacterAFolderNameMayHold) {
  const std::string folders[] = {
      "/home/u/Velm3",
      "/home/u/Мои программы/Velm3",
      "/home/u/a \"quoted\" 100% $HOME `x` \\back\\/Velm3",
      "/home/u/tab\there;&|<>*?#()~'/Velm3",
  };
  for (const auto& utf8 : folders) {
    SCOPED_TRACE(utf8);
    auto files = launcherFiles(velmaro::toCp1251(utf8), foldersIn("/h"));
    ASSERT_EQ(files.size(), 7u);
    const char* programs[] = {"Velmaro3", "roster", "gradebook"};
    for (int i = 0; i < 3; ++i) {
      auto keys = readEntry(files[i].content);
      EXPECT_EQ(keys["Path"], utf8);
      EXPECT_EQ(execArguments(keys["Exec"]), std::vector<std::string>{utf8 + "/" + programs[i]});
    }
    auto manual = readEntry(files[3].content);
    EXPECT_EQ(execArguments(manual["Exec"]), (std::vector<std::string>{"xdg-open", utf8 + "/Readme.doc"}));
    EXPECT_EQ(manual["Path"], utf8);
    auto desktop = readEntry(files[6].content);
    EXPECT_EQ(execArguments(desktop["Exec"]), std::vector<std::string>{utf8 + "/Velmaro3"});
    EXPECT_TRUE(files[6].executable);
  }
}

TEST(Launchers, EntriesCarryTheirNamesAndLandInTheirFolders) {
  auto files = launcherFiles("/opt/Velm3", foldersIn("/h"));
  // A program's windows carry its file name as their window class; the
  // entry names it, so that a dock groups them under the entry.
  const struct {
    const char* path;
    const char* name;
    const char* windowClass;
  } expected[] = {
      {"/h/apps/velmaro-trainer.desktop", "Velmaro3", "Velmaro3"},
      {"/h/apps/velmaro-roster.desktop", "Учетные записи учеников", "roster"},
      {"/h/apps/velmaro-gradebook.desktop", "Статистика Журнал оценок", "gradebook"},
      {"/h/apps/velmaro-manual.desktop", "Инструкция по Velmaro", ""},
      {"/h/dirs/velmaro-v3.directory", "Velmaro V3.0 L", ""},
      {"/h/Рабочий стол/Velmaro3.desktop", "Velmaro3", "Velmaro3"},
  };
  ASSERT_EQ(files.size(), 7u);
  const int at[] = {0, 1, 2, 3, 4, 6};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(files[at[i]].path, expected[i].path);
    auto keys = readEntry(files[at[i]].content);
    EXPECT_EQ(keys["Name"], expected[i].name);
    EXPECT_EQ(keys["StartupWMClass"], expected[i].windowClass) << expected[i].path;
  }
  EXPECT_EQ(readEntry(files[4].content)["Type"], "Directory");
  EXPECT_EQ(files[5].path, "/h/menus/velmaro-v3.menu");
  for (const char* f : {"velmaro-trainer.desktop", "velmaro-roster.desktop", "velmaro-gradebook.desktop",
                        "velmaro-manual.desktop", "<Directory>velmaro-v3.directory</Directory>"})
    EXPECT_NE(files[5].content.find(f), std::string::npos) << f;
}

TEST(Launchers, RelativeTargetIsTakenFromTheCurrentFolder) {
  auto files = launcherFiles("Velm3/", foldersIn("/h"));
  EXPECT_EQ(readEntry(files[0].content)["Path"], (fs::current_path() / "Velm3").string());
}

TEST(Launchers, WrittenEntriesAreValidAndASecondInstallationReplacesThem) {
  ScratchDir home;
  const auto folders = foldersIn(home.path());
  CreateShortcuts(velmaro::toCp1251("/srv/Первая установка/Velm3"), folders);
  CreateShortcuts(velmaro::toCp1251("/srv/Вторая \"100%\"/Velm3"), folders);
  const auto files = launcherFiles(velmaro::toCp1251("/srv/Вторая \"100%\"/Velm3"), folders);
  for (const auto& f : files) {
    SCOPED_TRACE(f.path.string());
    EXPECT_EQ(slurp(f.path), f.content);
    const bool exec = (fs::status(f.path).permissions() & fs::perms::owner_exec) != fs::perms::none;
    EXPECT_EQ(exec, f.executable);
  }
  EXPECT_EQ(readEntry(slurp(home / "apps/velmaro-trainer.desktop"))["Path"], "/srv/Вторая \"100%\"/Velm3");
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "desktop-file-validate is not installed";
  for (const auto& f : files) {
    if (f.path.extension() == ".menu") continue;
    const std::string cmd = "desktop-file-validate '" + f.path.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    const int rc = p ? pclose(p) : -1;
    EXPECT_EQ(rc, 0) << f.path << ":\n" << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << f.path << ":\n" << out;
  }
}

TEST(Launchers, AFolderThatCannotBeMadeIsPassedOverAndTheRestWritten) {
  ScratchDir home;
  auto folders = foldersIn(home.path());
  spit(home / "blocked", "a file where the folder would be");
  folders.directories = home / "blocked" / "dirs";
  CreateShortcuts("/srv/Velm3", folders);
  EXPECT_FALSE(fs::exists(folders.directories));
  EXPECT_TRUE(fs::exists(home / "apps/velmaro-manual.desktop"));
  EXPECT_TRUE(fs::exists(home / "Рабочий стол/Velmaro3.desktop"));
}

}  // namespace
}  // namespace setup
