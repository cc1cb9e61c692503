// velmaro-artwork FOLDER
// Draws the trainer's own artwork and writes it as JPEG files into FOLDER:
//   background.jpg  819 x 537  the start screen
//   picture1.jpg    370 x 320  a screen with a checklist
//   picture2.jpg    370 x 340  an open book
//   picture3.jpg    370 x 366  a stopwatch
// The small pictures are drawn at (210, 75) over the background, so its
// title lies below them.
//   choose.jpg       16 x 16   the glyph of the "Выбрать" button
//   photos/photo26.jpg to photo33.jpg  800 x 530  the photo show: a school
//                                      year in eight scenes
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The channels are ints rather than bytes so that mix() can take differences, which may be
// negative.
struct Rgb {
  int r, g, b;
};

// Goes from `a` at t = 0 to `b` at t = 1, dropping fractions: halfway from 44 to 99 is 71.5 and
// gives 71. The clamp keeps the result between its two colours, so channels within 0 to 255 stay
// there and set() can narrow them to bytes.
Rgb mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
          static_cast<int>(a.b + (b.b - a.b) * t)};
}

// A picture in memory, three bytes a pixel in the order red, green, blue, rows from the top
// without padding, which is the layout writeJpeg() hands to libjpeg. All shapes end in set(),
// which does the clipping and blending, so they may reach over the edge. Nothing is kept but
// pixels: what is drawn later covers what was drawn before, and the order of calls in the scenes
// matters.
class Canvas {
 public:
  // The vector is zero-filled, so a new canvas is black. The cast comes first so that the size is
  // multiplied as size_t and not as int.
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 3) {}
  int width() const { return w_; }
  int height() const { return h_; }

  // Pixels outside are dropped silently. Alpha is the share of the new colour: 230 over 100 at
  // 0.12 gives 115.6, stored as 115.
  void set(int x, int y, Rgb c, double alpha = 1.0) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    unsigned char* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 3];
    Rgb old{p[0], p[1], p[2]};
    Rgb n = mix(old, c, alpha);
    p[0] = static_cast<unsigned char>(n.r);
    p[1] = static_cast<unsigned char>(n.g);
    p[2] = static_cast<unsigned char>(n.b);
  }
  // Dividing by h_ - 1 makes the last row exactly `bottom`, and it also means the canvas must be
  // at least two rows high. It paints each pixel opaquely, so it has to come before any other
  // drawing.
  void verticalGradient(Rgb top, Rgb bottom) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) set(x, y, mix(top, bottom, static_cast<double>(y) / (h_ - 1)));
  }
  // Covers x to x + w - 1 and y to y + h - 1; a zero or negative size draws nothing.
  void rect(int x, int y, int w, int h, Rgb c, double alpha = 1.0) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) set(i, j, c, alpha);
  }
  void roundRect(int x, int y, int w, int h, int r, Rgb c, double alpha = 1.0) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) {
        // How far the pixel lies outside the inner rectangle, which is inset by r on each side; in
        // the straight middle it is 0. With x = 0, w = 10 and r = 3, columns 0 and 9 give 3 and
        // columns 3 to 6 give 0. A corner pixel then has 9 + 9 = 18, more than r * r = 9, and is
        // left out, while the middle of an edge has 9 + 0 and stays.
        int dx = std::max({x + r - i, 0, i - (x + w - 1 - r)});
        int dy = std::max({y + r - j, 0, j - (y + h - 1 - r)});
        if (dx * dx + dy * dy <= r * r) set(i, j, c, alpha);
      }
  }
  // The box reaches one pixel past the radius so that the soft edge is not cut off.
  void disc(double cx, double cy, double r, Rgb c, double alpha = 1.0) {
    for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y)
      for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
        double d = std::hypot(x - cx, y - cy);
        // The edge fades over one pixel instead of stepping. For r = 3 a pixel at distance 2 is
        // covered fully, at 3 by half and at 3.5 not at all.
        double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
        if (cover > 0) set(x, y, c, alpha * cover);
      }
  }
  // The band is centred on radius r, half of `thick` on either side. With r = 90 and thick = 4,
  // pixels up to 1.5 from the circle are covered fully, those at 2 by half and those at 2.5 not at
  // all.
  void ring(double cx, double cy, double r, double thick, Rgb c) {
    for (int y = static_cast<int>(cy - r - thick); y <= cy + r + thick; ++y)
      for (int x = static_cast<int>(cx - r - thick); x <= cx + r + thick; ++x) {
        double d = std::abs(std::hypot(x - cx, y - cy) - r);
        double cover = std::clamp(thick / 2 - d + 0.5, 0.0, 1.0);
        if (cover > 0) set(x, y, c, cover);
      }
  }
  // Drawn as a row of overlapping discs less than half a pixel apart, so the ends are round and
  // reach thick / 2 beyond the given points.
  void line(double x1, double y1, double x2, double y2, double thick, Rgb c) {
    double len = std::hypot(x2 - x1, y2 - y1);
    // The added 1 keeps the division below valid for a line of no length. A length of 10 gives 21
    // steps of about 0.48 pixels.
    int steps = static_cast<int>(len * 2) + 1;
    for (int i = 0; i <= steps; ++i) {
      double t = static_cast<double>(i) / steps;
      disc(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, thick / 2, c);
    }
  }
  // Text in a 5 x 7 dot font (capital Latin letters, digits, blank).
  // A light frame round the picture's edge.
  void frame(int thick, Rgb c) {
    // The strips overlap in the corners, which doesn't show because they are opaque. The scenes
    // call this last, so the frame also covers whatever ran up to the edge.
    rect(0, 0, w_, thick, c);
    rect(0, h_ - thick, w_, thick, c);
    rect(0, 0, thick, h_, c);
    rect(w_ - thick, 0, thick, h_, c);
  }
  void text(int x, int y, const std::string& s, int scale, Rgb c) {
    for (char ch : s) {
      const unsigned char* g = glyph(ch);
      // Bit 0x10 is the leftmost of five columns and bit 0x01 the rightmost, so a row value of 17
      // would set the two outer dots. Each dot becomes a square of `scale` pixels.
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g[row] & (0x10 >> col)) rect(x + col * scale, y + row * scale, scale, scale, c);
      // Five columns of dots and one of space, the same step textWidth() counts with.
      x += 6 * scale;
    }
  }
  // The space after the last character is taken off again: 11 characters at scale 6 are 396 - 6 =
  // 390 pixels. The string must not be empty, or the width comes out negative.
  static int textWidth(const std::string& s, int scale) {
    return static_cast<int>(s.size()) * 6 * scale - scale;
  }

  // Returns false when the file can't be opened or closed. Errors inside libjpeg don't come back
  // this way: the standard handler set below prints a message and ends the process.
  bool writeJpeg(const std::filesystem::path& file) const {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error handler must be in place before jpeg_create_compress, which already reports
    // through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    // The input colour space has to be set before jpeg_set_defaults, which chooses the file's
    // colour space from it. The quality comes after that call, because the defaults would
    // overwrite it.
    cinfo.image_width = static_cast<JDIMENSION>(w_);
    cinfo.image_height = static_cast<JDIMENSION>(h_);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 88, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
      // libjpeg moves next_scanline on by itself with each row written. The cast is needed because
      // JSAMPROW points to non-const bytes, though the compressor only reads them.
      JSAMPROW row = const_cast<JSAMPROW>(&px_[static_cast<std::size_t>(cinfo.next_scanline) * w_ * 3]);
      jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Writes out the rest of the data, so it must come before the file is closed.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered bytes may reach the disk only now, so a full disk can show up in this result alone.
    return std::fclose(out) == 0;
  }

 private:
  // Gives the seven rows of a character. The tables are static, so the pointer stays valid after
  // the return.
  static const unsigned char* glyph(char c) {
    static const unsigned char blank[7] = {0};
    static const struct {
      char c;
      unsigned char rows[7];
    } font[] = {
        {'A', {14, 17, 17, 31, 17, 17, 17}}, {'E', {31, 16, 16, 30, 16, 16, 31}},
        {'L', {16, 16, 16, 16, 16, 16, 31}}, {'M', {17, 27, 21, 21, 17, 17, 17}},
        {'O', {14, 17, 17, 17, 17, 17, 14}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
        {'V', {17, 17, 17, 17, 17, 10, 4}},  {'T', {31, 4, 4, 4, 4, 4, 4}},
        {'S', {15, 16, 16, 14, 1, 1, 30}},   {'I', {14, 4, 4, 4, 4, 4, 14}},
        {'N', {17, 25, 21, 19, 17, 17, 17}}, {'3', {30, 1, 1, 14, 1, 1, 30}},
        {'.', {0, 0, 0, 0, 0, 12, 12}},      {'0', {14, 17, 19, 21, 25, 17, 14}},
        {'6', {14, 16, 16, 30, 17, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
        {'B', {30, 17, 17, 30, 17, 17, 30}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
        {'P', {30, 17, 17, 30, 16, 16, 16}}, {'=', {0, 0, 31, 0, 31, 0, 0}},
        {'+', {0, 4, 4, 31, 4, 4, 0}},
    };
    for (const auto& f : font)
      if (f.c == c) return f.rows;
    // The blank ends up here, and so does each character without an entry: it leaves a gap and no
    // error. New wording in a picture may need new entries above.
    return blank;
  }
  int w_, h_;
  std::vector<unsigned char> px_;
};

// Colours shared between pictures; changing one changes each scene that uses it.
const Rgb kWindow{99, 138, 165};
const Rgb kDeep{28, 52, 84};
const Rgb kLight{230, 240, 250};
const Rgb kYellow{250, 214, 90};
const Rgb kGreen{120, 210, 130};
const Rgb kRed{222, 92, 80};

Canvas background() {
  Canvas c(819, 537);
  c.verticalGradient({44, 78, 118}, kWindow);
  // Soft bubbles.
  const double bubbles[][3] = {{90, 90, 70}, {740, 120, 90}, {660, 430, 60}, {120, 440, 110}, {400, 40, 40}};
  // At 0.12 the gradient still shows through. Some of the discs reach past the edge and are
  // clipped by set().
  for (auto& b : bubbles) c.disc(b[0], b[1], b[2], kLight, 0.12);
  // A band for the title.
  // The window shows the top 505 rows of the picture: the title stays above.
  // The middle picture reaches down to row 441.
  c.rect(0, 446, 819, 91, kDeep, 0.55);
  const std::string title = "VELMARO 3.6";
  // Centred: the title is 390 wide, so it starts at (819 - 390) / 2 = 214. Its 42 rows run from
  // 455 to 496, inside the 505 that are visible.
  c.text((819 - Canvas::textWidth(title, 6)) / 2, 455, title, 6, kYellow);
  return c;
}

Canvas checklistScreen() {
  Canvas c(370, 320);
  c.verticalGradient({70, 110, 145}, {44, 78, 118});
  // The light panel is inset by 12 on all sides, which leaves the dark shape as a border round it.
  c.roundRect(35, 30, 300, 200, 14, kDeep);
  c.roundRect(47, 42, 276, 176, 8, kLight);
  c.rect(165, 230, 40, 30, kDeep);
  c.roundRect(115, 258, 140, 16, 6, kDeep);
  for (int i = 0; i < 4; ++i) {
    // The rows start at 62, 100, 138 and 176; the last box ends at 198, above the panel's lower
    // edge at 218.
    int y = 62 + i * 38;
    c.roundRect(65, y, 22, 22, 4, {180, 196, 210});
    c.roundRect(100, y + 6, 180 - i * 22, 10, 5, {150, 170, 190});
    // The third row gets a red cross, the others a tick made of two strokes that meet at (75, y +
    // 18).
    if (i != 2) {
      c.line(69, y + 11, 75, y + 18, 4, {40, 150, 60});
      c.line(75, y + 18, 86, y + 2, 4, {40, 150, 60});
    } else {
      c.line(69, y + 4, 83, y + 18, 4, kRed);
      c.line(83, y + 4, 69, y + 18, 4, kRed);
    }
  }
  c.disc(320, 285, 18, kYellow);
  c.frame(4, kLight);
  return c;
}

Canvas openBook() {
  Canvas c(370, 340);
  c.verticalGradient({70, 110, 145}, {44, 78, 118});
  // The cover goes first and lies 10 lower than the pages, so it shows beneath them. The pages
  // span 50 to 182 and 188 to 320, and the strip drawn next fills the gap of 6.
  c.roundRect(40, 70, 290, 200, 12, kDeep);
  c.roundRect(50, 60, 132, 200, 10, kLight);
  c.roundRect(188, 60, 132, 200, 10, kLight);
  c.rect(182, 62, 6, 196, {170, 185, 200});
  // The remainders vary the line lengths: 100, 86, 72 on the left and 88, 72, 104 on the right,
  // then again from the start.
  for (int i = 0; i < 8; ++i) {
    c.rect(64, 84 + i * 20, 100 - (i % 3) * 14, 6, {150, 170, 190});
    c.rect(202, 84 + i * 20, 104 - ((i + 1) % 3) * 16, 6, {150, 170, 190});
  }
  c.line(300, 40, 250, 150, 10, kYellow);
  // Begins where the yellow stroke ends, so the two read as one pencil with a dark tip.
  c.line(250, 150, 246, 162, 4, kDeep);
  c.text(120, 290, "TEST", 6, kLight);
  c.frame(4, kLight);
  return c;
}

Canvas stopwatch() {
  Canvas c(370, 366);
  c.verticalGradient({70, 110, 145}, {44, 78, 118});
  const double cx = 185, cy = 200, r = 120;
  c.roundRect(165, 48, 40, 26, 6, kDeep);
  c.roundRect(150, 36, 70, 16, 6, kDeep);
  // The larger disc is drawn first, so 14 pixels of it remain as a rim.
  c.disc(cx, cy, r + 14, kDeep);
  c.disc(cx, cy, r, kLight);
  for (int i = 0; i < 60; ++i) {
    // Six degrees a mark, clockwise from the top: sine goes to x, and the cosine is subtracted
    // because y grows downwards. Mark 15 has a = pi / 2 and runs from (287, 200) to (301, 200),
    // the three o'clock place.
    double a = i * M_PI / 30;
    double inner = i % 5 == 0 ? r - 18 : r - 9;
    c.line(cx + std::sin(a) * inner, cy - std::cos(a) * inner, cx + std::sin(a) * (r - 4),
           cy - std::cos(a) * (r - 4), i % 5 == 0 ? 4 : 2, kDeep);
  }
  // The used share of the time.
  for (int y = static_cast<int>(cy - r + 24); y <= cy + r - 24; ++y)
    for (int x = static_cast<int>(cx - r + 24); x <= cx + r - 24; ++x) {
      double d = std::hypot(x - cx, y - cy);
      // The arguments are swapped and y is negated so that the angle is 0 at the top and grows
      // clockwise, like the marks. On the left half atan2 is negative, so a full turn is added:
      // nine o'clock goes from -pi / 2 to 3 * pi / 2.
      double a = std::atan2(x - cx, -(y - cy));
      if (a < 0) a += 2 * M_PI;
      if (d < r - 24 && a < 2 * M_PI * 0.3) c.set(x, y, kGreen, 0.55);
    }
  // The hand uses the same 0.3 of a turn, 108 degrees, as the green sector and lies along its
  // edge; the two must change together.
  c.line(cx, cy, cx + std::sin(2 * M_PI * 0.3) * (r - 28), cy - std::cos(2 * M_PI * 0.3) * (r - 28), 6, kRed);
  // Drawn after the hand to cover its start.
  c.disc(cx, cy, 9, kDeep);
  c.frame(4, kLight);
  return c;
}

// The photo show: eight scenes of a school year, 800 x 530 each, drawn at
// (0, 0) over the start screen and shown stretched to the panel.
Canvas schoolBuilding() {
  // Painted from back to front: sky, sun and ground, then the building, then what stands on or
  // before it.
  Canvas c(800, 530);
  c.verticalGradient({120, 170, 220}, {200, 225, 240});
  c.disc(680, 90, 45, {255, 236, 150});
  c.rect(0, 400, 800, 130, {110, 160, 90});
  c.rect(150, 170, 500, 240, {196, 120, 90});
  c.rect(140, 150, 520, 26, {120, 70, 60});
  c.rect(340, 100, 120, 70, {196, 120, 90});
  c.rect(330, 88, 140, 16, {120, 70, 60});
  c.disc(400, 135, 20, kLight);
  c.line(400, 135, 400, 122, 3, kDeep);
  c.line(400, 135, 410, 140, 3, kDeep);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 8; ++col) {
      // These two windows, at x = 349 and x = 407, would overlap the door, which spans 360 to 440.
      if (row == 2 && (col == 3 || col == 4)) continue;
      c.rect(175 + col * 58, 195 + row * 68, 36, 44, {220, 236, 250});
      c.rect(192 + col * 58, 195 + row * 68, 2, 44, {120, 70, 60});
    }
  c.rect(360, 330, 80, 80, {90, 60, 40});
  c.rect(398, 330, 4, 80, {60, 40, 30});
  c.rect(330, 405, 140, 10, {170, 170, 170});
  for (int i = 0; i < 6; ++i) {
    const double x = 60 + i * 140 - (i > 2 ? 0 : 0);
    // The places are 60, 200, 340, 480, 620 and 760. Those in front of the building are passed
    // over, so only the first and the last get a tree.
    if (x > 130 && x < 670) continue;
    c.rect(static_cast<int>(x) - 4, 330, 8, 80, {100, 70, 40});
    c.disc(x, 310, 40, {70, 140, 70});
  }
  c.frame(6, kLight);
  return c;
}

Canvas computerClass() {
  Canvas c(800, 530);
  c.verticalGradient({235, 232, 220}, {210, 205, 190});
  c.rect(0, 380, 800, 150, {170, 140, 110});
  c.rect(200, 40, 400, 150, {40, 80, 60});
  c.rect(192, 32, 416, 8, {140, 110, 80});
  // Text on the board may use only characters that glyph() knows. Nine of them at scale 5 are 265
  // wide and end at 505, inside the board's right edge at 600.
  c.text(240, 80, "10 1 0 11", 5, kLight);
  c.text(240, 130, "A = B + 1", 5, kLight);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) {
      // Desks start at x = 40, 230, 420 and 610, so the last ends at 770. The other parts of a
      // workplace are placed relative to this corner.
      const int x = 40 + col * 190, y = 250 + row * 120;
      c.rect(x, y + 70, 160, 12, {150, 110, 70});
      c.roundRect(x + 40, y, 80, 58, 4, {50, 50, 60});
      c.rect(x + 46, y + 6, 68, 44, col % 2 ? Rgb{90, 150, 220} : Rgb{120, 200, 160});
      c.rect(x + 74, y + 58, 12, 12, {60, 60, 70});
      c.roundRect(x + 45, y + 72, 70, 8, 2, {220, 220, 220});
    }
  c.frame(6, kLight);
  return c;
}

Canvas olympiadHall() {
  Canvas c(800, 530);
  c.verticalGradient({60, 70, 110}, {110, 120, 160});
  c.rect(0, 420, 800, 110, {140, 100, 70});
  c.rect(80, 40, 640, 60, {200, 60, 60});
  c.text(160, 52, "OLIMPIADA", 6, kYellow);
  for (int i = 0; i < 3; ++i) {
    // Stands at 70, 300 and 530, each 200 wide with 30 between them.
    const int x = 70 + i * 230;
    c.rect(x, 150, 200, 150, kLight);
    c.rect(x + 10, 160, 180, 20, i == 0 ? kRed : i == 1 ? kGreen : Rgb{90, 150, 220});
    for (int l = 0; l < 5; ++l) c.rect(x + 14, 194 + l * 18, 150 - l * 12, 6, {150, 160, 180});
    // The post is drawn before the desk and the screen, which cover all but its lower end.
    c.rect(x + 95, 300, 10, 120, {90, 90, 90});
    c.rect(x + 20, 330, 160, 70, {150, 110, 70});
    c.roundRect(x + 60, 300, 80, 30, 4, {50, 50, 60});
  }
  // The centres are 66 apart and the radius is 22, so the translucent discs don't overlap and none
  // is blended twice.
  for (int i = 0; i < 12; ++i) c.disc(40 + i * 66, 510, 22, {80, 80, 110}, 0.8);
  c.frame(6, kLight);
  return c;
}

Canvas library() {
  Canvas c(800, 530);
  c.verticalGradient({230, 215, 190}, {200, 180, 150});
  const Rgb spines[] = {{170, 60, 60},  {60, 100, 160}, {70, 140, 80},
                        {200, 160, 60}, {120, 80, 140}, {60, 60, 60}};
  for (int shelf = 0; shelf < 4; ++shelf) {
    const int y = 40 + shelf * 115;
    c.rect(30, y + 100, 740, 12, {120, 80, 50});
    int x = 40;
    // Each shelf starts at another place in the pattern, so the rows don't look alike.
    int k = shelf * 3;
    while (x < 750) {
      // Sizes come from remainders and not from a random source, so each run draws the same books.
      // Widths are 14 to 29 and heights 70 to 97, which fits under the shelf above: book 0 is 14 x
      // 70 and book 1 is 21 x 83. A width of at least 14 also makes sure the loop ends.
      const int w = 14 + (k * 7) % 16;
      const int h = 70 + (k * 13) % 28;
      c.rect(x, y + 100 - h, w, h, spines[k % 6]);
      c.rect(x + 2, y + 110 - h, w - 4, 3, {230, 220, 190});
      x += w + 2;
      ++k;
    }
  }
  c.frame(6, kLight);
  return c;
}

Canvas winterYard() {
  Canvas c(800, 530);
  c.verticalGradient({150, 180, 215}, {225, 235, 245});
  c.rect(0, 380, 800, 150, {245, 248, 252});
  c.rect(460, 180, 300, 200, {196, 120, 90});
  c.rect(450, 165, 320, 20, {240, 244, 250});
  for (int col = 0; col < 4; ++col) c.rect(485 + col * 70, 220, 36, 44, {255, 236, 150});
  for (int i = 0; i < 3; ++i) {
    const double x = 90 + i * 120;
    c.rect(static_cast<int>(x) - 5, 300, 10, 90, {90, 70, 50});
    // The crown is four discs, each 35 higher and 10 smaller in radius than the one before. The
    // snow has its own loop because the next green disc would otherwise cover part of it.
    for (int t = 0; t < 4; ++t) c.disc(x, 300 - t * 35, 55 - t * 10, {40, 100, 70});
    for (int t = 0; t < 4; ++t) c.disc(x - 10, 290 - t * 35, 20 - t * 3, {245, 248, 252}, 0.9);
  }
  c.disc(400, 420, 40, {250, 250, 255});
  // Head and body overlap: the head reaches down to 388 and the body starts at 380.
  c.disc(400, 360, 28, {250, 250, 255});
  c.disc(390, 354, 4, kDeep);
  c.disc(410, 354, 4, kDeep);
  c.line(400, 362, 418, 366, 5, {230, 120, 40});
  // Multiplying and taking remainders scatters the flakes without a random source. They stay above
  // row 380, where the snowy ground begins, and are drawn late so that they fall in front of the
  // house and trees.
  for (int i = 0; i < 90; ++i) c.disc((i * 97) % 800, (i * 53) % 380, 3, {255, 255, 255}, 0.9);
  c.frame(6, kLight);
  return c;
}

Canvas scienceLab() {
  Canvas c(800, 530);
  c.verticalGradient({220, 235, 240}, {190, 210, 220});
  c.rect(0, 360, 800, 170, {160, 170, 180});
  c.rect(60, 330, 680, 30, {90, 100, 110});
  c.disc(200, 230, 90, {70, 130, 200});
  // Both green discs stay within the blue one of radius 90; the farther one reaches 78 from its
  // centre.
  c.disc(170, 200, 35, {90, 170, 90});
  c.disc(240, 260, 28, {90, 170, 90});
  c.ring(200, 230, 90, 4, kDeep);
  c.rect(195, 320, 10, 12, kDeep);
  c.line(420, 330, 450, 200, 8, {180, 200, 210});
  c.disc(410, 310, 26, {120, 220, 140}, 0.8);
  c.rect(520, 200, 40, 130, {200, 220, 230});
  // Drawn over the pale glass and ending at the same row, 330, where the table top begins; the
  // same goes for the next pair.
  c.rect(520, 270, 40, 60, {230, 120, 120});
  c.rect(600, 230, 40, 100, {200, 220, 230});
  c.rect(600, 280, 40, 50, {120, 150, 230});
  c.frame(6, kLight);
  return c;
}

Canvas sportsGround() {
  Canvas c(800, 530);
  c.verticalGradient({110, 170, 230}, {190, 220, 245});
  c.rect(0, 300, 800, 230, {80, 150, 80});
  c.roundRect(80, 330, 640, 170, 80, {190, 90, 70});
  // Repeats the ground's green to cut the middle out of the track, leaving a band 40 wide at the
  // ends and 30 at the top and bottom. If the ground's colour changes, this one must too.
  c.roundRect(120, 360, 560, 110, 55, {80, 150, 80});
  for (int i = 0; i < 3; ++i) c.rect(130 + i * 10, 395, 2, 40, kLight);
  c.rect(380, 150, 8, 160, kLight);
  c.rect(540, 150, 8, 160, kLight);
  // The bar is 168 wide, from the left post's outer edge at 380 to the right one's at 548.
  c.rect(380, 150, 168, 8, kLight);
  c.disc(470, 420, 18, kLight);
  c.disc(620, 90, 50, {255, 236, 150});
  c.frame(6, kLight);
  return c;
}

Canvas eveningSchool() {
  Canvas c(800, 530);
  c.verticalGradient({20, 30, 70}, {70, 70, 120});
  for (int i = 0; i < 60; ++i) c.disc((i * 131) % 800, (i * 37) % 200, 1.5, {255, 255, 230});
  c.disc(110, 80, 35, {245, 240, 210});
  // Turns the moon into a crescent by covering most of it with the colour at the top of the sky
  // gradient. It must come after the bright disc.
  c.disc(125, 72, 32, {20, 30, 70});
  c.rect(0, 420, 800, 110, {40, 60, 50});
  c.rect(150, 180, 500, 240, {100, 70, 70});
  c.rect(140, 160, 520, 24, {60, 40, 40});
  // Every third window along a diagonal is dark: columns 0, 3 and 6 in the first row, 2 and 5 in
  // the second, 1, 4 and 7 in the third.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 8; ++col)
      c.rect(175 + col * 58, 205 + row * 66, 36, 42, (row + col) % 3 ? Rgb{255, 220, 120} : Rgb{60, 60, 90});
  c.frame(6, kLight);
  return c;
}

Canvas chooseGlyph() {
  Canvas c(16, 16);
  // JPEG has no transparency, so the glyph carries its own opaque background.
  c.rect(0, 0, 16, 16, {212, 208, 200});
  c.roundRect(1, 4, 14, 10, 2, {214, 170, 60});
  c.roundRect(1, 2, 7, 4, 1, {214, 170, 60});
  c.rect(2, 6, 12, 7, {250, 214, 90});
  return c;
}

}  // namespace

