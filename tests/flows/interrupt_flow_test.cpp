// SPDX-License-Identifier: MIT
// Ctrl-C at each prompt, Ctrl-C, SIGTERM, SIGHUP and SIGQUIT while a prompt
// shows or a spinner turns, and an output closed under a prompt: every way
// out leaves the terminal as it was found.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "flows/flow_steps.hpp"

namespace plivex::testing::interrupt_flow_test {
namespace {

const nlohmann::json k_records = nlohmann::json::array({
    {{"Date", "2025-03-04T09:00:00"}, {"ActualShiftHours", 8}},
});

TEST(InterruptFlow, CtrlCAtEachPromptDoesWhatThatPromptSays) {
  DemoSession session(k_records, /*retro=*/true);
  auto& [service, launch, plivex, flow] = session;

  // The period list: the custom-range prompts follow.
  ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  flow.pick(k_menu_calculate);
  ASSERT_TRUE(flow.expect("SELECT TEMPORAL RANGE:"));
  flow.type(keys::ctrl_c);
  ASSERT_TRUE(flow.expect("ENTER START DATE (YYYY-MM-DD):")) << plivex->screen();

  // A date: the other one is still asked, then the format error and both again.
  flow.type(keys::ctrl_c);
  ASSERT_TRUE(flow.expect("ENTER END DATE (YYYY-MM-DD):")) << plivex->screen();
  flow.answer("2025-03-10");
  ASSERT_TRUE(flow.expect("ERROR: INVALID DATA FORMAT.")) << plivex->screen();
  ASSERT_TRUE(flow.expect("ENTER START DATE (YYYY-MM-DD):"));
  flow.answer("2025-03-01");
  ASSERT_TRUE(flow.expect("ENTER END DATE (YYYY-MM-DD):"));
  flow.type(keys::ctrl_c);
  ASSERT_TRUE(flow.expect("ERROR: INVALID DATA FORMAT.")) << plivex->screen();
  // A second Ctrl-C in a row, here at the next start date, gives up the
  // action: back to the menu.
  ASSERT_TRUE(flow.expect("ENTER START DATE (YYYY-MM-DD):"));
  flow.type(keys::ctrl_c);
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
  // So do both dates of one pass, without the format error.
  flow.pick(k_menu_calculate);
  ASSERT_TRUE(flow.expect("SELECT TEMPORAL RANGE:"));
  flow.pick(k_period_custom);
  ASSERT_TRUE(flow.expect("ENTER START DATE (YYYY-MM-DD):"));
  flow.type(keys::ctrl_c);
  ASSERT_TRUE(flow.expect("ENTER END DATE (YYYY-MM-DD):"));
  const std::size_t second_cancel = plivex->raw_output().size();
  flow.type(keys::ctrl_c);
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
  EXPECT_EQ(plivex->raw_output().find("INVALID DATA FORMAT", second_cancel), std::string::npos);
  flow.pick(k_menu_calculate);
  enter_custom_range(flow, true, "2025-03-01", "2025-03-10");
  ASSERT_TRUE(flow.expect("TOTAL HOURS: 8.00")) << plivex->screen();

  // The format and the file name: back to the menu without a word.
  ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  for (bool at_file_name : {false, true}) {
    flow.pick(k_menu_export);
    enter_custom_range(flow, true, "2025-03-01", "2025-03-10");
    ASSERT_TRUE(flow.expect("SELECT EXPORT FORMAT:"));
    if (at_file_name) {
      flow.pick(0);
      ASSERT_TRUE(flow.expect("ENTER FILENAME:"));
    }
    flow.type(keys::ctrl_c);
    ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
  }

  // The menu: the shutdown text, and a normal end.
  flow.type(keys::ctrl_c);
  ASSERT_TRUE(flow.expect("SYSTEM SHUTDOWN...")) << plivex->screen();
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  EXPECT_EQ(terminal_left_dirty(*plivex), "");
  EXPECT_TRUE(file_names(launch.work_dir.path()).empty());
  EXPECT_EQ(without_escapes(plivex->raw_output()).find("DATA EXPORTED"), std::string::npos);
}

// plivex | sed '/IDENTIFIER/q': the reader goes while plivex waits for the
// e-mail, so the password prompt, written with echo off, finds no one. plivex
// ends with status 1 and nothing more, and echo is back on.
TEST(InterruptFlow, AClosedOutputEndsTheProgramWithTheTerminalRestored) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  std::vector<std::string> variables = launch.variables();
  // Keys come from the terminal; the reader closes its end before it says so.
  PtySession plivex({"/bin/bash", "-c",
                     R"("$0" | { sed '/IDENTIFIER/q'; exec 0<&-; echo '[reader gone]'; }
                        echo "[plivex exit ${PIPESTATUS[0]}]")",
                     PLIVEX_BINARY},
                    variables, launch.work_dir.path());
  Flow flow(plivex);
  ASSERT_TRUE(flow.expect("ENTER IDENTIFIER (EMAIL):")) << plivex.screen();
  ASSERT_TRUE(flow.expect("[reader gone]")) << plivex.screen();
  flow.type("demo@plivex.example\r");
  ASSERT_TRUE(flow.expect("[plivex exit 1]")) << plivex.screen();
  EXPECT_EQ(plivex.wait_exit(k_flow_wait), 0);

