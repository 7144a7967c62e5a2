// SPDX-License-Identifier: MIT
#include "ui/terminal_options.hpp"

#include <map>

#include <gtest/gtest.h>

namespace plivex::ui {
namespace {

// Checks how colour mode, width and character set are chosen from environment variables. The
// choosers read variables through a lookup function, so env_of can stand in for the process
// environment and no case has to change it. The lambda holds its own copy of the map, which keeps
// the lookup valid after env_of returns.
EnvLookup env_of(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) {
      // A missing variable gives nullopt while an empty one gives "", so the code under test has
      // to treat the two alike itself.
      return std::nullopt;
    }
    return found->second;
  };
}

TEST(ChooseColorMode, FollowsTheTerminalAndTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> env;
    bool is_terminal;
    ColorMode want;
  };
  // Output that is not a terminal gets no colour whatever TERM says. An empty NO_COLOR does not
  // count, and TERM=dumb wins over COLORTERM. A COLORTERM other than truecolor or 24bit is
  // ignored, leaving TERM to decide.
  const std::vector<Case> cases = {
      {{{"TERM", "xterm-256color"}}, false, ColorMode::none},
      {{{"TERM", "xterm-256color"}, {"NO_COLOR", "1"}}, true, ColorMode::none},
      {{{"TERM", "xterm-256color"}, {"NO_COLOR", ""}}, true, ColorMode::extended},
      {{{"TERM", "dumb"}, {"COLORTERM", "truecolor"}}, true, ColorMode::none},
      {{{"TERM", "xterm"}, {"COLORTERM", "truecolor"}}, true, ColorMode::truecolor},
      {{{"TERM", "xterm"}, {"COLORTERM", "24bit"}}, true, ColorMode::truecolor},
      {{{"TERM", "xterm"}, {"COLORTERM", "yes"}}, true, ColorMode::standard},
      {{{"TERM", "screen-256color"}}, true, ColorMode::extended},
      {{{"TERM", "xterm"}}, true, ColorMode::standard},
      {{}, true, ColorMode::standard},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose_color_mode(env_of(c.env), c.is_terminal), c.want)
        << ::testing::PrintToString(c.env) << " terminal=" << c.is_terminal;
  }
}

TEST(ChooseWidth, PrefersTheTerminalThenColumnsThen80) {
  struct Case {
    std::optional<int> reported;
    std::map<std::string, std::string> env;
    int want;
  };
  // A reported width of 0 counts as unknown, so COLUMNS is tried next. COLUMNS must be a positive
  // number that fits an int: 99999999999 does not, and gives 80.
  const std::vector<Case> cases = {
      {132, {{"COLUMNS", "100"}}, 132},
      {std::nullopt, {{"COLUMNS", "100"}}, 100},
      {0, {{"COLUMNS", "100"}}, 100},
      {std::nullopt, {}, 80},
      {std::nullopt, {{"COLUMNS", "wide"}}, 80},
      {std::nullopt, {{"COLUMNS", "0"}}, 80},
      {std::nullopt, {{"COLUMNS", "-5"}}, 80},
      {std::nullopt, {{"COLUMNS", "99999999999"}}, 80},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose_width(c.reported, env_of(c.env)), c.want) << ::testing::PrintToString(c.env);
  }
}

TEST(LocaleIsUtf8, TheFirstOfLcAllLcCtypeAndLangThatIsSet) {
  struct Case {
    std::map<std::string, std::string> env;
    bool want;
  };
  // The first variable that is not empty decides alone: LC_CTYPE=C gives false even though LANG
  // names UTF-8.
  const std::vector<Case> cases = {
      {{}, false},  // the C locale
      {{{"LANG", "en_US.UTF-8"}}, true},
      {{{"LANG", "C.utf8"}}, true},
      {{{"LANG", "de_DE.ISO-8859-1"}}, false},
      {{{"LANG", "C"}}, false},
      {{{"LC_CTYPE", "C"}, {"LANG", "en_US.UTF-8"}}, false},
      {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_CTYPE", "C"}}, true},
      {{{"LC_ALL", ""}, {"LANG", "sv_SE.UTF-8"}}, true},  // empty counts as unset
      {{{"LC_ALL", "POSIX"}, {"LANG", "sv_SE.UTF-8"}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(locale_is_utf8(env_of(c.env)), c.want) << ::testing::PrintToString(c.env);
  }
}

}  // namespace
}  // namespace plivex::ui
