// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/style.hpp"
#include "ui/style_sheet.hpp"

namespace plivex::ui {

// The style names every console knows, with a plain look; a theme's sheet
// overrides them. Markup reads a tag as a style name only if it is one of
// these (or an inline style), so a stray "[word]" in a program text stays
// literal.
const StyleSheet& builtin_style_sheet();

// Whether `tag` opens a well-formed markup tag: a built-in style name or an
// inline style that parse_style() understands.
bool is_known_style(std::string_view tag);

// The look of one style text: the sheet's entry for it (the last one wins),
// else the built-in entry, else the text read as an inline style. Unknown
// texts give the plain style.
Style resolve_style(std::string_view style_text, const StyleSheet& sheet);

// The look of nested style texts, outermost first, each laid over the last.
Style resolve_styles(const std::vector<std::string>& style_texts, const StyleSheet& sheet);

}  // namespace plivex::ui
