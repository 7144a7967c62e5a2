// SPDX-License-Identifier: MIT
// A session bus that floods what plivex reads from it (an authentication
// line that never ends, a message too large, signals without end) is cut
// off: login, logout and a command's password lookup say the keyring is
// unavailable, and the process's memory stays small throughout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flows/flow_steps.hpp"
#include "support/hostile_bus.hpp"

namespace plivex::testing {
namespace {

// Well below what an unbounded read reaches within the waits (hundreds of
// MiB in a second), and above a sanitizer build's own needs.
constexpr long k_most_memory_kib = 100 * 1024;

TEST(HostileBusFlow, AFloodingBusIsCutOffAndMemoryStaysSmall) {
  using Behaviour = HostileBus::Behaviour;
  const std::string unavailable = "plivex: the keyring is unavailable: ";
  struct Case {
    const char* name;
    Behaviour behaviour;
    std::vector<std::string> arguments;
    std::string want_errors;
  };
  const Case cases[] = {
      {"an endless authentication line, at login", Behaviour::endless_auth_line, {"login"},
       unavailable +
           "cannot reach the session bus: the session bus sent an authentication line longer "
           "than 1024 bytes\n"},
      {"an endless authentication line, at logout", Behaviour::endless_auth_line, {"logout"},
       unavailable +
           "cannot reach the session bus: the session bus sent an authentication line longer "
           "than 1024 bytes\n"},
      {"a message claiming 64 MiB", Behaviour::huge_message, {"login"},
       unavailable + "cannot reach the session bus: the session bus sent a message larger than 4 "
                     "MiB\n"},
      {"signals without end", Behaviour::endless_signals, {"logout"},
       unavailable + "cannot reach the session bus: the session bus sent more than 16 MiB\n"},
      // Looked up for a command: nothing stored, as far as it can tell.
      {"an endless authentication line, for a report", Behaviour::endless_auth_line, {"report"},
       "plivex: PLIVEX_EMAIL and PLIVEX_PASSWORD must be set (in the environment or a .env "
       "file), or the password stored with 'plivex login', when standard input is not a "
       "terminal\n"},
  };
  for (const Case& c : cases) {
    HostileBus bus(c.behaviour);
    FakeServiceProcess service;
    PlivexLaunch launch(service, "demo@plivex.example", std::nullopt);
    launch.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address();
    // What the program holds, not what a sanitizer keeps of what it freed.
    launch.env["ASAN_OPTIONS"] = "detect_leaks=1:quarantine_size_mb=0";
    if (c.arguments[0] == "login") {
      launch.env["PLIVEX_PASSWORD"] = "demo";
    }
    const PipedRun run = run_piped_measuring_memory(launch, "", c.arguments);
    EXPECT_EQ(run.exit_code, 1) << c.name;
    EXPECT_EQ(run.errors, c.want_errors) << c.name;
    EXPECT_GT(run.peak_memory_kib, 0) << c.name;
    EXPECT_LT(run.peak_memory_kib, k_most_memory_kib) << c.name;
    EXPECT_GT(bus.bytes_sent(), 0u) << c.name;
  }
}

// What the bus says is echoed only through the terminal-safe filter.
TEST(HostileBusFlow, ABussWordsReachTheTerminalFiltered) {
  HostileBus bus(HostileBus::Behaviour::rejects);
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  launch.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address();
  const std::string said =
      "plivex: the keyring is unavailable: cannot reach the session bus: the session bus refused "
      "to authenticate this user: ";
  const PipedRun piped = run_piped(launch, "", {"login"}, /*errors_apart=*/true);
  EXPECT_EQ(piped.errors, said + HostileBus::k_rejection + "\n");
  PtySession plivex({PLIVEX_BINARY, "login"}, launch.variables(), launch.work_dir.path());
  EXPECT_EQ(plivex.wait_exit(k_flow_wait), 1);
  EXPECT_NE(plivex.raw_output().find(said + "REJECTED \xef\xbf\xbd]0;owned\xef\xbf\xbd EXTERNAL"),
            std::string::npos)
      << plivex.raw_output();
  EXPECT_EQ(plivex.raw_output().find("\x1b]"), std::string::npos);
}

}  // namespace
}  // namespace plivex::testing
