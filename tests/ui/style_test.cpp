// SPDX-License-Identifier: MIT
#include "ui/style.hpp"

#include <gtest/gtest.h>

namespace plivex::ui {
namespace {

// Checks the path from style text to terminal codes: two parsers turn strings into Style values,
// combined() lays one over another, and sgr() writes the result for a colour mode. The two helpers
// build the expected colours, either by index into the 16 standard ones or by red, green and blue.
Color standard(std::uint8_t index) { return Color{Color::Kind::standard, index}; }
Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Color{Color::Kind::rgb, 0, r, g, b};
}

TEST(ParseStyle, ReadsAttributesAndColours) {
  struct Case {
    std::string input;
    std::optional<Style> want;
  };
  // One bad word rejects the whole string, as do a colour without six hex digits and "on" with no
  // colour after it. Bright colours follow the eight plain ones, so bright_blue is 8 + 4 = 12.
  const std::vector<Case> cases = {
      {"bold #33ff33", Style{.fg = rgb(0x33, 0xff, 0x33), .bg = {}, .bold = true}},
      {"dim white", Style{.fg = standard(7), .bg = {}, .dim = true}},
      {"italic bright_blue", Style{.fg = standard(12), .bg = {}, .italic = true}},
      {"bold magenta on #000000", Style{.fg = standard(5), .bg = rgb(0, 0, 0), .bold = true}},
      {"#ABCDEF", Style{.fg = rgb(0xab, 0xcd, 0xef), .bg = {}}},
      {"", Style{}},
      {"bold purple", std::nullopt},
      {"#12345", std::nullopt},
      {"#12345g", std::nullopt},
      {"on", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_style(c.input), c.want) << c.input;
  }
}

TEST(ParsePromptStyle, ReadsPromptSyntaxAndIgnoresTheRest) {
  // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(parse_prompt_style("fg:#000000 bg:#33ff33 bold"),
            (Style{.fg = rgb(0, 0, 0), .bg = rgb(0x33, 0xff, 0x33), .bold = true}));
  // Unlike parse_style, this skips what it doesn't know, and the bad second fg leaves the first in
  // place.
  EXPECT_EQ(parse_prompt_style("fg:#004400 italic underline fg:nonsense"),
            (Style{.fg = rgb(0, 0x44, 0), .bg = {}, .italic = true}));
  EXPECT_EQ(parse_prompt_style(""), Style{});
}

TEST(Sgr, ReducesColoursToTheMode) {
  struct Case {
    Style style;
    ColorMode mode;
    std::string want;
  };
  const Style phosphor{.fg = rgb(0x33, 0xff, 0x33), .bg = {}, .bold = true};
  // In extended mode each channel goes to the nearest of the levels 0, 95, 135, 175, 215 and 255.
  // For 51, 255, 51 these are levels 1, 5 and 1, so the index is 16 + 36 + 30 + 1 = 83. Grey 128
  // has an exact match on the ramp: 232 + (128 - 8) / 10 = 244. Each code starts with 0, so
  // nothing carries over from the style before, and an empty Style writes nothing at all.
  const std::vector<Case> cases = {
      {phosphor, ColorMode::truecolor, "\x1b[0;1;38;2;51;255;51m"},
      {phosphor, ColorMode::extended, "\x1b[0;1;38;5;83m"},
      {phosphor, ColorMode::standard, "\x1b[0;1;92m"},
      {phosphor, ColorMode::none, ""},
      {Style{.fg = rgb(0xff, 0xb0, 0x00), .bg = {}}, ColorMode::extended, "\x1b[0;38;5;214m"},
      {Style{.fg = rgb(0xff, 0xb0, 0x00), .bg = {}}, ColorMode::standard, "\x1b[0;33m"},
      {Style{.fg = rgb(0x80, 0x80, 0x80), .bg = {}}, ColorMode::extended, "\x1b[0;38;5;244m"},  // grey ramp
      {Style{.fg = rgb(0, 0, 0), .bg = {}}, ColorMode::extended, "\x1b[0;38;5;16m"},
      {Style{.fg = rgb(0xff, 0xff, 0xff), .bg = {}}, ColorMode::standard, "\x1b[0;97m"},
      {Style{.fg = rgb(0, 0, 0x80), .bg = {}}, ColorMode::standard, "\x1b[0;34m"},
      {Style{.fg = standard(2), .bg = rgb(0, 0, 0), .dim = true, .italic = true}, ColorMode::truecolor,
       "\x1b[0;2;3;32;48;2;0;0;0m"},
      {Style{.fg = standard(12), .bg = standard(9)}, ColorMode::standard, "\x1b[0;94;101m"},
      {Style{}, ColorMode::truecolor, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sgr(c.style, c.mode), c.want) << c.want.substr(1);
  }
  EXPECT_EQ(sgr_reset(ColorMode::standard), "\x1b[0m");
  EXPECT_EQ(sgr_reset(ColorMode::none), "");
}

TEST(Style, CombinedAddsAttributesAndOverridesColours) {
  const Style base{.fg = standard(1), .bg = standard(0), .bold = true};
  // The missing background lets the base's show through, and bold stays on although this style
  // doesn't set it.
  const Style over{.fg = standard(2), .bg = {}, .italic = true};
  EXPECT_EQ(base.combined(over), (Style{.fg = standard(2), .bg = standard(0), .bold = true, .italic = true}));
}

}  // namespace
}  // namespace plivex::ui
