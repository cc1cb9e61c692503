#include "setup/install.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <csignal>

#include "common/config.h"
#include "common/roster.h"
#include "support.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using namespace velmaro::literals;
using namespace testing;

// A source folder as the distribution lays it out: the manual and a test
// library with a sub-folder, a link inside the library and a link leading
// out of it.
struct Source {
  explicit Source(const ScratchHome& home) : folder(home / "dist") {
    fs::create_directories(folder / "тесты" / "Интернет");
    spit(folder / "Readme.doc", "manual bytes\r\n");
    spit(folder / "тесты" / "Интернет" / "N1 Тест по теме Интернет.dat", "scrambled\r\n");
    fs::create_directories(folder / "тесты" / "Пустая папка");
    spit(folder / "тесты" / "Общий.txt", "plain\r\n");
    fs::create_symlink("Общий.txt", folder / "тесты" / "Ссылка.txt");
    fs::create_directories(home / "secret");
    spit(home / "secret" / "key.txt", "answer key\r\n");
    fs::create_symlink(home / "secret", folder / "тесты" / "Наружу");
  }
  fs::path folder;
};

InstallSettings settingsFor(const fs::path& source, const std::string& target) {
  return {t1251(source), target, "/home/teacher/Otchet", "учитель"_w};
}

std::vector<std::string> linesOf(const fs::path& p) { return velmaro::splitLines(slurp(p)); }

TEST(Installations, CompleteInstallationWritesEveryFileAsTheInstallationDefines) {
  ScratchHome home;
  Source src(home);
  // The manual's time with an odd second and a fraction: the copy keeps it
  // at two-second steps.
  const auto sourceTime = fs::file_time_type::clock::from_sys(
      std::chrono::sys_seconds(std::chrono::seconds(1600000001)) + std::chrono::milliseconds(700));
  fs::last_write_time(src.folder / "Readme.doc", sourceTime);

  const fs::path target = home / "Мой \"дом\" 100%" / "Velm3";
  fs::create_directories(target.parent_path());
  const auto programs = standInPrograms();
  std::vector<std::pair<std::uintmax_t, std::uintmax_t>> progress;
  velmaro::Status r =
      InstallPayload(settingsFor(src.folder, t1251(target)), payloadOf(programs),
                     [&](std::uintmax_t d, std::uintmax_t t) { progress.emplace_back(d, t); });
  ASSERT_TRUE(r.ok()) << velmaro::toUtf8(r.error());

  EXPECT_EQ(slurp(target / "Readme.doc"), "manual bytes\r\n");
  EXPECT_EQ(fs::last_write_time(target / "Readme.doc"),
            fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1600000000))));

  for (const auto& program : kCarriedPrograms) {
    SCOPED_TRACE(program.fileName);
    EXPECT_EQ(slurp(target / program.fileName), programs.at(program.resource));
    const auto perms = fs::status(target / program.fileName).permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none);
  }

  // The library whole; its links are links, the outward one not followed.
  EXPECT_EQ(slurp(target / "тесты" / "Интернет" / "N1 Тест по теме Интернет.dat"), "scrambled\r\n");
  EXPECT_TRUE(fs::is_directory(target / "тесты" / "Пустая папка"));
  EXPECT_TRUE(fs::is_symlink(target / "тесты" / "Ссылка.txt"));
  EXPECT_EQ(fs::read_symlink(target / "тесты" / "Ссылка.txt"), "Общий.txt");
  EXPECT_TRUE(fs::is_symlink(target / "тесты" / "Наружу"));
  EXPECT_EQ(fs::read_symlink(target / "тесты" / "Наружу"), home / "secret");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().first, progress.back().second);
  EXPECT_EQ(progress.back().second, 11u + 7u);  // the two regular files; links count nothing

  auto config = linesOf(target / "config.cfg");
  ASSERT_EQ(config.size(), 6u);
  EXPECT_TRUE(velmaro::checkPassword("учитель"_w, config[0]));
  EXPECT_FALSE(velmaro::checkPassword("учитель "_w, config[0]));
  EXPECT_EQ(config[1], "/home/teacher/Otchet");
  EXPECT_EQ(config[2], t1251(target) + "/тесты/Интернет/N1 Тест по теме Интернет.dat"_w);
  EXPECT_EQ(std::vector<std::string>(config.begin() + 3, config.end()),
            (std::vector<std::string>{"1", "0", "0"}));
  EXPECT_TRUE(slurp(target / "config.cfg").ends_with("\r\n0\r\n"));
  EXPECT_EQ(slurp(target / "uchzap.adm"), "1\r\nОбщая Группа\r\n"_w);

  EXPECT_TRUE(fs::exists(home / "Desktop" / "Velmaro3.desktop"));
  EXPECT_TRUE(fs::exists(home / ".local/share/applications/velmaro-trainer.desktop"));
}

