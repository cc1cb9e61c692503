#pragma once
// Pictures in memory: 32-bit 0xffRRGGBB pixels, decoded from JPEG (libjpeg-turbo)
// or BMP (our own small reader), with the few drawing operations the
// programs use.
#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/types.h"

namespace ui {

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

  // Decoders; they throw std::runtime_error with a readable text on bad data.
  static Picture fromJpeg(std::string_view bytes);
  static Picture fromBmp(std::string_view bytes);
  // By content: JPEG or BMP.
  static Picture fromBytes(std::string_view bytes);
  static Picture load(const std::filesystem::path& path);

 private:
  // The pixels, no longer shared with a copy, to be drawn on.
  std::uint32_t* own();
  // One row of pixels put at x, y, clipped to the picture.
  void drawRow(int x, int y, const std::uint32_t* row, int width);

  int width_ = 0, height_ = 0;
  std::shared_ptr<std::vector<std::uint32_t>> px_;
};

}  // namespace ui
