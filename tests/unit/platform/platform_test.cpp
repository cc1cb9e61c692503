#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

#include "common/cp1251.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "platform/viewcopy.h"

namespace {

namespace fs = std::filesystem;

struct TempHome {
  // One folder a test process: CTest runs the tests side by side.
  fs::path dir = fs::temp_directory_path() / ("velmaro-platform-test-" + std::to_string(getpid()));
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  TempHome() {
    fs::remove_all(dir);
    fs::create_directories(dir / ".config");
    setenv("HOME", dir.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
  }
  ~TempHome() {
    setenv("HOME", oldHome.c_str(), 1);
    fs::remove_all(dir);
  }
};

// A path the suite's Windows-1251 files cannot hold is refused, naming the
// character by its code and the name that holds it; any other passes.
TEST(Folders, PathWithACharacterWindows1251LacksIsRefused) {
  using namespace velmaro::literals;
  EXPECT_TRUE(platform::pathFor1251("/home/учитель/Отчеты 7А/№1.txt").ok());
  const velmaro::Status refused = platform::pathFor1251("/srv/Zürich/7А");
  ASSERT_FALSE(refused.ok());
  const std::string& message = refused.error();
  EXPECT_NE(message.find("U+00FC"), std::string::npos) << velmaro::toUtf8(message);
  EXPECT_NE(message.find("\"Z?rich\""_w), std::string::npos) << velmaro::toUtf8(message);
  EXPECT_NE(message.find("/srv/Z?rich/7А"_w), std::string::npos) << velmaro::toUtf8(message);
}

TEST(Folders, DataFolderAndXdgFoldersFollowTheHome) {
  TempHome home;
  EXPECT_EQ(platform::dataFolder(), home.dir / "velmaro");
  EXPECT_EQ(platform::desktopFolder(), home.dir / "Desktop");
  EXPECT_EQ(platform::applicationsFolder(), home.dir / ".local/share/applications");
  std::ofstream(home.dir / ".config/user-dirs.dirs") << "# xdg\nXDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n";
  EXPECT_EQ(platform::desktopFolder(), home.dir / "Рабочий стол");
}

// A program is started with no shell in between: a name full of shell
// characters is only a file name.
TEST(SystemShells, StartsAProgramInItsFolderWithoutAShell) {
  TempHome home;
  fs::path script = home.dir / "say; touch hacked";
  std::ofstream(script)
      << "#!/bin/sh\npwd > \"$HOME/started.tmp\" && mv \"$HOME/started.tmp\" \"$HOME/started-in\"\n";
  fs::permissions(script, fs::perms::owner_all);
  fs::create_directories(home.dir / "work");
  platform::SystemShell shell;
  ASSERT_TRUE(shell.startProgram(script, home.dir / "work", {}));
  for (int i = 0; i < 100 && !fs::exists(home.dir / "started-in"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(home.dir / "started-in");
  std::string where;
  std::getline(in, where);
  EXPECT_EQ(where, (home.dir / "work").string());
  EXPECT_FALSE(fs::exists(home.dir / "hacked"));
  EXPECT_FALSE(shell.startProgram(home.dir / "missing", {}, {}));
  EXPECT_FALSE(shell.openDocument(home.dir / "missing.txt"));
}

TEST(RecordingShells, RecordsWhatWouldBeHandedOver) {
  TempHome home;
  platform::RecordingShell shell;
  std::ofstream(home.dir / "a.txt") << "x";
  EXPECT_TRUE(shell.openDocument(home.dir / "a.txt"));
  EXPECT_FALSE(shell.startProgram(home.dir / "gradebook", home.dir, {}));
  shell.openerWorks = false;
  EXPECT_FALSE(shell.openDocumentChecked(home.dir / "a.txt"));
  ASSERT_EQ(shell.log().size(), 3u);
  EXPECT_EQ(shell.log()[0], "open " + (home.dir / "a.txt").string());
  EXPECT_EQ(shell.log()[1], "start " + (home.dir / "gradebook").string() + " in " + home.dir.string());
}

// A companion program comes from beside the running program when that runs
// for a program folder other than its own (the package's programs for a
// user's installation): it then gets the folder on its command line. An
// installation that carries its programs starts the one in its folder.
TEST(RecordingShells, CompanionsComeFromBesideTheRunningProgramForAnotherFolder) {
  TempHome home;
  const fs::path system = home.dir / "system", user = home.dir / "Velm3", empty = home.dir / "empty";
  for (const fs::path& d : {system, user, empty}) fs::create_directories(d);
  for (const fs::path& program : {system / "roster", user / "roster"}) {
    std::ofstream(program) << "#!/bin/sh\n";
    fs::permissions(program, fs::perms::owner_all);
  }
  const struct {
    fs::path own;
    std::string started;
  } cases[] = {
      {system,
       "start " + (system / "roster").string() + " --folder " + user.string() + " in " + user.string()},
      {user, "start " + (user / "roster").string() + " in " + user.string()},
      {empty, "start " + (user / "roster").string() + " in " + user.string()},
      {{}, "start " + (user / "roster").string() + " in " + user.string()},
  };
  for (const auto& c : cases) {
    platform::RecordingShell shell;
    platform::setShell(&shell);
    EXPECT_TRUE(platform::startCompanion("roster", user, c.own)) << c.own;
    platform::setShell(nullptr);
    ASSERT_EQ(shell.log().size(), 1u);
    EXPECT_EQ(shell.log()[0], c.started);
  }
  EXPECT_FALSE(platform::executableFolder().empty());
}

}  // namespace

#include "common/cp1251.h"
#include "platform/spreadsheet.h"

namespace {

// The platform reports; it shows nothing itself. The text says where the
// workbook lies, for it was written all the same.
TEST(Spreadsheets, NothingToOpenTheWorkbookIsAFailureWithTheErrorBoxTextAndThePath) {
  TempHome home;
  platform::RecordingShell shell;
  platform::setShell(&shell);
  const fs::path book = home.dir / "Журнал оценок.xlsx";
  std::ofstream(book) << "x";
  EXPECT_TRUE(platform::openWorkbook(book).ok());
  shell.openerWorks = false;
  const velmaro::Status s = platform::openWorkbook(book);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(velmaro::toUtf8(s.error()),
            "Не найдена программа, которая открывает книги электронных таблиц. Установите такую программу, "
            "например LibreOffice Calc (пакет libreoffice-calc).\nКнига сохранена: " +
                book.string());
  platform::setShell(nullptr);
}

}  // namespace

namespace {

TEST(Spreadsheets, NewWorkbookNamesNeverReplaceAnEarlierExport) {
  TempHome home;
  const velmaro::LocalTime at{2024, 3, 5, 9, 5, 7, 250};
  const fs::path d = home.dir;
  fs::path first = platform::newWorkbookPath(d, "Журнал оценок", at);
  EXPECT_EQ(first, d / "Журнал оценок 2024-03-05 09-05-07.xlsx");
  std::ofstream(first) << "";
  EXPECT_EQ(platform::newWorkbookPath(d, "Журнал оценок", at),
            d / "Журнал оценок 2024-03-05 09-05-07 (2).xlsx");
  std::ofstream(d / "Журнал оценок 2024-03-05 09-05-07 (2).xlsx") << "";
  EXPECT_EQ(platform::newWorkbookPath(d, "Журнал оценок", at),
            d / "Журнал оценок 2024-03-05 09-05-07 (3).xlsx");
}

TEST(Spreadsheets, WorkbookGoesIntoAFolderMadeForIt) {
  TempHome home;
  auto book = platform::writeWorkbook(home.dir / "a" / "b", "Т", {{5, "N/N"}}, {{}});
  ASSERT_TRUE(book) << book.status.error();
  EXPECT_TRUE(fs::is_regular_file(book.value));
  std::ofstream(home.dir / "file") << "x";
  EXPECT_FALSE(platform::writeWorkbook(home.dir / "file" / "sub", "Т", {{5, "N/N"}}, {}));
}

}  // namespace

namespace {

std::string fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The viewer's copy: UTF-8, line ends kept, in the cache folder (the XDG
// one when set and absolute), made for the user alone, fresh each time.
TEST(ViewingCopies, IsUtf8InTheUsersCacheFolder) {
  TempHome home;
  const std::string report = velmaro::toCp1251("Иванов Иван, 7а\r\nСети\r\n") + "\x98 x\r\n";
  auto copy = platform::writeViewingCopy(report, "/school/reports/3 Оценка Иванов.txt");
  ASSERT_TRUE(copy.ok()) << copy.status.error();
  EXPECT_EQ(copy.value, home.dir / ".cache/velmaro/3 Оценка Иванов.txt");
  EXPECT_EQ(fileBytes(copy.value), "Иванов Иван, 7а\r\nСети\r\n\xEF\xBF\xBD x\r\n");
  EXPECT_EQ(fs::status(home.dir / ".cache/velmaro").permissions(), fs::perms::owner_all);

  auto again = platform::writeViewingCopy(velmaro::toCp1251("Петров"), "3 Оценка Иванов.txt");
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(fileBytes(again.value), "Петров");
  EXPECT_EQ(fs::directory_iterator(home.dir / ".cache/velmaro")->path(), again.value);

  const struct {
    const char* cacheHome;
    fs::path folder;
  } cases[] = {{"/xdg-cache-of-the-test", "/xdg-cache-of-the-test/velmaro"},
               {"relative/cache", home.dir / ".cache/velmaro"},
               {"", home.dir / ".cache/velmaro"}};
  for (const auto& c : cases) {
    setenv("XDG_CACHE_HOME", c.cacheHome, 1);
    EXPECT_EQ(platform::cacheFolder(), c.folder) << c.cacheHome;
  }
  setenv("XDG_CACHE_HOME", (home.dir / "xdg").c_str(), 1);
  copy = platform::writeViewingCopy("a", "r.txt");
  ASSERT_TRUE(copy.ok());
  EXPECT_EQ(copy.value, home.dir / "xdg/velmaro/r.txt");
  unsetenv("XDG_CACHE_HOME");

  // A file where the cache folder should be: the reason, no copy.
  fs::remove_all(home.dir / ".cache");
  std::ofstream(home.dir / ".cache") << "x";
  EXPECT_FALSE(platform::writeViewingCopy("a", "r.txt").ok());
}

}  // namespace