TEST(Installations, TargetThatCannotBeMadeNewStopsBeforeAnythingIsWritten) {
  ScratchHome home;
  Source src(home);
  fs::create_directories(home / "taken");
  spit(home / "file", "x");
  const std::string h = t1251(home.path());
  const struct {
    const char* why;
    std::string target;
  } cases[] = {
      {"exists", h + "/taken"},
      {"a file of that name", h + "/file"},
      {"parent missing", h + "/нет/Velm3"_w},
      {"empty", ""},
      {"a character without a Windows-1251 form", h + "/Velm?"},
      {"inside a file", h + "/file/Velm3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto programs = standInPrograms();
    velmaro::Status r = InstallPayload(settingsFor(src.folder, c.target), payloadOf(programs));
    EXPECT_TRUE(r.is(InstallFailure::FolderNotCreated));
    EXPECT_TRUE(fs::is_empty(home / "taken"));
    EXPECT_FALSE(fs::exists(home / "нет"));
    EXPECT_FALSE(fs::exists(home / "Velm?"));
    EXPECT_FALSE(fs::exists(home / "Desktop"));
  }
}

TEST(Installations, PasswordTypedTwiceIsRefusedWhenEmptyOrDiffering) {
  const struct {
    const char* why;
    std::string password, repeated;
    const char* message;  // empty: accepted
  } cases[] = {
      {"both empty", "", "",
       "Введите пароль администратора: им открывают настройки тренажера, журнал оценок и учетные записи."},
      {"first empty", "", "учитель"_w,
       "Введите пароль администратора: им открывают настройки тренажера, журнал оценок и учетные записи."},
      {"second empty", "учитель"_w, "", "Повторите пароль администратора во втором поле."},
      {"differing case", "учитель"_w, "Учитель"_w,
       "Пароли не совпадают: введите один и тот же пароль в оба поля."},
      {"a blank more", "учитель"_w, "учитель "_w,
       "Пароли не совпадают: введите один и тот же пароль в оба поля."},
      {"the same", "учитель 1"_w, "учитель 1"_w, ""},
      {"a blank alone", " ", " ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const velmaro::Status st = checkNewPassword(c.password, c.repeated);
    EXPECT_EQ(st.ok(), std::string(c.message).empty());
    EXPECT_EQ(st.error(), velmaro::toCp1251(c.message));
    EXPECT_EQ(st.is(InstallFailure::PasswordRefused), !st.ok());
  }
}

TEST(Installations, WithoutPasswordNothingIsWritten) {
  ScratchHome home;
  Source src(home);
  InstallSettings settings = settingsFor(src.folder, t1251(home / "Velm3"));
  settings.adminPassword.clear();
  const auto programs = standInPrograms();
  EXPECT_TRUE(InstallPayload(settings, payloadOf(programs)).is(InstallFailure::PasswordRefused));
  EXPECT_FALSE(fs::exists(home / "Velm3"));
  EXPECT_FALSE(fs::exists(home / "Desktop"));
}

TEST(Installations, MissingManualLeavesTheNewFolderEmpty) {
  ScratchHome home;
  Source src(home);
  fs::remove(src.folder / "Readme.doc");
  const auto programs = standInPrograms();
  const std::string target = t1251(home / "Velm3");
  velmaro::Status r = InstallPayload(settingsFor(src.folder, target), payloadOf(programs));
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.is(InstallFailure::FolderNotCreated));
  EXPECT_EQ(r.error(), "Cannot open file " + t1251(src.folder) + "/Readme.doc");
  EXPECT_TRUE(fs::is_directory(home / "Velm3"));
  EXPECT_TRUE(fs::is_empty(home / "Velm3"));
  // Pressing "Далее" again stops at the first step: the folder exists now.
  EXPECT_TRUE(InstallPayload(settingsFor(src.folder, target), payloadOf(programs))
                  .is(InstallFailure::FolderNotCreated));
}

TEST(Installations, ManualThatIsAFolderCannotBeOpened) {
  ScratchHome home;
  Source src(home);
  fs::remove(src.folder / "Readme.doc");
  fs::create_directory(src.folder / "Readme.doc");
  const auto programs = standInPrograms();
  velmaro::Status r = InstallPayload(settingsFor(src.folder, t1251(home / "Velm3")), payloadOf(programs));
  EXPECT_EQ(r.error(), "Cannot open file " + t1251(src.folder) + "/Readme.doc");
}

TEST(Installations, WithoutTestLibraryTheInstallationCompletesAndStillNamesTheTest) {
  ScratchHome home;
  Source src(home);
  fs::remove_all(src.folder / "тесты");
  const auto programs = standInPrograms();
  const std::string target = t1251(home / "Velm3");
  velmaro::Status r = InstallPayload(settingsFor(src.folder, target), payloadOf(programs));
  ASSERT_TRUE(r.ok()) << velmaro::toUtf8(r.error());
  EXPECT_FALSE(fs::exists(home / "Velm3" / "тесты"));
  EXPECT_EQ(linesOf(home / "Velm3" / "config.cfg")[2],
            target + "/тесты/Интернет/N1 Тест по теме Интернет.dat"_w);
}

TEST(Installations, TrailingSlashGivesDoubledSeparatorsThatWork) {
  ScratchHome home;
  Source src(home);
  const auto programs = standInPrograms();
  const std::string target = t1251(home / "Velm3") + "/";
  ASSERT_TRUE(InstallPayload(settingsFor(src.folder, target), payloadOf(programs)).ok());
  EXPECT_EQ(linesOf(home / "Velm3" / "config.cfg")[2],
            target + "/тесты/Интернет/N1 Тест по теме Интернет.dat"_w);
  EXPECT_EQ(slurp(home / "Velm3" / "Velmaro3"), programs.at(2));
}

// The file size limit makes the disk "fill" after a number of bytes: the
// write fails as on a full disk, without a special file system.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

TEST(Installations, FullDiskWhileWritingAProgramStopsWithStreamWriteError) {
  ScratchHome home;
  Source src(home);
  const auto programs = standInPrograms();  // the journal's stand-in is 70 KB
  velmaro::Status r;
  {
    FileSizeLimit limit(4096);
    r = InstallPayload(settingsFor(src.folder, t1251(home / "Velm3")), payloadOf(programs));
  }
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.is(InstallFailure::FolderNotCreated));
  EXPECT_EQ(r.error(), "Stream write error");
  EXPECT_EQ(slurp(home / "Velm3" / "roster"), programs.at(3));
  EXPECT_LT(fs::file_size(home / "Velm3" / "gradebook"), programs.at(4).size());
  EXPECT_FALSE(fs::exists(home / "Velm3" / "config.cfg"));
  EXPECT_FALSE(fs::exists(home / "Desktop"));
}

