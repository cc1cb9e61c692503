// uchzap.adm's reader on any bytes: a loaded roster written back and read
// again is the same roster; a refused one says why and holds nothing.
#include <cstdint>

#include "common/roster.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const velmaro::Result<velmaro::Roster> load = velmaro::parseRoster(bytes);
  if (!load.ok()) {
    fuzzing::require(!load.status.error().empty() && load.value == velmaro::Roster{},
                     "a refused roster is empty");
    return 0;
  }
  const std::string written = velmaro::formatRoster(load.value.groups, load.value.students);
  const velmaro::Result<velmaro::Roster> again = velmaro::parseRoster(written);
  fuzzing::require(again.ok(), "a written roster loads");
  fuzzing::require(again.value == load.value, "write then read gives the same roster");
  fuzzing::require(velmaro::formatRoster(again.value.groups, again.value.students) == written,
                   "writing is stable");
  return 0;
}
