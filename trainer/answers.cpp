/*
 * Compares a typed answer with the expected one, ignoring letter case.
 */
#include "trainer/answers.h"

#include "common/cp1251.h"

namespace trainer {

bool typedMatches(const std::string& typed, const std::string& expected) {
  return velmaro::upper1251(typed) == velmaro::upper1251(expected);
}

}  // namespace trainer
