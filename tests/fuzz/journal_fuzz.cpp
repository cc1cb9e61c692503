// The journal file's reader on any bytes: what it accepts, written again
// and read back, gives the same rows and the same error analysis, and the
// second writing is the same bytes as the first.
#include <cstdint>
#include <string>
#include <string_view>

#include "gradebook/journalfile.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto first = gradebook::parseJournalFile(bytes, "fuzz.jrn");
  if (!first.ok()) return 0;
  const std::string written = gradebook::formatJournalFile(first.value.journal, first.value.errors);
  const auto second = gradebook::parseJournalFile(written, "fuzz.jrn");
  fuzzing::require(second.ok(), "a journal written is read back");
  fuzzing::require(second.value.journal == first.value.journal, "the rows read back are the rows written");
  fuzzing::require(second.value.errors == first.value.errors, "the analysis read back is the one written");
  fuzzing::require(gradebook::formatJournalFile(second.value.journal, second.value.errors) == written,
                   "writing again gives the same bytes");
  return 0;
}
