// SPDX-License-Identifier: MIT
// Ctrl-Z and SIGTSTP at each kind of prompt and under a spinner: while plivex
// is stopped the terminal is as the shell left it, and once continued the
// prompt comes back and takes its answer.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>

#include "flows/flow_steps.hpp"

namespace plivex::testing {
namespace {

// A shell with job control runs plivex, as an interactive shell would: a
// stop stops it (a process group without a parent in the session would
// not stop), and the shell says so and waits for a line before `fg`.
// (A stop breaks out of a shell's loops, so the shell recurses instead.)
constexpr const char* k_job_shell = R"(set -m
stops=0
continue_stopped() {
  stops=$((stops + 1))
  printf '[stopped %d]\n' "$stops"
  read -r _
  fg
  status=$?
  if [ "$status" -eq 148 ]; then continue_stopped; fi
}
"$0"
status=$?
if [ "$status" -eq 148 ]; then continue_stopped; fi
printf '[exit %d]\n' "$status")";

std::unique_ptr<PtySession> start_under_job_control(const PlivexLaunch& launch) {
  std::vector<std::string> variables = launch.variables();
  return std::make_unique<PtySession>(
      std::vector<std::string>{"/bin/bash", "-c", k_job_shell, PLIVEX_BINARY}, variables,
      launch.work_dir.path(), 50, 120);
}

// How the modes differ from a fresh terminal's, as `stty -g` would show it.
std::string modes_changed(const termios& modes) {
  const termios fresh = fresh_terminal_modes();
  if (modes.c_iflag != fresh.c_iflag || modes.c_oflag != fresh.c_oflag ||
      modes.c_cflag != fresh.c_cflag || modes.c_lflag != fresh.c_lflag ||
      std::memcmp(modes.c_cc, fresh.c_cc, sizeof modes.c_cc) != 0) {
    return "modes changed";
  }
  return "";
}

bool cursor_shown(const std::string& raw) {
  const auto hidden = raw.rfind("\x1b[?25l");
  return hidden == std::string::npos || raw.rfind("\x1b[?25h") > hidden;
}

enum class StopBy { key, signal };

// Stops plivex with Ctrl-Z or with SIGTSTP to its process group, checks
// that the terminal is restored while it is stopped, and continues it.
void stop_and_continue(Flow& flow, StopBy how, int stops) {
  PtySession& session = flow.session();
  if (how == StopBy::key) {
    flow.type(keys::ctrl_z);
  } else {
    ASSERT_EQ(killpg(session.foreground_group(), SIGTSTP), 0);
  }
  ASSERT_TRUE(flow.expect("[stopped " + std::to_string(stops) + "]")) << session.screen();
  EXPECT_EQ(modes_changed(session.modes()), "");
  EXPECT_TRUE(cursor_shown(session.raw_output()));
  flow.type(keys::enter);  // the shell's `fg`
}

TEST(SuspendFlow, EachPromptAndTheSpinnerStopAndComeBack) {
  nlohmann::json scenario = records_scenario(nlohmann::json::array());
  scenario["routes"] = {{"/login/application", {{"delay_ms", 3000}}}};
  FakeServiceProcess service(scenario);
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  auto plivex = start_under_job_control(launch);
  Flow flow(*plivex);

  // A text prompt, by the key typed at it: the line comes back as it was.
  ASSERT_TRUE(flow.expect("ENTER IDENTIFIER (EMAIL):")) << plivex->screen();
  flow.type("demo@pl");
  ASSERT_TRUE(flow.expect("demo@pl"));
  stop_and_continue(flow, StopBy::key, 1);
  ASSERT_TRUE(flow.expect("ENTER IDENTIFIER (EMAIL):")) << plivex->screen();
  ASSERT_TRUE(flow.expect("demo@pl")) << plivex->screen();
  flow.type("ivex.example\r");

  // The password prompt, by the signal: the mask comes back, never the text.
  ASSERT_TRUE(flow.expect("ENTER ACCESS KEY:")) << plivex->screen();
  flow.type("de");
  ASSERT_TRUE(flow.expect("**"));
  stop_and_continue(flow, StopBy::signal, 2);
  ASSERT_TRUE(flow.expect("ENTER ACCESS KEY:")) << plivex->screen();
  ASSERT_TRUE(flow.expect("**")) << plivex->screen();
  flow.type("mo\r");

  // The spinner, by the key, which the terminal turns into the signal: it
  // hides the cursor again and carries on.
  ASSERT_TRUE(flow.expect("AUTHENTICATING...")) << plivex->screen();
  stop_and_continue(flow, StopBy::key, 3);
  const std::size_t continued = plivex->raw_output().size();
  ASSERT_TRUE(flow.expect("AUTHENTICATION SUCCESSFUL.")) << plivex->screen();
  EXPECT_NE(plivex->raw_output().find("\x1b[?25l", continued), std::string::npos);

  // The menu, whose cursor is hidden, by the signal.
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
  stop_and_continue(flow, StopBy::signal, 4);
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
  flow.pick(k_menu_leave);
  ASSERT_TRUE(flow.expect("SYSTEM SHUTDOWN...")) << plivex->screen();
  ASSERT_TRUE(flow.expect("[exit 0]")) << plivex->screen();
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  EXPECT_EQ(terminal_left_dirty(*plivex), "");
  EXPECT_EQ(modes_changed(plivex->modes()), "");
}

}  // namespace
}  // namespace plivex::testing
