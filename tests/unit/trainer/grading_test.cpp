// The grade rule, the report's file name and the media folder of a test.
#include <gtest/gtest.h>

#include <string>

#include "common/cp1251.h"
#include "trainer/answers.h"
#include "trainer/grading.h"
#include "trainer/media.h"

using namespace velmaro::literals;

namespace {

// The thresholds are tried from os5 down, and reaching one means being equal or above. With 7
// against 10, 5, 20 the 20 is missed and the 5 of os4 is reached, so the grade is 4 although os3
// is higher. With 4 against 5, 7, 9 none is reached, which gives 2.
TEST(Grades, HighestThresholdReachedWins) {
  struct Case {
    int protv, os3, os4, os5, grade;
  } cases[] = {
      {7, 5, 7, 9, 4}, {7, 10, 5, 20, 4}, {0, 0, 0, 0, 5}, {4, 5, 7, 9, 2},
      {9, 5, 7, 9, 5}, {5, 5, 7, 9, 3},   {3, 9, 2, 1, 5},
  };
  for (const Case& c : cases) {
    const trainer::Grade g = trainer::grade(c.protv, c.os3, c.os4, c.os5);
    EXPECT_EQ(g.value, c.grade) << c.protv << " " << c.os3 << " " << c.os4 << " " << c.os5;
    EXPECT_EQ(g.ocnm, std::to_string(c.grade) + " Оценка"_w);
  }
  EXPECT_EQ(trainer::grade(4, 5, 7, 9).ocenka, "Тест не  пройден, Ваша оценка 2"_w);
  EXPECT_EQ(trainer::grade(7, 5, 7, 9).ocenka, "Тест пройден Ваша оценка 4"_w);
  EXPECT_EQ(trainer::grade(0, 0, 0, 0).ocenka, "Тест пройден Ваша оценка 5"_w);
}

// Each slash in the typed name becomes an underscore, so "../../etc" turns into ".._.._etc" and
// stays a single file name. Dots, blanks and backslashes are kept as typed. The hour has no
// leading zero, while minutes and seconds have two digits: 9_05_07.
TEST(ReportFileNames, KeepsTheNameInsideTheReportFolder) {
  const velmaro::LocalTime at{2009, 12, 14, 9, 5, 7, 500};
  struct Case {
    const char* nmsch;
    const char* name;
  } cases[] = {
      {"Тестов Тест 7А", "4 Оценка Тестов Тест 7АДата 14_12_2009 9_05_07.txt"},
      {" Тестов  Тест  7А ", "4 Оценка  Тестов  Тест  7А Дата 14_12_2009 9_05_07.txt"},
      {"../../etc 7А", "4 Оценка .._.._etc 7АДата 14_12_2009 9_05_07.txt"},
      {". ..", "4 Оценка . ..Дата 14_12_2009 9_05_07.txt"},
      {"a/b c\\d", "4 Оценка a_b c\\dДата 14_12_2009 9_05_07.txt"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(velmaro::toUtf8(trainer::reportFileName("4 Оценка"_w, velmaro::toCp1251(c.nmsch), at)), c.name);
}

// A ".dat" anywhere in the path is taken before ".txt", and everything from it on is replaced:
// "/a.dat/b.txt" gives "/a.baz". The match is case-sensitive, so ".TXT" gives no folder.
TEST(MediaFolders, MediaFolderBesideTheTest) {
  struct Case {
    const char* path;
    const char* folder;  // null: none
  } cases[] = {
      {"/школа/Физика.txt", "/школа/Физика.baz"},
      {"/школа/Физика.dat", "/школа/Физика.baz"},
      {"/a.txt/b.dat", "/a.txt/b.baz"},
      {"/a.dat/b.txt", "/a.baz"},
      {"/школа/Физика.TXT", nullptr},
      {"/школа/Физика", nullptr},
  };
  for (const Case& c : cases) {
    auto folder = trainer::bazpapka(velmaro::toCp1251(c.path));
    if (c.folder) {
      ASSERT_TRUE(folder) << c.path;
      EXPECT_EQ(velmaro::toUtf8(*folder), c.folder);
    } else {
      EXPECT_FALSE(folder) << c.path;
    }
  }
}

}  // namespace

namespace {

// Blanks at either end count as part of the answer, and two empty texts match. The letter ё is not
// folded to Ё, so "ёлка" and "ЁЛКА" differ.
TEST(TypedAnswers, UpperCaseOfBothSidesCompared) {
  struct Case {
    const char* typed;
    const char* expected;
    bool right;
  } cases[] = {
      {"москва", "Москва", true},   {"МОСКВА", "москва", true},
      {"ёлка", "ЁЛКА", false},      {"Москва ", "Москва", false},
      {" Москва", "Москва", false}, {"paris", "PARIS", true},
      {"Париж", "Москва", false},   {"", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(trainer::typedMatches(velmaro::toCp1251(c.typed), velmaro::toCp1251(c.expected)), c.right)
        << c.typed << " / " << c.expected;
}

}  // namespace
