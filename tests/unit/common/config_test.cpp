#include "common/config.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "support.h"

namespace velmaro {
namespace {
using testing::fixture;
using testing::ScratchDir;
using testing::slurp;
namespace fs = std::filesystem;

// A file written by the Windows version: the password in clear, Cyrillic
// paths with blanks, and a seventh line.
TEST(ConfigFiles, OldWindowsFileLoadsAndItsClearPasswordWorks) {
  auto load = readConfig(fixture("config_windows.cfg"));
  ASSERT_TRUE(load.ok()) << toUtf8(load.status.error());
  const Config& c = load.value.config;
  EXPECT_EQ(c.parol, "Secret7");
  EXPECT_EQ(c.putotch, "c:\\Отчет 7 класс"_w);
  EXPECT_EQ(c.putstbas, "c:\\velmaro\\тесты\\Интернет\\N1 Тест по теме Интернет.dat"_w);
  EXPECT_EQ(c.podskaska, 1);
  EXPECT_EQ(c.parolpritest, 0);
  EXPECT_EQ(c.obshgrotkl, 0);

  EXPECT_FALSE(isVerifier(c.parol));
  EXPECT_TRUE(checkPassword("Secret7", c.parol));
  for (const char* wrong : {"secret7", "Secret7 ", " Secret7", "Secret", ""})
    EXPECT_FALSE(checkPassword(wrong, c.parol)) << '"' << wrong << '"';
}

TEST(ConfigFiles, SavingTurnsAClearPasswordIntoAVerifierAndKeepsTheRest) {
  ScratchDir dir;
  auto load = readConfig(fixture("config_windows.cfg"));
  ASSERT_TRUE(load.ok());
  ASSERT_TRUE(writeConfig(dir / "config.cfg", load.value.config));

  auto lines = splitLines(slurp(dir / "config.cfg"));
  ASSERT_EQ(lines.size(), 6u);  // the seventh line is gone
  EXPECT_TRUE(lines[0].starts_with("$argon2id$"));
  EXPECT_EQ(lines[0].find("Secret7"), std::string::npos);
  auto original = splitLines(slurp(fixture("config_windows.cfg")));
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(lines[i], original[i]) << i;
  EXPECT_TRUE(slurp(dir / "config.cfg").ends_with("\r\n0\r\n"));

  auto again = readConfig(dir / "config.cfg");
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(checkPassword("Secret7", again.value.config.parol));
  EXPECT_FALSE(checkPassword("secret7", again.value.config.parol));
  EXPECT_FALSE(checkPassword("", again.value.config.parol));
}

// config.cfg kept as a link to the school's one file elsewhere: the save
// replaces that file and the link stays.
TEST(ConfigFiles, SavingThroughALinkKeepsIt) {
  ScratchDir dir;
  fs::create_directories(dir / "shared");
  fs::create_directories(dir / "program");
  fs::copy_file(fixture("config_windows.cfg"), dir / "shared" / "config.cfg");
  fs::create_symlink("../shared/config.cfg", dir / "program" / "config.cfg");
  auto load = readConfig(dir / "program" / "config.cfg");
  ASSERT_TRUE(load.ok());
  ASSERT_TRUE(writeConfig(dir / "program" / "config.cfg", load.value.config));
  EXPECT_TRUE(fs::is_symlink(dir / "program" / "config.cfg"));
  EXPECT_TRUE(slurp(dir / "shared" / "config.cfg").starts_with("$argon2id$"));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"program", "shared"}));
}

TEST(ConfigFiles, EmptyClearPasswordLetsAnEmptyEntryThrough) {
  auto load = readConfig(fixture("config_empty_password.cfg"));  // no last line end either
  ASSERT_TRUE(load.ok()) << toUtf8(load.status.error());
  EXPECT_EQ(load.value.config.parol, "");
  EXPECT_EQ(load.value.config.podskaska, 2);     // any value other than 1: no hints
  EXPECT_EQ(load.value.config.parolpritest, 2);  // kept as read
  EXPECT_EQ(load.value.config.obshgrotkl, 1);
  EXPECT_TRUE(checkPassword("", load.value.config.parol));
  EXPECT_FALSE(checkPassword(" ", load.value.config.parol));

  // Made a verifier, it still lets exactly the empty entry through.
  std::string v = ensureVerifier(load.value.config.parol);
  EXPECT_TRUE(isVerifier(v));
  EXPECT_TRUE(checkPassword("", v));
  EXPECT_FALSE(checkPassword(" ", v));
}

