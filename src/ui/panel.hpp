// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "ui/text.hpp"

namespace plivex::ui {

// A box with rounded corners round a text, one blank of padding left and
// right, as wide as its content or its title (whichever is wider). The title,
// literal text, stands centred in the top border in the border's style with a
// blank on either side.
struct Panel {
  Text body;
  std::string title;
  std::string border_style;
};

}  // namespace plivex::ui
