/*
 * Runs an installation from the command line, from checking the options to listing what was made.
 * Text arrives in UTF-8 and is turned into Windows-1251 for the settings, and say turns messages
 * back for the terminal. Password, target and optional paths are all checked before InstallPayload
 * is called, so a refused argument stops the run before the installation starts. The exit code is
 * 2 for a wrong combination of options, 1 for a refused value or failed installation, and 0
 * otherwise.
 */
#include "setup/unattended.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/folders.h"
#include "setup/defaults.h"
#include "setup/launchers.h"

namespace setup {

namespace fs = std::filesystem;
using velmaro::Status;

namespace {

// The password (UTF-8) as Windows-1251, or why not.
velmaro::Result<std::string> passwordFrom(const std::string& utf8) {
  if (const auto missing = velmaro::firstWithout1251(utf8)) {
    char code[16];
    // At least four digits: "ü" is shown as U+00FC, while a character beyond the first 65536 takes
    // five or six. The buffer has room for eight.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing->character));
    return {
        {},
        Status::failure(velmaro::toCp1251(std::string("В пароле есть знак ") + code +
                                          ", которого нет в кодировке Windows-1251: программы не смогут его "
                                          "проверить. Выберите другой пароль."))};
  }
  return {velmaro::toCp1251(utf8), {}};
}

// A path of the command line, absolute, as Windows-1251.
velmaro::Result<std::string> pathFrom(const std::string& utf8) {
  std::error_code ec;
  // An empty argument stays an empty path instead of turning into the current folder. Normalising
  // works on the text alone, so the folder need not exist yet.
  const fs::path absolute = utf8.empty() ? fs::path() : fs::absolute(fs::path(utf8), ec).lexically_normal();
  if (Status held = platform::pathFor1251(absolute); !held) return {{}, held};
  return {velmaro::toCp1251(absolute.string()), {}};
}

// The first line of `bytes`, without its end.
std::string firstLine(const std::string& bytes) {
  // Without a line end, find gives npos and substr takes everything. From "abc\r\ndef" the result
  // is "abc", the "\r" going in the next step.
  std::string line = bytes.substr(0, bytes.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Both sources drop a closing "\r", so a password saved with Windows line ends is the same from a
// file as from standard input. The reading error comes in Windows-1251 and is converted to UTF-8
// to be joined with the file name, then the whole message is converted back.
velmaro::Result<std::string> readPassword(const velmaro::CommandLine& line, std::istream& in) {
  std::string utf8;
  if (line.has("--password-stdin")) {
    std::getline(in, utf8);
    if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
  } else {
    const std::string file = line.value("--password-file");
    const velmaro::Result<std::string> bytes = velmaro::readFileBytes(fs::path(file), 64 * 1024);
    if (!bytes)
      return {{},
              Status::failure(velmaro::toCp1251("Не удается прочитать файл пароля «" + file +
                                                "»: " + velmaro::toUtf8(bytes.status.error())))};
    utf8 = firstLine(bytes.value);
  }
  return passwordFrom(utf8);
}

void say(std::FILE* to, const std::string& text1251) {
  std::fprintf(to, "%s\n", velmaro::toUtf8(text1251).c_str());
}

// Takes its text in UTF-8 and prints it directly, unlike say, which expects Windows-1251.
int wrongCall(std::FILE* err, const std::string& why) {
  std::fprintf(err, "Velmarosetup3: %s\n(Velmarosetup3 --help: что программа принимает)\n", why.c_str());
  return 2;
}

}  // namespace

std::vector<velmaro::Option> unattendedOptions() {
  return {
      {"--target", "ПАПКА", "установить без окон в новую папку ПАПКА"},
      {"--password-file", "ФАЙЛ", "пароль администратора: первая строка файла ФАЙЛ"},
      {"--password-stdin", "", "пароль администратора: первая строка стандартного ввода"},
      {"--report-folder", "ПАПКА", "папка отчетов (без нее: Otchet в домашней папке)"},
      {"--test", "ФАЙЛ", "тест, который тренажер загружает при запуске (без него: пример из папки «тесты»)"},
      {"--no-launchers", "", "не создавать ярлыки в меню и на рабочем столе"},
  };
}

// Any option of the table counts, not just --target. A call with only --test therefore reaches
// runUnattended and is refused with a message, where it would otherwise open the wizard and lose
// the option.
bool wantsUnattended(const velmaro::CommandLine& line) {
  for (const auto& option : unattendedOptions())
    if (line.has(option.name)) return true;
  return false;
}

int runUnattended(const velmaro::CommandLine& line, const std::string& sourceFolder, const Payload& payload,
                  std::istream& in, std::FILE* out, std::FILE* err) {
  if (!line.has("--target")) return wrongCall(err, "без окон устанавливают с --target ПАПКА.");
  // Equal answers mean both options or neither, and both cases are refused.
  if (line.has("--password-file") == line.has("--password-stdin"))
    return wrongCall(err,
                     "пароль администратора задают одним из --password-file ФАЙЛ и --password-stdin "
                     "(в командной строке пароль увидят другие пользователи).");
  auto fail = [&](const Status& st) {
    say(err, st.error());
    return 1;
  };

  const auto password = readPassword(line, in);
  if (!password) return fail(password.status);
  // There is no second entry to compare here, so the password is passed as its own repetition and
  // the remaining rules of the wizard's check apply.
  if (auto st = checkNewPassword(password.value, password.value); !st) return fail(st);
  const auto target = pathFrom(line.value("--target"));
  if (!target) return fail(target.status);
  // Starts from the same defaults as the wizard; the options below replace single fields only when
  // given.
  InstallSettings settings = installSettings(sourceFolder, target.value, password.value);
  if (line.has("--report-folder")) {
    const auto reports = pathFrom(line.value("--report-folder"));
    if (!reports) return fail(reports.status);
    settings.reportFolder = reports.value;
  }
  if (line.has("--test")) {
    const auto test = pathFrom(line.value("--test"));
    if (!test) return fail(test.status);
    settings.testFile = test.value;
  }
  settings.launchers = !line.has("--no-launchers");

  if (const Status installed = InstallPayload(settings, payload); !installed) return fail(installed);

  using velmaro::literals::operator""_w;
  say(out, "Установлено в папку "_w + settings.targetFolder + " из "_w + sourceFolder + ".");
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(velmaro::pathFrom1251(settings.targetFolder), ec))
    names.push_back(velmaro::pathTo1251(entry.path().filename()));
  // A directory iterator promises no order, so sorting keeps the listing the same from run to run.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) say(out, "  "_w + name);
  say(out, "config.cfg: пароль администратора задан, папка отчетов "_w + settings.reportFolder + ", тест "_w +
               (settings.testFile.empty() ? defaultTestFile(settings.targetFolder) : settings.testFile) +
               ".");
  // A missing test file only brings a warning; the installation is done and the exit code stays 0.
  if (!settings.testFile.empty() && !fs::exists(velmaro::pathFrom1251(settings.testFile), ec))
    say(err, "Предупреждение: файла теста "_w + settings.testFile +
                 " пока нет; тренажер скажет об этом при запуске, пока его не положат на место."_w);
  if (!settings.launchers) {
    say(out, "Ярлыки не создавались (--no-launchers)."_w);
    return 0;
  }
  say(out, "Ярлыки:"_w);
  // Only the paths are used, and they do not depend on the programs folder, so it is left out.
  // Checking that each file exists matters because CreateShortcuts passes over failed writes
  // silently.
  for (const auto& file : launcherFiles(settings.targetFolder, LauncherFolders::forCurrentUser()))
    if (fs::exists(file.path, ec)) say(out, "  "_w + velmaro::pathTo1251(file.path));
  return 0;
}

}  // namespace setup
