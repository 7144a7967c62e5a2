// SPDX-License-Identifier: MIT
#include "ui/render.hpp"

#include <gtest/gtest.h>

namespace plivex::ui::render_test {
namespace {

// Checks how marked-up or literal text becomes terminal output under a style sheet and a colour
// mode, and how styled text splits into lines. The tests compare exact bytes, so the order of the
// codes matters.
const StyleSheet k_sheet = {{"error", "bold red"}, {"highlight", "bold #33ff33"}};

// The value put in for {} is not parsed as markup, so its [highlight] prints as it stands.
TEST(Render, StylesRunsAndKeepsLineBreaksOutside) {
  const Text text = markup("[error]no\nway[/error] {}", {"[highlight]x"});
  EXPECT_EQ(render(text, k_sheet, ColorMode::truecolor),
            "\x1b[0;1;31mno\x1b[0m\n\x1b[0;1;31mway\x1b[0m [highlight]x");
  EXPECT_EQ(render(text, k_sheet, ColorMode::none), "no\nway [highlight]x");
}

TEST(Render, ThemeOverridesBuiltInNamesAndNestingCombines) {
  const Text text = markup("[highlight]a[italic]b[/italic][/highlight][dim]c[/dim]");
  // The sheet has no "dim", so the built-in style supplies code 2.
  EXPECT_EQ(render(text, k_sheet, ColorMode::standard),
            "\x1b[0;1;92ma\x1b[0m\x1b[0;1;3;92mb\x1b[0m\x1b[0;2mc\x1b[0m");
}

TEST(Render, NeutralisesControlCharactersInEveryMode) {
  const Text text = literal("evil\x1b]0;title\x07\x1b[2J\x9b", {"error"});
  const std::string want = "evil\uFFFD]0;title\uFFFD\uFFFD[2J\uFFFD";
  EXPECT_EQ(render(text, k_sheet, ColorMode::none), want);
  EXPECT_EQ(render(text, k_sheet, ColorMode::truecolor), "\x1b[0;1;31m" + want + "\x1b[0m");
}

// A style open across a break carries over to the next line, and the final line feed yields a
// fourth, empty line.
TEST(SplitLines, KeepsStylesAndEmptyLines) {
  const auto lines = split_lines(markup("a[dim]b\n\nc[/dim]\n"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], markup("a[dim]b[/dim]"));
  EXPECT_TRUE(lines[1].spans.empty());
  EXPECT_EQ(lines[2], literal("c", {"dim"}));
  EXPECT_TRUE(lines[3].spans.empty());
}

}  // namespace
}  // namespace plivex::ui::render_test
