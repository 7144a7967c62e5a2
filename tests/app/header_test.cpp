// SPDX-License-Identifier: MIT
#include "app/header.hpp"

#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/shell.hpp"
#include "support/shell_on.hpp"
#include "support/scripted_prompter.hpp"
#include "support/temp_dir.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::app {
namespace {

// Prints the header into a string at a given terminal width and theme, then checks which parts of
// it are there. header_at builds a throwaway shell whose width callback returns the given number,
// and the test looks for one marker per part and measures the lines.
std::string header_at(int width, const char* theme) {
  testing::TempDir dir;
  std::ostringstream out;
  testing::ScriptedPrompter prompter;
  ui::ConsoleOptions options{&out};
  options.width = [width] { return width; };
  Shell shell = testing::shell_on(nlohmann::ordered_json{{"theme", theme}}, options, prompter,
                                  [] { return calendar::LocalDateTime{}; }, dir / "config.json");
  print_header(shell);
  return out.str();
}

// What does not fit the terminal is left out rather than wrapped into noise.
TEST(PrintHeader, LeavesOutWhatTheTerminalIsTooNarrowFor) {
  struct Case {
    int width;
    const char* theme;
    bool want_art;
    bool want_rules;
  };
  // The widths sit on either side of each limit: the art needs 58 columns and goes at 57, the
  // 43-dash rules go at 42. The normal theme has no art even at 80.
  const Case cases[] = {
      {120, "fallout", true, true}, {58, "fallout", true, true},   {57, "fallout", false, true},
      {43, "fallout", false, true}, {42, "fallout", false, false}, {40, "normal", false, false},
      {80, "normal", false, true},
  };
  for (const Case& c : cases) {
    const std::string header = header_at(c.width, c.theme);
    SCOPED_TRACE(std::to_string(c.width) + " " + c.theme);
    EXPECT_EQ(header.find("|______|") != std::string::npos, c.want_art);
    EXPECT_EQ(header.find(std::string(43, '-')) != std::string::npos, c.want_rules);
    EXPECT_NE(header.find(std::string(c.theme) == "fallout" ? "WELCOME TO PLIVEX-OS v1.0.0"
                                                            : "Welcome to Plivex CLI"),
              std::string::npos);
    // A header ending in a newline gives one last empty line here, which passes with width 0.
    for (std::istringstream lines(header); !lines.eof();) {
      std::string line;
      std::getline(lines, line);
      EXPECT_LE(ui::display_width(line), c.width) << line;
    }
  }
}

}  // namespace
}  // namespace plivex::app
