#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/filecalls.h"
#include "platform/trash.h"

namespace {

namespace fs = std::filesystem;
using platform::trash::discardEntryVia;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The keys of a .trashinfo file.
std::map<std::string, std::string> trashInfo(const fs::path& p) {
  std::map<std::string, std::string> keys;
  std::istringstream in(readAll(p));
  std::string line;
  std::getline(in, line);
  keys["header"] = line;
  while (std::getline(in, line))
    if (auto eq = line.find('='); eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  return keys;
}

std::string percentDecode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// What a file manager does to restore an entry: read Path, move it back.
fs::path restore(const fs::path& trash, const std::string& trashedName, const fs::path& base = {}) {
  fs::path infoFile = trash / "info" / (trashedName + ".trashinfo");
  fs::path original = percentDecode(trashInfo(infoFile)["Path"]);
  if (original.is_relative()) original = base / original;
  fs::rename(trash / "files" / trashedName, original);
  fs::remove(infoFile);
  return original;
}

struct Sandbox {
  fs::path dir = fs::temp_directory_path() / ("velmaro-trash-test-" + std::to_string(getpid()));
  fs::path reports = dir / "Отчёты 7%Б";
  int fd = -1;
  Sandbox() {
    fs::remove_all(dir);
    fs::create_directories(reports);
    fd = ::open(reports.c_str(), O_RDONLY | O_DIRECTORY);
  }
  ~Sandbox() {
    ::close(fd);
    fs::remove_all(dir);
  }
};

TEST(Trash, MovesAFileToTheHomeTrashWithItsInformationAndCanBeRestored) {
  Sandbox box;
  write(box.reports / "Иванов.txt", "report\r\n");
  const fs::path trash = box.dir / "data/Trash";
  ASSERT_TRUE(discardEntryVia(box.fd, box.reports, "Иванов.txt", trash, {}).ok());

  EXPECT_FALSE(fs::exists(box.reports / "Иванов.txt"));
  EXPECT_EQ(readAll(trash / "files/Иванов.txt"), "report\r\n");
  auto info = trashInfo(trash / "info/Иванов.txt.trashinfo");
  EXPECT_EQ(info["header"], "[Trash Info]");
  // Absolute, percent-encoded: no byte above 127, no blank, no bare "%".
  EXPECT_EQ(info["Path"].find_first_of(" \x80\xd0\xd1"), std::string::npos);
  EXPECT_EQ(info["Path"].substr(0, 1), "/");
  EXPECT_NE(info["Path"].find("%25"), std::string::npos);
  EXPECT_EQ(info["DeletionDate"].size(), 19u);
  EXPECT_EQ(info["DeletionDate"][10], 'T');
  EXPECT_EQ(fs::status(trash).permissions() & fs::perms::all, fs::perms::owner_all);

  EXPECT_EQ(restore(trash, "Иванов.txt"), box.reports / "Иванов.txt");
  EXPECT_EQ(readAll(box.reports / "Иванов.txt"), "report\r\n");
}

TEST(Trash, SameNameTwiceGetsTwoEntriesAndNothingIsReplaced) {
  Sandbox box;
  const fs::path trash = box.dir / "data/Trash";
  fs::create_directories(trash / "files");
  write(trash / "files/a.2.txt", "orphan without info");  // left by some other program
  for (const char* text : {"first", "second", "third"}) {
    write(box.reports / "a.txt", text);
    ASSERT_TRUE(discardEntryVia(box.fd, box.reports, "a.txt", trash, {}).ok());
  }
  EXPECT_EQ(readAll(trash / "files/a.txt"), "first");
  EXPECT_EQ(readAll(trash / "files/a.2.txt"), "orphan without info");
  EXPECT_EQ(readAll(trash / "files/a.3.txt"), "second");
  EXPECT_EQ(readAll(trash / "files/a.4.txt"), "third");
  EXPECT_TRUE(fs::exists(trash / "info/a.txt.trashinfo"));
  EXPECT_FALSE(fs::exists(trash / "info/a.2.txt.trashinfo"));
  EXPECT_TRUE(fs::exists(trash / "info/a.3.txt.trashinfo"));
  EXPECT_TRUE(fs::exists(trash / "info/a.4.txt.trashinfo"));
}

// A file system without the no-replace rename (renameat2 answers EINVAL):
// the entry still goes to the Trash, by a plain rename once its name in
// files/ is found free, and what lies there already is never replaced.
TEST(Trash, WithoutTheNoReplaceRenameNothingInTheTrashIsReplaced) {
  Sandbox box;
  const fs::path trash = box.dir / "data/Trash";
  fs::create_directories(trash / "files");
  write(trash / "files/a.txt", "orphan without info");
  int plainRenames = 0;
  velmaro::FileCalls calls;
  calls.renameat2 = [](int, const char*, int, const char*, unsigned) {
    errno = EINVAL;
    return -1;
  };
  calls.renameat = [&plainRenames](int fromDir, const char* from, int toDir, const char* to) {
    ++plainRenames;
    return ::renameat(fromDir, from, toDir, to);
  };
  velmaro::ScopedFileCalls olderFileSystem(calls);
  write(box.reports / "a.txt", "report");
  ASSERT_TRUE(discardEntryVia(box.fd, box.reports, "a.txt", trash, {}).ok());
  EXPECT_EQ(plainRenames, 1);
  EXPECT_FALSE(fs::exists(box.reports / "a.txt"));
  EXPECT_EQ(readAll(trash / "files/a.txt"), "orphan without info");
  EXPECT_EQ(readAll(trash / "files/a.2.txt"), "report");
  EXPECT_FALSE(fs::exists(trash / "info/a.txt.trashinfo"));
  EXPECT_TRUE(fs::exists(trash / "info/a.2.txt.trashinfo"));
}

TEST(Trash, ALinkIsMovedAsALinkAndWhatItPointsToStays) {
  Sandbox box;
  const fs::path outside = box.dir / "outside.txt";
  write(outside, "keep me");
  fs::create_symlink(outside, box.reports / "link.txt");
  fs::create_symlink(box.dir / "nowhere", box.reports / "dangling.txt");
  const fs::path trash = box.dir / "data/Trash";
  ASSERT_TRUE(discardEntryVia(box.fd, box.reports, "link.txt", trash, {}).ok());
  ASSERT_TRUE(discardEntryVia(box.fd, box.reports, "dangling.txt", trash, {}).ok());
  EXPECT_EQ(readAll(outside), "keep me");
  EXPECT_TRUE(fs::is_symlink(trash / "files/link.txt"));
  EXPECT_EQ(fs::read_symlink(trash / "files/link.txt"), outside);
  EXPECT_TRUE(fs::is_symlink(trash / "files/dangling.txt"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(box.reports / "link.txt")));
}

TEST(Trash, RefusesWhatIsNotAFileAndNamesThatLeaveTheFolder) {
  Sandbox box;
  const fs::path trash = box.dir / "data/Trash";
  fs::create_directories(box.reports / "sub");
  write(box.dir / "outside.txt", "keep me");
  for (const std::string name :
       {"sub", "../outside.txt", "sub/../../outside.txt", "", ".", "..", "missing.txt"})
    EXPECT_FALSE(discardEntryVia(box.fd, box.reports, name, trash, {}).ok()) << name;
  EXPECT_TRUE(fs::is_directory(box.reports / "sub"));
  EXPECT_EQ(readAll(box.dir / "outside.txt"), "keep me");
  EXPECT_FALSE(fs::exists(trash / "files/outside.txt"));
}

// A folder put under the name between the look at the entry and the move
// (at the moment the information file is written) is never deleted: it is
// back under its name with what it holds, the Trash keeps no information
// file for it, and the deletion fails naming it. Should the name be taken
// again before it can go back, it stays in the Trash, restorable, and the
// failure says where.
TEST(Trash, AFolderSwappedInBeforeTheMoveIsNeverDeleted) {
  struct Case {
    const char* what;
    bool nameRetaken;  // a file appears under the name right after the move
  } cases[] = {{"folder swapped in", false}, {"folder swapped in, name taken again", true}};
  for (const Case& c : cases) {
    Sandbox box;
    const fs::path trash = box.dir / "data/Trash";
    write(box.reports / "a.txt", "report");
    bool swapped = false;
    velmaro::FileCalls calls = velmaro::systemFileCalls();
    calls.fsync = [&](int fd) {
      if (!swapped) {
        swapped = true;
        fs::rename(box.reports / "a.txt", box.dir / "away.txt");
        fs::create_directories(box.reports / "a.txt");
        write(box.reports / "a.txt/inside.txt", "kept");
      }
      return ::fsync(fd);
    };
    calls.renameat2 = [&](int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
      const int rc = ::renameat2(fromDir, from, toDir, to, flags);
      if (rc == 0 && c.nameRetaken && fromDir == box.fd) write(box.reports / "a.txt", "newcomer");
      return rc;
    };
    velmaro::ScopedFileCalls racing(calls);
    const velmaro::Status discarded = discardEntryVia(box.fd, box.reports, "a.txt", trash, {});
    ASSERT_TRUE(swapped) << c.what;
    EXPECT_FALSE(discarded.ok()) << c.what;
    if (!c.nameRetaken) {
      EXPECT_EQ(readAll(box.reports / "a.txt/inside.txt"), "kept") << c.what;
      EXPECT_TRUE(fs::is_empty(trash / "files")) << c.what;
      EXPECT_TRUE(fs::is_empty(trash / "info")) << c.what;
    } else {
      EXPECT_EQ(readAll(box.reports / "a.txt"), "newcomer") << c.what;
      EXPECT_EQ(readAll(trash / "files/a.txt/inside.txt"), "kept") << c.what;
      EXPECT_EQ(fs::path(percentDecode(trashInfo(trash / "info/a.txt.trashinfo")["Path"])),
                box.reports / "a.txt")
          << c.what;
      EXPECT_NE(discarded.error().find("a.txt"), std::string::npos) << c.what;
    }
  }
}

// The trash folders of the file system's top folder: .Trash/$uid only when
// .Trash is a real sticky folder, else .Trash-$uid; the Path relative to top.
TEST(Trash, TopFolderTrashFollowsTheStickyRule) {
  const std::string uid = std::to_string(getuid());
  struct Case {
    const char* what;
    int sharedTrash;  // 0 none, 1 sticky folder, 2 folder without sticky bit, 3 link to a sticky folder
    std::string expectedTrash;
  };
  for (const Case& c : {Case{"none", 0, ".Trash-" + uid}, Case{"sticky", 1, ".Trash/" + uid},
                        Case{"not sticky", 2, ".Trash-" + uid}, Case{"link", 3, ".Trash-" + uid}}) {
    Sandbox box;
    const fs::path top = box.dir;
    if (c.sharedTrash == 1 || c.sharedTrash == 2) {
      fs::create_directory(top / ".Trash");
      ::chmod((top / ".Trash").c_str(), c.sharedTrash == 1 ? 01777 : 0777);
    } else if (c.sharedTrash == 3) {
      fs::create_directory(top / "elsewhere");
      ::chmod((top / "elsewhere").c_str(), 01777);
      fs::create_directory_symlink(top / "elsewhere", top / ".Trash");
    }
    write(box.reports / "r.txt", c.what);
    ASSERT_TRUE(discardEntryVia(box.fd, box.reports, "r.txt", {}, top).ok()) << c.what;
    const fs::path trash = top / c.expectedTrash;
    EXPECT_EQ(readAll(trash / "files/r.txt"), c.what) << c.what;
    EXPECT_EQ(percentDecode(trashInfo(trash / "info/r.txt.trashinfo")["Path"]), "Отчёты 7%Б/r.txt") << c.what;
    EXPECT_EQ(restore(trash, "r.txt", top), box.reports / "r.txt");
    EXPECT_EQ(readAll(box.reports / "r.txt"), c.what);
  }
}

// With no usable trash the file is deleted, never copied: the home trash is
// on another file system and the top folder's trash is not ours to use.
TEST(Trash, WithoutAUsableTrashTheFileIsDeleted) {
  Sandbox box;
  const fs::path otherFs = "/dev/shm";
  struct stat a {
  }, b{};
  if (::stat(otherFs.c_str(), &a) != 0 || ::stat(box.dir.c_str(), &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second file system";
  const fs::path homeTrash = otherFs / ("velmaro-trash-test-" + std::to_string(getpid())) / "Trash";
  write(box.dir / (".Trash-" + std::to_string(getuid())), "a file where the trash folder belongs");
  write(box.reports / "r.txt", "x");
  ASSERT_TRUE(discardEntryVia(box.fd, box.reports, "r.txt", homeTrash, box.dir).ok());
  EXPECT_FALSE(fs::exists(box.reports / "r.txt"));
  // Nothing was made on the other file system for a file it could not take.
  EXPECT_FALSE(fs::exists(homeTrash.parent_path()));
}

TEST(Trash, ATrashFolderOfAnotherUserIsNotUsed) {
  if (getuid() != 0) GTEST_SKIP() << "needs to create a folder owned by someone else";
  Sandbox box;
  const fs::path planted = box.dir / (".Trash-" + std::to_string(getuid()));
  fs::create_directories(planted / "files");
  fs::create_directories(planted / "info");
  for (auto p : {planted, planted / "files", planted / "info"})
    ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
  write(box.reports / "r.txt", "x");
  ASSERT_TRUE(discardEntryVia(box.fd, box.reports, "r.txt", {}, box.dir).ok());
  EXPECT_FALSE(fs::exists(box.reports / "r.txt"));
  EXPECT_TRUE(fs::is_empty(planted / "files"));
}

// A folder the user may not remove from: the failure is reported, the file
// stays, and no information file is left behind in the trash.
TEST(Trash, AFileThatMayNotBeRemovedStaysAndIsReported) {
  if (getuid() != 0) GTEST_SKIP() << "drops privileges from root";
  Sandbox box;
  const fs::path trash = box.dir / "nobody/Trash";
  fs::create_directories(trash);
  ASSERT_EQ(::chown((box.dir / "nobody").c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown(trash.c_str(), 65534, 65534), 0);
  ::chmod(box.reports.c_str(), 0755);
  ::chmod(box.dir.c_str(), 0755);
  write(box.reports / "r.txt", "x");
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(discardEntryVia(box.fd, box.reports, "r.txt", trash, {}).ok() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readAll(box.reports / "r.txt"), "x");
  EXPECT_TRUE(fs::is_empty(trash / "info"));
}

TEST(Trash, TopDirectoryIsTheMountPoint) {
  struct stat a {
  }, b{};
  if (::stat("/dev/shm", &a) != 0 || ::stat("/dev", &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "/dev/shm is not a file system of its own";
  const fs::path dir = fs::path("/dev/shm") / ("velmaro-top-" + std::to_string(getpid())) / "a";
  fs::create_directories(dir);
  EXPECT_EQ(platform::trash::topDirectory(dir), "/dev/shm");
  fs::remove_all(dir.parent_path());
}

TEST(Trash, DiscardEntryUsesTheHomeTrashOfXdgDataHome) {
  Sandbox box;
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", (box.dir / "xdg").c_str(), 1);
  write(box.reports / "r.txt", "x");
  const auto status = platform::discardEntry(box.fd, box.reports, "r.txt");
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(status.ok()) << status.error();
  EXPECT_EQ(readAll(box.dir / "xdg/Trash/files/r.txt"), "x");
  EXPECT_TRUE(fs::exists(box.dir / "xdg/Trash/info/r.txt.trashinfo"));
}

TEST(Trash, PercentEncoding) {
  EXPECT_EQ(platform::trash::percentEncode("/home/a b/Иа%#?.txt"), "/home/a%20b/%D0%98%D0%B0%25%23%3F.txt");
  EXPECT_EQ(platform::trash::percentEncode("abc-_.!~*'()/XYZ09"), "abc-_.!~*'()/XYZ09");
}

}  // namespace
