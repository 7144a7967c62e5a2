// SPDX-License-Identifier: MIT
// The fetch on a network that is slow, uneven and unreliable: requests in
// parallel give what one at a time gives, byte for byte; passing failures
// are retried; lasting ones are said; one run keeps few connections.
#include <gtest/gtest.h>

#include "flows/flow_steps.hpp"

namespace plivex::testing {
namespace {

using nlohmann::json;

// 2025-06-01 to 2026-03-04 against the demo data (the fake's "today" is
// 2026-03-04): these five windows, then the period request.
constexpr const char* k_windows[] = {"2026-03-04", "2026-01-03", "2025-11-04", "2025-09-05",
                                     "2025-07-07"};

// In line mode: the report, a JSON and a CSV export of the range, and out.
std::string session_input(const std::string& json_name, const std::string& csv_name) {
  const std::string range = "Custom range...\n2025-06-01\n2026-03-04\n";
  return "Calculate actual work days\n" + range + "Export hours worked\n" + range + "JSON\n" +
         json_name + "\nExport hours worked\n" + range + "CSV\n" + csv_name +
         "\nLogout and Exit\n";
}

struct SessionRun {
  PipedRun piped;
  std::string json_export;
  std::string csv_export;
  std::size_t connections = 0;
  std::vector<json> requests;
};

SessionRun run_session(const json& scenario, const std::string& max_parallel) {
  FakeServiceProcess service(scenario);
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  launch.env["PLIVEX_MAX_PARALLEL"] = max_parallel;
  SessionRun run;
  run.piped = run_piped(launch, session_input("days.json", "days.csv"));
  run.json_export = read_file(launch.work_dir / "days.json");
  run.csv_export = read_file(launch.work_dir / "days.csv");
  run.connections = service.connection_count();
  run.requests = service.requests();
  return run;
}

// Later windows answer first: the newest waits longest.
json uneven_delays() {
  json routes = json::object();
  int delay_ms = 400;
  for (const char* window : k_windows) {
    routes[std::string("past/") + window] = {{"delay_ms", delay_ms}};
    delay_ms -= 80;
  }
  return routes;
}

TEST(NetworkFlow, ParallelRequestsAnsweredOutOfOrderGiveWhatOneAtATimeGives) {
  const SessionRun parallel = run_session({{"routes", uneven_delays()}}, "6");
  const SessionRun serial = run_session({{"routes", uneven_delays()}}, "1");
  ASSERT_EQ(parallel.piped.exit_code, 0) << parallel.piped.output;
  ASSERT_EQ(serial.piped.exit_code, 0) << serial.piped.output;
  EXPECT_NE(parallel.piped.output.find("TOTAL HOURS:"), std::string::npos);
  EXPECT_EQ(parallel.piped.output, serial.piped.output);
  EXPECT_EQ(parallel.json_export, serial.json_export);
  EXPECT_EQ(parallel.csv_export, serial.csv_export);
  EXPECT_FALSE(parallel.json_export.empty());
  // Everything arrived: nothing to warn of.
  EXPECT_EQ(parallel.piped.output.find("REQUESTS FAILED"), std::string::npos);
  // One run, few connections: not one per request (sign-in and three
  // fetches of six requests make 19).
  EXPECT_EQ(parallel.requests.size(), 19u);
  EXPECT_LE(parallel.connections, 7u);
  EXPECT_EQ(serial.connections, 1u);
}

TEST(NetworkFlow, PassingFailuresAreRetriedAndLeaveNoTrace) {
  json routes = {
      {"past/2026-01-03", {{"reset", true}, {"times", 2}}},
      {"past/2025-09-05", {{"status", 503}, {"headers", {{"Retry-After", "1"}}}, {"times", 1}}},
  };
  const SessionRun flaky = run_session({{"routes", routes}}, "6");
  const SessionRun steady = run_session(json::object(), "6");
  ASSERT_EQ(flaky.piped.exit_code, 0) << flaky.piped.output;
  EXPECT_EQ(flaky.piped.output, steady.piped.output);
  EXPECT_EQ(flaky.json_export, steady.json_export);
  EXPECT_EQ(flaky.piped.output.find("REQUESTS FAILED"), std::string::npos);
  // The failing windows were asked again.
  EXPECT_GT(flaky.requests.size(), steady.requests.size());
}

TEST(NetworkFlow, ALastingFailureIsSaidBeforeTheFigures) {
  for (const bool retro : {true, false}) {
    FakeServiceProcess service(json{{"routes", {{"past/2025-11-04", {{"status", 500}}}}}});
    PlivexLaunch launch(service, "demo@plivex.example", "demo");
    choose_theme(launch, retro);
    const PipedRun run =
        run_piped(launch, "1\nCustom range...\n2025-06-01\n2026-03-04\nLogout and Exit\n");
    EXPECT_EQ(run.exit_code, 0);
    const std::string warning =
        retro ? "WARNING: 1 OF 6 REQUESTS FAILED. FIGURES MAY BE INCOMPLETE.\n"
              : "Warning: 1 of 6 requests failed; the figures may be incomplete.\n";
    const auto at = run.output.find(warning);
    ASSERT_NE(at, std::string::npos) << run.output;
    // What arrived is still shown, after the warning.
    EXPECT_NE(run.output.find("TOTAL HOURS:", at), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace plivex::testing
