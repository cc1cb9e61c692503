// The picture decoders and the RIFF MIDI unwrapper on any bytes: a decoder
// gives a picture within the size bound or refuses the bytes, never more;
// the unwrapper gives a piece of what it was handed.
#include <cstdint>
#include <string_view>

#include "support.h"
#include "ui/picture.h"
#include "ui/sound.h"

namespace {

void decode(ui::Picture (*decoder)(std::string_view), std::string_view bytes) {
  try {
    const ui::Picture picture = decoder(bytes);
    const std::int64_t pixels = static_cast<std::int64_t>(picture.width()) * picture.height();
    fuzzing::require(pixels > 0 && pixels <= ui::kMaxPicturePixels, "a picture within the size bound");
    fuzzing::require(picture.width() <= ui::kMaxPictureSide && picture.height() <= ui::kMaxPictureSide,
                     "sides within the bound");
    // Every pixel is there: the last one can be read.
    (void)picture.pixel(picture.width() - 1, picture.height() - 1);
  } catch (const ui::PictureError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  decode(&ui::Picture::fromJpeg, bytes);
  decode(&ui::Picture::fromBmp, bytes);
  const std::string_view piece = ui::unwrapRmid(bytes);
  fuzzing::require(piece.data() >= bytes.data() && piece.data() + piece.size() <= bytes.data() + bytes.size(),
                   "the unwrapped piece lies inside the file");
  return 0;
}
