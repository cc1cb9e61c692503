#pragma once
// Names of the cases of a parameterised test. A case is named by the words
// its table gives it, so its full name (`Text/Detection.DecidesAndConverts/
// UTF_8_with_a_mark`) is the same in every run: `ctest -R` can pick it and
// CI can follow it. GoogleTest takes letters, digits and underscores only.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace velmaro::testing {

// Letters and digits kept, every run of anything else one underscore, none
// at either end: "unbalanced: missing closing braces" is
// unbalanced_missing_closing_braces.
inline std::string caseName(std::string_view words) {
  std::string name;
  bool gap = false;
  for (const char c : words) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!kept) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += c;
  }
  return name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P: `CaseNames<&Case::name>{}`
// names each case by that member, `CaseNames<>{}` by the parameter itself
// (a string).
template <auto member = nullptr>
struct CaseNames {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    if constexpr (std::is_same_v<decltype(member), std::nullptr_t>) return caseName(info.param);
    else return caseName(info.param.*member);
  }
};

}  // namespace velmaro::testing
