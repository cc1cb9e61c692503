#pragma once
// The rich-text box's document as Qt's rich-text engine shows it: its
// paragraphs' alignment and indents and its runs' bold, italic, underline,
// size and colour.
#include <QString>

class QTextDocument;

#include "ui/richedit.h"

namespace ui::qt {

// The document as HTML for Qt's rich-text engine.
QString richTextHtml(const rtf::Document& doc);

// What HTML cannot say, put into a document made from richTextHtml: in a
// paragraph with a hanging first line (a list item: "•", tab, text), the
// tab goes to the left indent, so the text of the first line starts where
// the following lines do.
void setHangingTabs(QTextDocument& doc);

}  // namespace ui::qt
