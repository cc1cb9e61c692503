// Rendering a form of a program that runs on the headless backend.
#include <QImage>
#include <filesystem>

#include "support.h"
#include "ui/headless/headless_backend.h"
#include "ui/qt/run.h"
#include "ui/qt/widgets.h"

namespace velmaro::testing {
namespace {

namespace fs = std::filesystem;

// Renders model forms to a PNG file, loads the file back and compares single pixels or pixel
// counts with the colours the forms were given. The fixture keeps the headless backend installed,
// so rendering has to work beside it. Its render helper also reports the height above the client
// area, and tests add that to a form's y coordinate before reading a pixel. The picture conversion
// is checked directly, without the fixture.
ui::Color at(const QImage& img, int x, int y) {
  const QColor c = img.pixelColor(x, y);
  return ui::Color::rgb(c.red(), c.green(), c.blue());
}

class RenderedForms : public QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ui::Application::instance().setBackend(&headless);
    // The process id keeps test processes running at the same time from writing over each other's
    // image.
    png = fs::temp_directory_path() / ("velmaro-render-" + std::to_string(::getpid()) + ".png");
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove(png, ec);
    QtTest::TearDown();
  }
  // Renders and reads back; `top` is where the client area starts.
  QImage render(ui::Form& form, int& top) {
    std::string error;
    // A function that returns a value cannot use the ASSERT macros, so after a failed render the
    // test goes on with a null image.
    EXPECT_TRUE(ui::qt::renderForm(form, png, error)) << error;
    QImage img(QString::fromStdString(png.string()));
    EXPECT_FALSE(img.isNull());
    // What the image has beyond the form's height is the menu bar: a 100 pixel form in a 100 pixel
    // image gives 0.
    top = img.height() - form.height();
    return img;
  }
  ui::HeadlessBackend headless;
  fs::path png;
};

// The window's image of a picture has the picture's colours, and keeps them
// when the program then draws on its picture.
TEST(PictureImages, ShowsThePicturesColoursAndKeepsThem) {
  const ui::Color a = ui::Color::rgb(220, 40, 90), b = ui::Color::rgb(10, 200, 30);
  ui::Picture pic(5, 3, a);
  pic.setPixel(4, 2, b);
  const QImage img = ui::qt::toQImage(pic);
  // Drawn after the conversion: if the image shared the picture's pixels, (0, 0) would now read b
  // instead of a.
  pic.fillRect(0, 0, 5, 3, b);
  ASSERT_EQ(img.size(), QSize(5, 3));
  EXPECT_EQ(at(img, 0, 0), a);
  EXPECT_EQ(at(img, 3, 2), a);
  EXPECT_EQ(at(img, 4, 2), b);
  EXPECT_EQ(at(ui::qt::toQImage(pic), 0, 0), b);
}

