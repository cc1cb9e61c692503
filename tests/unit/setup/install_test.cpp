#include "setup/install.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
  // Leaves exactly two entries in the home, "dist" and "secret"; expectNothingLeft and the
  // listings in other tests count on that, so a further folder made here must be added there too.
  explicit Source(const ScratchHome& home) : folder(home / "dist") {
    fs::create_directories(folder / "тесты" / "Интернет");
    spit(folder / "Readme.doc", "manual bytes\r\n");
    spit(folder / "тесты" / "Интернет" / "N1 Тест по теме Интернет.dat", "scrambled\r\n");
    // An empty folder shows that folders are copied for themselves and not just as the parents of
    // files.
    fs::create_directories(folder / "тесты" / "Пустая папка");
    spit(folder / "тесты" / "Общий.txt", "plain\r\n");
    // The link's text is relative, so a copy that keeps it points at the copied file and not back
    // into the distribution.
    fs::create_symlink("Общий.txt", folder / "тесты" / "Ссылка.txt");
    fs::create_directories(home / "secret");
    spit(home / "secret" / "key.txt", "answer key\r\n");
    // An absolute link to a folder outside the distribution: a copy that followed it would carry
    // key.txt into the installation.
    fs::create_symlink(home / "secret", folder / "тесты" / "Наружу");
  }
  fs::path folder;
};

// The source is converted here, but the target is taken as it stands, so a caller must pass it in
// Windows-1251 already. That lets the refusal tests hand over names exactly as typed, empty or
// malformed ones included.
InstallSettings settingsFor(const fs::path& source, const std::string& target) {
  InstallSettings s;
  s.sourceFolder = t1251(source);
  s.targetFolder = target;
  s.reportFolder = "/home/teacher/Otchet";
  s.adminPassword = "учитель"_w;
  return s;
}

// The closing line break makes no extra element: a config.cfg that ends in "0\r\n" gives six
// lines, not seven.
std::vector<std::string> linesOf(const fs::path& p) { return velmaro::splitLines(slurp(p)); }

// The names in a folder, hidden ones too, sorted.
std::vector<std::string> entriesOf(const fs::path& folder) {
  // A directory iterator promises no order, so the names are sorted before they are compared with
  // a fixed list. The order is by bytes: a leading dot comes first, then capitals, then small
  // letters, as in ".local", "Desktop", "Velm3", "dist".
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The current folder changed for a test's length.
class InFolder {
 public:
  // The old folder is read in the initializer, before the body changes it. The current folder
  // belongs to the whole process, so relative paths anywhere in the test change their meaning
  // while this object lives.
  explicit InFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(old_); }

 private:
  fs::path old_;
};

