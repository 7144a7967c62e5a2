// SPDX-License-Identifier: MIT
// What reaches the output: the colours the program fixes, none at all with
// NO_COLOR, and no escape codes when plivex is scripted through pipes.
#include <gtest/gtest.h>

#include "flows/flow_steps.hpp"

namespace plivex::testing::output_flow_test {
namespace {

// Runs plivex against a fake service and checks the raw bytes it writes. Terminal tests start it
// through a launch, drive its prompts in turn and wait for the exit before searching the captured
// output, while piped tests hand over a whole script and examine what comes back. The
// parameterised end-of-input cases cut such a script short at one prompt after another. These two
// records feed the tests that need a report, so the totals, table rows and CSV text expected below
// follow from them.
const nlohmann::json k_records = nlohmann::json::array({
    {{"Date", "2025-03-04T09:00:00"}, {"ActualShiftHours", 7.333}, {"ActualShiftText", "early"}},
    {{"Date", "2025-03-06T09:00:00"}, {"ActualShiftHours", 7.333}, {"ActualShiftText", "late"}},
});

// The parameters of the SGR sequence written right before `text`, after a
// leading reset; "" when another kind of byte precedes it.
std::string style_before(const std::string& raw, std::string_view text) {
  const auto at = raw.find(text);
  // Without the test for position 0, the look at the byte before the text would index in front of
  // the string.
  if (at == std::string::npos || at == 0 || raw[at - 1] != 'm') {
    return {};
  }
  const auto begin = raw.rfind("\x1b[", at);
  if (begin == std::string::npos) {
    return {};
  }
  // Takes what lies between the introducer and the final m. For ESC[0;1;31mX, begin is 0 and at is
  // 9, so six characters from index 2 give 0;1;31, and dropping the reset leaves 1;31.
  std::string params = raw.substr(begin + 2, at - 1 - (begin + 2));
  if (params.rfind("0;", 0) == 0) {
    params.erase(0, 2);
  }
  return params;
}

// The parameter is true for the retro theme and false for the normal one.
class ColourFlow : public ::testing::TestWithParam<bool> {};

TEST_P(ColourFlow, FixedStylesReachATruecolourTerminal) {
  const bool retro = GetParam();
  FakeServiceProcess service;
  // A refused password ends the run by itself with status 1, so no menu has to be driven to get
  // styled text.
  PlivexLaunch launch(service, "demo@plivex.example", "wrong");
  launch.env["COLORTERM"] = "truecolor";
  choose_theme(launch, retro);
  auto plivex = launch.start();
  ASSERT_TRUE(plivex->wait_for("CRITICAL FAILURE: INVALID CREDENTIALS.", k_flow_wait))
      << plivex->screen();
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 1);

  const std::string& raw = plivex->raw_output();
  // The banner's colour is checked in the retro theme alone; 0x33 is 51 and 0xff is 255, hence
  // 51;255;51 after the 24-bit foreground prefix 38;2.
  if (retro) {
    // bold #33ff33
    EXPECT_EQ(style_before(raw, "ROBCO INDUSTRIES (TM) TERMLINK PROTOCOL"), "1;38;2;51;255;51");
  }
  // bold red / red
  EXPECT_EQ(style_before(raw, "CRITICAL FAILURE: INVALID CREDENTIALS."), retro ? "1;31" : "31");
}

INSTANTIATE_TEST_SUITE_P(Flows, ColourFlow, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Retro" : "Normal"; });

// The parameterised suite registers as Flows/ColourFlow, so this plain test can share the name.
TEST(ColourFlow, NoColorLeavesOnlyPlainText) {
  FakeServiceProcess service(records_scenario(k_records));
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  launch.env["COLORTERM"] = "truecolor";
  // Set beside COLORTERM on purpose: the terminal claims full colour, and NO_COLOR still has to
  // win.
  launch.env["NO_COLOR"] = "1";
  auto plivex = launch.start();
  Flow flow(*plivex);
  ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  flow.pick(k_menu_calculate);
  enter_custom_range(flow, true, "2025-03-01", "2025-03-10");
  // The sum is rounded, not the rows: 7.333 + 7.333 = 14.666 gives 14.67, where adding two rounded
  // 7.33 would give 14.66.
  ASSERT_TRUE(flow.expect("TOTAL HOURS: 14.67")) << plivex->screen();
  ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);

  // Cursor movement keeps the prompts working; no SGR sequence is written.
  const std::string& raw = plivex->raw_output();
  for (auto at = raw.find("\x1b["); at != std::string::npos; at = raw.find("\x1b[", at + 1)) {
    auto end = at + 2;
    // A control sequence ends at its first byte from 0x40 to 0x7e; in ESC[2K the 2 is passed over
    // and K ends it. Only a final m sets a style.
    while (end < raw.size() && !(raw[end] >= 0x40 && raw[end] <= 0x7e)) {
      ++end;
    }
    // Stops the test at a sequence cut off by the end of the output, before the next line reads
    // its final byte.
    ASSERT_LT(end, raw.size());
    EXPECT_NE(raw[end], 'm') << "styled at " << at << ": " << raw.substr(at + 1, end - at);
  }
}

TEST(PipedFlow, ScriptedRunWritesNoEscapeCodes) {
  FakeServiceProcess service(records_scenario(k_records));
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  launch.env["COLORTERM"] = "truecolor";
  // One line per prompt, in the order plivex asks, so a new or moved prompt shifts every later
  // answer. Choices are given both by label and by number: "Custom range..." and 5 pick the same
  // period.
  const std::string input =
      "demo@plivex.example\n"
      "demo\n"
      "Calculate actual work days\n"
      "Custom range...\n"
      "2025-03-01\n"
      "2025-03-10\n"
      "2\n"  // Export hours worked
      "5\n"
      "2025-03-01\n"
      "2025-03-10\n"
      "CSV\n"
      "\n"   // the default name
      "5\n"  // Show profile info
      "Switch UI Theme\n"
      "Logout and Exit\n";
  const PipedRun run = run_piped(launch, input);

  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
  for (const char* text :
       {"ENTER IDENTIFIER (EMAIL):", "ENTER ACCESS KEY:", "AUTHENTICATION SUCCESSFUL.",
        "LOG ENTRIES: ACTUAL WORKED SHIFTS", " 2025-03-06   7.33  LATE", "TOTAL HOURS: 14.67",
        "DATA EXPORTED SUCCESSFULLY TO: plivex_export_20250301_20250310.csv",
        "\"SessionToken\": \"********\"", "UI THEME SET TO: NORMAL", "Exiting..."}) {
    EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
  }
  // The address also starts with demo, but an @ follows it there, so only the password with its
  // line end would match.
  EXPECT_EQ(run.output.find("demo\n"), std::string::npos) << "the password was echoed";
  // The file keeps the description as delivered, late, though the retro table shows LATE; it runs
  // oldest first with hours at two decimals.
  EXPECT_EQ(read_file(launch.work_dir / "plivex_export_20250301_20250310.csv"),
            "Date,Hours,Details\r\n2025-03-04,7.33,early\r\n2025-03-06,7.33,late\r\n");
}

TEST(PipedFlow, PasswordTypedAtATerminalStaysUnseenWhenOutputIsPiped) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  std::vector<std::string> variables = launch.variables();
  // Keys come from the terminal; what plivex writes goes through cat.
  PtySession plivex({"/bin/sh", "-c", "\"$0\" | cat", PLIVEX_BINARY}, variables,
                    launch.work_dir.path());
  Flow flow(plivex);
  ASSERT_TRUE(answer_sign_in(flow)) << plivex.screen();
  ASSERT_TRUE(flow.expect("7) Logout and Exit")) << plivex.screen();
  flow.type("7\r");
  ASSERT_TRUE(flow.expect("SYSTEM SHUTDOWN...")) << plivex.screen();
  EXPECT_EQ(plivex.wait_exit(k_flow_wait), 0);

