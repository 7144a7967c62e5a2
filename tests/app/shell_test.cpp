// SPDX-License-Identifier: MIT
#include "app/shell.hpp"

#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/shell_on.hpp"
#include "support/temp_dir.hpp"

namespace plivex::app {
namespace {

using testing::read_file;
using testing::TempDir;
using testing::write_file;

// Checks how a Shell takes its settings from config.json and how apply_theme changes the theme on
// the console, in memory and on disk. ShellFixture gives a test its own directory, and its start
// method reads the file there into a new Shell, so a test has to write the file first. The
// prompter answers nothing, since these tests hold no dialogue and the Shell merely has to be
// given one.
class NoPrompts : public ui::Prompter {
 public:
  std::optional<std::size_t> select(std::string_view, const std::vector<std::string>&,
                                    const ui::PromptStyle&,
                                    std::optional<std::size_t> = std::nullopt) override {
    return std::nullopt;
  }
  std::optional<std::string> text(std::string_view, std::string_view,
                                  const ui::PromptStyle&) override {
    return std::nullopt;
  }
  std::optional<std::string> password(std::string_view, const ui::PromptStyle&) override {
    return std::nullopt;
  }
};

struct ShellFixture {
  TempDir dir;
  std::ostringstream out;
  NoPrompts prompts;

