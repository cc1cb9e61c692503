#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "harness.h"
#include "tests/unit/peak_memory.h"

namespace {

using ui::Color;
using ui::Picture;

// Every pixel of the picture, row by row, as the window layer hands them on.
std::vector<std::uint32_t> pixelValues(const Picture& p) {
  const std::uint32_t* px = p.pixels();
  return px ? std::vector<std::uint32_t>(px, px + static_cast<std::size_t>(p.width()) * p.height())
            : std::vector<std::uint32_t>();
}

// A JPEG of one grey, or with `gradient` one whose colours change along
// both axes (so a row or column out of place shows).
std::string makeJpeg(int w, int h, bool gradient = false) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(w * 3, 200);
  while (c.next_scanline < c.image_height) {
    if (gradient)
      for (int x = 0; x < w; ++x) {
        row[x * 3] = static_cast<unsigned char>(x * 255 / w);
        row[x * 3 + 1] = static_cast<unsigned char>(c.next_scanline * 255 / h);
        row[x * 3 + 2] = 128;
      }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  std::string out(reinterpret_cast<char*>(buf), size);
  jpeg_destroy_compress(&c);
  std::free(buf);
  return out;
}

void put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 24-bit bottom-up BMP whose top-left pixel is red and the rest blue.
std::string makeBmp(int w, int h) {
  std::size_t stride = (w * 3 + 3) / 4 * 4;
  std::string s(54 + stride * h, '\0');
  s[0] = 'B';
  s[1] = 'M';
  put32(s, 2, static_cast<std::uint32_t>(s.size()));
  put32(s, 10, 54);
  put32(s, 14, 40);
  put32(s, 18, w);
  put32(s, 22, h);
  s[26] = 1;
  s[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::size_t at = 54 + stride * (h - 1 - y) + x * 3;
      bool red = x == 0 && y == 0;
      s[at] = static_cast<char>(red ? 0 : 255);      // B
      s[at + 2] = static_cast<char>(red ? 255 : 0);  // R
    }
  return s;
}

TEST(Pictures, DecodeJpegAndBmpAtTheirSizes) {
  struct Case {
    std::string bytes;
    int w, h;
  } cases[] = {{makeJpeg(819, 537), 819, 537},
               {makeJpeg(1, 1), 1, 1},
               {makeBmp(150, 150), 150, 150},
               {makeBmp(3, 2), 3, 2}};
  for (const auto& c : cases) {
    Picture p = Picture::fromBytes(c.bytes);
    EXPECT_EQ(p.width(), c.w);
    EXPECT_EQ(p.height(), c.h);
  }
  // The colours keep their channels: red grows to the right, green
  // downwards, blue stays at 128 (give or take JPEG's rounding).
  const Picture jpeg = Picture::fromJpeg(makeJpeg(64, 64, true));
  const auto near = [](Color c, int r, int g, int b) {
    return std::abs(c.r - r) <= 12 && std::abs(c.g - g) <= 12 && std::abs(c.b - b) <= 12;
  };
  EXPECT_TRUE(near(jpeg.pixel(62, 1), 247, 4, 128));
  EXPECT_TRUE(near(jpeg.pixel(1, 62), 4, 247, 128));
  Picture bmp = Picture::fromBmp(makeBmp(3, 2));
  EXPECT_EQ(bmp.pixel(0, 0), Color::rgb(255, 0, 0));
  EXPECT_EQ(bmp.pixel(2, 1), Color::rgb(0, 0, 255));
}

TEST(Pictures, BadDataIsAnErrorNotACrash) {
  std::string cut = makeJpeg(20, 20).substr(0, 100);
  EXPECT_THROW(Picture::fromBytes("hello"), std::runtime_error);
  EXPECT_THROW(Picture::fromBytes(makeBmp(4, 4).substr(0, 60)), std::runtime_error);
  // A cut JPEG decodes what it has or fails with a readable error.
  try {
    Picture::fromJpeg(cut);
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("JPEG"), std::string::npos);
  }
}

// The JPEG with its frame header claiming `w` x `h`, the data still those
// of the small picture: what a hostile file of a few hundred bytes says.
std::string claimingSize(std::string jpeg, int w, int h) {
  for (std::size_t i = 0; i + 9 < jpeg.size(); ++i)
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == 0xC0) {
      jpeg[i + 5] = static_cast<char>(h >> 8);
      jpeg[i + 6] = static_cast<char>(h);
      jpeg[i + 7] = static_cast<char>(w >> 8);
      jpeg[i + 8] = static_cast<char>(w);
      return jpeg;
    }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

// A BMP header claiming `w` x `h` at 24 bits with `pixelBytes` of data.
std::string bmpClaiming(int w, int h, std::size_t pixelBytes) {
  std::string s = makeBmp(1, 1).substr(0, 54) + std::string(pixelBytes, '\x40');
  put32(s, 18, static_cast<std::uint32_t>(w));
  put32(s, 22, static_cast<std::uint32_t>(h));
  return s;
}

