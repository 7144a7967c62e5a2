// SPDX-License-Identifier: MIT
// The shifts to come: the periods `plivex shifts` looks ahead to, asked of
// the service whole, and the menu's "Upcoming shifts" in both themes over
// the demo's planned shifts, which are made around the machine's today.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "flows/flow_steps.hpp"

namespace plivex::testing::upcoming_shifts_flow_test {
namespace {

using nlohmann::json;

// "YYYY-MM-DD" as days since the epoch.
std::chrono::sys_days day_of(const std::string& key) {
  int y = 0;
  unsigned m = 0;
  unsigned d = 0;
  EXPECT_EQ(std::sscanf(key.c_str(), "%d-%u-%u", &y, &m, &d), 3) << key;
  return std::chrono::sys_days{std::chrono::year{y} / m / d};
}

// The one period request a run sent, and its first and last day.
struct AskedPeriod {
  std::string path;
  std::chrono::sys_days first;
  std::chrono::sys_days last;
};

AskedPeriod asked_period(const FakeServiceProcess& service) {
  constexpr std::string_view k_prefix = "/shifts/period/";
  const auto asked = requests_to(service, k_prefix, true);
  EXPECT_EQ(asked.size(), 1U);
  const std::string path = asked.empty() ? "" : asked.back()["path"].get<std::string>();
  const std::string days = path.substr(std::min(path.size(), k_prefix.size()));
  if (days.size() != 21) {
    ADD_FAILURE() << "no period asked: " << path;
    return {path, {}, {}};
  }
  return {path, day_of(days.substr(0, 10)), day_of(days.substr(11))};
}

// The periods that look ahead from today, by their shape, whatever today is:
// the default two weeks, the next ISO week, the next month and 31 days.
TEST(ShiftsCommand, ThePeriodsToComeAreAskedForWhole) {
  using namespace std::chrono;
  struct Case {
    std::vector<std::string> period;
    bool (*shaped)(sys_days first, sys_days last);
  };
  const Case cases[] = {
      {{}, [](sys_days first, sys_days last) { return last - first == days{13}; }},
      {{"--period", "next-week"},
       [](sys_days first, sys_days last) {
         return weekday{first} == Monday && last - first == days{6};
       }},
      {{"--period", "next-month"},
       [](sys_days first, sys_days last) {
         const year_month_day start{first};
         return start.day() == day{1} &&
                last == sys_days{start.year() / start.month() / std::chrono::last};
       }},
      {{"--period", "next-30-days"},
       [](sys_days first, sys_days last) { return last - first == days{30}; }},
  };
  for (const Case& c : cases) {
    FakeServiceProcess service(records_scenario(json::array()));
    const PlivexLaunch launch(service, std::string(k_demo_email), std::string(k_demo_password));
    std::vector<std::string> arguments = {"shifts"};
    arguments.insert(arguments.end(), c.period.begin(), c.period.end());
    const PipedRun run = run_piped(launch, "", arguments, /*errors_apart=*/true);
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors, "plivex: no shifts in the period\n");
    const AskedPeriod asked = asked_period(service);
    EXPECT_TRUE(c.shaped(asked.first, asked.last)) << asked.path;
  }
}

bool any_line(const std::vector<std::string>& lines, const std::regex& pattern) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return std::regex_search(line, pattern); });
}

class UpcomingShiftsFlow : public ::testing::TestWithParam<bool> {};

// The demo's planned shifts after the service's today, which is the
// machine's, as plivex's is: whatever day that is, the next 13 hold a night
// shift and a day off. Today's own shift, worked or still to come by the
// time of day, is not looked at.
TEST_P(UpcomingShiftsFlow, TheFourthChoiceShowsTheNextTwoWeeksInTheThemeAndReturns) {
  const bool retro = GetParam();
  FakeServiceProcess service;
  PlivexLaunch launch(service, std::string(k_demo_email), std::string(k_demo_password));
  launch.env["LANG"] = "C.UTF-8";
  // The demo's times are made on the service's clock, which is this
  // process's: plivex reads them on the same one.
  if (const char* zone = std::getenv("TZ")) {
    launch.env["TZ"] = zone;
  } else {
    launch.env.erase("TZ");
  }
  choose_theme(launch, retro);
  const auto plivex = launch.start(70, 80);
  Flow flow(*plivex);
  const std::string_view menu = themed(retro, "SELECT ACTION:", "What would you like to do?");
  ASSERT_TRUE(flow.expect(menu)) << plivex->screen();
  ASSERT_TRUE(flow.expect("Logout and Exit")) << plivex->screen();
  flow.pick(k_menu_shifts);
  ASSERT_TRUE(flow.expect(themed(retro, "DUTY ROSTER", "Shifts"))) << plivex->screen();
  ASSERT_TRUE(flow.expect(menu)) << plivex->screen();

  const auto lines = screen_rows(*plivex);
  const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with(" DATE        DAY  TIME            HOURS  DETAILS");
  });
  ASSERT_NE(header, lines.end()) << plivex->screen();
  const std::vector<std::string> table(header, lines.end());
  EXPECT_TRUE(any_line(table, std::regex(retro ? "  (MON|TUE|WED|THU|FRI)  22:00\u201306:00 \\+1 "
                                                 "  8\\.00  .*  PLANNED$"
                                               : "  (Mon|Tue|Wed|Thu|Fri)  22:00\u201306:00 \\+1 "
                                                 "  8\\.00  .*  planned$")))
      << plivex->screen();
  EXPECT_TRUE(any_line(table, std::regex(retro ? "  FERIE +ABSENT$" : "  Ferie +absent$")))
      << plivex->screen();
  // Whole on 80 columns, under DETAILS.
  EXPECT_TRUE(any_line(
      table, std::regex(retro ? "^ {41}PLANNED: [0-9]+\\.[0-9]{2} HOURS IN [0-9]+ SHIFTS?$"
                              : "^ {41}Planned: [0-9]+\\.[0-9]{2} hours in [0-9]+ shifts?$")))
      << plivex->screen();
  // The period is the default one: none is asked for.
  EXPECT_EQ(plivex->raw_output().find(themed(retro, "SELECT TEMPORAL RANGE:", "Select period:")),
            std::string::npos);

  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  EXPECT_EQ(terminal_left_dirty(*plivex), "");
}

TEST_P(UpcomingShiftsFlow, NothingScheduledSaysSoAndReturnsToTheMenu) {
  const bool retro = GetParam();
  DemoSession session(json::array(), retro);
  auto& [service, launch, plivex, flow] = session;
  const std::string_view menu = themed(retro, "SELECT ACTION:", "What would you like to do?");
  ASSERT_TRUE(flow.expect(menu)) << plivex->screen();
  ASSERT_TRUE(flow.expect("Logout and Exit")) << plivex->screen();
  flow.pick(k_menu_shifts);
  ASSERT_TRUE(
      flow.expect(themed(retro, "WARNING: NO SHIFTS SCHEDULED.", "No shifts in the period.")))
      << plivex->screen();
  ASSERT_TRUE(flow.expect(menu)) << plivex->screen();
  const auto lines = screen_rows(*plivex);
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with(" DATE ");
  })) << plivex->screen();
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
}

INSTANTIATE_TEST_SUITE_P(BothThemes, UpcomingShiftsFlow, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Retro" : "Normal";
                         });

}  // namespace
}  // namespace plivex::testing::upcoming_shifts_flow_test
