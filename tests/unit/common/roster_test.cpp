#include "common/roster.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "support.h"

namespace velmaro {
namespace {
using testing::fixture;
using testing::ScratchDir;
using testing::slurp;

const std::string kGeneral = "Общая Группа"_w;

TEST(RosterFiles, InstallersFileIsOneGeneralGroup) {
  auto load = loadRoster(fixture("uchzap_installer.adm"));
  ASSERT_TRUE(load.ok()) << toUtf8(load.status.error());
  EXPECT_EQ(load.value.groups, std::vector<std::string>{kGeneral});
  EXPECT_TRUE(load.value.students.empty());

  // and the writer makes that very file
  ScratchDir dir;
  ASSERT_TRUE(saveRoster(dir / "uchzap.adm", {kGeneral}, {}));
  EXPECT_EQ(slurp(dir / "uchzap.adm"), slurp(fixture("uchzap_installer.adm")));
}

TEST(RosterFiles, FileEndingAfterANameGivesEmptyGroupAndPassword) {
  auto load = loadRoster(fixture("uchzap_cut_after_name.adm"));
  ASSERT_TRUE(load.ok());
  EXPECT_EQ(load.value.groups, (std::vector<std::string>{" 7А "_w, kGeneral}));
  ASSERT_EQ(load.value.students.size(), 2u);
  EXPECT_EQ(load.value.students[0], (StudentAccount{"Иванов Иван"_w, " 7А "_w, "12345678"}));
  EXPECT_EQ(load.value.students[1], (StudentAccount{"Петров Петр"_w, "", ""}));
}

TEST(RosterFiles, ReadsTheLayoutOfTheFile) {
  struct Case {
    std::string bytes;
    Roster expected;
  };
  const Case cases[] = {
      {"0", {}},
      {"0\r\n", {}},
      // blanks and line ends before the count are skipped, the rest of its line too
      {"\r\n  2 groups\r\nA\r\nB\r\n", {{"A", "B"}, {}}},
      {"1\nA\nn\ng\np\n", {{"A"}, {{"n", "g", "p"}}}},
      {"0\r\nn\r\ng", {{}, {{"n", "g", ""}}}},
      // an empty line after the last record is one more, empty, account
      {"0\r\nn\r\ng\r\np\r\n\r\n", {{}, {{"n", "g", "p"}, {"", "", ""}}}},
      // a count beyond the end of the file: the lines present are the groups
      {"3\r\nA\r\n", {{"A"}, {}}},
      // a student of a group that is not in the list is kept as is
      {"1\r\nA\r\nn\r\nB\r\np\r\n", {{"A"}, {{"n", "B", "p"}}}},
  };
  for (const auto& c : cases) {
    auto load = parseRoster(c.bytes);
    EXPECT_TRUE(load.ok()) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(load.value, c.expected) << ::testing::PrintToString(c.bytes);
  }
}

TEST(RosterFiles, FirstLineWithoutACountIsRefusedWhole) {
  for (std::string bytes : {"abc\r\nA\r\n", "-1\r\nA\r\n", "1x\r\nA\r\n", "+1\r\nA\r\n", "1,5\r\nA\r\n",
                            "99999999999999999999999\r\nA\r\n", "Общая Группа\r\n",
                            // a file cut to nothing, or to blanks, is damaged, not an empty roster
                            "", "\r\n  \r\n"}) {
    auto load = parseRoster(bytes);
    EXPECT_TRUE(load.status.is(RosterFailure::Malformed)) << bytes;
    EXPECT_FALSE(load.status.is(RosterFailure::Missing));
    EXPECT_FALSE(load.status.error().empty());
    EXPECT_EQ(load.value, Roster{});
  }
}

TEST(RosterFiles, MissingFileGivesAnEmptyRosterAndSaysSo) {
  ScratchDir dir;
  auto load = loadRoster(dir / "uchzap.adm");
  EXPECT_TRUE(load.status.is(RosterFailure::Missing));
  EXPECT_FALSE(load.status.error().empty());  // it says so
  EXPECT_EQ(load.value, Roster{});
}

TEST(RosterFiles, SaveAndLoadGiveTheSameListsByteForByte) {
  Roster r;
  r.groups = {kGeneral, " 7А "_w, "7а"_w, "7А"_w, "", "\t10 Б"_w};
  r.students = {{"Иванов Иван"_w, " 7А "_w, "12345678"},
                {" Ёлкин Пётр "_w, "7А"_w, "пароль с пробелом "_w},
                {"Сидоров"_w, "9 В (нет такой)"_w, ""},
                {"", "", ""}};
  ScratchDir dir;
  ASSERT_TRUE(saveRoster(dir / "uchzap.adm", r.groups, r.students));
  auto bytes = slurp(dir / "uchzap.adm");
  auto lines = splitLines(bytes);
  EXPECT_EQ(lines.front(), "6");
  EXPECT_EQ(lines.size(), 1 + 6 + 3 * 4u);
  EXPECT_TRUE(bytes.ends_with("\r\n\r\n\r\n"));  // the empty account's three lines
  auto load = loadRoster(dir / "uchzap.adm");
  ASSERT_TRUE(load.ok());
  EXPECT_EQ(load.value, r);
  // saved again, the file does not change
  ASSERT_TRUE(saveRoster(dir / "uchzap.adm", load.value.groups, load.value.students));
  EXPECT_EQ(slurp(dir / "uchzap.adm"), bytes);
}

TEST(RosterFiles, LargeRostersLoadWhole) {
  Roster r;
  for (int g = 0; g < 150; ++g) r.groups.push_back("Группа "_w + std::to_string(g));
  for (int s = 0; s < 2500; ++s)
    r.students.push_back({"Ученик "_w + std::to_string(s), r.groups[s % 150], std::to_string(10000000 + s)});
  ScratchDir dir;
  ASSERT_TRUE(saveRoster(dir / "uchzap.adm", r.groups, r.students));
  EXPECT_TRUE(slurp(dir / "uchzap.adm").starts_with("150\r\n"));
  auto load = loadRoster(dir / "uchzap.adm");
  ASSERT_TRUE(load.ok());
  EXPECT_EQ(load.value, r);
}

TEST(RosterFiles, FailedSaveIsReported) {
  ScratchDir dir;
  auto st = saveRoster(dir / "nowhere" / "uchzap.adm", {kGeneral}, {});
  EXPECT_FALSE(st);
  EXPECT_FALSE(st.error().empty());
}

}  // namespace
}  // namespace velmaro
