#include "setup/install.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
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

// What the temporary folder of an installation into "NAME" is called:
// ".NAME" followed by this and six random letters.
constexpr std::string_view kWorkMark = ".velmaro-install-";

std::string joined(const std::string& folder, std::string_view name) {
  return folder + "/" + std::string(name);
}

// «text» in the messages' quotes.
std::string inQuotes(const std::string& text) { return "«"_w + text + "»"_w; }

Status folderRefused(const std::string& why) {
  return Status::failure(InstallFailure::FolderNotCreated, "Невозможно создать заданный каталог: "_w + why);
}

Status writeFailure(const std::string& shownAs, int err) {
  return Status::failure(writeFailureText(shownAs, err), err);
}

// A file descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now; false (errno set) when the close reported a failed write.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Every byte of `bytes` to `fd`; false with errno set when a write failed.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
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

std::string distributionAdvice() {
  return "Запустите установщик из папки дистрибутива: рядом с ним лежат Readme.doc и папка «тесты»."_w;
}

// The folder an installation works in until it is renamed into its target:
// made new beside the target and locked for as long as this object lives,
// so that another installation can tell it from one that was killed. A
// failed installation removes it whole.
class WorkFolder {
 public:
  WorkFolder() = default;
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  ~WorkFolder() {
    if (!path_.empty()) {
      std::error_code ec;
      fs::remove_all(path_, ec);
    }
  }

  // Makes the folder beside `target` (absolute); errno tells a failure.
  bool make(const fs::path& target) {
    std::random_device random;
    const char* const letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = "." + target.filename().string() + std::string(kWorkMark);
      for (int i = 0; i < 6; ++i) name += letters[random() % 62];
      const fs::path candidate = target.parent_path() / name;
      // The user's own mask gives the folder its modes, as for any folder
      // the user makes.
      if (::mkdir(candidate.c_str(), 0777) != 0) {
        if (errno == EEXIST) continue;
        return false;
      }
      path_ = candidate;
      lock_.reset(::open(candidate.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      struct stat byName {
      }, held{};
      // Locked, and still the folder made (another installation's clean-up
      // could have taken it in between).
      if (!lock_ || ::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(lock_.get(), &held) != 0 ||
          ::lstat(candidate.c_str(), &byName) != 0 || byName.st_ino != held.st_ino ||
          byName.st_dev != held.st_dev) {
        if (errno == 0) errno = EIO;
        return false;
      }
      return true;
    }
    errno = EEXIST;
    return false;
  }

  const fs::path& path() const { return path_; }

  // Renamed into `target`, which must not exist; errno tells a failure.
  bool moveTo(const fs::path& target) {
    int r = ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without the no-replace rename: a plain rename, which
      // would take the place of an empty folder, after a look.
      struct stat st {};
      if (::lstat(target.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
      }
      r = ::rename(path_.c_str(), target.c_str());
    }
    if (r != 0) return false;
    path_.clear();
    return true;
  }

 private:
  fs::path path_;
  Descriptor lock_;
};

}  // namespace

std::string writeFailureText(const std::string& shownAs, int err) {
  std::string reason, advice;
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      reason = "на диске нет места"_w;
      advice = "Освободите место на диске и нажмите «Далее» снова."_w;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      reason = "нет права записи"_w;
      advice = "Укажите папку, в которую вы можете писать, например в своей домашней папке."_w;
      break;
    default:
      reason = "ошибка ввода-вывода "_w + std::to_string(err);
      advice = "Проверьте диск и нажмите «Далее» снова."_w;
  }
  return "Не удалось записать "_w + inQuotes(shownAs) + ": "_w + reason +
         ". Установка отменена, ничего из нее не осталось. "_w + advice;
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

