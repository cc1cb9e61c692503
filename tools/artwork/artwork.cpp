// velmaro-artwork FOLDER
// Draws the trainer's own artwork and writes it as JPEG files into FOLDER:
//   background.jpg  819 x 537  the start screen
//   picture1.jpg    370 x 320  a screen with a checklist
//   picture2.jpg    370 x 340  an open book
//   picture3.jpg    370 x 366  a stopwatch
// The small pictures are drawn at (210, 75) over the background, so its
// title lies below them.
//   choose.jpg       16 x 16   the glyph of the "Выбрать" button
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

struct Rgb {
  int r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
          static_cast<int>(a.b + (b.b - a.b) * t)};
}

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 3) {}
  int width() const { return w_; }
  int height() const { return h_; }

  void set(int x, int y, Rgb c, double alpha = 1.0) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    unsigned char* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 3];
    Rgb old{p[0], p[1], p[2]};
    Rgb n = mix(old, c, alpha);
    p[0] = static_cast<unsigned char>(n.r);
    p[1] = static_cast<unsigned char>(n.g);
    p[2] = static_cast<unsigned char>(n.b);
  }
  void verticalGradient(Rgb top, Rgb bottom) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) set(x, y, mix(top, bottom, static_cast<double>(y) / (h_ - 1)));
  }
  void rect(int x, int y, int w, int h, Rgb c, double alpha = 1.0) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) set(i, j, c, alpha);
  }
  void roundRect(int x, int y, int w, int h, int r, Rgb c, double alpha = 1.0) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) {
        int dx = std::max({x + r - i, 0, i - (x + w - 1 - r)});
        int dy = std::max({y + r - j, 0, j - (y + h - 1 - r)});
        if (dx * dx + dy * dy <= r * r) set(i, j, c, alpha);
      }
  }
  void disc(double cx, double cy, double r, Rgb c, double alpha = 1.0) {
    for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y)
      for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
        double d = std::hypot(x - cx, y - cy);
        double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
        if (cover > 0) set(x, y, c, alpha * cover);
      }
  }
  void ring(double cx, double cy, double r, double thick, Rgb c) {
    for (int y = static_cast<int>(cy - r - thick); y <= cy + r + thick; ++y)
      for (int x = static_cast<int>(cx - r - thick); x <= cx + r + thick; ++x) {
        double d = std::abs(std::hypot(x - cx, y - cy) - r);
        double cover = std::clamp(thick / 2 - d + 0.5, 0.0, 1.0);
        if (cover > 0) set(x, y, c, cover);
      }
  }
  void line(double x1, double y1, double x2, double y2, double thick, Rgb c) {
    double len = std::hypot(x2 - x1, y2 - y1);
    int steps = static_cast<int>(len * 2) + 1;
    for (int i = 0; i <= steps; ++i) {
      double t = static_cast<double>(i) / steps;
      disc(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, thick / 2, c);
    }
  }
  // Text in a 5 x 7 dot font (capital Latin letters, digits, blank).
  // A light frame round the picture's edge.
  void frame(int thick, Rgb c) {
    rect(0, 0, w_, thick, c);
    rect(0, h_ - thick, w_, thick, c);
    rect(0, 0, thick, h_, c);
    rect(w_ - thick, 0, thick, h_, c);
  }
  void text(int x, int y, const std::string& s, int scale, Rgb c) {
    for (char ch : s) {
      const unsigned char* g = glyph(ch);
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g[row] & (0x10 >> col)) rect(x + col * scale, y + row * scale, scale, scale, c);
      x += 6 * scale;
    }
  }
  static int textWidth(const std::string& s, int scale) {
    return static_cast<int>(s.size()) * 6 * scale - scale;
  }

  bool writeJpeg(const std::filesystem::path& file) const {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(w_);
    cinfo.image_height = static_cast<JDIMENSION>(h_);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 88, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
      JSAMPROW row = const_cast<JSAMPROW>(&px_[static_cast<std::size_t>(cinfo.next_scanline) * w_ * 3]);
      jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
  }

 private:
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
        {'6', {14, 16, 16, 30, 17, 17, 14}},
    };
    for (const auto& f : font)
      if (f.c == c) return f.rows;
    return blank;
  }
  int w_, h_;
  std::vector<unsigned char> px_;
};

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
  for (auto& b : bubbles) c.disc(b[0], b[1], b[2], kLight, 0.12);
  // A band for the title.
  // The window shows the top 505 rows of the picture: the title stays above.
  // The middle picture reaches down to row 441.
  c.rect(0, 446, 819, 91, kDeep, 0.55);
  const std::string title = "VELMARO 3.6";
  c.text((819 - Canvas::textWidth(title, 6)) / 2, 455, title, 6, kYellow);
  return c;
}

