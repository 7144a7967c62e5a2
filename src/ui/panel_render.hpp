// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "ui/color_mode.hpp"
#include "ui/panel.hpp"
#include "ui/style_sheet.hpp"

namespace plivex::ui {

// The panel as terminal lines joined by line breaks, without one at the end.
// Body lines keep their styles and are padded with blanks to the widest, so
// every line of the box is equally wide. A line break that ends the body ends
// its last line and does not open an empty one; tabs become blanks.
std::string render_panel(const Panel& panel, const StyleSheet& sheet, ColorMode mode);

}  // namespace plivex::ui
