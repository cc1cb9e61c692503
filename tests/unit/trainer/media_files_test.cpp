// A question's picture read from what lies under its name in the media
// folder: whatever a student put there, "Выбрать" answers at once with a
// message naming the file, and memory stays low.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/cp1251.h"
#include "common/usererror.h"
#include "tests/unit/peak_memory.h"
#include "trainer/questionpicture.h"

namespace {

namespace fs = std::filesystem;

// The process number in the folder name keeps test programs running side by side apart, and SetUp
// clears what an earlier process with the same number may have left.
class QuestionPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("velmaro-media-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "папка.jpg");
  }
  // remove_all deletes a symbolic link itself and does not follow it, so /dev/zero is not touched.
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(QuestionPictures, HostileFilesAreRefusedAtOnceNamingTheFile) {
  // Opening a pipe for reading blocks while nobody writes to it, so a loader that simply opened
  // the file would hang here.
  ASSERT_EQ(::mkfifo((folder / "труба.jpg").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", folder / "ноль.jpg");
  {
    const int fd = ::open((folder / "пусто.jpg").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // The file reports 2 GB but takes up almost no disk space.
    ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);  // 2 GB, sparse
    ::close(fd);
  }
  fs::copy_file(fs::path(VELMARO_FIXTURES) / "claims-7gb.jpg", folder / "7gb.jpg");
  std::ofstream(folder / "текст.jpg") << "not a picture";

  const std::string notAFile = "это не файл";
  // The opening words tell the two stages apart: the file could not be read, or its bytes were
  // read but give no usable picture.
  struct Case {
    const char* name;
    std::string start;  // the message's start, before the file's path
    std::string end;    // the message's end, after ": "
  } cases[] = {
      {"труба.jpg", "Не удалось прочитать файл ", notAFile},
      {"ноль.jpg", "Не удалось прочитать файл ", notAFile},
      {"папка.jpg", "Не удалось прочитать файл ", notAFile},
      {"пусто.jpg", "Не удалось прочитать файл ", "файл слишком велик"},
      {"7gb.jpg", "Не удается загрузить рисунок ",
       "рисунок слишком велик (больше 25 миллионов точек или больше 20000 точек по стороне)"},
      {"текст.jpg", "Не удается загрузить рисунок ", "это не рисунок JPEG или BMP"},
  };
  for (const Case& c : cases) {
    const fs::path file = folder / c.name;
    // Stays empty if no UserError is thrown, and the comparison below then fails.
    std::string message;
    const long grown = velmaro::testing::peakGrowthKiB(c.name, [&] {
      try {
        (void)trainer::loadQuestionPicture(file);
      } catch (const velmaro::UserError& e) {
        message = velmaro::toUtf8(e.message());
      }
    });
    EXPECT_EQ(message, c.start + file.string() + ": " + c.end) << c.name;
    // The limit is 16 MB, counted in KiB; reading the sparse file whole or making room for the
    // claimed picture would go far beyond it.
    EXPECT_LT(grown, 16 * 1024) << c.name;
  }
}

TEST_F(QuestionPictures, APictureIsLoaded) {
  fs::copy_file(fs::path(VELMARO_FIXTURES) / "../../../scenarios/trainer/media/prog/Медиа.baz/pauk.jpg",
                folder / "pauk.jpg");
  const ui::Picture picture = trainer::loadQuestionPicture(folder / "pauk.jpg");
  EXPECT_EQ(picture.width(), 120);
  EXPECT_EQ(picture.height(), 90);
}

}  // namespace
