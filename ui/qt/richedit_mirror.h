#pragma once
// The rich-text box on screen: a read-only QTextEdit showing the document
// of a RichEdit with its paragraphs' alignment and indents and its runs'
// bold, italic, underline, size and colour; every new content is shown
// from its top.
#include <QString>

#include "ui/richedit.h"

class QWidget;

namespace ui::qt {

// The document as HTML for Qt's rich-text engine.
QString richTextHtml(const rtf::Document& doc);
QWidget* createRichEditWidget(QWidget* parent);
void applyRichEdit(const RichEdit& box, QWidget* widget, bool content, bool style);

}  // namespace ui::qt
