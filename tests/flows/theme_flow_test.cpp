// SPDX-License-Identifier: MIT
// The theme switch as a user sees it: the confirmation in the new theme, the
// next prompt already themed, and config.json rewritten whole each time.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include "flows/flow_steps.hpp"

namespace plivex::testing {
namespace {

TEST(ThemeFlow, EachSwitchRewritesTheWholeFileAndNothingElse) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  write_file(launch.work_dir / "config.json", "{\"other\": \"\u00fc\", \"theme\": \"normal\"}\n");
  auto plivex = launch.start();
  Flow flow(*plivex);

  struct Switch {
    const char* confirmation;
    const char* next_menu;
    const char* saved;
  };
  const Switch switches[] = {
      {"UI THEME SET TO: FALLOUT", "SELECT ACTION:", R"({"other": "\u00fc", "theme": "fallout"})"},
      {"UI THEME SET TO: NORMAL", "What would you like to do?",
       R"({"other": "\u00fc", "theme": "normal"})"},
  };
  ASSERT_TRUE(flow.expect("What would you like to do?")) << plivex->screen();
  for (const auto& s : switches) {
    flow.pick(k_menu_switch_theme);
    ASSERT_TRUE(flow.expect(s.confirmation)) << plivex->screen();
    ASSERT_TRUE(flow.expect(s.next_menu)) << plivex->screen();
    EXPECT_EQ(read_file(launch.work_dir / "config.json"), s.saved);
    EXPECT_EQ(file_names(launch.work_dir.path()), std::vector<std::string>{"config.json"});
  }
  flow.pick(k_menu_leave);
  ASSERT_TRUE(flow.expect("Exiting..."));
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
}

TEST(ThemeFlow, StoppedRightAfterASwitchLeavesAWholeFile) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  auto plivex = launch.start();
  Flow flow(*plivex);
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
  flow.pick(k_menu_switch_theme);
  // Whenever it lands, the file is the old one (none) or the whole new one.
  kill(plivex->pid(), SIGTERM);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 128 + SIGTERM);
  const auto files = file_names(launch.work_dir.path());
  if (!files.empty()) {
    EXPECT_EQ(files, std::vector<std::string>{"config.json"});
    EXPECT_EQ(read_file(launch.work_dir / "config.json"), R"({"theme": "normal"})");
  }
  EXPECT_EQ(terminal_left_dirty(*plivex), "");
}

// A FIFO in the configuration's place is never opened for writing, which
// would wait for a reader for ever: the switch holds for the run, one line
// says it was not saved, and the FIFO stays.
TEST(ThemeFlow, AFifoInPlaceOfTheFileIsLeftAndTheSwitchStillHolds) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  ASSERT_EQ(::mkfifo((launch.work_dir / "config.json").c_str(), 0600), 0);
  auto plivex = launch.start();
  Flow flow(*plivex);
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
  flow.pick(k_menu_switch_theme);
  ASSERT_TRUE(flow.expect("UI THEME SET TO: NORMAL")) << plivex->screen();
  ASSERT_TRUE(flow.expect("WARNING: THEME NOT SAVED: Not a regular file: 'config.json'"))
      << plivex->screen();
  ASSERT_TRUE(flow.expect("What would you like to do?")) << plivex->screen();
  EXPECT_TRUE(std::filesystem::is_fifo(launch.work_dir / "config.json"));
  EXPECT_EQ(file_names(launch.work_dir.path()), std::vector<std::string>{"config.json"});
  flow.pick(k_menu_leave);
  ASSERT_TRUE(flow.expect("Exiting..."));
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
}

}  // namespace
}  // namespace plivex::testing
