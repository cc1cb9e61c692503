// The RTF reader of the document window on any bytes: it ends, and what it
// gives grows at most linearly with the input (no paragraph or run comes
// from nothing, no escape turns into more text than it took).
#include <cstdint>

#include "support.h"
#include "ui/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ui::rtf::Document doc = ui::rtf::parse(bytes);
  fuzzing::require(doc.paragraphs.size() <= size + 1, "paragraphs grow at most with the input");
  std::size_t runs = 0;
  for (const auto& p : doc.paragraphs) {
    runs += p.runs.size();
    for (const auto& cell : p.cells) runs += cell.size();
  }
  fuzzing::require(runs <= 2 * size + 1, "runs grow at most with the input");
  fuzzing::require(doc.plainText().size() <= 2 * size + 1, "text grows at most with the input");
  const ui::rtf::Document text = ui::rtf::plain(bytes);
  fuzzing::require(text.plainText().size() <= size, "plain text is never longer than the input");
  return 0;
}
