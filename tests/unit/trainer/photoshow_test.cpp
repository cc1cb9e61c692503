// The photo show draws the carried photos in their order.
#include "program_fixture.h"
#include "trainer/resources.h"

namespace {

using PhotoShows = TrainerFixture;

// True when the image's canvas shows photo `number` drawn at (0, 0).
bool shows(const trainer::Trainer& t, int number) {
  const ui::Picture photo = ui::Picture::fromBytes(trainer::res::resource(number));
  const ui::Picture& canvas = t.Form1.Image1.picture();
  for (int y = 0; y < canvas.height(); y += 37)
    for (int x = 0; x < canvas.width(); x += 41)
      if (!(canvas.pixel(x, y) == photo.pixel(x, y))) return false;
  return true;
}

TEST_F(PhotoShows, PhotosFollowInTheirOrderEveryEightSeconds) {
  file("config.cfg", {"admin", "Отчеты", "t.txt", "1", "0", "0"});
  file("t.txt", {"1", "2", "3", "10", "Заголовок", "В", "а", "б", "в", "г", "1"});
  trainer::Trainer& t = start();
  t.Form1.fotoStart();
  EXPECT_TRUE(shows(t, 28));
  for (int number : {29, 30, 31, 32, 33, 26, 27, 28, 29}) {
    backend_.advance(7999);
    EXPECT_FALSE(shows(t, number)) << number << " came early";
    backend_.advance(1);
    EXPECT_TRUE(shows(t, number)) << number;
  }
  // Choosing the show again starts it again from photo 28.
  t.Form1.fotoStart();
  EXPECT_TRUE(shows(t, 28));
  backend_.advance(8000);
  EXPECT_TRUE(shows(t, 29));
}

}  // namespace
