// The rich-text box on screen: what Qt makes of the document's HTML keeps
// the paragraphs, their alignment and the runs' formats.
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <string>

#include "support.h"
#include "ui/qt/richedit_html.h"
#include "ui/rtf.h"

namespace {

TEST(RichEditsOnScreen, ParagraphsAlignmentAndRunFormatsSurvive) {
  velmaro::testing::qtApp();
  const char* rtf =
      "{\\rtf1\\ansi\\ansicpg1251{\\colortbl;\\red0\\green0\\blue128;}"
      "\\pard\\qc\\cf1\\b\\fs32 \\'cb\\'e8\\'f6\\'e5\\'ed\\'e7\\'e8\\'ff <1>\\b0\\cf0\\par"
      "\\pard\\qj\\fs20 plain & \\i italic\\i0\\par}";
  QTextDocument doc;
  doc.setHtml(ui::qt::richTextHtml(ui::rtf::parse(rtf)));
  ASSERT_EQ(doc.blockCount(), 2);
  QTextBlock title = doc.begin();
  EXPECT_EQ(title.text(), QString::fromUtf8("Лицензия <1>"));
  EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  auto titleFormat = title.begin().fragment().charFormat();
  EXPECT_EQ(titleFormat.fontWeight(), QFont::Bold);
  EXPECT_EQ(titleFormat.fontPointSize(), 16.0);
  EXPECT_EQ(titleFormat.foreground().color(), QColor(0, 0, 128));

  QTextBlock body = title.next();
  EXPECT_EQ(body.text(), QStringLiteral("plain & italic"));
  EXPECT_EQ(body.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
  bool sawItalic = false, sawPlain = false;
  for (auto it = body.begin(); !it.atEnd(); ++it) {
    const auto f = it.fragment();
    if (f.text().contains(QStringLiteral("italic"))) sawItalic = f.charFormat().fontItalic();
    if (f.text().contains(QStringLiteral("plain")))
      sawPlain = !f.charFormat().fontItalic() && f.charFormat().fontWeight() != QFont::Bold;
  }
  EXPECT_TRUE(sawItalic);
  EXPECT_TRUE(sawPlain);
}

// Rows that follow each other are one table, their cells in columns, and the
// paragraph after them stands outside it.
TEST(RichEditsOnScreen, TableRowsShareTheirColumns) {
  velmaro::testing::qtApp();
  const char* rtf =
      "{\\rtf1\\ansi before\\par"
      "\\trowd\\cellx2000\\cellx4000 \\pard\\intbl what\\cell where\\cell\\row"
      "\\trowd\\cellx2000\\cellx4000 \\pard\\intbl programs\\cell the folder\\cell\\row"
      "\\pard after\\par}";
  QTextDocument doc;
  doc.setHtml(ui::qt::richTextHtml(ui::rtf::parse(rtf)));
  QTextTable* table = nullptr;
  for (QTextFrame* f : doc.rootFrame()->childFrames())
    if (auto* t = qobject_cast<QTextTable*>(f)) {
      EXPECT_EQ(table, nullptr) << "more than one table";
      table = t;
    }
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rows(), 2);
  ASSERT_EQ(table->columns(), 2);
  const char* cells[2][2] = {{"what", "where"}, {"programs", "the folder"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      EXPECT_EQ(table->cellAt(r, c).firstCursorPosition().block().text(), QString::fromUtf8(cells[r][c]));
  EXPECT_GT(table->format().border(), 0);
  EXPECT_EQ(doc.lastBlock().text(), QStringLiteral("after"));
  EXPECT_EQ(QTextCursor(doc.lastBlock()).currentTable(), nullptr);
}

// A list item ("•" or a number, a tab, the text) has a hanging first line:
// the tab takes its text to the left indent, where its following lines
// begin, whatever the marker's width and the font's size.
TEST(RichEditsOnScreen, ListItemTextStartsWhereItsFollowingLinesDo) {
  velmaro::testing::qtApp();
  const char* items[] = {
      "\\li567\\fi-283 \\bullet\\tab ",
      "\\li567\\fi-340 7.\\tab ",
      "\\li720\\fi-454 12.\\tab ",
      "\\li900\\fi-450\\fs32 \\bullet\\tab ",
      "\\li567\\fi-283\\fs16 \\b \\bullet\\tab\\b0 ",
  };
  for (const char* item : items) {
    const std::string rtf = std::string("{\\rtf1\\ansi\\pard") + item +
                            "gradebook collects the reports of the report folder into one table, sorts it "
                            "and shows which questions were answered wrong most often\\par}";
    QTextDocument doc;
    doc.setHtml(ui::qt::richTextHtml(ui::rtf::parse(rtf)));
    ui::qt::setHangingTabs(doc);
    doc.setTextWidth(260);
    doc.size();  // lays the document out
    const QTextBlock b = doc.begin();
    const QTextLayout* layout = b.layout();
    ASSERT_GE(layout->lineCount(), 2) << item;
    const int textStart = b.text().indexOf(QStringLiteral("gradebook"));
    ASSERT_GT(textStart, 0) << item;
    EXPECT_NEAR(layout->lineAt(0).cursorToX(textStart), layout->lineAt(1).x(), 1.0) << item;
    // The marker itself stays in the hanging part.
    EXPECT_LT(layout->lineAt(0).x(), layout->lineAt(1).x()) << item;
  }
}

}  // namespace
