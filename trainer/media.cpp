/*
 * Works out which media file a question refers to: the folder from the test's path, the name from
 * the question's text, the kind from the name. The functions keep no state between calls.
 */
#include "trainer/media.h"

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

// The cut keeps the dot: "a.txt.dat" has ".dat" at 5, so six characters stay and the result is
// "a.txt.baz".
std::optional<std::string> bazpapka(const std::string& testPath) {
  std::size_t at = testPath.find(".dat");
  if (at == std::string::npos) at = testPath.find(".txt");
  if (at == std::string::npos) return std::nullopt;
  return testPath.substr(0, at + 1) + "baz";
}

MediaReference findMediaReference(std::string_view text) {
  static const std::string sm = "См"_w;
  static const std::string fail = "файл"_w;
  const std::size_t atSm = text.find(sm);
  if (atSm == std::string_view::npos) return {MediaSearch::NoSm, {}};
  const std::size_t atFail = text.find(fail);
  if (atFail == std::string_view::npos) return {MediaSearch::NoFail, {}};
  const std::size_t first = text.find('"', atFail);
  const std::size_t last = text.rfind('"');
  // Equal positions mean a single quote, which opens a name but never closes it.
  if (first == std::string_view::npos || last == first) return {MediaSearch::TooFewQuotes, {}};
  if (first < atSm) return {MediaSearch::QuoteBeforeSm, {}};
  if (last - first < 6) return {MediaSearch::ShortName, {}};
  return {MediaSearch::Found, std::string(text.substr(first + 1, last - first - 1))};
}

MediaKind mediaKind(std::string_view name) {
  auto holds = [&](std::string_view part) { return name.find(part) != std::string_view::npos; };
  MediaKind kind = MediaKind::Other;
  // The picture check runs second and wins: "a.mp3.jpg" is a Picture.
  if (holds(".mid") || holds(".wav") || holds(".mp3")) kind = MediaKind::Sound;
  if (holds(".jpg") || holds(".JPG") || holds(".bmp") || holds(".BMP")) kind = MediaKind::Picture;
  return kind;
}

}  // namespace trainer
