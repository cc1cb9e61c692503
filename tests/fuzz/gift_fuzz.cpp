// The GIFT reader on any bytes: see bank_support.h for what must hold.
#include <cstdint>

#include "bank_support.h"
#include "convert/gift.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzing::bankText(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzzing::checkBank(convert::readGift(text), text);
  return 0;
}
