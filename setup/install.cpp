#include "setup/install.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/config.h"
#include "common/cp1251.h"
#include "common/roster.h"
#include "common/textfile.h"
#include "setup/launchers.h"
#include "setup/library.h"

namespace setup {

namespace fs = std::filesystem;
using velmaro::Status;
using namespace velmaro::literals;

namespace {

std::string joined(const std::string& folder, std::string_view name) {
  return folder + "/" + std::string(name);
}

Status cannotOpen(const std::string& path) { return Status::failure("Cannot open file " + path); }
Status cannotCreate(const std::string& path) { return Status::failure("Cannot create file " + path); }
Status streamWriteError() { return Status::failure("Stream write error"); }

// Copies everything `in` holds into `out`; false when the writing failed.
// `readFailed` tells a source that could not be read to the end.
bool pump(std::FILE* in, std::FILE* out, bool& readFailed) {
  char buffer[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    if (n > 0 && std::fwrite(buffer, 1, n, out) != n) return false;
    if (n < sizeof buffer) {
      readFailed = std::ferror(in) != 0;
      return true;
    }
  }
}

// The two-second steps of the packed date-and-time form, counted from the
// system clock's epoch (time zones move by whole minutes, so the step is the
// same in local time).
fs::file_time_type toTwoSeconds(fs::file_time_type t) {
  using namespace std::chrono;
  const auto sys = floor<seconds>(file_clock::to_sys(t));
  const auto count = sys.time_since_epoch().count();
  const auto even = count - (((count % 2) + 2) % 2);
  return file_clock::from_sys(sys_seconds(seconds(even)));
}

Status ioError(const Status& s) {
  if (s.code() == 0) return s;  // no system error behind it: the writer's words
  return Status::failure(ioErrorText(s.code()), s.code());
}

}  // namespace

std::string ioErrorText(int err) {
  switch (err) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return "Invalid filename";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
      return "File access denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(err);
  }
}

velmaro::Status checkNewPassword(const std::string& password, const std::string& repeated) {
  if (password.empty())
    return Status::failure(
        InstallFailure::PasswordRefused,
        "Введите пароль администратора: им открывают настройки тренажера, журнал оценок и учетные записи."_w);
  if (repeated.empty())
    return Status::failure(InstallFailure::PasswordRefused,
                           "Повторите пароль администратора во втором поле."_w);
  if (password != repeated)
    return Status::failure(InstallFailure::PasswordRefused,
                           "Пароли не совпадают: введите один и тот же пароль в оба поля."_w);
  return {};
}

bool CreateTargetFolder(const std::string& target) {
  if (target.empty() || target.find('?') != std::string::npos) return false;
  std::error_code ec;
  // create_directory reports an existing folder as "nothing created"; only
  // a folder made now counts.
  return fs::create_directory(velmaro::pathFrom1251(target), ec) && !ec;
}

Status CopyFileKeepDate(const std::string& from, const std::string& to) {
  const fs::path source = velmaro::pathFrom1251(from), copy = velmaro::pathFrom1251(to);
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return cannotOpen(from);
  const auto time = fs::last_write_time(source, ec);
  if (ec) return cannotOpen(from);
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) return cannotOpen(from);
  std::FILE* out = std::fopen(copy.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return cannotCreate(to);
  }
  bool readFailed = false;
  bool written = pump(in, out, readFailed);
  std::fclose(in);
  if (std::fclose(out) != 0) written = false;
  if (!written) return streamWriteError();
  if (readFailed) return cannotOpen(from);
  fs::last_write_time(copy, toTwoSeconds(time), ec);
  return {};
}

Status ExtractResourceToFile(std::string_view bytes, const std::string& path) {
  const fs::path file = velmaro::pathFrom1251(path);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return cannotCreate(path);
  bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0) written = false;
  if (!written) return streamWriteError();
  // Executable for everyone who may read it.
  std::error_code ec;
  const fs::perms p = fs::status(file, ec).permissions();
  fs::perms exec = fs::perms::none;
  if ((p & fs::perms::owner_read) != fs::perms::none) exec |= fs::perms::owner_exec;
  if ((p & fs::perms::group_read) != fs::perms::none) exec |= fs::perms::group_exec;
  if ((p & fs::perms::others_read) != fs::perms::none) exec |= fs::perms::others_exec;
  fs::permissions(file, exec, fs::perm_options::add, ec);
  if (ec) return cannotCreate(path);
  return {};
}

std::string defaultTestFile(const std::string& target) {
  return target + "/тесты/Интернет/N1 Тест по теме Интернет.dat"_w;
}

Status WriteDefaultConfig(const InstallSettings& s) {
  velmaro::Config c;
  c.parol = velmaro::makeVerifier(s.adminPassword);
  c.putotch = s.reportFolder;
  c.putstbas = defaultTestFile(s.targetFolder);
  c.podskaska = 1;
  c.parolpritest = 0;
  c.obshgrotkl = 0;
  return ioError(velmaro::writeConfig(velmaro::pathFrom1251(joined(s.targetFolder, "config.cfg")), c));
}

Status WriteDefaultRoster(const std::string& target) {
  return ioError(
      velmaro::saveRoster(velmaro::pathFrom1251(joined(target, "uchzap.adm")), {"Общая Группа"_w}, {}));
}

Status InstallPayload(const InstallSettings& s, const Payload& payload, const CopyProgress& progress) {
  // An installation never goes without a password of its own.
  if (auto st = checkNewPassword(s.adminPassword, s.adminPassword); !st) return st;
  if (!CreateTargetFolder(s.targetFolder))
    return Status::failure(InstallFailure::FolderNotCreated, "Невозможно создать заданный каталог"_w);

  if (auto st = CopyFileKeepDate(joined(s.sourceFolder, "Readme.doc"), joined(s.targetFolder, "Readme.doc"));
      !st)
    return st;
  for (const auto& program : kCarriedPrograms)
    if (auto st = ExtractResourceToFile(payload(program.resource), joined(s.targetFolder, program.fileName));
        !st)
      return st;
  CopyTestLibrary(velmaro::pathFrom1251(joined(s.sourceFolder, "тесты"_w)),
                  velmaro::pathFrom1251(s.targetFolder), progress);
  if (auto st = WriteDefaultConfig(s); !st) return st;
  if (auto st = WriteDefaultRoster(s.targetFolder); !st) return st;
  CreateShortcuts(s.targetFolder, LauncherFolders::forCurrentUser());
  return {};
}

}  // namespace setup
