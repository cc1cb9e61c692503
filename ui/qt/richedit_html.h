#pragma once
// The rich-text box's document as Qt's rich-text engine shows it: its
// paragraphs' alignment and indents and its runs' bold, italic, underline,
// size and colour.
#include <QString>

#include "ui/richedit.h"

namespace ui::qt {

// The document as HTML for Qt's rich-text engine.
QString richTextHtml(const rtf::Document& doc);

}  // namespace ui::qt
