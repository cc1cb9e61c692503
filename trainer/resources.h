#pragma once
// Pictures and documents carried inside the trainer, read by number:
//   1       start screen background (819 x 537)
//   2 to 4  start screen pictures, one of them drawn at random
//   14      the picture of the "Выбрать" button
#include <string_view>

namespace trainer_res {
std::string_view resource(int number);
}

namespace trainer::res {

using ::trainer_res::resource;

inline constexpr int kBackground = 1;
inline constexpr int kFirstPicture = 2;
inline constexpr int kLastPicture = 4;
inline constexpr int kChooseGlyph = 14;

}  // namespace trainer::res
