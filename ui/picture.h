#pragma once
// Pictures in memory: 32-bit 0xffRRGGBB pixels, decoded from JPEG (libjpeg-turbo)
// or BMP (our own small reader), with the few drawing operations the
// programs use.
#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/types.h"

namespace ui {

// The most pixels a decoded picture may have, a side and in all: a camera's
// 6000 x 4000 photo fits, and no screen shows a tenth of it. A picture that
// claims more is refused from its header, before anything is allocated for
// it, so a file of a few bytes cannot ask for gigabytes.
inline constexpr std::int64_t kMaxPictureSide = 20'000;
inline constexpr std::int64_t kMaxPicturePixels = 25'000'000;

// Why bytes give no picture; the decoders throw it.
enum class PictureFault {
  UnknownFormat,  // neither JPEG nor BMP
  Damaged,        // data that end early or contradict themselves
  TooLarge,       // more pixels than kMaxPicturePixels
  Unsupported,    // a kind of JPEG or BMP this reader does not decode
};

class PictureError : public std::runtime_error {
 public:
  PictureError(PictureFault fault, const std::string& what) : std::runtime_error(what), fault_(fault) {}
  PictureFault fault() const { return fault_; }

 private:
  PictureFault fault_;
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, Color fill = colors::white);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  // The pixels as 32-bit numbers 0xffRRGGBB, row by row, `width()` a row.
  // A copy of a picture shares them with it until either is drawn on, so a
  // window can show a picture without a copy of its own.
  const std::uint32_t* pixels() const { return px_ ? px_->data() : nullptr; }

  // Drawing, clipped to the picture.
  void fillRect(int x1, int y1, int x2, int y2, Color c);  // x2, y2 excluded
  void draw(int x, int y, const Picture& p);
  // The same for a JPEG or BMP picture given by its file's bytes: a JPEG is
  // decoded row by row straight into this picture, with no picture of its
  // own in between. Throws as fromBytes does (before anything is drawn,
  // unless the fault lies inside a JPEG's rows).
  void drawEncoded(int x, int y, std::string_view bytes);
  void fillEllipse(int x1, int y1, int x2, int y2, Color c);
  // The picture scaled to w x h (nearest neighbour).
  Picture scaled(int w, int h) const;

  // Decoders; they throw PictureError on bad data. A JPEG whose data end
  // before its last row is refused, not shown with the rest grey.
  static Picture fromJpeg(std::string_view bytes);
  static Picture fromBmp(std::string_view bytes);
  // By content: JPEG or BMP.
  static Picture fromBytes(std::string_view bytes);

 private:
  // The pixels, no longer shared with a copy, to be drawn on.
  std::uint32_t* own();
  // One row of pixels put at x, y, clipped to the picture.
  void drawRow(int x, int y, const std::uint32_t* row, int width);

  int width_ = 0, height_ = 0;
  std::shared_ptr<std::vector<std::uint32_t>> px_;
};

}  // namespace ui
