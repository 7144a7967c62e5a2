// SPDX-License-Identifier: MIT
#include "ui/console.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <stdexcept>

namespace plivex::ui {
namespace {

// Checks the exact text a Console writes to a string stream 80 columns wide, with one theme style
// named highlight. Each test picks a colour mode and whether the console counts as interactive,
// then compares the stream's content. The status tests rely on that second choice: the line
// appears only on an interactive console and must be gone afterwards.
struct Fixture {
  std::ostringstream out;
  Console console;

  explicit Fixture(ColorMode mode, bool interactive = false)
      : console(ConsoleOptions{&out, mode, [] { return 80; }, interactive},
                {{"highlight", "bold #33ff33"}}) {}
};

TEST(Console, PrintsMarkupLinesWithLiteralArguments) {
  Fixture f(ColorMode::none);
  // The tags of the format are parsed, but the brackets inside the argument stay as text.
  f.console.print("[highlight]Saved to {}[/highlight]", {"[red]out.csv"});
  f.console.print(literal("[dim]as is[/dim]"));
  EXPECT_EQ(f.out.str(), "Saved to [red]out.csv\n[dim]as is[/dim]\n");
}

TEST(Console, ColourModeSelectsEscapes) {
  Fixture f(ColorMode::extended);
  f.console.print("[highlight]ok[/highlight]");
  // #33ff33 maps to entry 83 of the 256-colour palette: 16 + 36*1 + 6*5 + 1, the cube colour
  // nearest to it.
  EXPECT_EQ(f.out.str(), "\x1b[0;1;38;5;83mok\x1b[0m\n");
}

TEST(Console, PrintsTablePanelAndJsonAsLines) {
  Fixture f(ColorMode::none);
  f.console.print_panel(Panel{literal("x"), "", ""});
  f.console.print_json(nlohmann::ordered_json{{"a", 1}});
  EXPECT_EQ(f.out.str(), "╭───╮\n│ x │\n╰───╯\n{\n  \"a\": 1\n}\n");
}

TEST(ConsoleStatus, SilentWhenNotInteractive) {
  Fixture f(ColorMode::truecolor, false);
  EXPECT_EQ(f.console.status("[highlight]Working...[/highlight]", [] { return 42; }), 42);
  EXPECT_EQ(f.out.str(), "");
}

TEST(ConsoleStatus, ErasesItsLineAndRestoresTheCursorWhenTheStepThrows) {
  Fixture f(ColorMode::truecolor, true);
  EXPECT_THROW(f.console.status("Fetching data...",
                                []() -> int { throw std::runtime_error("network"); }),
               std::runtime_error);
  const std::string out = f.out.str();
  EXPECT_TRUE(out.starts_with("\x1b[?25l")) << out;
  // Return, erase the line, show the cursor again.
  EXPECT_TRUE(out.ends_with("\r\x1b[2K\x1b[?25h")) << out;
}

TEST(ConsoleStatus, ShowsTheStatusAtOnceAndBlanksItAfterwards) {
  Fixture f(ColorMode::none, true);
  f.console.status("[highlight]Logging in...[/highlight]", [] { return 0; });
  const std::string out = f.out.str();
  EXPECT_TRUE(out.starts_with("\r⠋ Logging in...")) << out;
  // 15 blanks cover the spinner, a space and the 13 characters of the message.
  EXPECT_TRUE(out.ends_with("\r" + std::string(15, ' ') + "\r")) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace plivex::ui
