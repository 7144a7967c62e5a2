// SPDX-License-Identifier: MIT
// What a command writes lands on a terminal only as text: the service's
// descriptions and profile never steer it, a workbook never reaches it, and
// a file that cannot be written is found before anything is sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flows/flow_steps.hpp"

namespace plivex::testing::command_output_flow_test {
namespace {

using nlohmann::json;

constexpr const char* k_from = "2026-02-01";
constexpr const char* k_to = "2026-03-04";

// Descriptions that would set the clipboard (OSC 52), retitle the window,
// clear the screen, start a C1 control sequence, a device control string,
// and turn the text around.
const std::vector<std::string> k_hostile = {
    "clip\x1b]52;c;b3duZWQ=\x07",
    "title\x1b]0;owned\x07",
    "wipe\x1b[2J",
    "csi\xc2\x9b"
    "31m",
    "dcs\x1bPq#0\x1b\\",
    "\xe2\x80\xae"
    "txt.exe",
};

json hostile_records() {
  json records = json::array();
  int day = 10;
  for (const std::string& text : k_hostile) {
    records.push_back({{"Date", "2026-02-" + std::to_string(day++) + "T08:00:00"},
                       {"ActualShiftHours", 1},
                       {"ActualShiftText", text}});
  }
  return records;
}

// Whether any of the hostile sequences came through as it was sent.
std::string steering_found(const std::string& written) {
  for (const char* raw : {"\x1b]", "\x1b[2J", "\xc2\x9b", "\x1bP", "\xe2\x80\xae"}) {
    if (written.find(raw) != std::string::npos) {
      return "found " + json(std::string(raw)).dump();
    }
  }
  return "";
}

TEST(CommandOutputFlow, OnATerminalNothingFromTheServiceSteersIt) {
  FakeServiceProcess service(records_scenario(hostile_records()));
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  const std::vector<std::vector<std::string>> commands = {
      {"report", "--format", "csv"},
      {"report", "--format", "json"},
      {"report"},
      {"export", "--format", "csv", "-o", "-"},
  };
  for (std::vector<std::string> arguments : commands) {
    arguments.insert(arguments.begin(), PLIVEX_BINARY);
    for (const char* bound : {"--from", k_from, "--to", k_to}) {
      arguments.emplace_back(bound);
    }
    PtySession plivex(arguments, launch.variables(), launch.work_dir.path());
    EXPECT_EQ(plivex.wait_exit(k_flow_wait), 0) << arguments[1] << plivex.screen();
    EXPECT_EQ(steering_found(plivex.raw_output()), "") << arguments[1];
    // The CSV keeps the text around what was replaced (the JSON escapes it,
    // the retro table writes it in capitals).
    if (arguments[3] == "csv") {
      EXPECT_NE(plivex.raw_output().find("\xef\xbf\xbd]52;c;b3duZWQ="), std::string::npos)
          << arguments[1] << plivex.raw_output();
    }
  }
  // To a pipe the bytes are the export's, control characters and all.
  const PipedRun piped =
      run_piped(launch, "", {"report", "--format", "csv", "--from", k_from, "--to", k_to}, true);
  EXPECT_EQ(piped.exit_code, 0);
  for (const std::string& text : k_hostile) {
    EXPECT_NE(piped.output.find(text), std::string::npos) << json(text).dump();
  }
}

TEST(CommandOutputFlow, TheProfileShowsNoControlsOnATerminal) {
  const std::string profile =
      R"({"SessionToken": "T", "Name": "\u202eevil\u009b31m", "Note": "\u001b]0;x\u0007"})";
  FakeServiceProcess service(json{{"routes", {{"/login/application", {{"body", profile}}}}}});
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  PtySession plivex({PLIVEX_BINARY, "profile"}, launch.variables(), launch.work_dir.path());
  EXPECT_EQ(plivex.wait_exit(k_flow_wait), 0) << plivex.screen();
  EXPECT_EQ(steering_found(plivex.raw_output()), "");
  EXPECT_NE(plivex.raw_output().find("\"Name\": \"\xef\xbf\xbd"
                                     "evil\xef\xbf\xbd"
                                     "31m\""),
            std::string::npos)
      << plivex.raw_output();
}

// A workbook is judged by where it lands, whatever the name says.
TEST(CommandOutputFlow, AWorkbookIsRefusedOnAnyTerminal) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  for (const char* target : {"/dev/tty", "/dev/stdout", "-"}) {
    PtySession plivex({PLIVEX_BINARY, "export", "--format", "xlsx", "-o", target},
                      launch.variables(), launch.work_dir.path());
    EXPECT_EQ(plivex.wait_exit(k_flow_wait), 2) << target;
    EXPECT_NE(plivex.screen().find("plivex export: will not write XLSX to a terminal"),
              std::string::npos)
        << target << plivex.screen();
    EXPECT_LT(plivex.raw_output().size(), 400u) << target;
  }
  EXPECT_TRUE(service.requests().empty());
}

TEST(CommandOutputFlow, AnUnwritableTargetIsFoundBeforeSigningIn) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  std::filesystem::create_directory(launch.work_dir / "folder");
  const std::string long_name(300, 'x');
  struct Case {
    std::string output;
    std::string want;
  };
  const Case cases[] = {
      {"folder", "plivex: cannot write the export: Is a directory: 'folder'\n"},
      {long_name, "plivex: cannot write the export: File name too long: '" + long_name + "'\n"},
  };
  for (const Case& c : cases) {
    const PipedRun run = run_piped(launch, "", {"export", "--format", "csv", "-o", c.output}, true);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.errors, c.want);
  }
  EXPECT_TRUE(std::filesystem::is_directory(launch.work_dir / "folder"));
  EXPECT_TRUE(service.requests().empty());
}

// Standard error goes to a log: the credentials are still asked for on the
// terminal, where the person is, and the log holds no prompt.
TEST(CommandOutputFlow, CredentialsAreAskedOnTheTerminalItself) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  const std::string command = std::string("exec '") + PLIVEX_BINARY + "' profile 2>log";
  PtySession plivex({"/bin/sh", "-c", command}, launch.variables(), launch.work_dir.path());
  Flow flow(plivex);
  ASSERT_TRUE(answer_sign_in(flow)) << plivex.screen();
  ASSERT_TRUE(flow.expect("\"SessionToken\": \"********\"")) << plivex.screen();
  EXPECT_EQ(plivex.wait_exit(k_flow_wait), 0);
  EXPECT_EQ(read_file(launch.work_dir / "log"), "");
  EXPECT_EQ(terminal_left_dirty(plivex), "");
}

}  // namespace
}  // namespace plivex::testing::command_output_flow_test
