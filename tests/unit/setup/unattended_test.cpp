#include "setup/unattended.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "common/config.h"
#include "support.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using namespace velmaro::literals;
using namespace testing;

const velmaro::ProgramUsage kUsage{
    .command = "Velmarosetup3", .description = "", .programFolder = false, .options = unattendedOptions()};

// A stream whose text is had when it is closed.
class Captured {
 public:
  Captured() : file_(::open_memstream(&text_, &size_)) {}
  ~Captured() {
    if (file_) std::fclose(file_);
    std::free(text_);
  }
  std::FILE* file() const { return file_; }
  // The buffer and its size are current only after a flush or close, so the stream is closed
  // before the copy is made. Call this once, after the last write; the null file_ then keeps the
  // destructor from closing the stream again.
  std::string text() {
    std::fclose(file_);
    file_ = nullptr;
    return std::string(text_, size_);
  }

 private:
  // text_ and size_ must stay declared before file_: members are initialised in that order, and
  // open_memstream needs both addresses after they have been set to null and zero.
  char* text_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

struct Outcome {
  // Stays -1 when the arguments parse but do not ask for an unattended installation, so such a run
  // matches no status expected below.
  int status = -1;
  std::string out, err;  // UTF-8
};

// The installer's command line as main reads it, then the installation
// without windows from `source` with `input` as standard input.
Outcome install(const fs::path& source, std::vector<std::string> args, const std::string& input = {}) {
  args.insert(args.begin(), "Velmarosetup3");
  // The pointers are taken once args is complete, as a later insert could move the strings and
  // leave argv dangling.
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  Captured out, err;
  const velmaro::CommandLine line =
      velmaro::readCommandLine(static_cast<int>(argv.size()), argv.data(), kUsage, out.file(), err.file());
  Outcome r;
  // payloadOf keeps a reference to this map, so the map must outlive the payload.
  static const auto programs = standInPrograms();
  std::istringstream in(input);
  if (line.exitCode) r.status = *line.exitCode;
  else if (wantsUnattended(line))
    r.status = runUnattended(line, t1251(source), payloadOf(programs), in, out.file(), err.file());
  r.out = out.text();
  r.err = err.text();
  return r;
}

struct Distribution {
  explicit Distribution(const ScratchHome& home) : folder(home / "dist") {
    fs::create_directories(folder / "тесты" / "Интернет");
    spit(folder / "Readme.doc", "manual\r\n");
    spit(folder / "тесты" / "Интернет" / "N1 Тест по теме Интернет.dat", "test\r\n");
  }
  fs::path folder;
};

std::vector<std::string> configOf(const fs::path& folder) {
  return velmaro::splitLines(slurp(folder / "config.cfg"));
}

TEST(UnattendedInstallations, PasswordFromStandardInputAndTheAnswersGoIntoConfigAndLaunchers) {
  ScratchHome home;
  Distribution dist(home);
  const fs::path target = home / "Учитель 2" / "Velm3";
  // Only the parent is made, because an existing target is refused.
  fs::create_directories(target.parent_path());
  const Outcome r = install(dist.folder,
                            {"--target", target.string(), "--password-stdin", "--report-folder",
                             (home / "Отчеты").string(), "--test", (home / "Физика.txt").string()},
                            "Школа 7\r\nне пароль\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto config = configOf(target);
  ASSERT_EQ(config.size(), 6u);
  EXPECT_TRUE(velmaro::checkPassword("Школа 7"_w, config[0]));
  // The input's first line ends in "\r\n": the carriage return must not become part of the
  // password, and the second line is not read as one.
  EXPECT_FALSE(velmaro::checkPassword("Школа 7\r"_w, config[0]));
  EXPECT_FALSE(velmaro::checkPassword("quorbandle", config[0]));
  EXPECT_EQ(config[1], t1251(home / "Отчеты"));
  EXPECT_EQ(config[2], t1251(home / "Физика.txt"));
  EXPECT_EQ(slurp(target / "Readme.doc"), "manual\r\n");
  EXPECT_TRUE(fs::exists(target / "тесты" / "Интернет" / "N1 Тест по теме Интернет.dat"));
  EXPECT_TRUE(fs::exists(home / "Desktop" / "Velmaro3.desktop"));
  const fs::path trainerEntry = home / ".local/share/applications/velmaro-trainer.desktop";
  EXPECT_NE(slurp(trainerEntry).find("Path=" + target.string() + "\n"), std::string::npos);
  // What it did, for the administrator's log.
  EXPECT_NE(r.out.find("Установлено в папку " + target.string() + " из " + dist.folder.string() + "."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  config.cfg\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  " + trainerEntry.string() + "\n"), std::string::npos) << r.out;
  // The password must not get into the log.
  EXPECT_EQ(r.out.find("Школа 7"), std::string::npos);
  // The test file is not there yet: said, not refused.
  EXPECT_NE(r.err.find("Предупреждение: файла теста " + (home / "Физика.txt").string() + " пока нет"),
            std::string::npos)
      << r.err;
}

TEST(UnattendedInstallations, PasswordFileRelativeTargetAndNoLaunchers) {
  ScratchHome home;
  Distribution dist(home);
  spit(home / "пароль", "из файла\nвторая строка\n");
  fs::create_directories(home / "work");
  const fs::path old = fs::current_path();
  // Both relative paths start from home/work: "../Velm3" means home/Velm3 and "../пароль" means
  // home/пароль.
  fs::current_path(home / "work");
  const Outcome r =
      install(dist.folder, {"--target", "../Velm3", "--password-file", "../пароль", "--no-launchers"});
  // Restored before the first ASSERT, which would leave the test early and keep later tests in the
  // scratch folder.
  fs::current_path(old);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto config = configOf(home / "Velm3");
  EXPECT_TRUE(velmaro::checkPassword("из файла"_w, config[0]));
  // Without --test the configuration names the test from the copied library, by its absolute path
  // although the target was given as a relative one.
  EXPECT_EQ(config[2], t1251(home / "Velm3") + "/тесты/Интернет/N1 Тест по теме Интернет.dat"_w);
  EXPECT_FALSE(fs::exists(home / "Desktop"));
  EXPECT_FALSE(fs::exists(home / ".local"));
  EXPECT_NE(r.out.find("Ярлыки не создавались (--no-launchers)."), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST(UnattendedInstallations, RefusalsSayWhyOnStandardErrorAndLeaveNothing) {
  ScratchHome home;
  Distribution dist(home);
  fs::create_directories(home / "taken");
  spit(home / "пустой", "\n");
  const std::string taken = (home / "taken").string(), fresh = (home / "Velm3").string();
  // Status 2 stands for a wrong set of options, 1 for a value that is refused. An empty err
  // matches any text, so the --password case checks the status but not the wording. In "Пароль€ž"
  // the euro sign has a Windows-1251 code, so the message names U+017E, the first character
  // without one.
  const struct {
    const char* why;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string err;  // the start of standard error
  } cases[] = {
      {"no target",
       {"--password-stdin"},
       "п\n",
       2,
       "Velmarosetup3: без окон устанавливают с --target ПАПКА."},
      {"no password source",
       {"--target", fresh},
       "",
       2,
       "Velmarosetup3: пароль администратора задают одним из --password-file ФАЙЛ и --password-stdin"},
      {"both password sources",
       {"--target", fresh, "--password-stdin", "--password-file", "x"},
       "",
       2,
       "Velmarosetup3: пароль администратора задают одним из"},
      {"a password on the command line", {"--target", fresh, "--password", "секрет"}, "", 2, ""},
      {"empty standard input",
       {"--target", fresh, "--password-stdin"},
       "",
       1,
       "Введите пароль администратора: им открывают настройки тренажера, журнал оценок и учетные записи.\n"},
      {"empty first line of the file",
       {"--target", fresh, "--password-file", (home / "пустой").string()},
       "",
       1,
       "Введите пароль администратора"},
      {"missing password file",
       {"--target", fresh, "--password-file", (home / "нет").string()},
       "",
       1,
       "Не удается прочитать файл пароля «" + (home / "нет").string() + "»"},
      {"a password character without a Windows-1251 form",
       {"--target", fresh, "--password-stdin"},
       "Пароль€ž\n",
       1,
       "В пароле есть знак U+017E, которого нет в кодировке Windows-1251: программы не смогут его "
       "проверить."},
      {"a target character without a Windows-1251 form",
       {"--target", (home / "Zürich").string(), "--password-stdin"},
       "п\n",
       1,
       "Путь " + (home / "Z?rich").string() + " не подходит: в имени \"Z?rich\" есть знак U+00FC"},
      {"existing target",
       {"--target", taken, "--password-stdin"},
       "п\n",
       1,
       "Невозможно создать заданный каталог: папка «" + taken + "» уже существует."},
      {"percent sign",
       {"--target", fresh + "%", "--password-stdin"},
       "п\n",
       1,
       "Невозможно создать заданный каталог: в имени папки есть знак «%»"},
  };
  // The cases share one home, so a folder left by one refusal would change the result of the next;
  // hence the disk is checked after each.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Outcome r = install(dist.folder, c.args, c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(home / "Velm3"));
    EXPECT_TRUE(fs::is_empty(home / "taken"));
    EXPECT_FALSE(fs::exists(home / "Desktop"));
  }
}

}  // namespace
}  // namespace setup