TEST(ConfigFiles, VerifiersAreSaltedPrintableAndChecked) {
  const std::string password = "Пароль 7А"_w;
  std::string a = makeVerifier(password);
  std::string b = makeVerifier(password);
  EXPECT_NE(a, b);  // a fresh salt each time
  for (const auto& v : {a, b}) {
    EXPECT_TRUE(isVerifier(v));
    for (char ch : v) EXPECT_TRUE(ch >= 33 && ch < 127) << v;
    EXPECT_TRUE(checkPassword(password, v));
    EXPECT_FALSE(checkPassword("пароль 7А"_w, v));
    EXPECT_FALSE(checkPassword(password + " ", v));
    EXPECT_FALSE(checkPassword(toUtf8(password), v));  // bytes, not letters, are compared
  }
  EXPECT_EQ(ensureVerifier(a), a);
  // A damaged verifier lets nobody in, not even its own text.
  std::string damaged = a.substr(0, a.size() - 4);
  EXPECT_FALSE(checkPassword(password, damaged));
  EXPECT_FALSE(checkPassword(damaged, damaged));
}

TEST(ConfigFiles, CyrillicClearPasswordIsComparedByteForByte) {
  const std::string clear = "Ёжик"_w;
  EXPECT_TRUE(checkPassword("Ёжик"_w, clear));
  EXPECT_FALSE(checkPassword("ёжик"_w, clear));
  EXPECT_FALSE(checkPassword(toUtf8(clear), clear));
}

// A clear line 1 lets in exactly its own bytes: every position counts, the
// last and those after a zero byte included, and a text longer or shorter
// than it never matches.
TEST(ConfigFiles, ClearPasswordMatchesOnlyItsWholeText) {
  using namespace std::string_view_literals;
  const std::string long64(64, 'k');
  auto changedAt = [&](std::size_t at) {
    std::string s = long64;
    s[at] = 'x';
    return s;
  };
  const struct {
    std::string typed, line1;
    PasswordVerdict verdict;
  } cases[] = {
      {"", "", PasswordVerdict::Right},
      {"Secret7", "Secret7", PasswordVerdict::Right},
      {long64, long64, PasswordVerdict::Right},
      {std::string("ab\0cd"sv), std::string("ab\0cd"sv), PasswordVerdict::Right},
      {"\xC0\xFF\xB8", "\xC0\xFF\xB8", PasswordVerdict::Right},
      // same length, one byte apart: first, middle, last
      {"Xecret7", "Secret7", PasswordVerdict::Wrong},
      {"SecXet7", "Secret7", PasswordVerdict::Wrong},
      {"Secret8", "Secret7", PasswordVerdict::Wrong},
      {changedAt(32), long64, PasswordVerdict::Wrong},
      {changedAt(63), long64, PasswordVerdict::Wrong},
      // after a zero byte, and in the high bit alone
      {std::string("ab\0cX"sv), std::string("ab\0cd"sv), PasswordVerdict::Wrong},
      {"\xC0\xFF\x38", "\xC0\xFF\xB8", PasswordVerdict::Wrong},
      // lengths apart, either way
      {"", "Secret7", PasswordVerdict::Wrong},
      {"Secret7", "", PasswordVerdict::Wrong},
      {"Secret", "Secret7", PasswordVerdict::Wrong},
      {"Secret77", "Secret7", PasswordVerdict::Wrong},
      {std::string("Secret7\0"sv), "Secret7", PasswordVerdict::Wrong},
  };
  for (const auto& c : cases)
    EXPECT_EQ(judgePassword(c.typed, c.line1), c.verdict)
        << '"' << toUtf8(c.typed) << "\" against \"" << toUtf8(c.line1) << '"';
}

