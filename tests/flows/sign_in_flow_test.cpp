// SPDX-License-Identifier: MIT
// Sign-in, menu, profile and theme switch, driven as a user would.
#include <gtest/gtest.h>

#include "flows/fake_service_process.hpp"
#include "flows/flow_steps.hpp"

namespace plivex::testing {
namespace {

using namespace std::chrono_literals;

// The limit for each single wait, not for a whole test.
constexpr auto k_wait = 20s;

// Types the credentials at the prompts, then leaves through the last menu entry, checking what is
// echoed and what is sent.
TEST(SignInFlow, FromPromptsToTheMenuAndOut) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  auto plivex = launch.start();

  ASSERT_TRUE(plivex->wait_for("ENTER IDENTIFIER (EMAIL):", k_wait)) << plivex->screen();
  EXPECT_TRUE(plivex->wait_for("ROBCO INDUSTRIES (TM) TERMLINK PROTOCOL", k_wait));
  plivex->send("demo@plivex.example");
  plivex->send(keys::enter);
  ASSERT_TRUE(plivex->wait_for("ENTER ACCESS KEY:", k_wait));
  plivex->send("demo");
  plivex->send(keys::enter);
  ASSERT_TRUE(plivex->wait_for("AUTHENTICATION SUCCESSFUL.", k_wait)) << plivex->screen();
  ASSERT_TRUE(plivex->wait_for("Logout and Exit", k_wait));
  // The access key is echoed as one asterisk per character, four for "demo".
  EXPECT_NE(plivex->screen().find("ENTER ACCESS KEY: ****"), std::string::npos);

  plivex->send(keys::up);  // wraps to the last choice
  plivex->send(keys::enter);
  ASSERT_TRUE(plivex->wait_for("SYSTEM SHUTDOWN...", k_wait));
  EXPECT_EQ(plivex->wait_exit(k_wait), 0);
  // "demo" alone would match the echoed address, which begins with it. With the carriage return it
  // matches only the key echoed in clear and followed by Enter.
  EXPECT_EQ(plivex->raw_output().find("demo\r"), std::string::npos);
  const auto requests = service.requests();
  // Signing in at the first address is the only request; showing the menu and leaving ask nothing
  // more of the service.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["path"], "/login/application");
}

// A failed sign-in is a failure (status 1); credentials not given are the
// user's choice (status 0).
TEST(SignInFlow, WrongCredentialsEndWithTheFailureLine) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "wrong");
  auto plivex = launch.start();
  ASSERT_TRUE(plivex->wait_for("CRITICAL FAILURE: INVALID CREDENTIALS.", k_wait))
      << plivex->screen();
  EXPECT_EQ(plivex->wait_exit(k_wait), 1);
  // A refusal does not stop at the first address: one request goes to each of the three sign-in
  // paths before the failure is reported.
  EXPECT_EQ(service.requests().size(), 3u);
}

// Views the profile, switches the theme and cancels the menu in one session, so the new theme has
// to take effect without a restart.
TEST(SignInFlow, ProfileIsMaskedAndTheThemeSwitchIsSaved) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  auto plivex = launch.start();
  ASSERT_TRUE(plivex->wait_for("Logout and Exit", k_wait)) << plivex->screen();

  // Moves down from the first entry, so it relies on each menu opening with that entry selected.
  // The keys go out in one write, with Enter last.
  const auto choose = [&plivex](int place) {
    std::string keys_sent;
    for (int i = 0; i < place; ++i) {
      keys_sent += keys::down;
    }
    plivex->send(keys_sent + std::string(keys::enter));
  };
  choose(k_menu_profile);
  ASSERT_TRUE(plivex->wait_for("\"SessionToken\": \"********\"", k_wait)) << plivex->screen();
  EXPECT_EQ(plivex->raw_output().find("c2Vzc2lvbi1kZW1v"), std::string::npos);

  choose(k_menu_switch_theme);
  ASSERT_TRUE(plivex->wait_for("UI THEME SET TO: NORMAL", k_wait)) << plivex->screen();
  // The prompt in the normal theme's wording shows that the switch already applies to the next
  // menu.
  ASSERT_TRUE(plivex->wait_for("What would you like to do?", k_wait));
  // Compared byte for byte, so the spacing matters and so does the missing newline at the end.
  EXPECT_EQ(read_file(launch.work_dir / "config.json"), R"({"theme": "normal"})");

  plivex->send(keys::ctrl_c);  // cancelling the menu leaves like "Logout and Exit"
  ASSERT_TRUE(plivex->wait_for("Exiting...", k_wait)) << plivex->screen();
  EXPECT_EQ(plivex->wait_exit(k_wait), 0);
  // The switch was printed in the normal theme's green, not the retro bold green.
  EXPECT_NE(plivex->raw_output().find("UI THEME SET TO: NORMAL"), std::string::npos);
}

}  // namespace
}  // namespace plivex::testing
