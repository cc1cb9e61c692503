// Saves on a failing device: the file system calls of common/ are replaced
// through the seam, and what is on disk afterwards is checked.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "common/cp1251.h"
#include "common/filecalls.h"
#include "common/textfile.h"
#include "support.h"

namespace velmaro {
namespace {
using testing::ScratchDir;
using testing::slurp;
using testing::spit;
namespace fs = std::filesystem;

bool exists(int dir, const char* name) {
  struct stat st {};
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// A file system that will not rename over an existing file, with the error
// a server answers.
FileCalls refusingRenameOver(int err, int* pauses = nullptr) {
  FileCalls calls;
  calls.renameat = [err](int fromDir, const char* from, int toDir, const char* to) {
    if (exists(toDir, to)) {
      errno = err;
      return -1;
    }
    return ::renameat(fromDir, from, toDir, to);
  };
  calls.pause = [pauses](int) {
    if (pauses) ++*pauses;
  };
  return calls;
}

TEST(AtomicSaves, RenameOverRefusedReplacesThroughAnAsideName) {
  for (int err : {EPERM, EEXIST, EACCES}) {
    ScratchDir dir;
    spit(dir / "uchzap.adm", "old\r\n");
    ScopedFileCalls refusing(refusingRenameOver(err));
    Status saved = writeFileAtomic(dir / "uchzap.adm", "new\r\n");
    EXPECT_TRUE(saved) << std::strerror(err) << ": " << saved.error();
    EXPECT_EQ(slurp(dir / "uchzap.adm"), "new\r\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"uchzap.adm"});
  }
}

// The old file went aside and the new one cannot move in: the old one goes
// back; when even that fails it stays whole under the aside name, and the
// outcome says the file is not at its name any more.
TEST(AtomicSaves, NewFileThatCannotMoveInPutsTheOldOneBack) {
  for (bool backRefused : {false, true}) {
    ScratchDir dir;
    const std::string name = "5 Оценка Иванов.txt";
    spit(dir / name, "old\r\n");
    std::string temp, aside;
    FileCalls calls;
    calls.renameat = [&](int fromDir, const char* from, int toDir, const char* to) {
      if (temp.empty()) temp = from;
      if (aside.empty() && from == name) aside = to;
      const bool refused = exists(toDir, to) || from == temp || (backRefused && from == aside);
      if (refused) {
        errno = EPERM;
        return -1;
      }
      return ::renameat(fromDir, from, toDir, to);
    };
    ScopedFileCalls refusing(calls);
    Status saved = writeFileAtomic(dir / name, "new\r\n");
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.is(SaveFailure::PreviousLost), backRefused);
    const std::string kept = backRefused ? aside : name;
    EXPECT_EQ(slurp(dir / kept), "old\r\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{kept});
    if (backRefused) {
      EXPECT_NE(toUtf8(saved.error()).find(aside), std::string::npos) << toUtf8(saved.error());
      EXPECT_FALSE(aside.ends_with(".txt"));
    }
  }
}

// Busy for a while, then free: the save waits and succeeds. Busy for good:
// it gives up after about a second with the old file whole.
TEST(AtomicSaves, BusyRenameIsRetriedForAboutASecond) {
  struct Case {
    int busyTimes;
    bool saved;
  };
  for (Case c : {Case{2, true}, Case{1000, false}}) {
    ScratchDir dir;
    spit(dir / "uchzap.adm", "old\r\n");
    int busy = c.busyTimes;
    int waited = 0;
    FileCalls calls;
    calls.renameat = [&busy](int fromDir, const char* from, int toDir, const char* to) {
      if (busy > 0) {
        --busy;
        errno = EBUSY;
        return -1;
      }
      return ::renameat(fromDir, from, toDir, to);
    };
    calls.pause = [&waited](int ms) { waited += ms; };
    ScopedFileCalls busyFile(calls);
    Status saved = writeFileAtomic(dir / "uchzap.adm", "new\r\n");
    EXPECT_EQ(saved.ok(), c.saved) << c.busyTimes;
    EXPECT_FALSE(saved.is(SaveFailure::PreviousLost));
    EXPECT_EQ(slurp(dir / "uchzap.adm"), c.saved ? "new\r\n" : "old\r\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"uchzap.adm"});
    EXPECT_GT(waited, 0);
    EXPECT_LE(waited, 1100);
  }
}

TEST(AtomicSaves, FailingCloseOrFlushKeepsTheOldFile) {
  for (const char* failing : {"close", "fsync", "write"}) {
    ScratchDir dir;
    spit(dir / "config.cfg", "old\r\n");
    FileCalls calls;
    std::string which = failing;
    if (which == "close")
      calls.close = [](int fd) {
        ::close(fd);
        errno = EIO;
        return -1;
      };
    if (which == "fsync")
      calls.fsync = [](int) {
        errno = EIO;
        return -1;
      };
    if (which == "write")
      calls.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
      };
    ScopedFileCalls broken(calls);
    Status saved = writeFileAtomic(dir / "config.cfg", "new\r\n");
    EXPECT_FALSE(saved) << failing;
    EXPECT_FALSE(saved.is(SaveFailure::PreviousLost)) << failing;
    EXPECT_EQ(slurp(dir / "config.cfg"), "old\r\n") << failing;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"config.cfg"}) << failing;
  }
}

// A device that stores other bytes than it was given (or nothing at all, as
// the 0-byte reports of a colliding upload): the save is reported failed.
TEST(AtomicSaves, ReadBackThatDiffersFailsTheSave) {
  struct Case {
    std::size_t size;
    bool truncate;  // the file ends up empty, else one byte differs
  };
  for (Case c : {Case{5, false}, Case{5, true}, Case{3u << 20, true}}) {
    ScratchDir dir;
    spit(dir / "r.txt", "old\r\n");
    FileCalls calls;
    calls.read = [](int fd, void* data, std::size_t size) -> ssize_t {
      ssize_t n = ::read(fd, data, size);
      if (n > 0) static_cast<char*>(data)[0] ^= 1;
      return n;
    };
    if (c.truncate)
      calls.close = [](int fd) {
        // A close that empties the file it closes: the read-back must see it.
        if (::ftruncate(fd, 0) != 0) return -1;
        return ::close(fd);
      };
    ScopedFileCalls lying(calls);
    Status saved = writeFileAtomic(dir / "r.txt", std::string(c.size, 'x'));
    EXPECT_FALSE(saved) << c.size << " " << c.truncate;
    EXPECT_TRUE(saved.is(SaveFailure::PreviousLost));
  }
}

// The temporary file is opened once: the descriptor of its exclusive
// creation is the one written, flushed, given the mode and closed; nothing
// opens it again.
TEST(AtomicSaves, OneOpenPerTemporaryFileAndTheModeComesLast) {
  ScratchDir dir;
  spit(dir / "r.txt", "old\r\n");
  fs::permissions(dir / "r.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::vector<std::string> log;
  FileCalls calls;
  calls.openat = [&log](int dirfd, const char* name, int flags, mode_t mode) {
    if (std::strncmp(name, ".velmaro-", 9) == 0)
      log.push_back(std::string("open ") + ((flags & O_CREAT) && (flags & O_EXCL) ? "exclusive" : "again"));
    return ::openat(dirfd, name, flags, mode);
  };
  calls.write = [&log](int fd, const void* data, std::size_t size) {
    log.push_back("write");
    return ::write(fd, data, size);
  };
  calls.fsync = [&log](int fd) {
    log.push_back("fsync");
    return ::fsync(fd);
  };
  calls.fchmod = [&log](int fd, mode_t mode) {
    log.push_back("mode");
    return ::fchmod(fd, mode);
  };
  calls.close = [&log](int fd) {
    log.push_back("close");
    return ::close(fd);
  };
  ScopedFileCalls watched(calls);
  ASSERT_TRUE(writeFileAtomic(dir / "r.txt", "new\r\n"));
  EXPECT_EQ(log, (std::vector<std::string>{"open exclusive", "write", "fsync", "mode", "close"}));
  EXPECT_EQ(slurp(dir / "r.txt"), "new\r\n");
  EXPECT_EQ(fs::status(dir / "r.txt").permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Seen as an ordinary user (root writes through modes): a read-only report
// of the same name is replaced, and keeps its mode.
TEST(AtomicSaves, ReadOnlyEarlierFileIsReplacedByAnOrdinaryUser) {
  ScratchDir dir;
  const fs::path file = dir / "4 Оценка Петров.txt";
  spit(file, "old\r\n");
  ::chmod(file.c_str(), 0444);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0) {
      // nobody, with the scratch folder its own
      if (::chown(dir.path().c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        _exit(3);
    }
    _exit(writeFileAtomic(file, "new\r\n") ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(slurp(file), "new\r\n");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Every name the file system takes can be saved: the temporary name does
// not grow with the target's (a 100-letter Cyrillic name is 200 bytes and
// more in UTF-8).
TEST(AtomicSaves, LongestNamesTheFolderTakesAreSaved) {
  ScratchDir dir;
  for (std::size_t length : {200u, 251u}) {
    std::string name = std::string(length, 'n') + ".txt";
    Status saved = writeFileAtomic(dir / name, "x\r\n");
    EXPECT_TRUE(saved) << length << ": " << saved.error();
    EXPECT_EQ(slurp(dir / name), "x\r\n");
  }
  EXPECT_EQ(dir.entries().size(), 2u);
}

TEST(AtomicSaves, LinksAreKeptForSharedFilesAndReplacedForReports) {
  ScratchDir dir;
  fs::create_directories(dir / "shared");
  fs::create_directories(dir / "program");
  spit(dir / "shared" / "uchzap.adm", "old\r\n");
  fs::create_symlink("../shared/uchzap.adm", dir / "program" / "uchzap.adm");
  ASSERT_TRUE(writeFileAtomic(dir / "program" / "uchzap.adm", "new\r\n", LinkRule::KeepLink));
  EXPECT_TRUE(fs::is_symlink(dir / "program" / "uchzap.adm"));
  EXPECT_EQ(slurp(dir / "shared" / "uchzap.adm"), "new\r\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"program", "shared"}));

  // A link planted under a report's name is replaced, never written through.
  spit(dir / "outside", "keep\r\n");
  fs::create_symlink(dir / "outside", dir / "program" / "r.txt");
  ASSERT_TRUE(writeFileAtomic(dir / "program" / "r.txt", "report\r\n"));
  EXPECT_FALSE(fs::is_symlink(dir / "program" / "r.txt"));
  EXPECT_EQ(slurp(dir / "program" / "r.txt"), "report\r\n");
  EXPECT_EQ(slurp(dir / "outside"), "keep\r\n");
}

TEST(SharedReads, AFileMissingForAMomentIsReadOnTheSecondLook) {
  ScratchDir dir;
  spit(dir / "config.cfg", "x\r\n");
  int missing = 1;
  int pauses = 0;
  FileCalls calls;
  calls.openat = [&missing](int dirfd, const char* name, int flags, mode_t mode) {
    if (missing > 0) {
      --missing;
      errno = ENOENT;
      return -1;
    }
    return ::openat(dirfd, name, flags, mode);
  };
  calls.pause = [&pauses](int) { ++pauses; };
  ScopedFileCalls flaky(calls);
  auto read = readSharedFileBytes(dir / "config.cfg");
  EXPECT_TRUE(read) << read.status.error();
  EXPECT_EQ(read.value, "x\r\n");
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(readSharedFileBytes(dir / "none.cfg"));
  EXPECT_EQ(pauses, 2);
}

// Files nobody of the suite wrote are read within a bound and never block.
TEST(BoundedReads, HugeFilesAndPipesAreRefusedAtOnce) {
  ScratchDir dir;
  {
    int fd = ::open((dir / "big.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{100} << 30), 0);  // 100 GB, sparse
    ::close(fd);
  }
  auto big = readFileBytes(dir / "big.txt");
  EXPECT_FALSE(big);
  EXPECT_NE(toUtf8(big.status.error()).find("велик"), std::string::npos) << toUtf8(big.status.error());
  EXPECT_FALSE(readFileBytes(dir / "big.txt", 10));
  spit(dir / "small.txt", std::string(10, 'x'));
  EXPECT_TRUE(readFileBytes(dir / "small.txt", 10));
  EXPECT_FALSE(readFileBytes(dir / "small.txt", 9));

  ASSERT_EQ(::mkfifo((dir / "pipe.cfg").c_str(), 0644), 0);
  EXPECT_FALSE(readFileBytes(dir / "pipe.cfg"));  // would hang for good in open() otherwise
}

}  // namespace
}  // namespace velmaro
