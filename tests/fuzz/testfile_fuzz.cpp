// The test-file loader on any bytes, plain and scrambled:
//  - a failed load leaves the test in memory as it was (all but the order
//    line and the kind, which every load sets first);
//  - after a load every question appears exactly once in the drawn order;
//  - a plain test encoded with the encode command loads as the same test.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/textfile.h"
#include "support.h"
#include "trainer/testfile.h"

namespace {

using trainer::TestBase;
using trainer::TestLoad;

bool sameContent(const TestBase& a, const TestBase& b) {
  bool same = a.os3 == b.os3 && a.os4 == b.os4 && a.os5 == b.os5 && a.nametst == b.nametst &&
              a.kolvopr == b.kolvopr && (a.vrzd == b.vrzd || (a.vrzd != a.vrzd && b.vrzd != b.vrzd));
  for (int k = 1; same && k <= trainer::kMaxQuestions; ++k)
    same = a.vprnext[k] == b.vprnext[k] && a.otv1[k] == b.otv1[k] && a.otv2[k] == b.otv2[k] &&
           a.otv3[k] == b.otv3[k] && a.otv4[k] == b.otv4[k] && a.otvprav[k] == b.otvprav[k];
  return same;
}

void checkOrder(const TestBase& test) {
  std::vector<int> seen(static_cast<std::size_t>(test.kolvopr) + 1, 0);
  for (int p = 1; p <= test.kolvopr; ++p) {
    const int q = test.zdn[p];
    fuzzing::require(q >= 1 && q <= test.kolvopr, "order names a question of the test");
    fuzzing::require(++seen[static_cast<std::size_t>(q)] == 1, "every question once in the order");
  }
}

// A test in memory from an earlier load, so that a failed load has
// something to keep.
TestBase earlierTest() {
  TestBase t;
  t.os3 = 1;
  t.os4 = 2;
  t.os5 = 3;
  t.vrzd = 4.5;
  t.nametst = "earlier";
  t.kolvopr = 2;
  t.vprnext[1] = "q1";
  t.vprnext[2] = "q2";
  t.zdn[1] = 2;
  t.zdn[2] = 1;
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto plain = fuzzing::scratch() / "t.txt";
  const auto scrambled = fuzzing::scratch() / "t.dat";
  const auto encoded = fuzzing::scratch() / "e.dat";

  for (const auto& path : {plain, scrambled}) {
    fuzzing::writeFile(path, bytes);
    TestBase test = earlierTest();
    const TestBase before = test;
    const auto outcome = trainer::loadTestFile(test, velmaro::pathTo1251(path));
    const bool loaded = outcome.ok() && outcome.value == TestLoad::Loaded;
    if (loaded) {
      checkOrder(test);
    } else {
      fuzzing::require(!outcome.ok() && !outcome.status.error().empty(), "a failure says why");
      fuzzing::require(sameContent(test, before) && test.zdn == before.zdn, "failed load keeps the test");
    }

    if (path == plain && loaded) {
      const velmaro::Status written =
          trainer::koder(velmaro::pathTo1251(plain), velmaro::pathTo1251(encoded));
      fuzzing::require(written.ok(), "encoding a loaded test succeeds");
      TestBase again = earlierTest();
      const auto reload = trainer::loadTestFile(again, velmaro::pathTo1251(encoded));
      fuzzing::require(reload.ok() && reload.value == TestLoad::Loaded, "the encoded test loads");
      fuzzing::require(sameContent(again, test), "encode then load gives the same test");
    }
  }
  return 0;
}
