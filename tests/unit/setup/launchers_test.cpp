#include "setup/launchers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>

#include "common/programicons.h"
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
  // The window's icon and the entry's are the same picture: the program
  // draws the one its entry names.
  const struct {
    const char* path;
    const char* name;
    const char* windowClass;
    const char* icon;
  } expected[] = {
      {"/h/apps/velmaro-trainer.desktop", "Velmaro3", "Velmaro3", velmaro::kTrainerIcon.name},
      {"/h/apps/velmaro-roster.desktop", "Учетные записи учеников", "roster", velmaro::kRosterIcon.name},
      {"/h/apps/velmaro-gradebook.desktop", "Статистика Журнал оценок", "gradebook",
       velmaro::kGradebookIcon.name},
      {"/h/apps/velmaro-manual.desktop", "Инструкция по Velmaro", "", velmaro::kManualIcon.name},
      {"/h/dirs/velmaro-v3.directory", "Velmaro V3.0 L", "", velmaro::kTrainerIcon.name},
      {"/h/Рабочий стол/Velmaro3.desktop", "Velmaro3", "Velmaro3", velmaro::kTrainerIcon.name},
  };
  ASSERT_EQ(files.size(), 7u);
  const int at[] = {0, 1, 2, 3, 4, 6};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(files[at[i]].path, expected[i].path);
    auto keys = readEntry(files[at[i]].content);
    EXPECT_EQ(keys["Name"], expected[i].name);
    EXPECT_EQ(keys["StartupWMClass"], expected[i].windowClass) << expected[i].path;
    EXPECT_EQ(keys["Icon"], expected[i].icon) << expected[i].path;
    if (keys["Type"] == "Application") {
      EXPECT_EQ(keys["Categories"], "Education;X-Velmaro;") << expected[i].path;
    }
  }
  EXPECT_EQ(readEntry(files[4].content)["Type"], "Directory");
  EXPECT_EQ(files[5].path, "/h/menus/velmaro-v3.menu");
  for (const char* f : {"velmaro-trainer.desktop", "velmaro-roster.desktop", "velmaro-gradebook.desktop",
                        "velmaro-manual.desktop", "<Directory>velmaro-v3.directory</Directory>"})
    EXPECT_NE(files[5].content.find(f), std::string::npos) << f;
}