TEST(Installations, CompleteInstallationWritesEveryFileAsTheInstallationDefines) {
  ScratchHome home;
  Source src(home);
  // The manual's time with an odd second and a fraction: the copy keeps it
  // at two-second steps.
  const auto sourceTime = fs::file_time_type::clock::from_sys(
      std::chrono::sys_seconds(std::chrono::seconds(1600000001)) + std::chrono::milliseconds(700));
  // Set after Source has written the manual, since a later write would replace the time.
  fs::last_write_time(src.folder / "Readme.doc", sourceTime);

  // Blanks, quotes, Cyrillic and the number sign all have a Windows-1251 form, so this name must
  // be accepted and must come through unchanged in config.cfg.
  const fs::path target = home / "Мой \"дом\" №1" / "Velm3";
  // Just the parent is made: the installer creates the last folder itself and refuses one that
  // exists, and it also refuses a target whose parent is missing.
  fs::create_directories(target.parent_path());
  const auto programs = standInPrograms();
  std::vector<std::pair<std::uintmax_t, std::uintmax_t>> progress;
  velmaro::Status r =
      InstallPayload(settingsFor(src.folder, t1251(target)), payloadOf(programs),
                     [&](std::uintmax_t d, std::uintmax_t t) { progress.emplace_back(d, t); });
  ASSERT_TRUE(r.ok()) << velmaro::toUtf8(r.error());

  EXPECT_EQ(slurp(target / "Readme.doc"), "manual bytes\r\n");
  // The time is cut down to an even second, not rounded to the nearest: 1600000001.7 becomes
  // 1600000000, although 1600000002 is closer.
  EXPECT_EQ(fs::last_write_time(target / "Readme.doc"),
            fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1600000000))));

  for (const auto& program : kCarriedPrograms) {
    SCOPED_TRACE(program.fileName);
    EXPECT_EQ(slurp(target / program.fileName), programs.at(program.resource));
    const auto perms = fs::status(target / program.fileName).permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);
    // Other accounts on the machine must be able to start the programs, not just the one that
    // installed them.
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none);
  }

  // The library whole; its links are links, the outward one not followed.
  EXPECT_EQ(slurp(target / "тесты" / "Интернет" / "N1 Тест по теме Интернет.dat"), "scrambled\r\n");
  EXPECT_TRUE(fs::is_directory(target / "тесты" / "Пустая папка"));
  // is_symlink looks at the entry itself, while is_directory or slurp would follow it and could
  // not tell a link from a copy of its target.
  EXPECT_TRUE(fs::is_symlink(target / "тесты" / "Ссылка.txt"));
  EXPECT_EQ(fs::read_symlink(target / "тесты" / "Ссылка.txt"), "Общий.txt");
  EXPECT_TRUE(fs::is_symlink(target / "тесты" / "Наружу"));
  EXPECT_EQ(fs::read_symlink(target / "тесты" / "Наружу"), home / "secret");
  // Must stop the test when it fails, because back() on an empty vector is undefined.
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().first, progress.back().second);
  // "scrambled\r\n" is 11 bytes and "plain\r\n" is 7, so the total is 18. The manual's 14 bytes
  // and the programs are not part of it: progress measures the copying of the test library.
  EXPECT_EQ(progress.back().second, 11u + 7u);  // the two regular files; links count nothing

  auto config = linesOf(target / "config.cfg");
  // An assertion rather than an expectation, since the lines below index into the list.
  ASSERT_EQ(config.size(), 6u);
  // The first line does not hold the password as typed, so it can be tested just by asking
  // checkPassword. The longer password on the next line proves that a closing blank counts and is
  // not trimmed.
  EXPECT_TRUE(velmaro::checkPassword("учитель"_w, config[0]));
  EXPECT_FALSE(velmaro::checkPassword("учитель "_w, config[0]));
  EXPECT_EQ(config[1], "/home/teacher/Otchet");
  EXPECT_EQ(config[2], t1251(target) + "/тесты/Интернет/N1 Тест по теме Интернет.dat"_w);
  EXPECT_EQ(std::vector<std::string>(config.begin() + 3, config.end()),
            (std::vector<std::string>{"1", "0", "0"}));
  // Looks at the raw bytes, because the split lines no longer show which line breaks the file uses
  // or that the last line is closed.
  EXPECT_TRUE(slurp(target / "config.cfg").ends_with("\r\n0\r\n"));
  EXPECT_EQ(slurp(target / "uchzap.adm"), "1\r\nОбщая Группа\r\n"_w);

  EXPECT_TRUE(fs::exists(home / "Desktop" / "Velmaro3.desktop"));
  EXPECT_TRUE(fs::exists(home / ".local/share/applications/velmaro-trainer.desktop"));
  // Nothing but the installation beside it.
  EXPECT_EQ(entriesOf(target.parent_path()), (std::vector<std::string>{"Velm3"}));
}

