// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "ui/color_mode.hpp"
#include "ui/style_sheet.hpp"
#include "ui/text.hpp"

namespace plivex::ui {

// The text as terminal output: each run wrapped in its style's escape codes
// (none at all for ColorMode::none), made terminal-safe, line breaks kept and
// outside any style. No line break is added at the end.
std::string render(const Text& text, const StyleSheet& sheet, ColorMode mode);

// The columns one line of the text takes once rendered. Each span is measured
// on its own, as render() makes each terminal-safe on its own: a character
// split between two spans shows as replacement characters, not as itself.
int display_width(const Text& line);

// The text cut at its line breaks into lines, each keeping its styles. A
// text without a line break is one line; an empty text is one empty line.
std::vector<Text> split_lines(const Text& text);

// The text with each tab turned into a blank, for layouts that measure it.
Text blank_tabs(const Text& text);

}  // namespace plivex::ui
