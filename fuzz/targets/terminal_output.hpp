// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/color_mode.hpp"

namespace plivex::fuzz {

// Every colour mode, for an input byte to choose one.
inline constexpr std::array k_color_modes{ui::ColorMode::none, ui::ColorMode::standard,
                                          ui::ColorMode::extended, ui::ColorMode::truecolor};

// The output with every well-formed SGR sequence ("ESC [ digits ; ... m")
// taken out, which is all that styled output may add to its text.
std::string strip_sgr(std::string_view output);

// Requires the output to be valid UTF-8 without control characters other
// than line feed (and tab when `allow_tab`) and without bidirectional
// controls.
void require_terminal_safe(std::string_view output, bool allow_tab);

// The output cut at its line feeds.
std::vector<std::string_view> output_lines(std::string_view output);

}  // namespace plivex::fuzz