TEST(ConfigFiles, SwitchLineMissingOrNotAWholeNumberStopsTheLoad) {
  struct Case {
    std::vector<std::string> lines;
    std::string badText;
  };
  const Case cases[] = {
      {{"p", "c:\\Otchet", "t.txt", "1", "0"}, ""},  // five lines only
      {{"p", "c:\\Otchet", "t.txt", "да"_w, "0", "0"}, "да"_w},
      {{"p", "c:\\Otchet", "t.txt", "1", "0 ", "0"}, "0 "},
      {{"p", "c:\\Otchet", "t.txt", "1", "0", "1,0"}, "1,0"},
      {{"p", "c:\\Otchet", "t.txt", "", "0", "0"}, ""},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    ASSERT_TRUE(writeLines(dir / "config.cfg", c.lines));
    auto load = readConfig(dir / "config.cfg");
    EXPECT_TRUE(load.status.is(ConfigFailure::BadNumber));
    EXPECT_EQ(load.status.error(), "'" + c.badText + "' не является допустимым целым числом"_w);
  }
}

TEST(ConfigFiles, MissingFileIsToldApart) {
  ScratchDir dir;
  auto load = readConfig(dir / "config.cfg");
  EXPECT_TRUE(load.status.is(ConfigFailure::Missing));
  EXPECT_FALSE(load.ok());
}

TEST(ConfigFiles, SwitchesAreWrittenAsPlainDecimals) {
  ScratchDir dir;
  Config c;
  c.parol = makeVerifier("x");
  c.putotch = "/home/учитель/Отчеты"_w;
  c.putstbas = " тест с пробелами .dat "_w;
  c.podskaska = 0;
  c.parolpritest = 12;
  c.obshgrotkl = -1;  // read from a hand-edited file, written back as it was
  ASSERT_TRUE(writeConfig(dir / "config.cfg", c));
  EXPECT_EQ(slurp(dir / "config.cfg"),
            c.parol + "\r\n" + c.putotch + "\r\n" + c.putstbas + "\r\n0\r\n12\r\n-1\r\n");
  auto back = readConfig(dir / "config.cfg");
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.value.config.parol, c.parol);
  EXPECT_EQ(back.value.config.putstbas, c.putstbas);
  EXPECT_EQ(back.value.config.obshgrotkl, -1);
}

TEST(ConfigFiles, FailedWriteIsReported) {
  ScratchDir dir;
  Config c;
  c.parol = makeVerifier("x");
  auto st = writeConfig(dir / "missing" / "config.cfg", c);
  EXPECT_FALSE(st);
  EXPECT_NE(st.error().find("config.cfg"), std::string::npos);
}

}  // namespace
}  // namespace velmaro

namespace velmaro {
namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << text;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A hand-made verifier that asks for gigabytes or billions of passes is
// refused without being computed (a computed verifier of other limits would
// be judged wrong, not damaged); the suite's own verifiers pass.
TEST(ConfigFiles, VerifiersAskingForMoreWorkThanTheSuiteWritesAreDamaged) {
  const std::string own = makeVerifier("Secret7");
  ASSERT_NE(own.find("$m=65536,t=2,p=1$"), std::string::npos) << own;
  EXPECT_EQ(judgePassword("Secret7", own), PasswordVerdict::Right);
  EXPECT_EQ(judgePassword("secret7", own), PasswordVerdict::Wrong);

  const std::string damaged[] = {
      replaced(own, "m=65536", "m=4194304"),  // 4 GiB
      replaced(own, "t=2", "t=4294967296"),   // 2^32 passes
      replaced(own, "t=2", "t=9"),            // just past the margin
      replaced(own, "m=65536", "m=262145"),   // just past the margin
      replaced(own, "p=1", "p=255"),
      replaced(own, "m=65536", "m=99999999999999999999"),
      replaced(own, "m=65536,t=2", "t=2,m=65536"),
      "$argon2id$",
      "$argon2id$v=19$m=65536,t=2,p=1",
  };
  for (const std::string& line : damaged) {
    EXPECT_EQ(judgePassword("Secret7", line), PasswordVerdict::Damaged) << line;
    EXPECT_FALSE(checkPassword("Secret7", line));
  }
  // Within the margin the verifier is computed (and fails: the hash is of
  // other limits).
  EXPECT_EQ(judgePassword("Secret7", replaced(own, "t=2", "t=3")), PasswordVerdict::Wrong);
  EXPECT_FALSE(damagedPasswordMessage().empty());
}

}  // namespace
}  // namespace velmaro
