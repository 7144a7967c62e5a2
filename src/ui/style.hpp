// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/color_mode.hpp"

namespace plivex::ui {

// A colour: one of the 16 standard terminal colours (0-15, by index: black,
// red, green, yellow, blue, magenta, cyan, white, then the bright ones) or a
// 24-bit colour.
struct Color {
  enum class Kind { standard, rgb };
  Kind kind = Kind::standard;
  std::uint8_t index = 0;  // for standard
  std::uint8_t r = 0, g = 0, b = 0;  // for rgb

  bool operator==(const Color&) const = default;
};

// Text attributes and colours; unset colours keep the terminal's own.
struct Style {
  std::optional<Color> fg;
  std::optional<Color> bg;
  bool bold = false;
  bool dim = false;
  bool italic = false;

  bool operator==(const Style&) const = default;
  // Lays `over` on top of this style: its attributes add, its colours win.
  Style combined(const Style& over) const;
};

// Reads a console style text: blank-separated attributes ("bold", "dim",
// "italic") and colours (a name such as "green" or "bright_blue", or
// "#rrggbb"); "on <colour>" sets the background. std::nullopt when a word is
// not understood.
std::optional<Style> parse_style(std::string_view style_text);

// Reads a prompt style text: "fg:<colour>", "bg:<colour>", "bold", "italic",
// blank-separated. Unknown words are ignored.
Style parse_prompt_style(std::string_view style_text);

// The escape sequence that switches the terminal to `style` in the given
// colour mode (reducing colours to what it can show), preceded by a reset.
// Empty for ColorMode::none, and for the plain style.
std::string sgr(const Style& style, ColorMode mode);

// The escape sequence that ends any style; empty for ColorMode::none.
std::string sgr_reset(ColorMode mode);

}  // namespace plivex::ui
