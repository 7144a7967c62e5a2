// SPDX-License-Identifier: MIT
// What a command's messages echo from outside (an argument, an option's
// value, a path, a variable, a keyring's e-mail, a prompt's pre-filled
// answer) reaches a terminal through the terminal-safe filter, and a pipe
// as the bytes it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flows/flow_steps.hpp"
#include "support/private_keyring.hpp"

namespace plivex::testing {
namespace {

const std::string k_r = "\xef\xbf\xbd";  // U+FFFD
// Would set the window's title, and clear the screen.
const std::string k_title = "\x1b]0;owned\x07";
const std::string k_wipe = "\x1b[2J";
const std::string k_title_shown = k_r + "]0;owned" + k_r;
const std::string k_wipe_shown = k_r + "[2J";

// Whether the hostile sequences came through as they were sent.
bool steered(const std::string& written) {
  return written.find("\x1b]") != std::string::npos ||
         written.find(k_wipe) != std::string::npos;
}

TEST(EchoedTextFlow, EveryMessageFiltersWhatItEchoesOnATerminal) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  // A .env that others may write, in a folder whose name steers.
  const std::filesystem::path odd = launch.work_dir / ("in" + k_wipe);
  std::filesystem::create_directory(odd);
  write_dotenv(odd / ".env", "PLIVEX_EMAIL=demo@plivex.example\n");
  ASSERT_EQ(::chmod((odd / ".env").c_str(), 0666), 0);

  struct Case {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> variables;
    std::string want;  // on the terminal
  };
  const Case cases[] = {
      {{k_title}, {}, "plivex: unknown command '" + k_title_shown + "'"},
      {{"report", "--" + k_title}, {}, "plivex report: unknown option '--" + k_title_shown + "'"},
      {{"report", "--period", k_wipe}, {}, k_wipe_shown},
      {{"report", "--format", k_wipe}, {}, k_wipe_shown},
      {{"report", "--from", k_wipe}, {}, "--from: '" + k_wipe_shown + "' is not a date"},
      {{"report", "--from", "2026-01", "--to", k_wipe}, {}, "--to: '" + k_wipe_shown + "'"},
      {{"summary", "--by", k_wipe}, {}, k_wipe_shown},
      {{"summary", "--target", k_title}, {}, "--target: '" + k_title_shown + "'"},
      {{"export", "--format", "csv", "-o", "missing/" + k_wipe + ".csv"},
       {},
       "plivex: cannot write the export: No such file or directory: 'missing/" + k_wipe_shown +
           ".csv'"},
      // A line feed would forge a line of its own.
      {{"export", "--format", "csv", "-o", "missing/x\nplivex: forged"},
       {},
       "'missing/x" + k_r + "plivex: forged'"},
      {{"profile"},
       {{"PLIVEX_BASE_URL", "http://" + k_title}},
       "PLIVEX_BASE_URL must be an https:// URL: http://" + k_title_shown},
      {{"profile"},
       {{"PLIVEX_BASE_URL", "https://127.0.0.1:1/" + k_title}},
       "plivex: sign-in failed: no answer from https://127.0.0.1:1/" + k_title_shown},
  };
  const auto check = [&](const std::vector<std::string>& arguments, const std::string& want,
                         const std::filesystem::path& cwd) {
    std::vector<std::string> argv = {PLIVEX_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    PtySession plivex(argv, launch.variables(), cwd);
    EXPECT_NE(plivex.wait_exit(k_flow_wait), -1) << want;
    EXPECT_FALSE(steered(plivex.raw_output())) << want;
    EXPECT_NE(plivex.raw_output().find(want), std::string::npos)
        << want << "\n" << plivex.raw_output();
  };
  for (const Case& c : cases) {
    const std::map<std::string, std::string> kept = launch.env;
    for (const auto& [name, value] : c.variables) {
      launch.env[name] = value;
    }
    check(c.arguments, c.want, launch.work_dir.path());
    launch.env = kept;
  }
  check({"profile"},
        "plivex: warning: ignoring " + (launch.work_dir / "in").string() + k_wipe_shown +
            "/.env: writable by group or others",
        odd);
  // To a pipe the bytes are as they came.
  const PipedRun piped = run_piped(launch, "", {k_title}, /*errors_apart=*/true);
  EXPECT_EQ(piped.errors,
            "plivex: unknown command '" + k_title + "'; see 'plivex --help'\n");
}

nlohmann::json hostile_account_scenario(const std::string& email) {
  nlohmann::json scenario = nlohmann::json::object();
  scenario["accounts"] = {{{"email", email}, {"password", "demo"}}};
  return scenario;
}

// The e-mail read from the environment into login's prompt, and from the
// keyring into login's and logout's lines.
TEST(EchoedTextFlow, TheKeyringsEmailAndTheFilledInPromptAreFiltered) {
  const std::string email = "host" + k_title + "ile@plivex.example";
  const std::string shown = "host" + k_title_shown + "ile@plivex.example";
  PrivateKeyring keyring;
  FakeServiceProcess service(hostile_account_scenario(email));
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  launch.env["DBUS_SESSION_BUS_ADDRESS"] = keyring.bus_address();
  launch.env["LANG"] = "C.UTF-8";

  launch.env["PLIVEX_EMAIL"] = email;
  PtySession plivex({PLIVEX_BINARY, "login"}, launch.variables(), launch.work_dir.path());
  launch.env.erase("PLIVEX_EMAIL");
  Flow flow(plivex);
  ASSERT_TRUE(flow.expect("ENTER IDENTIFIER (EMAIL):")) << plivex.screen();
  ASSERT_TRUE(flow.expect(shown)) << plivex.raw_output();
  flow.type(keys::enter);
  ASSERT_TRUE(flow.expect("ENTER ACCESS KEY:")) << plivex.screen();
  flow.type("demo\r");
  ASSERT_TRUE(flow.expect("plivex: stored the password for " + shown + " at ")) << plivex.screen();
  EXPECT_EQ(plivex.wait_exit(k_flow_wait), 0);
  EXPECT_FALSE(steered(plivex.raw_output())) << plivex.raw_output();
  // What was stored is the e-mail as it was.
  EXPECT_EQ(keyring.secret_tool({"lookup", "origin", service.base_url(), "email", email}).output,
            "demo");

  const std::vector<std::vector<std::string>> runs = {
      {"logout"},
      {"logout", "--email", email},
  };
  const std::string wants[] = {"plivex: removed the password stored for " + shown + " at ",
                               "plivex: nothing to remove: no password is stored for " + shown};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::vector<std::string> argv = {PLIVEX_BINARY};
    argv.insert(argv.end(), runs[i].begin(), runs[i].end());
    PtySession logout(argv, launch.variables(), launch.work_dir.path());
    EXPECT_EQ(logout.wait_exit(k_flow_wait), 0);
    EXPECT_FALSE(steered(logout.raw_output())) << logout.raw_output();
    EXPECT_NE(logout.raw_output().find(wants[i]), std::string::npos) << logout.raw_output();
  }
}

}  // namespace
}  // namespace plivex::testing