std::string absoluteTarget(const std::string& typed) {
  if (typed.empty()) return typed;
  std::error_code ec;
  fs::path p = fs::absolute(velmaro::pathFrom1251(typed), ec).lexically_normal();
  if (ec) return typed;
  if (p.filename().empty() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return velmaro::pathTo1251(p);
}

Status checkTargetFolder(const std::string& target) {
  if (target.empty()) return folderRefused("укажите папку для установки."_w);
  for (const char c : target) {
    if (c == '?')
      return folderRefused(
          "в имени папки есть знак «?» (им записывается и буква, которой нет в кодировке Windows-1251). Выберите имя без него."_w);
    if (c == '%')
      return folderRefused(
          "в имени папки есть знак «%», с которым ярлыки не запускаются на части рабочих столов. Выберите имя без него."_w);
    if (static_cast<unsigned char>(c) < 32)
      return folderRefused("в имени папки есть управляющий знак. Выберите другое имя."_w);
  }
  const fs::path folder = velmaro::pathFrom1251(target);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode))
      return folderRefused(
          "папка "_w + inQuotes(target) +
          " уже существует. Укажите новую папку: установщик создает ее сам и не пишет в существующую."_w);
    return folderRefused(inQuotes(target) + " уже есть, и это не папка. Укажите другое имя."_w);
  }
  const std::string parent = velmaro::pathTo1251(folder.parent_path());
  if (folder.parent_path() == folder || ::stat(folder.parent_path().c_str(), &st) != 0)
    return folderRefused("нет папки "_w + inQuotes(parent) +
                         ", в которой она должна быть. Создайте ее или укажите другую."_w);
  if (!S_ISDIR(st.st_mode)) return folderRefused(inQuotes(parent) + " — не папка. Укажите другую."_w);
  return {};
}

Status CopyFileKeepDate(const std::string& from, const std::string& to, const std::string& shownAs) {
  const fs::path source = velmaro::pathFrom1251(from), copy = velmaro::pathFrom1251(to);
  struct stat st {};
  if (::lstat(source.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT)
      return Status::failure(
          "В папке дистрибутива нет файла "_w + inQuotes(from) + ". "_w + distributionAdvice(), err);
    return Status::failure("Не удается прочитать "_w + inQuotes(from) + ". "_w + distributionAdvice(), err);
  }
  if (S_ISLNK(st.st_mode)) {
    std::error_code ec;
    const fs::path leadsTo = fs::read_symlink(source, ec);
    if (!ec) fs::create_symlink(leadsTo, copy, ec);
    return ec ? writeFailure(shownAs, ec.value()) : Status{};
  }
  // Opened without following a link that takes the file's place meanwhile,
  // and without waiting on a pipe.
  Descriptor in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!in || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
    return Status::failure(inQuotes(from) + " — не обычный файл. "_w + distributionAdvice());
  Descriptor out(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!out) return writeFailure(shownAs, errno);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      return Status::failure("Не удается прочитать "_w + inQuotes(from) + ". "_w + distributionAdvice(), err);
    }
    if (n == 0) break;
    if (!writeAll(out.get(), {buffer, static_cast<std::size_t>(n)})) return writeFailure(shownAs, errno);
  }
  if (!out.close()) return writeFailure(shownAs, errno);
  std::error_code ec;
  const auto time =
      fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(st.st_mtim.tv_sec)) +
                                          std::chrono::nanoseconds(st.st_mtim.tv_nsec));
  fs::last_write_time(copy, toTwoSeconds(time), ec);
  return {};
}

Status ExtractResourceToFile(std::string_view bytes, const std::string& path, const std::string& shownAs) {
  const fs::path file = velmaro::pathFrom1251(path);
  // Executable for everyone who may read it: the user's mask decides.
  Descriptor out(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0777));
  if (!out) return writeFailure(shownAs, errno);
  if (!writeAll(out.get(), bytes) || !out.close()) return writeFailure(shownAs, errno);
  return {};
}

std::string defaultTestFile(const std::string& target) {
  return target + "/тесты/Интернет/N1 Тест по теме Интернет.dat"_w;
}