  EXPECT_EQ(terminal_left_dirty(plivex), "");
  // After the e-mail's echo, only the shell's line: no message, no prompt.
  const std::string& raw = plivex.raw_output();
  const std::string after = without_escapes(raw.substr(raw.find("[reader gone]")));
  EXPECT_EQ(after, "[reader gone]demo@plivex.example[plivex exit 1]");
}

// Where the program is when it is interrupted.
enum class Moment { sign_in_spinner, fetch_spinner, menu, start_date, password };

struct StopCase {
  const char* name;
  Moment moment;
  int signal_number;  // SIGINT and SIGQUIT are sent as keys where a terminal would make them
  bool retro;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopFlow : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopFlow, EndsAtOnceAndRestoresTheTerminal) {
  const StopCase& c = GetParam();
  const int slow_ms = 8000;
  nlohmann::json scenario = records_scenario(k_records);
  if (c.moment == Moment::sign_in_spinner) {
    scenario["routes"] = {{"/login/application", {{"delay_ms", slow_ms}}}};
  } else if (c.moment == Moment::fetch_spinner) {
    scenario["routes"] = {{"period", {{"delay_ms", slow_ms}}}};
  }
  FakeServiceProcess service(scenario);
  PlivexLaunch launch(
      service, "demo@plivex.example",
      c.moment == Moment::password ? std::nullopt : std::optional<std::string>("demo"));
  choose_theme(launch, c.retro);
  const auto files_before = file_names(launch.work_dir.path());
  auto plivex = launch.start();
  Flow flow(*plivex);

  std::string_view status;  // the spinner's text, which may still turn until the end
  switch (c.moment) {
    case Moment::sign_in_spinner:
      status = themed(c.retro, "AUTHENTICATING...", "Logging in...");
      break;
    case Moment::password:
      ASSERT_TRUE(flow.expect(themed(c.retro, "ENTER ACCESS KEY:", "Password:")));
      flow.type("half");
      ASSERT_TRUE(flow.expect("****"));
      break;
    case Moment::menu:
      ASSERT_TRUE(flow.expect(themed(c.retro, "SELECT ACTION:", "What would you like to do?")));
      break;
    case Moment::start_date:
    case Moment::fetch_spinner:
      ASSERT_TRUE(flow.expect(themed(c.retro, "SELECT ACTION:", "What would you like to do?")));
      flow.pick(k_menu_calculate);
      ASSERT_TRUE(flow.expect(themed(c.retro, "SELECT TEMPORAL RANGE:", "Select period:")));
      flow.pick(k_period_custom);
      ASSERT_TRUE(flow.expect(
          themed(c.retro, "ENTER START DATE (YYYY-MM-DD):", "Start date (YYYY-MM-DD):")));
      if (c.moment == Moment::fetch_spinner) {
        flow.answer("2025-03-01");
        ASSERT_TRUE(
            flow.expect(themed(c.retro, "ENTER END DATE (YYYY-MM-DD):", "End date (YYYY-MM-DD):")));
        flow.answer("2025-03-10");
        status = themed(c.retro, "INITIALIZING DATA RETRIEVAL...", "Fetching data...");
      }
      break;
  }
  if (!status.empty()) {
    ASSERT_TRUE(flow.expect(status)) << plivex->screen();
  } else {
    // The prompt drawn in full: only what the stop causes comes after.
    std::size_t size = 0;
    while (size != plivex->raw_output().size()) {
      size = plivex->raw_output().size();
      plivex->wait_until([] { return false; }, std::chrono::milliseconds(300));
    }
  }

  const std::size_t before_stop = plivex->raw_output().size();
  if (c.signal_number == SIGINT && !status.empty()) {
    plivex->send(keys::ctrl_c);
  } else if (c.signal_number == SIGQUIT && !status.empty()) {
    plivex->send(keys::ctrl_backslash);
  } else {
    kill(plivex->pid(), c.signal_number);
  }
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 128 + c.signal_number) << plivex->screen();

  EXPECT_EQ(terminal_left_dirty(*plivex), "");
  // Nothing after the stop but the spinner's last turns and the line erased.
  std::string after = without_escapes(plivex->raw_output().substr(before_stop));
  if (!status.empty()) {
    // The status may count the requests done ("... 1/2").
    after = std::regex_replace(after, std::regex(std::string(status) + "( [0-9]+/[0-9]+)?"), "");
  }
  // "^C" and "^\" are the terminal's own echo of the keys, outside a prompt.
  for (std::string_view frame :
       {"^C", "^\\", "⠋", "⠙", "⠹", "⠸", "⠼", "⠴", "⠦", "⠧", "⠇", "⠏", " "}) {
    for (auto at = after.find(frame); at != std::string::npos; at = after.find(frame)) {
      after.erase(at, frame.size());
    }
  }
  EXPECT_EQ(after, "");
  EXPECT_EQ(file_names(launch.work_dir.path()), files_before);
}

