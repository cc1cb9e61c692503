#include "ui/qt/richedit_html.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/qt/convert.h"

namespace ui::qt {

namespace {

// Line breaks and tabs as HTML shows them: a tab as four blanks.
QString escaped(const QString& text) {
  QString out = text.toHtmlEscaped();
  out.replace(QChar('\n'), QStringLiteral("<br>"));
  out.replace(QChar('\t'), QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
  return out;
}

// The runs of a paragraph. With `hanging`, the first tab of the first line
// stays a tab character (setHangingTabs gives it its stop).
QString runsHtml(const std::vector<rtf::Run>& runs, bool hanging = false) {
  QString out;
  bool firstLine = hanging;
  for (const auto& run : runs) {
    QString text = qText(run.text);
    QString html;
    if (firstLine) {
      const auto tab = text.indexOf(QChar('\t')), lineEnd = text.indexOf(QChar('\n'));
      if (tab >= 0 && (lineEnd < 0 || tab < lineEnd)) {
        html = escaped(text.left(tab)) + QStringLiteral("<span style=\"white-space:pre\">&#9;</span>") +
               escaped(text.mid(tab + 1));
        firstLine = false;
      } else {
        if (lineEnd >= 0) firstLine = false;
        html = escaped(text);
      }
    } else {
      html = escaped(text);
    }
    const auto& f = run.format;
    QString style = QStringLiteral("font-size:%1pt;").arg(f.halfPoints / 2.0);
    if (f.bold) style += QStringLiteral("font-weight:bold;");
    if (f.italic) style += QStringLiteral("font-style:italic;");
    if (f.underline) style += QStringLiteral("text-decoration:underline;");
    if (f.monospace) style += QStringLiteral("font-family:'Liberation Mono';");
    if (f.color) style += QStringLiteral("color:%1;").arg(QString::fromStdString(f.color->hex()));
    out += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, html);
  }
  return out;
}

const char* alignName(rtf::Align a) {
  switch (a) {
    case rtf::Align::Center:
      return "center";
    case rtf::Align::Right:
      return "right";
    case rtf::Align::Justify:
      return "justify";
    case rtf::Align::Left:
      break;
  }
  return "left";
}

}  // namespace

QString richTextHtml(const rtf::Document& doc) {
  QString html = QStringLiteral("<html><body style=\"font-family:'Liberation Sans';\">");
  // Rows in a row are one table, so that their columns line up.
  bool inTable = false;
  for (const auto& p : doc.paragraphs) {
    if (p.tableRow) {
      if (!inTable)
        html += QStringLiteral(
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
            "style=\"border-collapse:collapse;border-color:#808080;margin-bottom:4px;\">");
      inTable = true;
      html += QStringLiteral("<tr>");
      for (const auto& cell : p.cells)
        html += QStringLiteral("<td>") + runsHtml(cell) + QStringLiteral("</td>");
      html += QStringLiteral("</tr>");
      continue;
    }
    if (inTable) html += QStringLiteral("</table>");
    inTable = false;
    // Indents are in twips: 15 to a pixel on the usual screen.
    html += QStringLiteral(
                "<p style=\"margin-top:0;margin-bottom:4px;margin-left:%1px;margin-right:%2px;"
                "text-indent:%3px;\" align=\"%4\">")
                .arg(p.leftIndent / 15)
                .arg(p.rightIndent / 15)
                .arg(p.firstIndent / 15)
                .arg(QLatin1String(alignName(p.align)));
    html += p.runs.empty() ? QStringLiteral("&nbsp;") : runsHtml(p.runs, p.firstIndent < 0);
    html += QStringLiteral("</p>");
  }
  if (inTable) html += QStringLiteral("</table>");
  return html + QStringLiteral("</body></html>");
}

void setHangingTabs(QTextDocument& doc) {
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextBlockFormat f = b.blockFormat();
    if (f.textIndent() >= 0 || !b.text().contains(QChar('\t'))) continue;
    // Stops count from where the first line begins; the hanging part ends
    // at the left indent, where the following lines begin.
    f.setTabPositions({QTextOption::Tab(-f.textIndent(), QTextOption::LeftTab)});
    QTextCursor(b).setBlockFormat(f);
  }
}

}  // namespace ui::qt