Status WriteDefaultConfig(const InstallSettings& s, const std::string& folder) {
  velmaro::Config c;
  c.parol = velmaro::makeVerifier(s.adminPassword);
  c.putotch = s.reportFolder;
  c.putstbas = s.testFile.empty() ? defaultTestFile(s.targetFolder) : s.testFile;
  c.podskaska = 1;
  c.parolpritest = 0;
  c.obshgrotkl = 0;
  const Status st = velmaro::writeConfig(velmaro::pathFrom1251(joined(folder, "config.cfg")), c);
  return st ? st : writeFailure(joined(s.targetFolder, "config.cfg"), st.code() ? st.code() : EIO);
}

Status WriteDefaultRoster(const std::string& folder, const std::string& shownFolder) {
  const Status st =
      velmaro::saveRoster(velmaro::pathFrom1251(joined(folder, "uchzap.adm")), {"Общая Группа"_w}, {});
  return st ? st : writeFailure(joined(shownFolder, "uchzap.adm"), st.code() ? st.code() : EIO);
}

void removeAbandonedInstallations(const std::string& parentText) {
  const fs::path parent = velmaro::pathFrom1251(parentText);
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < 2 || name[0] != '.' || name.find(kWorkMark) == std::string::npos) continue;
    // Only a folder itself (never a link to one), and only when no
    // installation holds its lock.
    Descriptor held(::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!held || ::flock(held.get(), LOCK_EX | LOCK_NB) != 0) continue;
    std::error_code e;
    fs::remove_all(it->path(), e);
  }
}

Status InstallPayload(const InstallSettings& typed, const Payload& payload, const CopyProgress& progress) {
  // An installation never goes without a password of its own.
  if (auto st = checkNewPassword(typed.adminPassword, typed.adminPassword); !st) return st;
  InstallSettings s = typed;
  s.targetFolder = absoluteTarget(typed.targetFolder);
  if (auto st = checkTargetFolder(s.targetFolder); !st) return st;

  const fs::path target = velmaro::pathFrom1251(s.targetFolder);
  removeAbandonedInstallations(velmaro::pathTo1251(target.parent_path()));
  WorkFolder work;
  if (!work.make(target)) {
    const int err = errno;
    if (err == EACCES || err == EPERM || err == EROFS)
      return folderRefused("нет права записи в папку "_w +
                           inQuotes(velmaro::pathTo1251(target.parent_path())) +
                           ". Укажите папку, в которую вы можете писать, например в своей домашней папке."_w);
    return folderRefused("папку "_w + inQuotes(s.targetFolder) + " не удалось создать (ошибка "_w +
                         std::to_string(err) + "). Укажите другую папку."_w);
  }
  const std::string folder = velmaro::pathTo1251(work.path());
  auto shown = [&](std::string_view name) { return joined(s.targetFolder, name); };

  if (auto st = CopyFileKeepDate(joined(s.sourceFolder, "Readme.doc"), joined(folder, "Readme.doc"),
                                 shown("Readme.doc"));
      !st)
    return st;
  // From the package, the launchers start the package's programs: the
  // installation holds the user's data only.
  for (const auto& program : kCarriedPrograms) {
    if (!systemProgramsFolder().empty()) break;
    if (auto st = ExtractResourceToFile(payload(program.resource), joined(folder, program.fileName),
                                        shown(program.fileName));
        !st)
      return st;
  }
  CopyTestLibrary(velmaro::pathFrom1251(joined(s.sourceFolder, "тесты"_w)), work.path(), progress);
  if (auto st = WriteDefaultConfig(s, folder); !st) return st;
  if (auto st = WriteDefaultRoster(folder, s.targetFolder); !st) return st;
  if (!work.moveTo(target)) {
    const int err = errno;
    if (err == EEXIST || err == ENOTEMPTY)
      return folderRefused("папка "_w + inQuotes(s.targetFolder) +
                           " появилась, пока шла установка. Укажите новую папку и нажмите «Далее» снова."_w);
    return writeFailure(s.targetFolder, err);
  }
  if (s.launchers) CreateShortcuts(s.targetFolder, LauncherFolders::forCurrentUser());
  return {};
}

}  // namespace setup
