#include "trainer/questionpicture.h"

#include <string>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "common/usererror.h"

namespace trainer {

using namespace velmaro::literals;

namespace {

// The reason a picture's bytes gave no picture, in the error box's words.
std::string pictureFaultText(ui::PictureFault fault) {
  switch (fault) {
    case ui::PictureFault::UnknownFormat:
      return "это не рисунок JPEG или BMP"_w;
    case ui::PictureFault::TooLarge:
      return "рисунок слишком велик (больше "_w + std::to_string(ui::kMaxPicturePixels / 1'000'000) +
             " миллионов точек или больше "_w + std::to_string(ui::kMaxPictureSide) + " точек по стороне)"_w;
    case ui::PictureFault::Unsupported:
      return "рисунок такого вида не поддерживается"_w;
    case ui::PictureFault::Damaged:
      break;
  }
  return "файл рисунка поврежден или обрывается"_w;
}

}  // namespace

ui::Picture loadQuestionPicture(const std::filesystem::path& file) {
  const std::string cannotLoad = "Не удается загрузить рисунок "_w + velmaro::pathTo1251(file) + ": ";
  velmaro::Result<std::string> bytes = velmaro::readFileBytes(file);
  if (!bytes) throw velmaro::UserError(bytes.status.error());
  try {
    return ui::Picture::fromBytes(bytes.value);
  } catch (const ui::PictureError& e) {
    throw velmaro::UserError(cannotLoad + pictureFaultText(e.fault()));
  }
}

}  // namespace trainer
