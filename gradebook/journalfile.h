#pragma once
// A journal kept across terms: the ".jrn" file that "Сохранить журналоценок"
// writes and "Открыть журнал оценок" reads back. It holds the rows in the
// order shown and the result of the error analysis over their reports, so
// that sorting, both exports and the analysis work when the reports are
// long gone.
//
// The file is Windows-1251 text with CR LF after every line:
//
//   Журнал оценок Velmaro
//   Версия: 1
//   Записей: N
//   N rows of six lines each:
//     Отчет: <path of the row's report>
//     Фамилия Имя: <student>
//     Название теста: <test>
//     Бал: <score>
//     Оцен: <grade>
//     Дата/Время: <date and time>
//   Вопросов с ошибками: K
//   K questions of two lines each, most often failed first:
//     Вопрос: <the question's text as the reports hold it>
//     Ошибок: <how many wrong answers it had, 1 or more>
//   Конец журнала
//
// A value is everything after ": " up to the line end, blanks kept. In a
// value "%XX" (two hexadecimal digits) stands for the byte XX: the writer
// puts "%" as "%25", CR as "%0D" and LF as "%0A", so a value is always one
// line. The path is written in Windows-1251 too, except that a byte of the
// file system's name that is part of a character Windows-1251 lacks is
// written as %XX, so every name comes back exactly. Numbers are decimal,
// without sign or leading zeros.
//
// A file that differs from this in any line is not a journal and is refused
// whole, naming the first wrong line. A journal file is outside input like
// any file: nothing in it is trusted to name a file the program may read or
// delete (see the journal window).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "gradebook/analysis.h"
#include "gradebook/report.h"

namespace gradebook {

struct SavedJournal {
  std::vector<ReportRecord> journal;
  std::vector<ErrorTally> errors;  // in the analysis's order
};

// The file's bytes for `journal` and its error analysis `errors`.
std::string formatJournalFile(const std::vector<ReportRecord>& journal,
                              const std::vector<ErrorTally>& errors);

// The journal of a file's text (Windows-1251); fails, naming `file` and
// the first wrong line.
velmaro::Result<SavedJournal> parseJournalFile(std::string_view text, const std::filesystem::path& file);

// Writes the file as one step (a temporary file renamed into place), so a
// failed save leaves an earlier file as it was.
velmaro::Status saveJournalFile(const std::filesystem::path& file, const std::vector<ReportRecord>& journal,
                                const std::vector<ErrorTally>& errors);
// Reads (within the reading bound; a UTF-8 file is taken too) and parses.
velmaro::Result<SavedJournal> openJournalFile(const std::filesystem::path& file);

// The name the save dialog's choice is written under: ".jrn" added when the
// name does not end so (letters in any case).
std::filesystem::path withJournalExtension(const std::filesystem::path& chosen);

}  // namespace gradebook
