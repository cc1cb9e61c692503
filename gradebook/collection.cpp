#include "gradebook/collection.h"

namespace gradebook {

void Collection::run(const std::function<void(std::size_t rows)>& afterRow) {
  ReportNames names;
  const bool whole = folder_.listNames([&](std::string_view name) {
    names.add(name);
    found_.store(names.size(), std::memory_order_release);
  });
  // A listing that fails part way lists nothing, as a folder that cannot be
  // opened: the journal shows no rows rather than some of the folder's.
  if (!whole) names = ReportNames();
  found_.store(names.size(), std::memory_order_release);
  // Made to their number once: the rows are not moved while the watcher
  // looks at those already read.
  rows_.resize(names.size());
  listed_.store(true, std::memory_order_release);
  RowReading room;
  std::size_t i = 0;
  names.drain([&](std::string_view name) {
    if (!status_.ok() || cancelled_.load(std::memory_order_relaxed)) {
      rows_[i++] = ReportRecord(folder_.pathOf(name));
      return;
    }
    status_ = readReportRow(folder_, name, room, rows_[i]);
    ++i;
    if (!status_.ok()) return;
    read_.store(i, std::memory_order_release);
    if (afterRow) afterRow(i);
    // One hostile report does not keep its room for the rest.
    if (room.bytes.bytes.capacity() > (1u << 20)) room.bytes.bytes = std::string();
  });
  finished_.store(true, std::memory_order_release);
}

}  // namespace gradebook