// Each refusal must give the FolderNotCreated kind, the exact text and an untouched home. The
// cases share one home, so anything a case left behind would also fail those after it.
TEST(Installations, TargetThatCannotBeMadeNewIsRefusedSayingWhyBeforeAnythingIsWritten) {
  ScratchHome home;
  Source src(home);
  fs::create_directories(home / "taken");
  spit(home / "file", "x");
  const std::string h = t1251(home.path());
  const std::string prefix = "Невозможно создать заданный каталог: ";
  const struct {
    const char* why;
    std::string target;
    std::string message;  // UTF-8, the home folder as "~"
  } cases[] = {
      {"exists", h + "/taken",
       "папка «~/taken» уже существует. Укажите новую папку: установщик создает ее сам и не пишет в "
       "существующую."},
      {"exists, written with a closing slash", h + "/taken/",
       "папка «~/taken» уже существует. Укажите новую папку: установщик создает ее сам и не пишет в "
       "существующую."},
      {"a file of that name", h + "/file", "«~/file» уже есть, и это не папка. Укажите другое имя."},
      {"parent missing", h + "/нет/Velm3"_w,
       "нет папки «~/нет», в которой она должна быть. Создайте ее или укажите другую."},
      {"inside a file", h + "/file/Velm3", "«~/file» — не папка. Укажите другую."},
      {"empty", "", "укажите папку для установки."},
      {"a character without a Windows-1251 form", h + "/Velm?",
       "в имени папки есть знак «?» (им записывается и буква, которой нет в кодировке Windows-1251). "
       "Выберите имя "
       "без него."},
      {"a percent sign", h + "/Velm 100%",
       "в имени папки есть знак «%», с которым ярлыки не запускаются на части рабочих столов. Выберите имя "
       "без "
       "него."},
      {"a line break", h + "/Velm\n3", "в имени папки есть управляющий знак. Выберите другое имя."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto programs = standInPrograms();
    velmaro::Status r = InstallPayload(settingsFor(src.folder, c.target), payloadOf(programs));
    EXPECT_TRUE(r.is(InstallFailure::FolderNotCreated));
    std::string shown = velmaro::toUtf8(r.error());
    // Puts "~" for each occurrence of the home path, so that the table can hold fixed texts: a
    // message naming the scratch home's "taken" folder reads "~/taken". The search starts from the
    // front after a replacement and ends because the text holds one home path fewer each time.
    for (std::size_t at; (at = shown.find(home.path().string())) != std::string::npos;)
      shown.replace(at, home.path().string().size(), "~");
    EXPECT_EQ(shown, prefix + c.message);
    EXPECT_TRUE(fs::is_empty(home / "taken"));
    // The full listing also rules out a hidden work folder and the launchers' Desktop, .config and
    // .local folders.
    EXPECT_EQ(entriesOf(home.path()), (std::vector<std::string>{"dist", "file", "secret", "taken"}));
  }
}

// The order of the checks shows in the table: an empty first field is reported as such even when
// the second is filled, and a mismatch is reported just when both hold something. Nothing is
// trimmed or folded, so a single blank is a password and a capital letter makes a difference.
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
    // For an accepted pair the expected text is empty, so this also checks that a good status
    // carries no message.
    EXPECT_EQ(st.error(), velmaro::toCp1251(c.message));
    EXPECT_EQ(st.is(InstallFailure::PasswordRefused), !st.ok());
  }
}

// InstallPayload refuses an empty password by itself, without relying on a caller having run
// checkNewPassword first.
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

// A failed installation takes away what it made: nothing beside the
// source and the home's own folders remains, and the same target can be
// tried again at once.
void expectNothingLeft(const ScratchHome& home) {
  // Hidden names are listed too, so a forgotten work folder fails this as surely as a half-made
  // target. It suits just those tests that add nothing of their own to the home.
  EXPECT_EQ(entriesOf(home.path()), (std::vector<std::string>{"dist", "secret"}));
}

TEST(Installations, MissingManualLeavesNothingBehindAndSaysWhereToStart) {
  ScratchHome home;
  Source src(home);
  fs::remove(src.folder / "Readme.doc");
  const auto programs = standInPrograms();
  const std::string target = t1251(home / "Velm3");
  velmaro::Status r = InstallPayload(settingsFor(src.folder, target), payloadOf(programs));
  EXPECT_FALSE(r.ok());
  // The kind tells the caller where the trouble lies: the target folder was acceptable here, and
  // the distribution is what lacks a file.
  EXPECT_FALSE(r.is(InstallFailure::FolderNotCreated));
  EXPECT_EQ(r.error(),
            "В папке дистрибутива нет файла «"_w + t1251(src.folder) +
                "/Readme.doc». Запустите установщик из папки дистрибутива: рядом с ним лежат Readme.doc и "
                "папка «тесты»."_w);
  expectNothingLeft(home);
  // With the manual back, the same folder installs.
  spit(src.folder / "Readme.doc", "manual bytes\r\n");
  // Passes just because the failed attempt removed its target; a leftover Velm3 would be refused
  // as already existing.
  ASSERT_TRUE(InstallPayload(settingsFor(src.folder, target), payloadOf(programs)).ok());
  EXPECT_EQ(slurp(home / "Velm3" / "Readme.doc"), "manual bytes\r\n");
}

TEST(Installations, ManualThatIsAFolderOrAPipeIsRefused) {
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "a pipe" : "a folder");
    ScratchHome home;
    Source src(home);
    fs::remove(src.folder / "Readme.doc");
    // The else belongs to this if: the gtest macro is built to be used without braces and does not
    // capture it. A pipe matters because a plain open for reading waits for a writer, so an
    // installer that opened the manual before looking at its type would hang here.
    if (pipe) ASSERT_EQ(::mkfifo((src.folder / "Readme.doc").c_str(), 0644), 0);
    else fs::create_directory(src.folder / "Readme.doc");
    const auto programs = standInPrograms();
    velmaro::Status r = InstallPayload(settingsFor(src.folder, t1251(home / "Velm3")), payloadOf(programs));
    EXPECT_EQ(r.error(),
              "«"_w + t1251(src.folder) +
                  "/Readme.doc» — не обычный файл. Запустите установщик из папки дистрибутива: рядом с ним "
                  "лежат Readme.doc и папка «тесты»."_w);
    expectNothingLeft(home);
  }
}

