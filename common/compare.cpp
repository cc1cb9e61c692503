#include "common/compare.h"

#include <algorithm>
#include <cstring>

namespace velmaro {

// memcmp compares bytes as unsigned char, which is the order we want.
int compare1251(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  if (n > 0)
    if (int d = std::memcmp(a.data(), b.data(), n); d != 0) return d < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace velmaro