// A file that claims a picture larger than the bound is refused from its
// header, and one whose data end early is refused too, not drawn grey to
// its claimed size: memory stays low whatever the header says.
TEST(Pictures, HostileSizesAreRefusedWithBoundedMemory) {
  const std::string small = makeJpeg(16, 16, true);
  const std::string half = makeJpeg(640, 480, true);
  struct Case {
    const char* what;
    std::string bytes;
    ui::PictureFault fault;
  } cases[] = {
      {"JPEG claiming 20000 x 20000", claimingSize(small, 20000, 20000), ui::PictureFault::TooLarge},
      {"JPEG claiming 60000 x 60000", claimingSize(small, 60000, 60000), ui::PictureFault::TooLarge},
      {"JPEG claiming 65000 x 1", claimingSize(small, 65000, 1), ui::PictureFault::TooLarge},
      {"JPEG claiming 5000 x 4900 with 16 x 16 of data", claimingSize(small, 5000, 4900),
       ui::PictureFault::Damaged},
      {"JPEG cut after half its bytes", half.substr(0, half.size() / 2), ui::PictureFault::Damaged},
      {"BMP claiming 20000 x 20000", bmpClaiming(20000, 20000, 64), ui::PictureFault::TooLarge},
      {"BMP claiming 30000 x 2", bmpClaiming(30000, 2, 64), ui::PictureFault::TooLarge},
      {"BMP claiming 4000 x 4000 with 64 bytes", bmpClaiming(4000, 4000, 64), ui::PictureFault::Damaged},
      {"no picture", "GIF89a", ui::PictureFault::UnknownFormat},
  };
  for (const Case& c : cases) {
    std::optional<ui::PictureFault> fault;
    const long grown = velmaro::testing::peakGrowthKiB(c.what, [&] {
      try {
        (void)Picture::fromBytes(c.bytes);
      } catch (const ui::PictureError& e) {
        fault = e.fault();
      }
    });
    ASSERT_TRUE(fault.has_value()) << c.what << " was decoded";
    EXPECT_EQ(*fault, c.fault) << c.what;
    EXPECT_LT(grown, 16 * 1024) << c.what;
  }
  // The largest picture allowed still decodes.
  const Picture large = Picture::fromBytes(makeJpeg(5000, 5000));
  EXPECT_EQ(large.width(), 5000);
  EXPECT_NEAR(large.pixel(4999, 4999).g, 200, 3);
}

TEST(Canvases, DrawsClippedToTheImage) {
  uitest::Harness h;
  ui::Form f("F");
  ui::Image img(&f, "Image1");
  img.setBounds(0, 0, 40, 30);
  img.fillRect(0, 0, 800, 600, Color::rgb(99, 138, 165));
  EXPECT_EQ(img.picture().width(), 40);
  EXPECT_EQ(img.picture().height(), 30);
  EXPECT_EQ(img.picture().pixel(39, 29), Color::rgb(99, 138, 165));
  Picture red(10, 10, Color::rgb(255, 0, 0));
  img.draw(35, 25, red);  // only a 5 x 5 corner lands
  EXPECT_EQ(img.picture().pixel(35, 25), Color::rgb(255, 0, 0));
  EXPECT_EQ(img.picture().pixel(34, 25), Color::rgb(99, 138, 165));
  img.fillEllipse(0, 0, 20, 20, Color::rgb(0, 255, 0));
  EXPECT_EQ(img.picture().pixel(10, 10), Color::rgb(0, 255, 0));
  EXPECT_EQ(img.picture().pixel(0, 0), Color::rgb(99, 138, 165));  // outside the circle
}

// A filled rectangle covers exactly its pixels inside the picture, whatever
// part of it lies outside.
TEST(Canvases, FillRectCoversItsPixelsOnly) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Color back = Color::rgb(1, 2, 3), fill = Color::rgb(200, 100, 50);
  for (const Case& c :
       {Case{2, 3, 7, 9}, Case{-5, -5, 4, 2}, Case{8, 8, 100, 100}, Case{4, 4, 4, 9}, Case{6, 2, 3, 5}}) {
    Picture p(10, 12, back);
    p.fillRect(c.x1, c.y1, c.x2, c.y2, fill);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool inside = x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2;
        ASSERT_EQ(p.pixel(x, y), inside ? fill : back)
            << c.x1 << ',' << c.y1 << ' ' << c.x2 << ',' << c.y2 << " at " << x << ',' << y;
      }
  }
}