// A manual planted as a link to a file the installing user may read (a
// roll-out runs as each user) is copied as the link: its target is never
// read into the installation.
TEST(Installations, ManualThatIsALinkIsCopiedAsTheLink) {
  ScratchHome home;
  Source src(home);
  fs::remove(src.folder / "Readme.doc");
  fs::create_symlink(home / "secret" / "key.txt", src.folder / "Readme.doc");
  const auto programs = standInPrograms();
  ASSERT_TRUE(InstallPayload(settingsFor(src.folder, t1251(home / "Velm3")), payloadOf(programs)).ok());
  EXPECT_TRUE(fs::is_symlink(home / "Velm3" / "Readme.doc"));
  EXPECT_EQ(fs::read_symlink(home / "Velm3" / "Readme.doc"), home / "secret" / "key.txt");
}

// The library is optional, unlike the manual. config.cfg names the test's path all the same, so a
// library put there later is found without editing the file.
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

// config.cfg names the folder the launchers start in: absolute, as the
// trainer needs it to find its test from any current folder.
TEST(Installations, TargetIsWrittenAbsoluteWithoutDotsOrAClosingSlash) {
  ScratchHome home;
  Source src(home);
  fs::create_directories(home / "школа");
  // Must follow the creation of the folder it enters. It is declared after home and so is
  // destroyed first, which takes the process out of the scratch home before that goes.
  InFolder in(home / "школа");
  const struct {
    const char* typed;
    const char* made;  // under the home folder
  } cases[] = {
      {"Velm3", "школа/Velm3"},
      {"./Velm4/", "школа/Velm4"},
      {"../Velm5", "Velm5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto programs = standInPrograms();
    ASSERT_TRUE(
        InstallPayload(settingsFor(src.folder, velmaro::toCp1251(c.typed)), payloadOf(programs)).ok());
    // Compares with the full path under the home: "../Velm5" typed in "школа" must come out as the
    // home's own Velm5, with no ".." left in it.
    EXPECT_EQ(linesOf(home / c.made / "config.cfg")[2],
              t1251(home / c.made) + "/тесты/Интернет/N1 Тест по теме Интернет.dat"_w);
    EXPECT_EQ(slurp(home / c.made / "Velmaro3"), programs.at(2));
  }
  EXPECT_EQ(absoluteTarget(t1251(home / "Velm3") + "//"), t1251(home / "Velm3"));
  // The root keeps its slash, as removing it would leave an empty name, and an empty name stays
  // empty instead of turning into the current folder.
  EXPECT_EQ(absoluteTarget("/"), "/");
  EXPECT_EQ(absoluteTarget(""), "");
}

// The file size limit makes the disk "fill" after a number of bytes: the
// write fails as on a full disk, without a special file system.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default this signal ends the process when a write passes the limit; ignored, it lets the
    // write return an error that the installer can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    // Lowers just the soft limit. An unprivileged process cannot raise a hard limit again, so the
    // destructor could not restore it.
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

TEST(Installations, FullDiskLeavesNothingBehindAndSaysWhatToDo) {
  const std::string tail =
      ": на диске нет места. Установка отменена, ничего из нее не осталось. Освободите место на диске и "
      "нажмите "
      "«Далее» снова.";
  const struct {
    // The limit holds for each file by itself, not for the sum of them. At 4096 bytes the 70 KB
    // gradebook is the file that fails; at 120 the one-letter programs fit, and config.cfg does
    // not, with its verifier, a report path of 20 bytes and a test path of more than 50.
    const char* where;
    rlim_t limit;
    std::map<int, std::string> programs;
    const char* failing;
  } cases[] = {
      // The journal's stand-in is 70 KB.
      {"writing a program", 4096, standInPrograms(), "gradebook"},
      // config.cfg holds a verifier of about a hundred bytes and two paths.
      {"writing config.cfg", 120, {{2, "t"}, {3, "r"}, {4, "g"}}, "config.cfg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ScratchHome home;
    Source src(home);
    // Declared outside the block, so that the limit is lifted before the result is examined and
    // before the second installation writes its files.
    velmaro::Status r;
    {
      FileSizeLimit limit(c.limit);
      r = InstallPayload(settingsFor(src.folder, t1251(home / "Velm3")), payloadOf(c.programs));
    }
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.is(InstallFailure::FolderNotCreated));
    EXPECT_EQ(r.error(), "Не удалось записать «"_w + t1251(home / "Velm3") + "/" + c.failing + "»"_w +
                             velmaro::toCp1251(tail));
    expectNothingLeft(home);
    // The disk has room again: the same folder installs.
    const auto programs = standInPrograms();
    EXPECT_TRUE(InstallPayload(settingsFor(src.folder, t1251(home / "Velm3")), payloadOf(programs)).ok());
  }
}

// An installation killed in the middle leaves no target, only its work
// folder; the next installation beside it removes that folder but keeps
// one that a running installation holds.
TEST(Installations, KilledInstallationLeavesOnlyAWorkFolderTheNextOneRemoves) {
  ScratchHome home;
  Source src(home);
  const auto programs = standInPrograms();
  const std::string target = t1251(home / "Velm3");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // SIGKILL cannot be caught, so no destructor or clean-up of the installer runs in the child.
  // Should the progress callback never be called, the child ends through _exit without running the
  // parent's exit handlers, and the check for a signal below fails.
  if (child == 0) {
    // Killed while the test library is copied.
    (void)InstallPayload(settingsFor(src.folder, target), payloadOf(programs),
                         [](std::uintmax_t, std::uintmax_t) { ::raise(SIGKILL); });
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> left = entriesOf(home.path());
  ASSERT_EQ(left.size(), 3u);
  // rfind with position 0 tests for a prefix; the rest of the name is left open.
  EXPECT_EQ(left[0].rfind(".Velm3.velmaro-install-", 0), 0u) << left[0];
  EXPECT_EQ(left[1], "dist");
  // The programs are already in the work folder when the library is being copied, yet no Velm3
  // exists: the target name appears just when the installation is complete.
  EXPECT_TRUE(fs::exists(home / left[0] / "Velmaro3"));

  // A work folder whose installation still runs (its lock held here).
  fs::create_directory(home / ".Other.velmaro-install-abcdef");
  const int held = ::open((home / ".Other.velmaro-install-abcdef").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  // The lock belongs to this open of the folder, so a second open finds it taken even within the
  // same process. That lets the test stand in for another running installation, provided the
  // descriptor stays open until the installation below is done.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // A link named like a work folder is no work folder.
  fs::create_directory_symlink(home / "secret", home / ".Link.velmaro-install-abcdef");

  ASSERT_TRUE(InstallPayload(settingsFor(src.folder, target), payloadOf(programs)).ok());
  ::close(held);
  // The killed installation's folder is gone, while the locked one and the link are still there.
  EXPECT_EQ(entriesOf(home.path()),
            (std::vector<std::string>{".Link.velmaro-install-abcdef", ".Other.velmaro-install-abcdef",
                                      ".config", ".local", "Desktop", "Velm3", "dist", "secret"}));
  // Had the link been taken for a work folder and emptied through its target, this file would be
  // lost.
  EXPECT_TRUE(fs::exists(home / "secret" / "key.txt"));
  EXPECT_EQ(slurp(home / "Velm3" / "gradebook"), programs.at(4));
}

// Errors that call for the same remedy share a text: a full disk and a used-up quota, or a missing
// right and a read-only file system. Another error is shown by its number, as with EIO, which is
// 5.
TEST(Installations, WriteFailureTextsSayWhyAndWhatToDo) {
  const struct {
    int err;
    const char* text;
  } cases[] = {
      {ENOSPC,
       "на диске нет места. Установка отменена, ничего из нее не осталось. Освободите место на диске и "
       "нажмите «Далее» снова."},
      {EDQUOT,
       "на диске нет места. Установка отменена, ничего из нее не осталось. Освободите место на диске и "
       "нажмите «Далее» снова."},
      {EACCES,
       "нет права записи. Установка отменена, ничего из нее не осталось. Укажите папку, в которую вы "
       "можете писать, например в своей домашней папке."},
      {EROFS,
       "нет права записи. Установка отменена, ничего из нее не осталось. Укажите папку, в которую вы можете "
       "писать, например в своей домашней папке."},
      {EIO,
       "ошибка ввода-вывода 5. Установка отменена, ничего из нее не осталось. Проверьте диск и нажмите "
       "«Далее» "
       "снова."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(writeFailureText("/home/u/Velm3/roster", c.err),
              "Не удалось записать «/home/u/Velm3/roster»: "_w + velmaro::toCp1251(c.text))
        << c.err;
}

}  // namespace
}  // namespace setup
