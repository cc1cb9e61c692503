#include "ui/picture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

#include <jpeglib.h>
// jerror.h needs jpeglib.h before it.
#include <jerror.h>

namespace ui {

// The pixels are kept as the window system draws them (Qt's 32-bit RGB, the
// bytes B, G, R, 0xff in memory on this byte order), and JPEG rows are
// decoded in that order.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr std::uint32_t pack(Color c) {
  return 0xff000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

}  // namespace

Picture::Picture(int width, int height, Color fill)
    : width_(width),
      height_(height),
      px_(std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(width) * height,
                                                       pack(fill))) {}

std::uint32_t* Picture::own() {
  if (px_.use_count() > 1) px_ = std::make_shared<std::vector<std::uint32_t>>(*px_);
  return px_->data();
}

Color Picture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const std::uint32_t p = (*px_)[static_cast<std::size_t>(y) * width_ + x];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
          static_cast<std::uint8_t>(p)};
}

void Picture::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  own()[static_cast<std::size_t>(y) * width_ + x] = pack(c);
}

void Picture::fillRect(int x1, int y1, int x2, int y2, Color c) {
  const int left = std::max(0, x1), right = std::min(x2, width_);
  const int top = std::max(0, y1), bottom = std::min(y2, height_);
  if (left >= right || top >= bottom) return;
  std::uint32_t* px = own();
  for (int y = top; y < bottom; ++y)
    std::fill_n(px + static_cast<std::size_t>(y) * width_ + left, right - left, pack(c));
}

void Picture::drawRow(int x, int y, const std::uint32_t* row, int width) {
  if (y < 0 || y >= height_) return;
  const int from = std::max(0, -x), to = std::min(width, width_ - x);
  if (from >= to) return;
  std::copy(row + from, row + to, own() + static_cast<std::size_t>(y) * width_ + x + from);
}

void Picture::draw(int x, int y, const Picture& p) {
  if (p.empty()) return;
  // Drawing a picture on itself, or on one sharing its pixels, reads the
  // pixels as they were.
  const auto keep = p.px_;
  for (int row = 0; row < p.height_; ++row)
    drawRow(x, y + row, keep->data() + static_cast<std::size_t>(row) * p.width_, p.width_);
}

void Picture::fillEllipse(int x1, int y1, int x2, int y2, Color c) {
  double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
  double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      double dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) setPixel(x, y, c);
    }
}

Picture Picture::scaled(int w, int h) const {
  if (w <= 0 || h <= 0 || empty()) return {};
  Picture out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.setPixel(x, y, pixel(x * width_ / w, y * height_ / h));
  return out;
}

namespace {

// A JPEG with more scans than this is refused: every scan of a progressive
// picture passes over all of it again, so a small file of many empty scans
// would cost minutes. Encoders write about ten.
constexpr int kMaxJpegScans = 100;
// Warnings about corrupt data that a picture may give before it counts as
// damaged; each one costs a pass of the decoder's resynchronisation.
constexpr long kMaxJpegWarnings = 1000;
// What libjpeg may allocate beyond the picture itself (a progressive
// picture of the largest size takes about 150 MB of coefficients).
constexpr long kMaxJpegWorkMemory = 256L << 20;

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  PictureFault fault = PictureFault::Damaged;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failJpeg(j_common_ptr info, PictureFault fault, const char* text) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  err->fault = fault;
  if (text) std::snprintf(err->message, sizeof err->message, "%s", text);
  else (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

void onJpegError(j_common_ptr info) { failJpeg(info, PictureFault::Damaged, nullptr); }

// libjpeg goes on after a warning, filling what the data do not give with
// grey. Data that end early (the file, or a scan's data before a marker)
// are refused instead, and so is a stream of corrupt data.
void onJpegMessage(j_common_ptr info, int level) {
  if (level >= 0) return;  // trace messages
  const int code = info->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || ++info->err->num_warnings > kMaxJpegWarnings)
    failJpeg(info, PictureFault::Damaged, nullptr);
}

void onJpegProgress(j_common_ptr info) {
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans)
    failJpeg(info, PictureFault::Unsupported, "too many scans");
}

std::uint32_t le32(std::string_view b, std::size_t at) {
  if (at + 4 > b.size()) throw PictureError(PictureFault::Damaged, "BMP file cut short");
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
         static_cast<std::uint8_t>(b[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

std::uint16_t le16(std::string_view b, std::size_t at) {
  if (at + 2 > b.size()) throw PictureError(PictureFault::Damaged, "BMP file cut short");
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1])
                                                                           << 8);
}

bool isBmp(std::string_view b) { return b.size() >= 2 && b[0] == 'B' && b[1] == 'M'; }

bool isJpeg(std::string_view b) {
  return b.size() >= 3 && static_cast<std::uint8_t>(b[0]) == 0xFF && static_cast<std::uint8_t>(b[1]) == 0xD8;
}

bool tooManyPixels(std::int64_t width, std::int64_t height) {
  return width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels;
}

