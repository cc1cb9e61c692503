// Texts that look like a file reference but that the trainer does not take
// for one, and ordinary texts that only happen to hold the words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/findings.h"
#include "common/cp1251.h"
#include "run_checker.h"

namespace {

TEST(NearMisses, ToldWhyTheTrainerWillNotSeeIt) {
  const std::string prefix = "вопрос 1: похоже на ссылку на файл, но тренажёр её не увидит: ";
  const std::string cased = "слова «См» и «файл» пишутся именно так, с большой и с малой буквы";
  const std::string quotes = "имя файла должно стоять после слова «файл» в двойных кавычках";
  struct Case {
    const char* text;
    std::string told;  // empty: no such warning
  } cases[] = {
      {"Кто это? см. файл \"pauk.jpg\"", cased},
      {"Кто это? СМ ФАЙЛ \"pauk.jpg\"", cased},
      {"См. Файл \"pauk.jpg\"", cased},
      {"см. файл \"a.wa\"", cased + "; имя файла в кавычках должно быть не короче пяти знаков"},
      {"См. файл pauk.jpg", quotes},
      {"см. файл pauk.jpg", cased + "; " + quotes},
      {"файл \"pauk.jpg\" См. выше", "кавычки с именем файла должны стоять после «См»"},
      // Words that merely hold the letters are no reference.
      {"Какой смысл у файла \"a.txt\"?", ""},
      {"Смените имя файла", ""},
      {"Что такое файл?", ""},
      {"См. файл \"pauk.jpg\"", ""},  // a reference: no near miss
  };
  for (const Case& c : cases) {
    auto lines = checktest::goodTest();
    lines[5] = c.text;
    for (auto& l : lines) l = velmaro::toCp1251(l);
    const auto checked = check::checkLines(lines, {"/nowhere/t.txt"});
    std::vector<std::string> told;
    for (const auto& f : checked.findings) {
      const std::string text = velmaro::toUtf8(f.text);
      if (text.rfind(prefix, 0) == 0) told.push_back(text.substr(prefix.size()));
    }
    if (c.told.empty()) EXPECT_TRUE(told.empty()) << c.text << ": " << (told.empty() ? "" : told[0]);
    else EXPECT_EQ(told, std::vector<std::string>{c.told}) << c.text;
  }
}

}  // namespace