INSTANTIATE_TEST_SUITE_P(
    Flows, StopFlow,
    ::testing::Values(StopCase{"CtrlCSigningIn", Moment::sign_in_spinner, SIGINT, true},
                      StopCase{"CtrlCFetchingNormal", Moment::fetch_spinner, SIGINT, false},
                      StopCase{"TermSigningInNormal", Moment::sign_in_spinner, SIGTERM, false},
                      StopCase{"TermFetching", Moment::fetch_spinner, SIGTERM, true},
                      StopCase{"HangUpFetching", Moment::fetch_spinner, SIGHUP, true},
                      StopCase{"HangUpSigningIn", Moment::sign_in_spinner, SIGHUP, true},
                      StopCase{"TermAtMenu", Moment::menu, SIGTERM, true},
                      StopCase{"HangUpAtMenuNormal", Moment::menu, SIGHUP, false},
                      StopCase{"HangUpAtStartDate", Moment::start_date, SIGHUP, true},
                      StopCase{"TermAtPassword", Moment::password, SIGTERM, true},
                      StopCase{"InterruptSignalAtMenu", Moment::menu, SIGINT, true},
                      StopCase{"QuitAtStartDate", Moment::start_date, SIGQUIT, true},
                      StopCase{"QuitAtPasswordNormal", Moment::password, SIGQUIT, false},
                      StopCase{"QuitKeyFetching", Moment::fetch_spinner, SIGQUIT, true},
                      StopCase{"QuitKeySigningInNormal", Moment::sign_in_spinner, SIGQUIT, false}),
    [](const auto& info) { return info.param.name; });

class StopRedirectedCommand : public ::testing::TestWithParam<int> {};

// A command whose output goes to a file keeps its spinner on standard error,
// the terminal. A signal that ends it clears that line first, so what the
// shell says next ("Terminated") starts a line of its own.
TEST_P(StopRedirectedCommand, ClearsTheSpinnersLineBeforeTheShellSpeaks) {
  const int signal_number = GetParam();
  nlohmann::json scenario = records_scenario(k_records);
  scenario["routes"] = {{"period", {{"delay_ms", 8000}}}};
  FakeServiceProcess service(scenario);
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  PtySession shell({"/bin/bash", "-c",
                    R"("$0" report --format csv --period last-30-days >out.csv; echo "[status $?]")",
                    PLIVEX_BINARY},
                   launch.variables(), launch.work_dir.path());
  Flow flow(shell);
  ASSERT_TRUE(flow.expect("INITIALIZING DATA RETRIEVAL...")) << shell.screen();
  const std::string shell_pid = std::to_string(shell.pid());
  pid_t plivex = -1;
  std::ifstream("/proc/" + shell_pid + "/task/" + shell_pid + "/children") >> plivex;
  ASSERT_GT(plivex, 0);
  ::kill(plivex, signal_number);

  const std::string status = "[status " + std::to_string(128 + signal_number) + "]";
  ASSERT_TRUE(flow.expect(status)) << shell.screen();
  EXPECT_EQ(shell.wait_exit(k_flow_wait), 0);
  std::istringstream rows(shell.screen());
  std::vector<std::string> shown;
  for (std::string row; std::getline(rows, row);) {
    if (!row.empty()) {
      shown.push_back(row);
    }
  }
  const std::vector<std::string> want =
      signal_number == SIGTERM ? std::vector<std::string>{"Terminated", status}
                               : std::vector<std::string>{status};
  EXPECT_EQ(shown, want) << shell.screen();
  EXPECT_EQ(read_file(launch.work_dir / "out.csv"), "");
}

INSTANTIATE_TEST_SUITE_P(Flows, StopRedirectedCommand, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Interrupt"; });

}  // namespace
}  // namespace plivex::testing::interrupt_flow_test
