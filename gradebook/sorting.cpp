#include "gradebook/sorting.h"

#include <algorithm>

#include "common/compare.h"

namespace gradebook {

const std::string& sortKeyOf(const ReportRecord& record, SortKey key) {
  switch (key) {
    case SortKey::Student:
      return record.student;
    case SortKey::Grade:
      return record.grade;
    case SortKey::Test:
      return record.test;
    case SortKey::DateTime:
      return record.dateTime;
  }
  return record.student;
}

void sortJournal(std::vector<ReportRecord>& journal, SortKey key) {
  std::stable_sort(journal.begin(), journal.end(), [key](const ReportRecord& a, const ReportRecord& b) {
    return velmaro::less1251(sortKeyOf(a, key), sortKeyOf(b, key));
  });
}

}  // namespace gradebook
