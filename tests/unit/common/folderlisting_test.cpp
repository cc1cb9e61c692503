// The names of a folder held open by its descriptor, and what a failed
// reading gives, with faults put under the file calls.
#include "common/folderlisting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "common/cp1251.h"
#include "common/filecalls.h"
#include "support.h"

namespace velmaro {
namespace {
using testing::ScratchDir;
using testing::spit;
namespace fs = std::filesystem;

// A folder held open for one test.
class HeldFolder {
 public:
  explicit HeldFolder(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Name -> kind of every entry passed, and whether the listing succeeded.
struct Listed {
  Status status;
  std::map<std::string, EntryKind> entries;
  int passed = 0;  // entries passed, counting a name passed twice twice
};

Listed listAll(int fd, const fs::path& path) {
  Listed out;
  out.status = listFolder(fd, path, [&out](const FolderEntry& e) {
    out.entries[std::string(e.name)] = e.kind;
    ++out.passed;
  });
  return out;
}

std::vector<std::string> namesOf(const Listed& listed) {
  std::vector<std::string> names;
  for (const auto& [name, kind] : listed.entries) names.push_back(name);
  return names;
}

TEST(FolderListings, NamesOfAFolder) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::vector<std::string> links;  // each to "target"
  };
  const Case cases[] = {
      {"empty", {}, {}, {}},
      {"files, a folder and a link", {"a.txt", "Иванов.TXT", "target"}, {"архив.txt"}, {"link.txt"}},
      // Only "." and ".." are the folder itself and its parent.
      {"hidden names", {".скрытый.txt", "...", ".a"}, {".hidden", "..b"}, {".link"}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    std::vector<std::string> expected;
    for (const auto& name : c.files) spit(dir / name, "x");
    for (const auto& name : c.folders) fs::create_directory(dir / name);
    for (const auto& name : c.links) fs::create_symlink("target", dir / name);
    for (const auto* group : {&c.files, &c.folders, &c.links})
      expected.insert(expected.end(), group->begin(), group->end());
    std::sort(expected.begin(), expected.end());

    HeldFolder folder(dir.path());
    const Listed listed = listAll(folder.fd(), dir.path());
    ASSERT_TRUE(listed.status) << c.what << ": " << toUtf8(listed.status.error());
    EXPECT_EQ(namesOf(listed), expected) << c.what;
    EXPECT_EQ(listed.passed, static_cast<int>(expected.size())) << c.what;
    // The kind where the file system tells it.
    auto kindIs = [&](const std::vector<std::string>& names, EntryKind kind) {
      for (const auto& name : names) {
        const EntryKind got = listed.entries.at(name);
        EXPECT_TRUE(got == kind || got == EntryKind::Unknown) << c.what << ": " << name;
      }
    };
    kindIs(c.files, EntryKind::File);
    kindIs(c.folders, EntryKind::Folder);
    kindIs(c.links, EntryKind::Link);
  }
}

// Every listing starts at the first name, and the folder stays held: a
// reading through the held descriptor itself would find nothing the second
// time, or close it.
TEST(FolderListings, EachListingReadsTheFolderAfresh) {
  ScratchDir dir;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) spit(dir / name, "x");
  HeldFolder folder(dir.path());
  for (int reading = 1; reading <= 3; ++reading) {
    const Listed listed = listAll(folder.fd(), dir.path());
    ASSERT_TRUE(listed.status) << reading;
    EXPECT_EQ(namesOf(listed), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"})) << reading;
  }
  struct stat st {};
  EXPECT_EQ(::fstat(folder.fd(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// A reading that fails is a failure that names the folder, whether it fails
// at once or after some names: never an empty or a partial folder passed
// off as the whole.
TEST(FolderListings, AFailedReadingIsAFailureNotAnEmptyFolder) {
  struct Case {
    const char* what;
    int namesBeforeFailure;
    int error;
  };
  for (const Case& c : {Case{"at once", 0, EACCES}, Case{"part way", 1, EIO}}) {
    ScratchDir dir;
    spit(dir / "a.txt", "x");
    spit(dir / "b.txt", "x");
    FileCalls calls;
    calls.readFolder = [&c](int folderFd, const EntryVisitor& each) {
      int left = c.namesBeforeFailure;
      const int rc = systemFileCalls().readFolder(folderFd, [&](const FolderEntry& e) {
        if (left > 0) {
          --left;
          each(e);
        }
      });
      if (rc != 0) return rc;
      errno = c.error;
      return -1;
    };
    ScopedFileCalls failing(calls);
    HeldFolder folder(dir.path());
    const fs::path shown = dir / "Отчеты";
    const Listed listed = listAll(folder.fd(), shown);
    EXPECT_FALSE(listed.status) << c.what;
    EXPECT_EQ(listed.status.code(), c.error) << c.what;
    EXPECT_EQ(listed.status.error(), "Не удалось прочитать папку "_w + toCp1251(shown.string()) + ": " +
                                         toCp1251(std::strerror(c.error)))
        << c.what;
    EXPECT_EQ(listed.passed, c.namesBeforeFailure) << c.what;
  }
}

}  // namespace
}  // namespace velmaro
