// The journal's report parser on any bytes: every value it cuts is a piece
// of one line of the report, never longer than that line.
#include <cstdint>
#include <string>
#include <vector>

#include "common/textfile.h"
#include "gradebook/report.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  gradebook::ReportRecord record;
  gradebook::parseReport(bytes, record);
  const std::vector<std::string> lines = velmaro::splitLines(bytes);
  for (const std::string_view value :
       {record.student(), record.test(), record.score(), record.grade(), record.dateTime()}) {
    if (value.empty()) continue;
    bool found = false;
    for (const auto& line : lines)
      if (line.find(value) != std::string::npos) found = true;
    fuzzing::require(found, "a cut value is a piece of a line");
  }
  fuzzing::require(record.dateTime().size() <= 18, "the date and time are at most 18 characters");
  return 0;
}