// Made from the package, an installation's launchers start the package's
// programs, told the installation folder: an upgrade of the package reaches
// the user at the next start. The installer knows it runs from the package
// by the three programs beside it.
TEST(Launchers, FromThePackageTheyStartTheSystemsProgramsForTheUsersFolder) {
  const std::string folder = "/home/u/Мои программы/Velm3";
  auto files = launcherFiles(velmaro::toCp1251(folder), foldersIn("/h"), "/usr/lib/velmaro");
  ASSERT_EQ(files.size(), 7u);
  const struct {
    int at;
    const char* program;
  } started[] = {{0, "Velmaro3"}, {1, "roster"}, {2, "gradebook"}, {6, "Velmaro3"}};
  for (const auto& s : started) {
    auto keys = readEntry(files[s.at].content);
    EXPECT_EQ(execArguments(keys["Exec"]),
              (std::vector<std::string>{std::string("/usr/lib/velmaro/") + s.program, "--folder", folder}));
    EXPECT_EQ(keys["Path"], folder);
  }

  ScratchDir dir;
  EXPECT_EQ(systemProgramsFolder(dir.path()), fs::path());
  for (const char* program : {"Velmaro3", "roster", "gradebook"}) {
    EXPECT_EQ(systemProgramsFolder(dir.path()), fs::path()) << "before " << program;
    spit(dir / program, "#!/bin/sh\n");
    fs::permissions(dir / program, fs::perms::owner_all);
  }
  EXPECT_EQ(systemProgramsFolder(dir.path()), dir.path());
  fs::permissions(dir / "roster", fs::perms::owner_read);
  EXPECT_EQ(systemProgramsFolder(dir.path()), fs::path()) << "a program that cannot run";
  // The tests run from the build, where no programs stand beside them.
  EXPECT_EQ(systemProgramsFolder(), fs::path());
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
    EXPECT_EQ(out, "") << "not even a warning or a hint";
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

// XDG_DATA_DIRS set for the test's lifetime.
class DataDirs {
 public:
  explicit DataDirs(const std::string& dirs) {
    const char* was = std::getenv("XDG_DATA_DIRS");
    had_ = was != nullptr;
    if (had_) old_ = was;
    setenv("XDG_DATA_DIRS", dirs.c_str(), 1);
  }
  ~DataDirs() {
    if (had_) setenv("XDG_DATA_DIRS", old_.c_str(), 1);
    else unsetenv("XDG_DATA_DIRS");
  }

 private:
  bool had_ = false;
  std::string old_;
};

// The installer carries the theme's pictures of the four entries in every
// size and writes them for the user where the system's theme lacks them;
// where the package put them into the system's theme, it writes none.
TEST(Launchers, IconsAreTheThemesPicturesWrittenWhereTheSystemLacksThem) {
  ScratchDir home;
  auto folders = foldersIn(home.path());
  folders.icons = home / "icons";
  const auto icons = launcherIconFiles(folders);
  ASSERT_EQ(icons.size(), std::size(velmaro::kIconSizes) * 4);
  for (const auto& f : icons) {
    const fs::path inTheme = f.path.lexically_relative(folders.icons);
    EXPECT_EQ(f.content, slurp(fs::path(VELMARO_ASSETS) / "icons" / inTheme)) << inTheme;
  }
  for (const char* name : {"velmaro-trainer", "velmaro-roster", "velmaro-gradebook", "velmaro-manual"})
    EXPECT_TRUE(std::any_of(icons.begin(), icons.end(), [&](const LauncherFile& f) {
      return f.path == folders.icons / "hicolor/48x48/apps" / (std::string(name) + ".png");
    })) << name;

  {
    DataDirs system(home.path().string() + "/none:" + (home / "system").string());
    EXPECT_FALSE(systemHasIcons());
    CreateShortcuts("/srv/Velm3", folders);
    for (const auto& f : icons) EXPECT_EQ(slurp(f.path), f.content) << f.path;
  }
  fs::remove_all(folders.icons);
  fs::create_directories(home / "system/icons/hicolor/48x48/apps");
  spit(home / "system/icons/hicolor/48x48/apps/velmaro-trainer.png", "png");
  DataDirs system(home.path().string() + "/none:" + (home / "system").string());
  EXPECT_TRUE(systemHasIcons());
  CreateShortcuts("/srv/Velm3", folders);
  EXPECT_FALSE(fs::exists(folders.icons));
  EXPECT_TRUE(fs::exists(home / "apps/velmaro-trainer.desktop"));
}

// The entries as desktops read them: valid without a message, loaded by
// GLib (which finds the programs they start), with their icons in every
// size of the theme, once the installation folder holds the programs.
TEST(Launchers, DesktopsLoadTheEntriesWithTheirIcons) {
  if (std::system(
          "/usr/bin/python3 -c 'import gi' 2>/dev/null && command -v desktop-file-validate >/dev/null") != 0)
    GTEST_SKIP() << "python3-gi or desktop-file-validate is not installed";
  ScratchDir home;
  auto folders = foldersIn(home.path());
  folders.icons = home / "icons";
  const fs::path target = home / "Мои программы" / "Velm3";
  fs::create_directories(target);
  for (const char* program : {"Velmaro3", "roster", "gradebook"}) {
    spit(target / program, "#!/bin/sh\n");
    fs::permissions(target / program, fs::perms::owner_all);
  }
  DataDirs system((home / "no-system").string());
  CreateShortcuts(velmaro::toCp1251(target.string()), folders);
  std::string cmd = std::string(VELMARO_CHECK_ENTRIES) + " --icons '" + folders.icons.string() + "'";
  for (const auto& f : launcherFiles(velmaro::toCp1251(target.string()), folders))
    if (f.path.extension() != ".menu") cmd += " '" + f.path.string() + "'";
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  std::string out;
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(p ? pclose(p) : -1, 0) << out;
}

}  // namespace
}  // namespace setup
