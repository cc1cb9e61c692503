// config.cfg's reader and the password check on any bytes:
//  - a loaded configuration written back as lines reads the same;
//  - the check of any line 1 ends quickly: a verifier the suite would never
//    write is refused without being computed (the fuzzer's timeout catches
//    a check that computes a hand-made cost).
#include <cstdint>
#include <string>

#include "common/config.h"
#include "common/textfile.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto lines = velmaro::splitLines(bytes);
  const velmaro::Result<velmaro::ConfigFile> load = velmaro::parseConfig(lines);
  if (load.ok()) {
    const velmaro::Config& c = load.value.config;
    const auto again = velmaro::parseConfig(velmaro::splitLines(
        velmaro::joinLines({c.parol, c.putotch, c.putstbas, std::to_string(c.podskaska),
                            std::to_string(c.parolpritest), std::to_string(c.obshgrotkl)})));
    fuzzing::require(again.ok(), "a written configuration loads");
    const velmaro::Config& d = again.value.config;
    fuzzing::require(d.parol == c.parol && d.putotch == c.putotch && d.putstbas == c.putstbas &&
                         d.podskaska == c.podskaska && d.parolpritest == c.parolpritest &&
                         d.obshgrotkl == c.obshgrotkl,
                     "write then read gives the same configuration");
  } else {
    fuzzing::require(!load.status.error().empty(), "a failed load says why");
  }
  // Line 1 against the second line as the typed password.
  const std::string line1 = lines.empty() ? std::string() : lines[0];
  const std::string typed = lines.size() > 1 ? lines[1] : std::string();
  const auto verdict = velmaro::judgePassword(typed, line1);
  if (!velmaro::isVerifier(line1))
    fuzzing::require((verdict == velmaro::PasswordVerdict::Right) == (typed == line1),
                     "a clear password passes exactly when equal");
  return 0;
}