Canvas checklistScreen() {
  Canvas c(370, 320);
  c.verticalGradient({70, 110, 145}, {44, 78, 118});
  c.roundRect(35, 30, 300, 200, 14, kDeep);
  c.roundRect(47, 42, 276, 176, 8, kLight);
  c.rect(165, 230, 40, 30, kDeep);
  c.roundRect(115, 258, 140, 16, 6, kDeep);
  for (int i = 0; i < 4; ++i) {
    int y = 62 + i * 38;
    c.roundRect(65, y, 22, 22, 4, {180, 196, 210});
    c.roundRect(100, y + 6, 180 - i * 22, 10, 5, {150, 170, 190});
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
  c.roundRect(40, 70, 290, 200, 12, kDeep);
  c.roundRect(50, 60, 132, 200, 10, kLight);
  c.roundRect(188, 60, 132, 200, 10, kLight);
  c.rect(182, 62, 6, 196, {170, 185, 200});
  for (int i = 0; i < 8; ++i) {
    c.rect(64, 84 + i * 20, 100 - (i % 3) * 14, 6, {150, 170, 190});
    c.rect(202, 84 + i * 20, 104 - ((i + 1) % 3) * 16, 6, {150, 170, 190});
  }
  c.line(300, 40, 250, 150, 10, kYellow);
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
  c.disc(cx, cy, r + 14, kDeep);
  c.disc(cx, cy, r, kLight);
  for (int i = 0; i < 60; ++i) {
    double a = i * M_PI / 30;
    double inner = i % 5 == 0 ? r - 18 : r - 9;
    c.line(cx + std::sin(a) * inner, cy - std::cos(a) * inner, cx + std::sin(a) * (r - 4),
           cy - std::cos(a) * (r - 4), i % 5 == 0 ? 4 : 2, kDeep);
  }
  // The used share of the time.
  for (int y = static_cast<int>(cy - r + 24); y <= cy + r - 24; ++y)
    for (int x = static_cast<int>(cx - r + 24); x <= cx + r - 24; ++x) {
      double d = std::hypot(x - cx, y - cy);
      double a = std::atan2(x - cx, -(y - cy));
      if (a < 0) a += 2 * M_PI;
      if (d < r - 24 && a < 2 * M_PI * 0.3) c.set(x, y, kGreen, 0.55);
    }
  c.line(cx, cy, cx + std::sin(2 * M_PI * 0.3) * (r - 28), cy - std::cos(2 * M_PI * 0.3) * (r - 28), 6, kRed);
  c.disc(cx, cy, 9, kDeep);
  c.frame(4, kLight);
  return c;
}

Canvas chooseGlyph() {
  Canvas c(16, 16);
  c.rect(0, 0, 16, 16, {212, 208, 200});
  c.roundRect(1, 4, 14, 10, 2, {214, 170, 60});
  c.roundRect(1, 2, 7, 4, 1, {214, 170, 60});
  c.rect(2, 6, 12, 7, {250, 214, 90});
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmaro-artwork FOLDER\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  struct Out {
    const char* name;
    Canvas canvas;
  } outs[] = {{"background.jpg", background()},
              {"picture1.jpg", checklistScreen()},
              {"picture2.jpg", openBook()},
              {"picture3.jpg", stopwatch()},
              {"choose.jpg", chooseGlyph()}};
  for (auto& o : outs) {
    if (!o.canvas.writeJpeg(folder / o.name)) {
      std::fprintf(stderr, "cannot write %s\n", (folder / o.name).c_str());
      return 1;
    }
  }
  return 0;
}
