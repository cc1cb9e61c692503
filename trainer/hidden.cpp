#include "common/cp1251.h"
#include "trainer/hidden_phrases.h"
#include "trainer/library.h"

namespace trainer {

namespace {
struct Hidden {
  const char* phrase;  // UTF-8, from the build settings
  int resource;
};
// In the order of the check.
constexpr Hidden kHidden[8] = {
    {VELMARO_HIDDEN_PHRASE_41, 41}, {VELMARO_HIDDEN_PHRASE_40, 40}, {VELMARO_HIDDEN_PHRASE_39, 39},
    {VELMARO_HIDDEN_PHRASE_38, 38}, {VELMARO_HIDDEN_PHRASE_37, 37}, {VELMARO_HIDDEN_PHRASE_36, 36},
    {VELMARO_HIDDEN_PHRASE_35, 35}, {VELMARO_HIDDEN_PHRASE_34, 34},
};
}  // namespace

int hiddenDocument(const std::string& text) {
  for (const Hidden& h : kHidden)
    if (text == velmaro::toCp1251(h.phrase)) return h.resource;
  return 0;
}

}  // namespace trainer
