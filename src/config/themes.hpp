// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

#include "ui/style_sheet.hpp"

namespace plivex::config {

// One visual theme: the console's style table, the prompts' style table and
// the two header lines (markup).
struct Theme {
  std::string_view key;
  ui::StyleSheet console_style;
  ui::PromptStyle prompt_style;
  std::string_view header_text;
  std::string_view welcome_text;
};

// The retro green-phosphor theme's key, also the default theme.
inline constexpr std::string_view RETRO_THEME = "fallout";
// The plain theme's key.
inline constexpr std::string_view NORMAL_THEME = "normal";

// The two themes, "fallout" first and "normal" second.
const std::array<Theme, 2>& THEMES();

// The theme with that key, or nullptr when there is none.
const Theme* find_theme(std::string_view key);

}  // namespace plivex::config
