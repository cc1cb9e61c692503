#pragma once
// Reordering the journal by one of its columns.
#include <string_view>
#include <vector>

#include "gradebook/report.h"

namespace gradebook {

// The columns the journal can be sorted by ("Бал" has no sort command).
enum class SortKey { Student, Grade, Test, DateTime };

std::string_view sortKeyOf(const ReportRecord& record, SortKey key);

// Ascending by the key's bytes (unsigned Windows-1251 codes, a prefix
// first); records with equal keys keep their relative order, so a sort by
// one column after another leaves ties in the earlier order. The date and
// time sort by the date and time the cell holds (attempttime.h); cells
// that hold no readable date come first, among themselves by their bytes.
void sortJournal(std::vector<ReportRecord>& journal, SortKey key);

}  // namespace gradebook
