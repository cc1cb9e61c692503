// The checker on a whole file of any bytes, plain and scrambled:
//  - findings come in line order, each at a line of the file or the one
//    after its end;
//  - a file the checker passes without an error is one the trainer loads.
#include <cstdint>
#include <string>
#include <vector>

#include "check/findings.h"
#include "common/textfile.h"
#include "support.h"
#include "trainer/testfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"t.txt", "t.dat"}) {
    const auto path = fuzzing::scratch() / name;
    fuzzing::writeFile(path, bytes);
    const auto checked = check::checkFile(path);
    fuzzing::require(checked.ok(), "a regular file of any bytes is read");
    const std::size_t lines = velmaro::splitLines(bytes).size();
    int last = 0;
    for (const check::Finding& f : checked.value.findings) {
      fuzzing::require(f.line >= last, "findings in line order");
      fuzzing::require(f.line >= 1 && static_cast<std::size_t>(f.line) <= lines + 1, "a finding at a line");
      fuzzing::require(!f.text.empty(), "a finding says something");
      last = f.line;
    }
    if (checked.value.hasErrors()) continue;
    trainer::TestBase test;
    const auto loaded = trainer::loadTestFile(test, velmaro::pathTo1251(path));
    fuzzing::require(loaded.ok() && loaded.value == trainer::TestLoad::Loaded, "a clean test loads");
  }
  return 0;
}