// Reads a JPEG picture: `start(width, height)` once its size is known, then
// each row is decoded (as pixels of a Picture) to where `rowAt(y)` says and
// `rowDone(y)` is told.
void readJpeg(std::string_view bytes, const std::function<void(int, int)>& start,
              const std::function<std::uint32_t*(int)>& rowAt, const std::function<void(int)>& rowDone) {
  jpeg_decompress_struct info{};
  JpegError err{};
  jpeg_progress_mgr progress{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = onJpegError;
  err.mgr.emit_message = onJpegMessage;
  progress.progress_monitor = onJpegProgress;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    throw PictureError(err.fault, std::string("JPEG picture cannot be read: ") + err.message);
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMaxJpegWorkMemory;
  info.progress = &progress;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (tooManyPixels(info.image_width, info.image_height))
    failJpeg(reinterpret_cast<j_common_ptr>(&info), PictureFault::TooLarge, "too many pixels");
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  start(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    auto row = reinterpret_cast<JSAMPROW>(rowAt(y));
    jpeg_read_scanlines(&info, &row, 1);
    rowDone(y);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

}  // namespace

Picture Picture::fromJpeg(std::string_view bytes) {
  Picture out;
  readJpeg(
      bytes,
      [&](int width, int height) {
        out.width_ = width;
        out.height_ = height;
        // Reserved, not filled: memory is taken as rows arrive, so data that
        // end after a few rows cost a few rows.
        out.px_ = std::make_shared<std::vector<std::uint32_t>>();
        out.px_->reserve(static_cast<std::size_t>(width) * height);
      },
      [&](int y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * out.width_;
        out.px_->resize(rowStart + static_cast<std::size_t>(out.width_));
        return out.px_->data() + rowStart;
      },
      [](int) {});
  return out;
}

void Picture::drawEncoded(int x, int y, std::string_view bytes) {
  if (!isJpeg(bytes)) {
    draw(x, y, fromBytes(bytes));
    return;
  }
  // Rows that lie wholly inside this picture are decoded in place, the
  // others through a line of their own and clipped.
  std::vector<std::uint32_t> line;
  int width = 0;
  bool inPlace = false;
  readJpeg(
      bytes,
      [&](int w, int) {
        width = w;
        inPlace = x >= 0 && x + w <= width_;
      },
      [&](int row) {
        if (inPlace && y + row >= 0 && y + row < height_)
          return own() + static_cast<std::size_t>(y + row) * width_ + x;
        line.resize(static_cast<std::size_t>(width));
        return line.data();
      },
      [&](int row) {
        if (!(inPlace && y + row >= 0 && y + row < height_)) drawRow(x, y + row, line.data(), width);
      });
}

// Uncompressed BMP of 8, 24 or 32 bits a pixel, bottom-up or top-down.
Picture Picture::fromBmp(std::string_view b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
    throw PictureError(PictureFault::Damaged, "not a BMP picture");
  const std::uint32_t dataAt = le32(b, 10);
  const std::uint32_t headerSize = le32(b, 14);
  const auto width = static_cast<std::int32_t>(le32(b, 18));
  const auto rawHeight = static_cast<std::int32_t>(le32(b, 22));
  const int bits = le16(b, 28);
  const std::uint32_t compression = le32(b, 30);
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN)
    throw PictureError(PictureFault::Damaged, "BMP picture of impossible size");
  if (tooManyPixels(width, std::abs(rawHeight)))
    throw PictureError(PictureFault::TooLarge, "too many pixels");
  if (compression != 0 && compression != 3)
    throw PictureError(PictureFault::Unsupported, "compressed BMP pictures are not supported");
  if (bits != 8 && bits != 24 && bits != 32)
    throw PictureError(PictureFault::Unsupported, "BMP pictures of this colour depth are not supported");
  const bool bottomUp = rawHeight > 0;
  const int height = std::abs(rawHeight);
  const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  if (dataAt + stride * height > b.size()) throw PictureError(PictureFault::Damaged, "BMP file cut short");
  std::vector<Color> palette;
  if (bits == 8) {
    std::uint32_t colours = le32(b, 46);
    if (colours == 0) colours = 256;
    for (std::uint32_t i = 0; i < colours && i < 256; ++i) {
      std::size_t at = 14 + headerSize + i * 4;
      if (at + 3 > b.size()) break;
      palette.push_back(Color::rgb(static_cast<std::uint8_t>(b[at + 2]), static_cast<std::uint8_t>(b[at + 1]),
                                   static_cast<std::uint8_t>(b[at])));
    }
  }
  Picture out(width, height);
  for (int y = 0; y < height; ++y) {
    const std::size_t rowAt = dataAt + stride * (bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      if (bits == 8) {
        auto idx = static_cast<std::uint8_t>(b[rowAt + x]);
        out.setPixel(x, y, idx < palette.size() ? palette[idx] : Color{});
      } else {
        const std::size_t at = rowAt + static_cast<std::size_t>(x) * (bits / 8);
        out.setPixel(x, y,
                     Color::rgb(static_cast<std::uint8_t>(b[at + 2]), static_cast<std::uint8_t>(b[at + 1]),
                                static_cast<std::uint8_t>(b[at])));
      }
    }
  }
  return out;
}

Picture Picture::fromBytes(std::string_view bytes) {
  if (isBmp(bytes)) return fromBmp(bytes);
  if (isJpeg(bytes)) return fromJpeg(bytes);
  throw PictureError(PictureFault::UnknownFormat, "picture of an unknown format");
}

}  // namespace ui