// A picture drawn from its file's bytes lands as the decoded picture drawn
// at the same place does, pixel for pixel, wherever it is clipped.
TEST(Canvases, DrawingFromBytesEqualsDrawingTheDecodedPicture) {
  const Color back = Color::rgb(1, 2, 3);
  struct Place {
    int x, y;
  };
  for (const std::string& bytes : {makeJpeg(37, 23, true), makeJpeg(12, 9, true), makeBmp(9, 7)}) {
    const Picture decoded = Picture::fromBytes(bytes);
    for (const Place& at :
         {Place{0, 0}, Place{-5, -3}, Place{6, 4}, Place{28, 18}, Place{-40, 2}, Place{2, 30}}) {
      Picture expected(30, 20, back), drawn(30, 20, back);
      expected.draw(at.x, at.y, decoded);
      drawn.drawEncoded(at.x, at.y, bytes);
      EXPECT_EQ(pixelValues(drawn), pixelValues(expected))
          << bytes.size() << " bytes at " << at.x << ',' << at.y;
    }
  }
  // Bytes of no picture leave the picture as it was.
  Picture untouched(30, 20, back);
  EXPECT_THROW(untouched.drawEncoded(0, 0, "hello"), std::runtime_error);
  EXPECT_EQ(pixelValues(untouched), pixelValues(Picture(30, 20, back)));

  uitest::Harness h;
  ui::Form f("F");
  ui::Image img(&f, "Image1");
  img.setBounds(0, 0, 40, 30);
  img.drawEncoded(3, 2, makeJpeg(37, 23, true));
  Picture expected(40, 30);
  expected.draw(3, 2, Picture::fromJpeg(makeJpeg(37, 23, true)));
  EXPECT_EQ(pixelValues(img.picture()), pixelValues(expected));
}

// A copy of a picture shares its pixels until one of them is drawn on: the
// other keeps what it showed, whichever is drawn on and however.
TEST(Canvases, CopyKeepsItsPixelsWhenEitherIsDrawnOn) {
  const Color back = Color::rgb(10, 20, 30), ink = Color::rgb(250, 0, 5);
  const std::string jpeg = makeJpeg(8, 6, true);
  const std::vector<std::function<void(Picture&)>> draws = {
      [&](Picture& p) { p.fillRect(2, 2, 9, 7, ink); },      [&](Picture& p) { p.setPixel(3, 4, ink); },
      [&](Picture& p) { p.draw(1, 1, Picture(4, 4, ink)); }, [&](Picture& p) { p.drawEncoded(2, 1, jpeg); },
      [&](Picture& p) { p.fillEllipse(0, 0, 10, 8, ink); },  [&](Picture& p) { p.draw(3, 2, p); },
  };
  for (std::size_t i = 0; i < draws.size(); ++i) {
    for (bool drawOnCopy : {false, true}) {
      Picture original(12, 8, back);
      original.setPixel(0, 0, ink);
      const std::vector<std::uint32_t> before = pixelValues(original);
      Picture copy = original;
      Picture& drawn = drawOnCopy ? copy : original;
      const Picture& kept = drawOnCopy ? original : copy;
      const std::uint32_t* keptPixels = kept.pixels();
      draws[i](drawn);
      EXPECT_EQ(pixelValues(kept), before)
          << "drawing " << i << (drawOnCopy ? " on the copy" : " on the original");
      EXPECT_EQ(kept.pixels(), keptPixels) << i;
      EXPECT_NE(pixelValues(drawn), before) << i;
    }
  }
}

// A picture draws on itself as it was before the drawing.
TEST(Canvases, PictureDrawnOnItselfReadsItsOldPixels) {
  Picture p(6, 1, Color::rgb(0, 0, 0));
  for (int x = 0; x < 6; ++x) p.setPixel(x, 0, Color::rgb(static_cast<std::uint8_t>(x), 0, 0));
  p.draw(2, 0, p);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(p.pixel(x, 0).r, x < 2 ? x : x - 2) << x;
}

// An image's canvas filled whole before it was started is the rectangle's
// colour; filled in part, white around the rectangle.
TEST(Canvases, FillOnAnEmptyImageStartsTheCanvas) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Color fill = Color::rgb(7, 80, 160);
  for (const Case& c : {Case{0, 0, 20, 10}, Case{-3, -2, 25, 12}, Case{0, 0, 19, 10}, Case{1, 0, 20, 10}}) {
    uitest::Harness h;
    ui::Form f("F");
    ui::Image img(&f, "Image1");
    img.setBounds(0, 0, 20, 10);
    img.fillRect(c.x1, c.y1, c.x2, c.y2, fill);
    ASSERT_EQ(img.picture().width(), 20);
    ASSERT_EQ(img.picture().height(), 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool inside = x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2;
        ASSERT_EQ(img.picture().pixel(x, y), inside ? fill : ui::colors::white)
            << c.x1 << ',' << c.y1 << ' ' << c.x2 << ',' << c.y2 << " at " << x << ',' << y;
      }
  }
}

TEST(Canvases, AutoSizeTakesThePictureSize) {
  uitest::Harness h;
  ui::Form f("F");
  ui::Image img(&f, "Image1");
  img.setAutoSize(true);
  img.setPicture(Picture(370, 320));
  EXPECT_EQ(img.width(), 370);
  EXPECT_EQ(img.height(), 320);
}

}  // namespace
