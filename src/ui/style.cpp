// SPDX-License-Identifier: MIT
#include "ui/style.hpp"

#include <array>
#include <vector>

#include "ui/color_reduce.hpp"

namespace plivex::ui {

namespace {

// Reads style texts into Style values and writes those as SGR escape sequences. Both parsers cut
// the text into words and share parse_color(); parse_style() fails on the first word it cannot
// read, while parse_prompt_style() skips it. sgr() then builds one sequence from a Style, and
// append_color() fits the colours to the colour mode. The order of the names here is the colour
// index, so it must stay in step with the SGR numbers.
constexpr std::array<std::string_view, 8> k_color_names = {
    "black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};

// Runs of blanks and tabs count as one separator, so no word is ever empty; a blank text gives no
// words.
std::vector<std::string_view> split_words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto start = text.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) {
      break;
    }
    auto end = text.find_first_of(" \t", start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    words.push_back(text.substr(start, end - start));
    pos = end;
  }
  return words;
}

// The value of a hex digit in either case, or -1, which parse_color() takes as a failure.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// "#1aff00" gives the channels 26, 255 and 0; "bright_blue" gives index 4 + 8 = 12. Names match in
// lower case only.
std::optional<Color> parse_color(std::string_view word) {
  if (word.size() == 7 && word[0] == '#') {
    std::array<std::uint8_t, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
      const int high = hex_digit(word[1 + 2 * i]);
      const int low = hex_digit(word[2 + 2 * i]);
      if (high < 0 || low < 0) {
        return std::nullopt;
      }
      channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color{Color::Kind::rgb, 0, channels[0], channels[1], channels[2]};
  }
  std::uint8_t offset = 0;
  if (word.starts_with("bright_")) {
    word.remove_prefix(7);
    offset = 8;
  }
  for (std::size_t i = 0; i < k_color_names.size(); ++i) {
    if (word == k_color_names[i]) {
      return Color{Color::Kind::standard, static_cast<std::uint8_t>(i + offset)};
    }
  }
  return std::nullopt;
}

// Appends the SGR parameters for one colour; `base` is 30 for the
// foreground and 40 for the background.
void append_color(std::string& out, const Color& color, int base, ColorMode mode) {
  // The separator can come first because sgr() has already written the "0" parameter.
  out += ';';
  if (color.kind == Color::Kind::standard) {
    const int index = color.index & 15;
    // Indexes 0-7 follow the base and 8-15 start 60 higher: blue (4) is 34 as foreground, bright
    // blue (12) is 30 + 60 + 12 - 8 = 94, or 104 as background. Named colours take this path in
    // each mode, so the terminal's own palette decides their shade.
    out += std::to_string(index < 8 ? base + index : base + 60 + index - 8);
    return;
  }
  switch (mode) {
    case ColorMode::truecolor:
      // Base + 8 is 38 or 48, the parameter that announces an extended colour: ";2;" is followed
      // by red, green and blue, ";5;" by a palette index.
      out += std::to_string(base + 8) + ";2;" + std::to_string(color.r) + ';' +
             std::to_string(color.g) + ';' + std::to_string(color.b);
      break;
    case ColorMode::extended:
      out += std::to_string(base + 8) + ";5;" +
             std::to_string(nearest_extended_index(color.r, color.g, color.b));
      break;
    case ColorMode::standard:
    case ColorMode::none: {
      const int index = nearest_standard_index(color.r, color.g, color.b);
      out += std::to_string(index < 8 ? base + index : base + 60 + index - 8);
      break;
    }
  }
}

}  // namespace

Style Style::combined(const Style& over) const {
  Style result = *this;
  if (over.fg) {
    result.fg = over.fg;
  }
  if (over.bg) {
    result.bg = over.bg;
  }
  // Attributes can only be added: an inner style cannot switch off the bold of an outer one.
  result.bold = bold || over.bold;
  result.dim = dim || over.dim;
  result.italic = italic || over.italic;
  return result;
}

std::optional<Style> parse_style(std::string_view style_text) {
  Style style;
  const auto words = split_words(style_text);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto word = words[i];
    if (word == "bold") {
      style.bold = true;
    } else if (word == "dim") {
      style.dim = true;
    } else if (word == "italic") {
      style.italic = true;
    } else if (word == "on" && i + 1 < words.size()) {
      auto color = parse_color(words[++i]);
      if (!color) {
        return std::nullopt;
      }
      style.bg = color;
    } else if (auto color = parse_color(word)) {
      style.fg = color;
    } else {
      return std::nullopt;
    }
  }
  return style;
}

Style parse_prompt_style(std::string_view style_text) {
  Style style;
  for (const auto word : split_words(style_text)) {
    if (word == "bold") {
      style.bold = true;
    } else if (word == "italic") {
      style.italic = true;
    } else if (word.starts_with("fg:")) {
      // An unreadable colour leaves the one set by an earlier word in place.
      if (auto color = parse_color(word.substr(3))) {
        style.fg = color;
      }
    } else if (word.starts_with("bg:")) {
      if (auto color = parse_color(word.substr(3))) {
        style.bg = color;
      }
    }
  }
  return style;
}

std::string sgr(const Style& style, ColorMode mode) {
  if (mode == ColorMode::none || style == Style{}) {
    return {};
  }
  // The leading 0 clears what was active before, so styles never mix: bold red gives
  // "\x1b[0;1;31m".
  std::string out = "\x1b[0";
  if (style.bold) {
    out += ";1";
  }
  if (style.dim) {
    out += ";2";
  }
  if (style.italic) {
    out += ";3";
  }
  if (style.fg) {
    append_color(out, *style.fg, 30, mode);
  }
  if (style.bg) {
    append_color(out, *style.bg, 40, mode);
  }
  out += 'm';
  return out;
}

std::string sgr_reset(ColorMode mode) {
  return mode == ColorMode::none ? std::string() : std::string("\x1b[0m");
}

}  // namespace plivex::ui