  // A terminal echoes Enter as CR LF, so an echoed password would show up as demo followed by CR.
  EXPECT_EQ(plivex.raw_output().find("demo\r"), std::string::npos) << plivex.screen();
  EXPECT_EQ(plivex.raw_output().find('\x1b'), std::string::npos);
  EXPECT_EQ(terminal_left_dirty(plivex), "");
}

struct EndOfInputCase {
  const char* name;
  std::string input;
  const char* last_words;  // the end of what is shown, or "" for a silent end
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EndOfInputCase& c, std::ostream* os) { *os << c.name; }

class EndOfInput : public ::testing::TestWithParam<EndOfInputCase> {};

TEST_P(EndOfInput, ScriptEndingAtAnyPromptEndsTheProgram) {
  const EndOfInputCase& c = GetParam();
  FakeServiceProcess service(records_scenario(k_records));
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  const PipedRun run = run_piped(launch, c.input);

  EXPECT_EQ(run.exit_code, 0) << run.output;
  std::string shown = run.output;
  // Drops the line ends and blanks after the last words, so the comparison does not depend on how
  // a prompt was closed.
  while (!shown.empty() && (shown.back() == '\n' || shown.back() == ' ')) {
    shown.pop_back();
  }
  // Input that ends before both credentials are read must stop the run before any request is sent.
  if (*c.last_words == '\0') {
    EXPECT_EQ(shown.find("AUTHENTICATING..."), std::string::npos) << run.output;
    EXPECT_TRUE(service.requests().empty());
  } else {
    EXPECT_TRUE(shown.ends_with(c.last_words)) << run.output;
  }
  // Holds for AtFileName too, where everything but the name had been answered.
  EXPECT_TRUE(file_names(launch.work_dir.path()).empty());
}

const std::string k_signed_in = "demo@plivex.example\ndemo\n";

// Each input stops just short of the prompt in its name: 2, 5 and two dates lead through export
// and custom range to the format question, and JSON leads on to the file name.
INSTANTIATE_TEST_SUITE_P(
    Flows, EndOfInput,
    ::testing::Values(
        EndOfInputCase{"AtEmail", "", ""},
        EndOfInputCase{"AtPassword", "demo@plivex.example\n", ""},
        EndOfInputCase{"AtMenu", k_signed_in, "SYSTEM SHUTDOWN..."},
        EndOfInputCase{"AtPeriod", k_signed_in + "1\n", "SYSTEM SHUTDOWN..."},
        EndOfInputCase{"AtEndDate", k_signed_in + "1\n5\n2025-03-01\n", "SYSTEM SHUTDOWN..."},
        EndOfInputCase{"AtFormat", k_signed_in + "2\n5\n2025-03-01\n2025-03-10\n",
                       "SYSTEM SHUTDOWN..."},
        EndOfInputCase{"AtFileName", k_signed_in + "2\n5\n2025-03-01\n2025-03-10\nJSON\n",
                       "SYSTEM SHUTDOWN..."}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace plivex::testing::output_flow_test
