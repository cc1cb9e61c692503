#pragma once
// The trainer's own colour: the main window, the start screen behind its
// pictures, the document window and the image viewer wear it, and the
// program's icon is drawn on it.
#include "ui/types.h"

namespace trainer {

inline constexpr ui::Color kWindowColor = ui::Color::rgb(99, 138, 165);

}  // namespace trainer
