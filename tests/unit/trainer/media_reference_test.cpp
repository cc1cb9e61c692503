// The file reference in a question text and the kind of the named file.
#include <gtest/gtest.h>

#include <string>

#include "common/cp1251.h"
#include "trainer/media.h"

namespace {

using trainer::MediaKind;
using trainer::MediaSearch;

TEST(MediaReferences, FoundOnlyByTheWholeRule) {
  struct Case {
    const char* text;
    MediaSearch result;
    const char* name;
  } cases[] = {
      {"Кто это? См. файл \"pauk.jpg\"", MediaSearch::Found, "pauk.jpg"},
      {"См файл \"a.wav\"", MediaSearch::Found, "a.wav"},  // five characters are enough
      {"См файл \"a.wa\"", MediaSearch::ShortName, ""},    // four are not
      {"См файл \"\"", MediaSearch::ShortName, ""},
      // Quotes in between belong to the name; the last quote closes it.
      {"См. файл \"мой \"паук\".jpg\" здесь", MediaSearch::Found, "мой \"паук\".jpg"},
      {"См. файл pauk.jpg", MediaSearch::TooFewQuotes, ""},
      {"См. файл \"pauk.jpg", MediaSearch::TooFewQuotes, ""},
      // Quotes before "файл" do not count.
      {"\"pauk.jpg\" См. файл", MediaSearch::TooFewQuotes, ""},
      {"файл \"pauk.jpg\" См.", MediaSearch::QuoteBeforeSm, ""},
      {"Файл \"pauk.jpg\" См.", MediaSearch::NoFail, ""},  // case-sensitive
      {"см. файл \"pauk.jpg\"", MediaSearch::NoSm, ""},
      {"Смотри файл \"pauk.jpg\"", MediaSearch::Found, "pauk.jpg"},
      // From the first "файл": a second "файл" later does not move the start.
      {"См файл, а не файл \"b.bmp1\"", MediaSearch::Found, "b.bmp1"},
      {"", MediaSearch::NoSm, ""},
  };
  for (const Case& c : cases) {
    const auto found = trainer::findMediaReference(velmaro::toCp1251(c.text));
    EXPECT_EQ(found.result, c.result) << c.text;
    EXPECT_EQ(velmaro::toUtf8(found.name), c.name) << c.text;
  }
}

TEST(MediaReferences, KindByWhatTheNameHolds) {
  struct Case {
    const char* name;
    MediaKind kind;
  } cases[] = {
      {"a.mid", MediaKind::Sound},       {"a.wav", MediaKind::Sound},       {"a.mp3", MediaKind::Sound},
      {"a.jpg", MediaKind::Picture},     {"a.JPG", MediaKind::Picture},     {"a.BMP", MediaKind::Picture},
      {"a.wav.jpg", MediaKind::Picture}, {"a.jpg.wav", MediaKind::Picture},  // the picture check comes last
      {"a.MP3", MediaKind::Other},       {"a.Jpg", MediaKind::Other},       {"a.doc", MediaKind::Other},
      {"a.midi", MediaKind::Sound},  // a substring is enough
  };
  for (const Case& c : cases) EXPECT_EQ(trainer::mediaKind(c.name), c.kind) << c.name;
}

}  // namespace
