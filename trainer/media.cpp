#include "trainer/media.h"

namespace trainer {

std::optional<std::string> bazpapka(const std::string& testPath) {
  std::size_t at = testPath.find(".dat");
  if (at == std::string::npos) at = testPath.find(".txt");
  if (at == std::string::npos) return std::nullopt;
  return testPath.substr(0, at + 1) + "baz";
}

}  // namespace trainer
