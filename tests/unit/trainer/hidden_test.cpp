/*
 * Checks the eight phrases set at build time and the lookup that turns a typed text into a
 * document number. The first test holds each phrase to its form; the second looks up three of
 * them, then alters one in several ways and expects 0 each time.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/cp1251.h"
#include "trainer/hidden_phrases.h"
#include "trainer/library.h"

namespace {

// The build settings keep the form the check relies on: eight different
// phrases of 10 to 47 characters, one to eight words.
TEST(HiddenPhrases, SettingsHaveTheirForm) {
  const char* phrases[] = {VELMARO_HIDDEN_PHRASE_34, VELMARO_HIDDEN_PHRASE_35, VELMARO_HIDDEN_PHRASE_36,
                           VELMARO_HIDDEN_PHRASE_37, VELMARO_HIDDEN_PHRASE_38, VELMARO_HIDDEN_PHRASE_39,
                           VELMARO_HIDDEN_PHRASE_40, VELMARO_HIDDEN_PHRASE_41};
  std::set<std::string> seen;
  for (const char* p : phrases) {
    // Lengths are taken after conversion, where each character is one byte; in UTF-8 a Cyrillic
    // letter would count as two.
    const std::string w = velmaro::toCp1251(p);
    EXPECT_GE(w.size(), 10u) << p;
    EXPECT_LE(w.size(), 47u) << p;
    EXPECT_EQ(w.find('?'), std::string::npos) << p << ": a character without a Windows-1251 form";
    int words = 0;
    // A word starts at a non-blank that follows a blank or the beginning, so a double blank
    // between two words still gives 2.
    bool inWord = false;
    for (char c : w) {
      const bool blank = c == ' ';
      if (!blank && !inWord) ++words;
      inWord = !blank;
    }
    EXPECT_GE(words, 1) << p;
    EXPECT_LE(words, 8) << p;
    EXPECT_TRUE(seen.insert(w).second) << p << " twice";
  }
}

TEST(HiddenPhrases, OnlyTheWholeExactTextMatches) {
  const std::string phrase = velmaro::toCp1251(VELMARO_HIDDEN_PHRASE_39);
  EXPECT_EQ(trainer::hiddenDocument(phrase), 39);
  EXPECT_EQ(trainer::hiddenDocument(velmaro::toCp1251(VELMARO_HIDDEN_PHRASE_41)), 41);
  EXPECT_EQ(trainer::hiddenDocument(velmaro::toCp1251(VELMARO_HIDDEN_PHRASE_34)), 34);
  EXPECT_EQ(trainer::hiddenDocument(phrase + " "), 0);
  EXPECT_EQ(trainer::hiddenDocument(" " + phrase), 0);
  EXPECT_EQ(trainer::hiddenDocument(velmaro::upper1251(phrase)), 0);
  EXPECT_EQ(trainer::hiddenDocument(phrase.substr(1)), 0);
  EXPECT_EQ(trainer::hiddenDocument(""), 0);
}

}  // namespace
