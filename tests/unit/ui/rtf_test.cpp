/*
 * Feeds RTF source to the parser and checks what comes back, first as plain text and then as
 * paragraphs, runs and cells with their formats. A table of small documents goes through one
 * parameterised test, while the tests after it look at a parsed document directly. Very deep,
 * unfinished and very long inputs follow, and at the end a RichEdit control is loaded with and
 * without interpretation. Parsed text is in the program's one-byte encoding, so an expectation is
 * either converted to UTF-8 first or written with the `_w` literal.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/cp1251.h"
#include "harness.h"
#include "tests/unit/case_names.h"
#include "ui/rtf.h"

namespace {

using namespace velmaro::literals;
namespace rtf = ui::rtf;

// One document and the text it must give. GoogleTest refuses two tests of the same name in a
// suite, so `name` has to be unique in the table.
struct TextCase {
  const char* name;
  std::string input;
  std::string plain;  // UTF-8 here, compared after conversion
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. The input goes through PrintToString, which quotes it and escapes control characters,
// so a stray newline or tab shows in a failure.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name << ": " << testing::PrintToString(c.input);
}

class RtfDocuments : public testing::TestWithParam<TextCase> {};

// The conversion goes from the parser's encoding to UTF-8, so a character that encoding lacks is
// already a question mark here: byte E9 under code page 1252 is expected as "caf?".
TEST_P(RtfDocuments, ReadsThePlainText) {
  const TextCase& c = GetParam();
  EXPECT_EQ(velmaro::toUtf8(rtf::parse(c.input).plainText()), c.plain) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, RtfDocuments,
    testing::Values(
        TextCase{"paragraphs", R"({\rtf1 First\par Second\par})", "First\nSecond"},
        TextCase{"last paragraph without par", R"({\rtf1 One\par Two})", "One\nTwo"},
        TextCase{"line and tab", R"({\rtf1 a\line b\tab c\par})", "a\nb\tc"},
        TextCase{"escaped symbols", R"({\rtf1 \{x\} \\ y\par})", "{x} \\ y"},
        TextCase{"hex in 1251 by ansicpg", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2\par})",
                 "Привет"},
        TextCase{"hex without a code page is 1251", R"({\rtf1 \'e4\'e0\par})", "да"},
        TextCase{"hex in 1252 by ansicpg", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'93q\'94\par})", "caf? “q”"},
        TextCase{"font charset wins over ansicpg",
                 R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fswiss Arial;}{\f1\fcharset204 Times;}})"
                 R"(\f1 \'e4\'e0 \f0 \'e4\par})",
                 "да ?"},
        TextCase{"unicode with one fallback", R"({\rtf1 \u1044?\u1072?\par})", "Да"},
        TextCase{"unicode negative", R"({\rtf1 \u-3913?x\par})", "?x"},
        TextCase{"uc2 skips two", R"({\rtf1\uc2 \u1044 AB\u1072\'e0\'e0 end\par})", "Да end"},
        TextCase{"uc0 skips none", R"({\rtf1\uc0 \u1044 A\par})", "ДA"},
        TextCase{"uc is group-scoped", R"({\rtf1 {\uc2 \u1044 AB}\u1072 BC\par})", "ДаC"},
        TextCase{"fallback ends at a group", R"({\rtf1\uc3 \u1044{x}\par})", "Дx"},
        TextCase{"named punctuation", R"({\rtf1 \ldblquote a\rdblquote\emdash b\endash c\bullet\par})",
                 "“a”—b–c•"},
        TextCase{"nonbreaking space and hyphen", R"({\rtf1 a\~b\_c\-d\par})",
                 "a\xC2\xA0"
                 "b-cd"},
        TextCase{
            "skipped destinations",
            R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}})"
            R"({\info{\title T}{\author A}}{\header H}{\footer F}{\*\generator G;}{\pict\pngblip 89504e47})"
            R"(Body\par})",
            "Body"},
        TextCase{"unknown starred group skipped, known plain group kept",
                 R"({\rtf1 a{\*\shinyword stuff}b{\v c}d\par})", "abcd"},
        TextCase{"unknown words ignored", R"({\rtf1\foo\bar12 x\baz-3 y\par})", "xy"},
        TextCase{"field result kept, instruction skipped",
                 R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}\par})", "link"},
        TextCase{"binary data skipped", "{\\rtf1 a{\\pict\\bin4 }}}}b}c\\par}", "ac"},
        TextCase{"table rows of cells",
                 R"({\rtf1 Head\par\trowd\cellx1000\cellx2000\intbl A\cell B\cell\row)"
                 R"(\trowd\cellx1000\cellx2000\intbl C\par D\cell E\cell\row\pard Tail\par})",
                 "Head\nA\tB\nC\nD\tE\nTail"},
        TextCase{"row without row word", R"({\rtf1\intbl A\cell B\cell\pard After\par})", "A\tB\nAfter"},
        TextCase{"list text kept with symbol bullet",
                 R"({\rtf1{\fonttbl{\f3\fcharset2 Symbol;}}{\listtext\f3 \'b7\tab}Item\par})", "•\tItem"},
        TextCase{"not RTF is plain text", "line one\r\nline two\nthree", "line one\nline two\nthree"},
        TextCase{"empty input", "", ""},
        TextCase{"unbalanced: missing closing braces", R"({\rtf1 a\par {\b b)", "a\nb"},
        TextCase{"unbalanced: extra closing brace ends the document", R"({\rtf1 a}} b\par})", "a"},
        TextCase{"truncated hex escape", R"({\rtf1 a\'e)", "a"},
        TextCase{"hex escape without digits", R"({\rtf1 a\'zz)", "azz"},
        TextCase{"backslash at the end", "{\\rtf1 a\\", "a"},
        TextCase{"overlong word is no word", "{\\rtf1 a\\" + std::string(40, 'p') + "ar b}", "ab"},
        TextCase{"huge parameter", R"({\rtf1\fs99999999999999999999 a\uc99999999999 \u65 b\par})", "aA"},
        TextCase{"backslash newline is a paragraph", "{\\rtf1 a\\\nb}", "a\nb"}),
    velmaro::testing::CaseNames<&TextCase::name>{});

TEST(RtfDocuments, CharacterFormatFollowsGroupsAndPlain) {
  // The colour table opens with an empty entry, so \cf1 is the blue and \cf2 the (200, 10, 20).
  const rtf::Document d = rtf::parse(
      R"({\rtf1{\colortbl;\red0\green0\blue255;\red200\green10\blue20;}plain {\b\i bold-italic {\ul\fs32\cf2 big}} )"
      R"(\b on\b0 off \cf1 blue\plain reset\par})");
  ASSERT_EQ(d.paragraphs.size(), 1u);
  const auto& runs = d.paragraphs[0].runs;
  // Looks a run up by its exact text, blanks included, so it also checks where runs are split. A
  // miss is recorded as a failure and hands back a static empty run, because the reference must
  // outlive the call.
  auto find = [&](const std::string& t) -> const rtf::Run& {
    for (const auto& r : runs)
      if (r.text == t) return r;
    ADD_FAILURE() << "no run " << t;
    static rtf::Run none;
    return none;
  };
  EXPECT_FALSE(find("plain ").format.bold);
  EXPECT_TRUE(find("bold-italic ").format.bold);
  EXPECT_TRUE(find("bold-italic ").format.italic);
  // "big" sets only underline, size and colour itself; its bold comes from the group around it.
  const rtf::Run& big = find("big");
  EXPECT_TRUE(big.format.bold);
  EXPECT_TRUE(big.format.underline);
  EXPECT_EQ(big.format.halfPoints, 32);
  ASSERT_TRUE(big.format.color.has_value());
  EXPECT_EQ(*big.format.color, ui::Color::rgb(200, 10, 20));
  // The closing braces have dropped bold and italic, so "on" is bold only through its own \b.
  EXPECT_TRUE(find("on").format.bold);
  EXPECT_FALSE(find("off ").format.bold);
  ASSERT_TRUE(find("blue").format.color.has_value());
  EXPECT_EQ(*find("blue").format.color, ui::Color::rgb(0, 0, 255));
  EXPECT_FALSE(find("reset").format.color.has_value());
  // \plain leaves the default size of 24 half-points, that is 12 points.
  EXPECT_EQ(find("reset").format.halfPoints, 24);
}

// The indents are compared with the very numbers in the source, so they are kept without
// conversion. In the last paragraph \qr is followed by \qj, and the later word wins.
TEST(RtfDocuments, ParagraphFormatAndPard) {
  const rtf::Document d =
      rtf::parse(R"({\rtf1\qc\li720\ri360\fi-360 Centred\par Still\par\pard Left\par\qr\qj Just\par})");
  ASSERT_EQ(d.paragraphs.size(), 4u);
  EXPECT_EQ(d.paragraphs[0].align, rtf::Align::Center);
  EXPECT_EQ(d.paragraphs[0].leftIndent, 720);
  EXPECT_EQ(d.paragraphs[0].rightIndent, 360);
  EXPECT_EQ(d.paragraphs[0].firstIndent, -360);
  EXPECT_EQ(d.paragraphs[1].align, rtf::Align::Center);  // paragraph format carries on
  EXPECT_EQ(d.paragraphs[2].align, rtf::Align::Left);
  EXPECT_EQ(d.paragraphs[2].leftIndent, 0);
  EXPECT_EQ(d.paragraphs[3].align, rtf::Align::Justify);
}

// \f1 is marked by its \fmodern family, while \f2 is \fnil and has only its name to tell it is
// fixed-pitch. "b", "c" and "d" share one run although their fonts differ, so a change between two
// fixed-pitch fonts starts no new run.
TEST(RtfDocuments, FixedPitchFontsAreMarked) {
  const rtf::Document d =
      rtf::parse(R"({\rtf1{\fonttbl{\f0\froman Times;}{\f1\fmodern Courier New;}{\f2\fnil Liberation Mono;}})"
                 R"(\f0 a\f1 b\f2 c\plain d\par})");
  const auto& runs = d.paragraphs.at(0).runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FALSE(runs[0].format.monospace);
  EXPECT_EQ(runs[1].text, "bcd");  // \plain keeps the font
  EXPECT_TRUE(runs[1].format.monospace);
}

// The row ends without \par and is still one paragraph. Its third cell is empty, which is why the
// plain text ends in a tab and why that cell's runs are not read.
TEST(RtfDocuments, TableRowsKeepTheirCells) {
  const rtf::Document d =
      rtf::parse(R"({\rtf1\trowd\cellx1\cellx2\cellx3\intbl {\b 1}\cell two\cell \cell\row})");
  ASSERT_EQ(d.paragraphs.size(), 1u);
  const auto& row = d.paragraphs[0];
  EXPECT_TRUE(row.tableRow);
  ASSERT_EQ(row.cells.size(), 3u);
  EXPECT_TRUE(row.cells[0].at(0).format.bold);
  EXPECT_EQ(row.cells[1].at(0).text, "two");
  EXPECT_EQ(row.plainText(), "1\ttwo\t");
}

// Hostile documents: each is read in one pass without a crash and keeps the
// text that could be read.
TEST(RtfDocuments, HostileDocumentsAreReadWhole) {
  // A reader that called itself for each group would need 100000 nested calls here. The blank
  // after "start" only ends a control word where there is one, so the expected text shows exactly
  // which blanks survive.
  std::string deep = "{\\rtf1 start";
  deep += std::string(100000, '{') + "deep" + std::string(100000, '}');
  deep += " end}";
  EXPECT_EQ(rtf::parse(deep).plainText(), "startdeep end");

  // The input ends with every group still open, and the text read so far must be kept.
  std::string unclosed = "{\\rtf1 x" + std::string(100000, '{') + "y";
  EXPECT_EQ(rtf::parse(unclosed).plainText(), "xy");

  std::string big = "{\\rtf1 ";
  while (big.size() < 10 * 1024 * 1024) big += "{\\b word}\\'e0\\u1072?\\par ";
  big += "}";
  const rtf::Document d = rtf::parse(big);
  EXPECT_GT(d.paragraphs.size(), 300000u);
  EXPECT_EQ(d.paragraphs.front().plainText(), "word" + "аа"_w);

  std::string words = "{\\rtf1 ";
  while (words.size() < 10 * 1024 * 1024) words += "\\uc1000000000\\u";
  EXPECT_NO_THROW(rtf::parse(words));
}

TEST(RichEditControls, TextIsThePlainTextAndPlainModeDoesNotInterpret) {
  uitest::Harness h;
  // The form is the base class, so it is built before RichEdit1 receives `this` as its owner.
  struct F : ui::Form {
    ui::RichEdit RichEdit1{this, "RichEdit1"};
    F() : ui::Form("F") {}
  } f;
  f.RichEdit1.load(R"({\rtf1 {\b Title}\par Body \'e0\par})");
  EXPECT_EQ(f.RichEdit1.text(), "Title\nBody " + "а"_w);
  // text() gives the one-byte encoding, but the property gives UTF-8, so the same letter is
  // expected in two forms.
  std::string value;
  ASSERT_TRUE(f.RichEdit1.property("Text", value));
  EXPECT_EQ(value, "Title\nBody а");
  // The mode is set before load() because it decides how the loaded bytes are read; here even the
  // braces stay as text.
  f.RichEdit1.setPlainText(true);
  f.RichEdit1.load("{\\rtf1 raw}");
  EXPECT_EQ(f.RichEdit1.text(), "{\\rtf1 raw}");
}

}  // namespace
