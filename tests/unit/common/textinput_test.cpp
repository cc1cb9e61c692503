/*
 * Checks how raw bytes are recognised as UTF-8 or Windows-1251 and brought to Windows-1251, the
 * form in which the readers hand out text. The parameterised cases run detection and conversion on
 * the same bytes; further tests cover malformed UTF-8, the byte range and the conversion of single
 * lines. The last tests go through real files, to show that the config and roster readers apply
 * the same conversion and report text they cannot convert as a failure of its own kind.
 */
#include "common/textinput.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/config.h"
#include "common/cp1251.h"
#include "common/roster.h"
#include "support.h"
#include "tests/unit/case_names.h"

namespace velmaro {
namespace {

using namespace velmaro::literals;

struct Case {
  const char* what;
  std::string bytes;
  TextEncoding encoding;
  std::string windows1251;  // what the reader makes of it; empty when it must refuse
  // Line, counted from 1, of the first character that cannot be converted. Zero means the
  // conversion must succeed; this field decides, not an empty windows1251, since an empty text
  // also converts to an empty one.
  int badLine = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what << ": " << ::testing::PrintToString(c.bytes); }

// The leading :: is needed: inside velmaro a bare testing means velmaro::testing, the namespace of
// the test helpers.
class EncodingDetection : public ::testing::TestWithParam<Case> {};

TEST_P(EncodingDetection, DecidesAndConverts) {
  const Case& c = GetParam();
  // Detection and conversion are checked apart because a text can be sound UTF-8 and still hold a
  // character that Windows-1251 lacks.
  EXPECT_EQ(detectEncoding(c.bytes), c.encoding) << c.what;
  const TextConversion out = toWindows1251(c.bytes);
  if (c.badLine == 0) {
    EXPECT_TRUE(out.ok) << c.what;
    EXPECT_EQ(out.text, c.windows1251) << c.what;
  } else {
    EXPECT_FALSE(out.ok) << c.what;
    EXPECT_EQ(out.line, c.badLine) << c.what;
  }
}

const std::string kRussian1251 = "Вопрос: Сколько будет 2+2?\r\nЁжик ёлка\r\n"_w;
const std::string kRussianUtf8 = "Вопрос: Сколько будет 2+2?\r\nЁжик ёлка\r\n";

INSTANTIATE_TEST_SUITE_P(
    Text, EncodingDetection,
    ::testing::Values(
        Case{"ASCII", "3\r\n4\r\n5\r\n10\r\nTest\r\n", TextEncoding::Cp1251, "3\r\n4\r\n5\r\n10\r\nTest\r\n"},
        Case{"empty", "", TextEncoding::Cp1251, ""},
        Case{"Windows-1251 Cyrillic", kRussian1251, TextEncoding::Cp1251, kRussian1251},
        Case{"UTF-8 without a mark", kRussianUtf8, TextEncoding::Utf8, kRussian1251},
        Case{"UTF-8 with a mark", "\xEF\xBB\xBF" + kRussianUtf8, TextEncoding::Utf8, kRussian1251},
        Case{"only a mark", "\xEF\xBB\xBF", TextEncoding::Utf8, ""},
        Case{"UTF-8 with LF line ends and typographic signs", "«Ответ» — №5 €\n", TextEncoding::Utf8,
             "«Ответ» — №5 €\n"_w},
        Case{"UTF-8 with a snowman on line 3", "a\r\nб\r\nв ☃ г\r\n", TextEncoding::Utf8, "", 3},
        Case{"UTF-8 with an emoji on line 1", "Тест 😀", TextEncoding::Utf8, "", 1},
        // "Рџ" then "ри": the first two bytes pair as UTF-8, the rest do not.
        Case{"Windows-1251 whose first letters pair as UTF-8", "\xD0\x9F\xF0\xE8", TextEncoding::Cp1251,
             "\xD0\x9F\xF0\xE8"},
        Case{"an overlong form is not UTF-8", "\xC0\xC1 \xE0\x80\x80", TextEncoding::Cp1251,
             "\xC0\xC1 \xE0\x80\x80"},
        Case{"a surrogate half is not UTF-8", "\xED\xA0\x80", TextEncoding::Cp1251, "\xED\xA0\x80"},
        Case{"a cut sequence at the end is not UTF-8", "Тест\xD0", TextEncoding::Cp1251, "Тест\xD0"},
        Case{"broken bytes after a mark cannot be converted", "\xEF\xBB\xBFok\n\xFF", TextEncoding::Utf8, "",
             2}),
    testing::CaseNames<&Case::what>{});

TEST(EncodingDetection, WellFormedRules) {
  EXPECT_TRUE(isWellFormedUtf8("\xF4\x8F\xBF\xBF"));   // U+10FFFF
  EXPECT_FALSE(isWellFormedUtf8("\xF4\x90\x80\x80"));  // beyond it
  EXPECT_FALSE(isWellFormedUtf8("\xF0\x80\x80\x80"));  // overlong
  EXPECT_FALSE(isWellFormedUtf8("\x80"));              // a lone continuation byte
}

// Every Windows-1251 byte but the unassigned one survives the way through
// UTF-8 and back: what a teacher's editor saves converts to the same bytes.
TEST(EncodingDetection, EveryWindows1251ByteComesBack) {
  std::string all;
  // Starts at 32 to leave out the control characters, which gives 223 bytes without 0x98. Those
  // from 0x80 up become sequences of several bytes in UTF-8, so the text is detected as UTF-8 and
  // really goes through the conversion.
  for (int b = 32; b < 256; ++b)
    if (b != 0x98) all += static_cast<char>(b);
  const TextConversion out = toWindows1251(toUtf8(all));
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.text, all);
}

TEST(Readers, LinesKeepTheirNumberAndALoneCarriageReturn) {
  std::vector<std::string> lines = {"Вопрос\r", "", "ответ"};
  ASSERT_TRUE(linesTo1251(lines, "t.txt"));
  EXPECT_EQ(lines, (std::vector<std::string>{"Вопрос\r"_w, "", "ответ"_w}));
  std::vector<std::string> bad = {"ok", "знак ☃"};
  // The path is passed in as UTF-8 but appears in the message as Windows-1251, like the rest of
  // it; hence toUtf8 when a failed check prints it.
  const Status s = linesTo1251(bad, "/tmp/т.txt");
  EXPECT_FALSE(s);
  EXPECT_NE(s.error().find("/tmp/т.txt"_w), std::string::npos) << toUtf8(s.error());
  EXPECT_NE(s.error().find("строке 2"_w), std::string::npos) << toUtf8(s.error());
  EXPECT_NE(s.error().find("U+2603"), std::string::npos);
  // The line that cannot be converted keeps its original bytes.
  EXPECT_EQ(bad[1], "знак ☃");
}

TEST(Readers, ConfigAndRosterReadUtf8AsWindows1251) {
  testing::ScratchDir dir;
  std::ofstream(dir / "config.cfg", std::ios::binary)
      << "\xEF\xBB\xBFпароль\n/школа/Отчёты\n/школа/тест.txt\n1\n0\n0\n";
  Result<ConfigFile> cfg = readConfig(dir / "config.cfg");
  ASSERT_TRUE(cfg.ok()) << toUtf8(cfg.status.error());
  EXPECT_EQ(cfg.value.config.parol, "пароль"_w);
  EXPECT_EQ(cfg.value.config.putotch, "/школа/Отчёты"_w);
  EXPECT_TRUE(checkPassword("пароль"_w, cfg.value.config.parol));

  std::ofstream(dir / "uchzap.adm", std::ios::binary)
      << "1\nОбщая Группа\nИванов Иван\nОбщая Группа\n12345678\n";
  Result<Roster> roster = loadRoster(dir / "uchzap.adm");
  ASSERT_TRUE(roster.ok());
  EXPECT_EQ(roster.value.groups, std::vector<std::string>{"Общая Группа"_w});
  ASSERT_EQ(roster.value.students.size(), 1u);
  EXPECT_EQ(roster.value.students[0].name, "Иванов Иван"_w);

  std::ofstream(dir / "uchzap.adm", std::ios::binary) << "1\nОбщая Группа\nИванов ☃\n";
  roster = loadRoster(dir / "uchzap.adm");
  EXPECT_TRUE(roster.status.is(RosterFailure::BadText));
  EXPECT_NE(roster.status.error().find("строке 3"_w), std::string::npos);

  std::ofstream(dir / "config.cfg", std::ios::binary) << "☃\n";
  cfg = readConfig(dir / "config.cfg");
  EXPECT_TRUE(cfg.status.is(ConfigFailure::BadText));
  // A password line that could not be converted must not count as read, or the caller would take
  // it for a password that was set.
  EXPECT_FALSE(cfg.value.parolRead);
}

// An empty file has no line 1 and sets no password; an empty line 1 that is
// there is the empty password in clear.
TEST(Readers, EmptyConfigSetsNoPassword) {
  testing::ScratchDir dir;
  std::ofstream(dir / "config.cfg", std::ios::binary) << "";
  EXPECT_FALSE(readConfig(dir / "config.cfg").value.parolRead);
  std::ofstream(dir / "config.cfg", std::ios::binary) << "\r\n";
  Result<ConfigFile> cfg = readConfig(dir / "config.cfg");
  EXPECT_TRUE(cfg.value.parolRead);
  EXPECT_TRUE(checkPassword("", cfg.value.config.parol));
}

}  // namespace
}  // namespace velmaro
