#pragma once
// Byte-wise comparison of Windows-1251 texts, the order of the journal's
// sorting and error analysis: bytes compare as unsigned codes, the first
// difference decides, a prefix comes before the longer text. No case folding
// and no alphabet: capitals (192..223) precede small letters (224..255), and
// Ё (168) and ё (184) precede every other Cyrillic letter.
#include <string_view>

namespace velmaro {

// Negative when a sorts before b, zero when equal, positive after.
int compare1251(std::string_view a, std::string_view b);

inline bool less1251(std::string_view a, std::string_view b) { return compare1251(a, b) < 0; }

// For std::stable_sort and ordered containers.
struct Less1251 {
  bool operator()(std::string_view a, std::string_view b) const { return less1251(a, b); }
};

}  // namespace velmaro
