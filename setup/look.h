#pragma once
// The installer's colours and type.
#include "ui/button.h"
#include "ui/types.h"

namespace setup {

inline constexpr ui::Color kWelcomeColor = ui::Color::rgb(89, 37, 243);
inline constexpr ui::Color kWizardColor = ui::Color::rgb(67, 173, 214);
// 8-point sans serif.
inline const ui::Font kTextFont{"MS Sans Serif", -11, ui::colors::black, false};

// Every button of the installer shows the hand cursor.
inline void placeButton(ui::Button& b, int left, int top, int width, int height, const ui::Text& caption) {
  b.setBounds(left, top, width, height);
  b.setCaption(caption);
  b.setCursor(ui::Cursor::Hand);
}

}  // namespace setup