TEST_F(RenderedForms, FormLooksAsItsControlsSay) {
  SampleForm form;
  form.showForm();
  int top = 0;
  QImage img = render(form, top);
  // Teardown deletes the PNG, so a copy to look at goes to the path in this variable.
  if (const char* keep = std::getenv("VELMARO_KEEP_RENDER")) img.save(keep);
  ASSERT_EQ(img.width(), 480);
  // The menu bar sits above the client area.
  EXPECT_GE(top, 15);
  EXPECT_LE(top, 40);

  struct Case {
    const char* what;
    int x, y;
    ui::Color expected;
  };
  // Points are client coordinates, mostly a control's origin plus an offset. With grid rows 21
  // pixels apart, offset 31 is 10 pixels into the first row below the header and 52 is 10 into the
  // second. Empty cells keep text out of the sample.
  const Case cases[] = {
      {"form background", 470, 310, SampleForm::back},
      {"panel", 20, 20, SampleForm::red},
      {"later panel on top of the earlier", 90, 50, SampleForm::green},
      {"earlier panel outside the overlap", 70, 50, SampleForm::red},
      {"hidden panel shows the form", 330, 270, SampleForm::back},
      {"gauge filled share", 10 + 30, 236, SampleForm::bar},
      {"gauge rest", 10 + 150, 236, ui::colors::white},
      {"stretched picture", 290 + 90, 120 + 90, SampleForm::blue},
      {"fixed header row, empty cell", 10 + 20, 110 + 10, SampleForm::fixedYellow},
      {"selected row, empty cell", 10 + 220, 110 + 31, ui::Color::rgb(10, 36, 106)},
      {"plain row, empty cell", 10 + 220, 110 + 52, ui::colors::window},
  };
  // Comparing hex strings makes a failure print readable colours.
  for (const Case& c : cases)
    EXPECT_EQ(at(img, c.x, top + c.y).hex(), c.expected.hex()) << c.what << " at " << c.x << "," << c.y;

  // The label is transparent and writes in its red font.
  int red = 0, back = 0, other = 0;
  // Of these 640 pixels, blended letter edges fall into the uncounted rest, so only lower limits
  // are checked.
  for (int y = 45; y < 45 + 16; ++y)
    for (int x = 160; x < 200; ++x) {
      ui::Color p = at(img, x, top + y);
      if (p == SampleForm::back) ++back;
      else if (p.r > 200 && p.g < 90 && p.b < 90) ++red;
      else ++other;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(back, 200);

  // The button's glyph shows its red disc; its white ground is left out.
  int glyphRed = 0, white = 0;
  // Both colours are matched exactly, so a single pure white pixel here fails the test.
  for (int y = 252; y < 273; ++y)
    for (int x = 382; x < 468; ++x) {
      ui::Color p = at(img, x, top + y);
      if (p == SampleForm::red) ++glyphRed;
      if (p == ui::colors::white) ++white;
    }
  EXPECT_GT(glyphRed, 50);
  EXPECT_EQ(white, 0);

  // The menu bar carries dark caption text.
  int dark = 0;
  // Only rows above the client area are scanned; a grey value below 90 of 255 counts as dark.
  for (int y = 0; y < top; ++y)
    for (int x = 0; x < 120; ++x)
      if (qGray(img.pixel(x, y)) < 90) ++dark;
  EXPECT_GT(dark, 10);
}

TEST_F(RenderedForms, FollowsTheModelAndLeavesTheBackendAlone) {
  SampleForm form;
  int top = 0;
  // Rendered once before the changes, and without showForm, so the second image proves that
  // nothing is kept from the first.
  render(form, top);
  EXPECT_EQ(&ui::Application::instance().backend(), &headless);

  form.panel.setColor(ui::colors::yellow);
  form.gauge.setProgress(75);
  form.image.setStretch(false);
  form.over.hide();
  form.canvasEllipse(400, 280, 420, 300, SampleForm::green);
  QImage img = render(form, top);
  EXPECT_EQ(at(img, 20, top + 20), ui::colors::yellow);
  EXPECT_EQ(at(img, 90, top + 50), ui::colors::yellow);            // Panel2 hidden now
  EXPECT_EQ(at(img, 10 + 140, top + 236), SampleForm::bar);        // 75 % filled
  EXPECT_EQ(at(img, 290 + 90, top + 120 + 90), SampleForm::back);  // 50x50 picture, unscaled
  EXPECT_EQ(at(img, 290 + 20, top + 120 + 20), SampleForm::blue);
  EXPECT_EQ(at(img, 410, top + 290), SampleForm::green);  // drawn on the form
}

TEST_F(RenderedForms, FormWithoutMenuIsJustItsClientArea) {
  ui::Form form("TForm2");
  form.setClientSize(200, 100);
  form.setColor(ui::colors::navy);
  int top = 0;
  QImage img = render(form, top);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(img.size(), QSize(200, 100));
  EXPECT_EQ(at(img, 100, 50), ui::colors::navy);
}

TEST_F(RenderedForms, UnwritablePathIsAnError) {
  ui::Form form("TForm2");
  form.setClientSize(50, 50);
  std::string error;
  // The folder does not exist, so the call must return false and name the path in its error text.
  EXPECT_FALSE(ui::qt::renderForm(form, "/nonexistent-folder/x.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace velmaro::testing
