// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "ui/text.hpp"

namespace plivex::ui {

// What a panel's box is drawn with: box-drawing characters with rounded
// corners, or '+', '-' and '|' where the locale is not UTF-8.
enum class PanelBorder { rounded, ascii };

// A box round a text, one blank of padding left and right, as wide as its
// content or its title (whichever is wider). The title, literal text, stands
// centred in the top border in the border's style with a blank on either
// side.
struct Panel {
  Text body;
  std::string title;
  std::string border_style;
  PanelBorder border = PanelBorder::rounded;
};

}  // namespace plivex::ui
