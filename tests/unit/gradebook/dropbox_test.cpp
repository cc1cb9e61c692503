// The journal started by a student on a drop box (a report folder the
// student may write to but not read): the collection says the folder
// cannot be read, and lists nothing, rather than showing an empty journal
// as if there were no reports. The teacher's collection takes them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/cp1251.h"
#include "gradebook/collect.h"
#include "tests/unit/drop_box.h"

namespace {

namespace fs = std::filesystem;

TEST(DropBoxJournals, AStudentIsToldTheFolderCannotBeReadTheTeacherCollects) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as a student";
  const fs::path root =
      fs::temp_directory_path() / ("velmaro-dropbox-" + std::to_string(std::random_device{}()));
  fs::create_directories(root);
  ::chmod(root.c_str(), 0755);
  const fs::path box = root / "Отчеты";
  ASSERT_TRUE(velmaro::testing::makeDropBox(box));
  std::ofstream(box / "Иванов.txt") << "report\r\n";

  const int student = velmaro::testing::asStudent(velmaro::testing::kStudent, [&] {
    gradebook::ReportFolder folder(box);
    if (!folder.list().empty()) return 1;
    const velmaro::Status& failure = folder.openFailure();
    if (failure) return 2;
    return velmaro::toUtf8(failure.error()) ==
                   "Не удалось прочитать папку отчетов " + box.string() + ": Permission denied"
               ? 0
               : 3;
  });
  EXPECT_EQ(student, 0) << "1: reports listed, 2: no failure, 3: another message";

  // A folder that is not there is no failure: the journal is simply empty.
  EXPECT_TRUE(gradebook::ReportFolder(root / "нет").openFailure().ok());
  gradebook::ReportFolder teacher(box);
  EXPECT_TRUE(teacher.openFailure().ok());
  EXPECT_EQ(teacher.list().size(), 1u);
  fs::remove_all(root);
}

}  // namespace