  // Reads the config file at the time of the call. The options carry the address of out, so the
  // fixture has to outlive the Shell returned.
  Shell start() {
    ui::ConsoleOptions options;
    options.out = &out;
    const auto path = dir / "config.json";
    return testing::shell_on(config::load_config(path), options, prompts,
                             [] { return calendar::LocalDateTime{}; }, path);
  }
};

TEST(Shell, StartsInTheConfiguredThemeOrTheRetroOne) {
  struct Case {
    const char* file;  // nullptr: no file
    const char* want;
  };
  // A missing or empty file, an absent member, an unknown name and a value of the wrong type lead
  // to the same default.
  const Case cases[] = {
      {nullptr, "fallout"},
      {"", "fallout"},
      {"{}", "fallout"},
      {R"({"theme": "normal"})", "normal"},
      {R"({"theme": "dark"})", "fallout"},
      {R"({"theme": 3})", "fallout"},
  };
  for (const Case& c : cases) {
    ShellFixture fixture;
    if (c.file != nullptr) {
      write_file(fixture.dir / "config.json", c.file);
    }
    Shell shell = fixture.start();
    EXPECT_EQ(shell.current_theme_name, c.want) << (c.file ? c.file : "(none)");
    EXPECT_EQ(shell.theme_data->key, c.want);
    // The console must hold the styles of the theme that was looked up, or the name would say one
    // theme and the output show another.
    EXPECT_EQ(shell.console.styles(), shell.theme_data->console_style);
  }
}

TEST(Shell, ReadsAWeeklyTargetAndIgnoresABadOneWithTheRest) {
  struct Case {
    const char* file;
    std::optional<double> want;
    bool ignored;
  };
  // Both ends of the range are good, 0 and 168, the hours in seven days; 168.5 is not. A null is
  // reported as ignored, whereas an absent member is not. -0.0 compares equal to 0.0 and so is
  // within the range.
  const Case cases[] = {
      {R"({"theme": "normal"})", std::nullopt, false},
      {R"({"theme": "normal", "weekly_target_hours": 37.5})", 37.5, false},
      {R"({"weekly_target_hours": 0, "theme": "normal"})", 0.0, false},
      {R"({"theme": "normal", "weekly_target_hours": 168})", 168.0, false},
      {R"({"theme": "normal", "weekly_target_hours": -1})", std::nullopt, true},
      {R"({"theme": "normal", "weekly_target_hours": 168.5})", std::nullopt, true},
      {R"({"theme": "normal", "weekly_target_hours": "40"})", std::nullopt, true},
      {R"({"theme": "normal", "weekly_target_hours": null})", std::nullopt, true},
      {R"({"theme": "normal", "weekly_target_hours": [40]})", std::nullopt, true},
      // Beyond a double's range: one setting ignored, not the whole file.
      {R"({"theme": "normal", "weekly_target_hours": 1e309})", std::nullopt, true},
      {R"({"theme": "normal", "weekly_target_hours": -0.0})", 0.0, false},
  };
  for (const Case& c : cases) {
    ShellFixture fixture;
    write_file(fixture.dir / "config.json", c.file);
    Shell shell = fixture.start();
    const config::Config& settings = shell.settings();
    EXPECT_EQ(settings.weekly_target_hours.value, c.want) << c.file;
    EXPECT_EQ(settings.ignored.size(), c.ignored ? 1U : 0U) << c.file;
    // The theme loads whatever the target is.
    EXPECT_EQ(shell.current_theme_name, "normal") << c.file;
    // EXPECT_EQ goes on after a failure, so the list is checked for being empty before its first
    // entry is read.
    if (!settings.ignored.empty()) {
      EXPECT_EQ(settings.ignored[0].key, "weekly_target_hours");
      EXPECT_EQ(settings.ignored[0].file, fixture.dir / "config.json");
      EXPECT_EQ(settings.ignored[0].reason, "not a number of hours from 0 to 168");
    }
  }
}

TEST(ApplyTheme, SwitchesPersistsAndKeepsOtherMembersInOrder) {
  struct Case {
    const char* file;  // nullptr: no file
    const char* after_one_switch;
  };
  // An existing theme is changed in its place, and an absent one is added at the end. Text that
  // cannot be parsed gives way to an object with the theme alone. The 1e309 must come back as it
  // was written, though no double can hold it.
  const Case cases[] = {
      {nullptr, R"({"theme": "normal"})"},
      {"", R"({"theme": "normal"})"},
      {"{broken", R"({"theme": "normal"})"},
      {"{}", R"({"theme": "normal"})"},
      {R"({"lang": "da", "theme": "fallout"})", R"({"lang": "da", "theme": "normal"})"},
      {R"({"lang": "da"})", R"({"lang": "da", "theme": "normal"})"},
      {R"({"lang": "da", "weekly_target_hours": 1e309, "theme": "fallout"})",
       R"({"lang": "da", "weekly_target_hours": 1e309, "theme": "normal"})"},
  };
  for (const Case& c : cases) {
    ShellFixture fixture;
    if (c.file != nullptr) {
      write_file(fixture.dir / "config.json", c.file);
    }
    Shell shell = fixture.start();
    EXPECT_TRUE(apply_theme(shell, "normal").ok());
    EXPECT_EQ(shell.current_theme_name, "normal");
    EXPECT_FALSE(shell.retro());
    EXPECT_EQ(shell.console.styles(), shell.theme_data->console_style);
    EXPECT_EQ(read_file(fixture.dir / "config.json"), c.after_one_switch);
  }
}

TEST(ApplyTheme, TwoSwitchesBringBackTheFirstTheme) {
  ShellFixture fixture;
  Shell shell = fixture.start();
  // Without a file the shell starts in the fallout theme, so this call leaves it and the next one
  // returns to it.
  apply_theme(shell, "normal");
  apply_theme(shell, "fallout");
  EXPECT_TRUE(shell.retro());
  EXPECT_EQ(read_file(fixture.dir / "config.json"), R"({"theme": "fallout"})");
}

TEST(ApplyTheme, AFailedSaveKeepsTheSwitchInMemory) {
  ShellFixture fixture;
  ui::ConsoleOptions options;
  options.out = &fixture.out;
  // Built without start because the save path must lie in a directory that does not exist:
  // "missing" is not created, so the save fails.
  Shell shell =
      testing::shell_on(config::default_config(), options, fixture.prompts,
                        [] { return calendar::LocalDateTime{}; }, fixture.dir / "missing" / "config.json");
  EXPECT_FALSE(apply_theme(shell, "normal").ok());
  EXPECT_EQ(shell.current_theme_name, "normal");
  // dump writes no blanks by default, unlike the saved file, which has one after the colon.
  EXPECT_EQ(shell.current_config().dump(), R"({"theme":"normal"})");
}

}  // namespace
}  // namespace plivex::app
