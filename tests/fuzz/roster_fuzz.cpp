// uchzap.adm's reader on any bytes: a loaded roster written back and read
// again is the same roster; a refused one says why and holds nothing.
#include <cstdint>

#include "common/roster.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const velmaro::RosterLoad load = velmaro::parseRoster(bytes);
  if (!load.ok()) {
    fuzzing::require(!load.error.empty() && load.roster == velmaro::Roster{}, "a refused roster is empty");
    return 0;
  }
  const std::string written = velmaro::formatRoster(load.roster.groups, load.roster.students);
  const velmaro::RosterLoad again = velmaro::parseRoster(written);
  fuzzing::require(again.ok(), "a written roster loads");
  fuzzing::require(again.roster == load.roster, "write then read gives the same roster");
  fuzzing::require(velmaro::formatRoster(again.roster.groups, again.roster.students) == written,
                   "writing is stable");
  return 0;
}