// Exits with 0 when all is written, 1 when a file can't be written and 2 on wrong usage.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmaro-artwork FOLDER\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  // Creates FOLDER as well if it is missing, since it is the parent; folders that exist are no
  // error.
  std::filesystem::create_directories(folder / "photos");
  // All thirteen pictures are drawn in memory before the first is written. The names are relative
  // to FOLDER, and the "photos" part relies on the directory made above.
  struct Out {
    const char* name;
    Canvas canvas;
  } outs[] = {{"background.jpg", background()},
              {"picture1.jpg", checklistScreen()},
              {"picture2.jpg", openBook()},
              {"picture3.jpg", stopwatch()},
              {"choose.jpg", chooseGlyph()},
              {"photos/photo26.jpg", schoolBuilding()},
              {"photos/photo27.jpg", computerClass()},
              {"photos/photo28.jpg", olympiadHall()},
              {"photos/photo29.jpg", library()},
              {"photos/photo30.jpg", winterYard()},
              {"photos/photo31.jpg", scienceLab()},
              {"photos/photo32.jpg", sportsGround()},
              {"photos/photo33.jpg", eveningSchool()}};
  for (auto& o : outs) {
    // Stops at the first failure; the files written before it stay in place.
    if (!o.canvas.writeJpeg(folder / o.name)) {
      std::fprintf(stderr, "cannot write %s\n", (folder / o.name).c_str());
      return 1;
    }
  }
  return 0;
}
