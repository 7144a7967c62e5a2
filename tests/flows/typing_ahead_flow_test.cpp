// SPDX-License-Identifier: MIT
// Keys typed while plivex works are neither shown beside the spinner nor
// taken as the answer to the prompt that follows; piped answers are input
// and are all used.
#include <gtest/gtest.h>

#include "flows/flow_steps.hpp"

namespace plivex::testing {
namespace {

using nlohmann::json;

const json k_one_day =
    json::array({{{"Date", "2026-03-02T08:00:00"}, {"ActualShiftHours", 8}}});

TEST(TypingAheadFlow, KeysTypedDuringTheFetchAnswerNothing) {
  json scenario = records_scenario(k_one_day);
  scenario["routes"] = {{"period", {{"delay_ms", 1500}}}};
  FakeServiceProcess service(scenario);
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  auto plivex = launch.start();
  Flow flow(*plivex);
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
  flow.pick(k_menu_export);
  enter_custom_range(flow, true, "2026-03-01", "2026-03-04");
  ASSERT_TRUE(flow.expect("INITIALIZING DATA RETRIEVAL...")) << plivex->screen();
  // An Enter, a move and letters while the spinner turns.
  flow.type("jx\r");
  ASSERT_TRUE(flow.expect("SELECT EXPORT FORMAT:")) << plivex->screen();
  const std::string before_prompt = plivex->raw_output();
  EXPECT_EQ(before_prompt.find("jx"), std::string::npos) << "typed keys were echoed";
  // The prompt waits for a key of its own: the Enter typed early chose nothing.
  EXPECT_FALSE(plivex->wait_for("ENTER FILENAME:", std::chrono::milliseconds(800)))
      << plivex->screen();
  flow.pick(0);
  ASSERT_TRUE(flow.expect("ENTER FILENAME:")) << plivex->screen();
  flow.type(keys::ctrl_c);
  ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  EXPECT_EQ(terminal_left_dirty(*plivex), "");
}

TEST(TypingAheadFlow, PipedAnswersAreInputAndAllCount) {
  FakeServiceProcess service(records_scenario(k_one_day));
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  const PipedRun run = run_piped(
      launch, "Export hours worked\nCustom range...\n2026-03-01\n2026-03-04\nCSV\nout.csv\n"
              "Logout and Exit\n");
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(read_file(launch.work_dir / "out.csv"), "Date,Hours,Details\r\n2026-03-02,8.00,WORKED\r\n");
}

}  // namespace
}  // namespace plivex::testing
