#pragma once
// What a benchmark does when the work it times fails: a run that did not do
// the work has nothing to time, so it says why and ends with status 2.
#include <cstdio>
#include <cstdlib>

#include "common/cp1251.h"
#include "common/status.h"

namespace bench {

inline void stopOnFailure(const velmaro::Status& s) {
  if (s) return;
  std::fprintf(stderr, "%s\n", velmaro::toUtf8(s.error()).c_str());
  std::exit(2);
}

}  // namespace bench