TEST(Installations, FullDiskWhileWritingConfigShowsTheInputOutputError) {
  ScratchHome home;
  Source src(home);
  std::map<int, std::string> small = {{2, "t"}, {3, "r"}, {4, "g"}};
  velmaro::Status r;
  {
    // config.cfg holds a verifier of about a hundred bytes and two paths.
    FileSizeLimit limit(120);
    r = InstallPayload(settingsFor(src.folder, t1251(home / "Velm3")), payloadOf(small));
  }
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.is(InstallFailure::FolderNotCreated));
  EXPECT_EQ(r.error(), "Disk full");
  EXPECT_EQ(slurp(home / "Velm3" / "gradebook"), "g");
  EXPECT_FALSE(fs::exists(home / "Velm3" / "config.cfg"));
  EXPECT_FALSE(fs::exists(home / "Velm3" / "uchzap.adm"));
}

TEST(Installations, InputOutputErrorTexts) {
  const struct {
    int err;
    const char* text;
  } cases[] = {
      {ENOENT, "File not found"},      {ENOTDIR, "Invalid filename"},  {ENAMETOOLONG, "Invalid filename"},
      {EMFILE, "Too many open files"}, {EACCES, "File access denied"}, {EROFS, "File access denied"},
      {ENOSPC, "Disk full"},           {EDQUOT, "Disk full"},          {EIO, "I/O error 5"},
      {EXDEV, "I/O error 18"},
  };
  for (const auto& c : cases) EXPECT_EQ(ioErrorText(c.err), c.text) << c.err;
}

}  // namespace
}  // namespace setup
