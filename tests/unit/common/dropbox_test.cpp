// Saves into a drop box: a folder of the teacher's, group "teachers",
// mode 3733, where students may create files but not list the folder or
// read each other's. A student's save works there, and what it leaves is
// readable by the folder's group only.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "common/textfile.h"
#include "support.h"
#include "tests/unit/drop_box.h"

namespace velmaro {
namespace {
namespace fs = std::filesystem;

TEST(DropBoxes, AStudentSavesThereButCannotListOrReadAnothersReport) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as two students";
  testing::ScratchDir scratch;
  const fs::path box = scratch / "reports";
  ASSERT_TRUE(testing::makeDropBox(box));
  ::chmod(scratch.path().c_str(), 0755);

  const std::vector<std::string> lines = {"Иванов Иван", "5"};
  const int first = testing::asStudent(testing::kOtherStudent, [&] {
    return writeLines(box / "first.txt", lines, LinkRule::ReplaceLink, NewFileReaders::OwnerAndGroup).ok()
               ? 0
               : 1;
  });
  ASSERT_EQ(first, 0) << "the first student's save failed";

  const int second = testing::asStudent(testing::kStudent, [&] {
    if (!writeLines(box / "second.txt", lines, LinkRule::ReplaceLink, NewFileReaders::OwnerAndGroup).ok())
      return 1;
    if (DIR* listing = ::opendir(box.c_str())) {
      ::closedir(listing);
      return 2;  // the folder could be listed
    }
    if (readFileBytes(box / "first.txt").ok()) return 3;    // another's report could be read
    if (!readFileBytes(box / "second.txt").ok()) return 4;  // its own could not
    return 0;
  });
  EXPECT_EQ(second, 0) << "1: save failed, 2: folder listed, 3: another's report read, 4: own report unread";

  for (const char* name : {"first.txt", "second.txt"}) {
    struct stat st {};
    ASSERT_EQ(::stat((box / name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
    EXPECT_EQ(st.st_gid, testing::kTeachers) << name;  // the folder's group, by its set-group-id bit
  }
  EXPECT_EQ(testing::slurp(box / "second.txt"), "Иванов Иван\r\n5\r\n");
  // Nothing else is left in the folder: no temporary file of either save.
  EXPECT_EQ(scratch.entries().size(), 1u);
  std::size_t inBox = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(box)) ++inBox;
  EXPECT_EQ(inBox, 2u);
}

TEST(DropBoxes, AStudentsOwnCopyIsReadByNobodyElse) {
  testing::ScratchDir scratch;
  ASSERT_TRUE(writeLines(scratch / "copy.txt", {"5"}, LinkRule::ReplaceLink, NewFileReaders::OwnerOnly).ok());
  struct stat st {};
  ASSERT_EQ(::stat((scratch / "copy.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace velmaro
