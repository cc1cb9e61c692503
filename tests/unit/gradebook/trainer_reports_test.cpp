// The journal reads what the trainer writes: the trainer's own expected
// reports (the fixtures its scenarios compare byte for byte) parsed by the
// journal's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/cp1251.h"
#include "gradebook/report.h"

namespace gradebook {
namespace {

using namespace velmaro::literals;

std::string trainerReport(const std::string& name) {
  // VELMARO_FIXTURES is tests/unit/gradebook/fixtures.
  const auto tests = std::filesystem::path(VELMARO_FIXTURES).parent_path().parent_path().parent_path();
  std::ifstream in(tests / "scenarios/trainer/attempt/reports" / name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string bytes = ss.str();
  // The scenarios write the home folder as "~"; a real report holds the path.
  if (auto at = bytes.find("~/velmaro/"); at != std::string::npos) bytes.replace(at, 1, "/home/teacher");
  return bytes;
}

TEST(TrainerReports, LoadAsJournalRows) {
  struct Case {
    const char* file;
    std::string student, test, score, grade, dateTime;
  } cases[] = {
      {"whole.txt", " Тестов Тест 7А"_w, "Вопрос: 1   Правильно"_w, " 3", " 4", " 14_12_2009 10_25_"},
      {"self-chosen.txt", " Петрова Анна 8Б"_w, "Другой тест"_w, " 1", " 3", " 14_12_2009 10_25_"},
      {"timeout.txt", " Петрова Анна 8Б"_w, "Другой тест"_w, " 1", " 3", " 14_12_2009 10_27_"},
  };
  for (const auto& c : cases) {
    std::string bytes = trainerReport(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    ReportRecord r;
    parseReport(bytes, r);
    EXPECT_EQ(r.student(), c.student) << c.file;
    EXPECT_EQ(r.test(), c.test) << c.file;
    EXPECT_EQ(r.score(), c.score) << c.file;
    EXPECT_EQ(r.grade(), c.grade) << c.file;
    EXPECT_EQ(r.dateTime(), c.dateTime) << c.file;
  }
}

}  // namespace
}  // namespace gradebook
