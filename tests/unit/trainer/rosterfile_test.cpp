// The trainer's roster file: read again only when it has changed, and kept
// when a new reading fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/cp1251.h"
#include "trainer/rosterfile.h"

namespace fs = std::filesystem;
using namespace velmaro::literals;

namespace {

class RosterFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velmaro-rosterfile-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void writeRoster(const std::string& bytes) {
    std::ofstream(dir_ / "uchzap.adm", std::ios::binary) << bytes;
  }

  fs::path dir_;
};

const std::string kOneGroup = "1\r\n7А\r\nИванов Иван\r\n7А\r\n1\r\n"_w;
const std::string kTwoGroups = "2\r\n7А\r\n8Б\r\nИванов Иван\r\n7А\r\n1\r\nПетрова Анна\r\n8Б\r\n2\r\n"_w;

TEST_F(RosterFiles, UnchangedFileIsNotReadAgain) {
  writeRoster(kOneGroup);
  trainer::RosterFile file;
  velmaro::Result<velmaro::Roster> first = file.readFirst(dir_);
  ASSERT_TRUE(first.ok());
  velmaro::Roster roster = first.value;
  // A roster in memory that differs from the file shows whether it was read.
  roster.groups.push_back("в памяти"_w);
  EXPECT_FALSE(file.rereadIfChanged(roster));
  EXPECT_EQ(roster.groups.size(), 2u);
}

TEST_F(RosterFiles, ChangedFileIsReadAgainOnce) {
  writeRoster(kOneGroup);
  trainer::RosterFile file;
  velmaro::Roster roster = file.readFirst(dir_).value;
  writeRoster(kTwoGroups);
  ASSERT_TRUE(file.rereadIfChanged(roster));
  ASSERT_EQ(roster.students.size(), 2u);
  EXPECT_EQ(roster.students[1].name, "Петрова Анна"_w);
  EXPECT_FALSE(file.rereadIfChanged(roster));
}

// A file that cannot be read now leaves the roster as it was; once it can,
// it is read.
TEST_F(RosterFiles, FailedReadingKeepsTheRoster) {
  writeRoster(kOneGroup);
  trainer::RosterFile file;
  velmaro::Roster roster = file.readFirst(dir_).value;
  const struct {
    const char* name;
    std::string bytes;  // empty: the file is removed
  } cases[] = {{"removed", ""},
               {"no group count", "семь\r\n"_w},
               {"UTF-8 with a character Windows-1251 lacks", "1\n☺\n"}};
  for (const auto& c : cases) {
    if (c.bytes.empty()) fs::remove(dir_ / "uchzap.adm");
    else writeRoster(c.bytes);
    EXPECT_FALSE(file.rereadIfChanged(roster)) << c.name;
    ASSERT_EQ(roster.students.size(), 1u) << c.name;
  }
  writeRoster(kTwoGroups);
  EXPECT_TRUE(file.rereadIfChanged(roster));
  EXPECT_EQ(roster.students.size(), 2u);
}

// A roster missing at start-up that appears later is read.
TEST_F(RosterFiles, RosterThatAppearsLaterIsRead) {
  trainer::RosterFile file;
  velmaro::Result<velmaro::Roster> first = file.readFirst(dir_);
  EXPECT_FALSE(first.ok());
  velmaro::Roster roster = first.value;
  EXPECT_FALSE(file.rereadIfChanged(roster));
  writeRoster(kOneGroup);
  EXPECT_TRUE(file.rereadIfChanged(roster));
  EXPECT_EQ(roster.groups.size(), 1u);
}

}  // namespace
