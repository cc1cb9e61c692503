/*
 * Builds the checker's output as UTF-8 lines without a line end, which the caller adds. Texts held
 * in Windows-1251 are converted here, while the file name is joined byte for byte.
 */
#include "check/report.h"

#include <algorithm>

#include "common/cp1251.h"
#include "common/format.h"

namespace check {

std::string findingLine(const std::string& file, const Finding& finding) {
  // utf8Lead is already UTF-8, so it stays outside toUtf8, which would garble it.
  return file + ":" + std::to_string(finding.line) + ": " +
         (finding.severity == Severity::Error ? "ошибка" : "предупреждение") + ": " + finding.utf8Lead +
         velmaro::toUtf8(finding.text);
}

std::string summaryLine(const std::string& file, const CheckedTest& test) {
  const trainer::TestText& t = test.text;
  // A value that is not set prints as "?" instead of being dereferenced.
  auto value = [](const auto& v) { return v ? std::to_string(*v) : std::string("?"); };
  const auto errors = std::count_if(test.findings.begin(), test.findings.end(),
                                    [](const Finding& f) { return f.severity == Severity::Error; });
  // Whatever is not an error counts as a warning: 5 findings with 2 errors give 3. This holds
  // while Severity has just two values.
  const auto warnings = static_cast<long>(test.findings.size()) - errors;
  return file + ": итог: вопросов " + std::to_string(test.questionsInFile) + ", из них с вводом ответа " +
         std::to_string(test.typedQuestions) + ", ссылок на файлы " + std::to_string(test.mediaReferences) +
         "; оценка 3 от " + value(t.os3) + ", 4 от " + value(t.os4) + ", 5 от " + value(t.os5) +
         " правильных ответов, время " + (t.vrzd ? velmaro::formatReal(*t.vrzd) : std::string("?")) +
         " мин; " + (t.fileForm == trainer::FileForm::Plain ? "обычный" : "закодированный") + "; ошибок " +
         std::to_string(errors) + ", предупреждений " + std::to_string(warnings);
}

std::string unreadableLine(const std::string& file, const std::string& reason) {
  return file + ": ошибка: " + velmaro::toUtf8(reason);
}

}  // namespace check
