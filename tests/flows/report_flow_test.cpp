// SPDX-License-Identifier: MIT
// "Calculate actual work days" end to end: the periods, the table and the
// summary, the custom-range errors, and the failure and empty-period lines.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>

#include "flows/flow_steps.hpp"

namespace plivex::testing::report_flow_test {
namespace {

using namespace std::chrono;

// Lines of the screen, for checks on whole rows.
std::vector<std::string> screen_lines(const PtySession& session) {
  std::vector<std::string> lines;
  std::istringstream in(session.screen());
  std::string line;
  // Blank lines are kept, so a row's distance from the title in the vector is its distance on the
  // screen.
  while (std::getline(in, line)) {
    lines.push_back(line);
  }
  return lines;
}

// Two days of 7.333 hours, a day of a check-in without hours, and
// descriptions that look like markup or carry terminal controls.
const nlohmann::json k_records = nlohmann::json::array({
    {{"Date", "2025-03-04T09:00:00"},
     {"ActualShiftHours", 7.333},
     {"ActualShiftText", "closing shift"}},
    {{"Date", "2025-03-06T09:00:00"},
     {"ActualShiftHours", 7.333},
     {"ActualShiftText", "[bold]x[/bold] and [/x]"}},
    {{"Date", "2025-03-08T09:00:00"},
     {"CheckInTime", "2025-03-08T09:00:00"},
     {"ActualShiftText", "\x1b[2J\x1b]0;pwned\x07\x1b[10;10Hmoved"}},
    {{"Date", "2025-02-27T09:00:00"}, {"ActualShiftHours", 8}},  // before the period
});

// The parameter is true for the retro theme, which has its own prompts and titles and shows
// descriptions in capitals, and false for the normal one.
class ReportFlow : public ::testing::TestWithParam<bool> {};

TEST_P(ReportFlow, CustomRangeShowsTheExactTableAndSummary) {
  const bool retro = GetParam();
  DemoSession session(k_records, retro);
  // The names refer to the session's own members, so the session has to outlive every use of them.
  auto& [service, launch, plivex, flow] = session;
  ASSERT_TRUE(flow.expect(themed(retro, "SELECT ACTION:", "What would you like to do?")));
  flow.pick(k_menu_calculate);
  enter_custom_range(flow, retro, "2025-03-01", "2025-03-10");
  ASSERT_TRUE(flow.expect("TOTAL HOURS: 14.67")) << plivex->screen();
  // The menu comes back after the report, so waiting for it means the whole panel is drawn before
  // the screen is read.
  ASSERT_TRUE(flow.expect(themed(retro, "SELECT ACTION:", "What would you like to do?")));

  const auto lines = screen_lines(*plivex);
  const auto title = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(themed(retro, "LOG ENTRIES: ACTUAL WORKED SHIFTS", "Recent Work Days")) !=
           std::string::npos;
  });
  ASSERT_NE(title, lines.end()) << plivex->screen();
  // Title, header, three rows, the panel's top border and its three lines make nine, the indexes 0
  // to 8 read below. Stopping here keeps those reads inside the vector.
  ASSERT_GE(lines.end() - title, 9) << plivex->screen();
  // Newest first, the markup-like text shown as it is, the controls made
  // harmless, and the panel right under the table.
  EXPECT_EQ(title[1], " DATE        HOURS  DETAILS");
  // How a control character is drawn is ours to choose; that the rest shows is not.
  EXPECT_TRUE(title[2].starts_with(" 2025-03-08   0.00  ")) << title[2];
  // The description ends in ESC[10;10H and the word moved. Had the terminal obeyed it, the cursor
  // would have jumped and the bracket text would be missing from this row.
  EXPECT_TRUE(title[2].ends_with(themed(retro, "[10;10HMOVED", "[10;10Hmoved"))) << title[2];
  EXPECT_NE(title[2].find(themed(retro, "]0;PWNED", "]0;pwned")), std::string::npos) << title[2];
  // Square brackets are plain text here; had they been taken as markup, the tags would have
  // vanished from the row.
  EXPECT_EQ(title[3], themed(retro, " 2025-03-06   7.33  [BOLD]X[/BOLD] AND [/X]",
                             " 2025-03-06   7.33  [bold]x[/bold] and [/x]"));
  EXPECT_EQ(title[4], themed(retro, " 2025-03-04   7.33  CLOSING SHIFT",
                             " 2025-03-04   7.33  closing shift"));
  // As wide as the longest line, the title centred in the top border.
  const auto boxed = [](std::string line) {
    // Pads to 32, the length of the PERIOD line: that one gets no blanks, while "DAYS WORKED: 3"
    // with 14 characters gets 18. The subtraction is unsigned, so a line must not be longer than
    // 32.
    return "│ " + line.append(32 - line.size(), ' ') + " │";
  };
  // The dash takes several bytes in UTF-8, so a string cannot be filled with it as with a single
  // char.
  const auto dashes = [](int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
      out += "─";
    }
    return out;
  };
  // The border spans 34 columns, the 32 of text and a blank on each side. The retro title takes 20
  // with its blanks, leaving 7 and 7; the normal one takes 17, leaving 8 and 9, with the odd dash
  // on the right.
  EXPECT_EQ(title[5], retro ? "╭" + dashes(7) + " SUMMARY STATISTICS " + dashes(7) + "╮"
                            : "╭" + dashes(8) + " Work Statistics " + dashes(9) + "╮");
  EXPECT_EQ(title[6], boxed("PERIOD: 2025-03-01 TO 2025-03-10"));
  // The check-in without hours counts as a day worked at 0.00 hours, while the February record
  // lies outside the period and counts for nothing.
  EXPECT_EQ(title[7], boxed("DAYS WORKED: 3"));
  // 7.333 + 7.333 = 14.666 rounds to 14.67; adding the two rows as shown would give 14.66.
  EXPECT_EQ(title[8], boxed("TOTAL HOURS: 14.67"));

  // The description's own escape sequences never reach the terminal.
  const std::string& raw = plivex->raw_output();
  // Searched in the raw bytes, because the screen shows only what a sequence did and not that it
  // was sent. The message leaves out the first byte, so a failure does not send the sequence to
  // the tester's terminal.
  for (const char* sequence : {"\x1b[2J", "\x1b]0;", "\x1b[10;10H", "\a"}) {
    EXPECT_EQ(raw.find(sequence), std::string::npos) << "sequence " << sequence + 1;
  }

  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  const auto periods = requests_to(service, "/shifts/period/", true);
  ASSERT_EQ(periods.size(), 1u);
  EXPECT_EQ(periods[0]["path"], "/shifts/period/2025-03-01/2025-03-10");
  // Ten days fit in a single window of past shifts, and that window is named by the period's last
  // day.
  const auto past = requests_to(service, "/actualshifts/past/", true);
  ASSERT_EQ(past.size(), 1u);
  EXPECT_EQ(past[0]["path"], "/actualshifts/past/2025-03-10");
}

INSTANTIATE_TEST_SUITE_P(Flows, ReportFlow, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Retro" : "Normal"; });

TEST(ReportFlow, CustomRangeErrorsAskBothDatesAgain) {
  DemoSession session(k_records, /*retro=*/false);
  auto& [service, launch, plivex, flow] = session;
  ASSERT_TRUE(flow.expect("What would you like to do?"));
  flow.pick(k_menu_calculate);

  struct Attempt {
    const char* start;
    const char* end;
    const char* error;
  };
  // One attempt per way to fail: a day that February lacks, an empty start, a malformed end, and
  // two valid dates in the wrong order, which has an error of its own.
  const Attempt attempts[] = {
      {"2025-02-30", "2025-03-10", "ERROR: INVALID DATA FORMAT."},
      {"", "2025-03-10", "ERROR: INVALID DATA FORMAT."},  // the default cleared
      {"2025-03-01", "2025-3-1x", "ERROR: INVALID DATA FORMAT."},
      {"2025-03-10", "2025-03-01", "ERROR: INVALID CHRONOLOGY."},
  };
  ASSERT_TRUE(flow.expect("Select period:"));
  // Picked once, before the loop: after an error plivex returns to the start date and not to the
  // choice of period.
  flow.pick(k_period_custom);
  for (const auto& attempt : attempts) {
    ASSERT_TRUE(flow.expect("Start date (YYYY-MM-DD):")) << attempt.start;
    flow.answer(attempt.start);
    ASSERT_TRUE(flow.expect("End date (YYYY-MM-DD):")) << attempt.start;
    flow.answer(attempt.end);
    ASSERT_TRUE(flow.expect(attempt.error)) << plivex->screen();
    // The dates are checked before anything is fetched, so the count stays at the sign-in after
    // each attempt.
    EXPECT_TRUE(service.requests().size() == 1u) << "only the sign-in before a valid period";
  }
  // A valid pair after four refusals must give the full report, so nothing of the earlier answers
  // may linger.
  ASSERT_TRUE(flow.expect("Start date (YYYY-MM-DD):"));
  flow.answer("2025-03-01");
  ASSERT_TRUE(flow.expect("End date (YYYY-MM-DD):"));
  flow.answer("2025-03-10");
  ASSERT_TRUE(flow.expect("TOTAL HOURS: 14.67")) << plivex->screen();
  ASSERT_TRUE(flow.expect("What would you like to do?"));
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
}

TEST(ReportFlow, EveryPresetFetchesItsWindowsAndReportsThePeriod) {
  struct Case {
    int steps;
    const char* name;
    std::function<year_month_day(year_month_day)> start_of;
  };
  // The first number is the preset's place in the menu. For 10 March 2025 the starts are
  // 2024-03-10, 2025-02-08, 2025-03-01 and 2025-01-01. Day counts go through sys_days because
  // year_month_day has no arithmetic in days.
  const Case cases[] = {
      {0, "Last 365 days",
       [](year_month_day t) { return year_month_day{sys_days{t} - days{365}}; }},
      {1, "Last 30 days", [](year_month_day t) { return year_month_day{sys_days{t} - days{30}}; }},
      {2, "This Month", [](year_month_day t) { return t.year() / t.month() / 1; }},
      {3, "This Year", [](year_month_day t) { return t.year() / January / 1; }},
  };
  const auto day_key = [](year_month_day date) {
    // Ten characters and the terminator fit easily for a four-digit year.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return std::string(text);
  };
  // plivex runs with TZ=UTC.
  const auto utc_today = [] { return year_month_day{floor<days>(system_clock::now())}; };

  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  // One request at a time: the service sees them in the order they are made.
  launch.env["PLIVEX_MAX_PARALLEL"] = "1";
  auto plivex = launch.start();
  Flow flow(*plivex);
  // Taken once, so that each expected start, path and period line is worked out from the same day.
  const year_month_day today = utc_today();
  std::size_t seen_requests = 1;  // the sign-in
  for (const auto& c : cases) {
    ASSERT_TRUE(flow.expect("SELECT ACTION:")) << c.name;
    flow.pick(k_menu_calculate);
    ASSERT_TRUE(flow.expect("SELECT TEMPORAL RANGE:")) << c.name;
    flow.pick(c.steps);
    ASSERT_TRUE(flow.expect("INITIALIZING DATA RETRIEVAL...")) << c.name;
    const std::string start = day_key(c.start_of(today));
    const std::string period = "PERIOD: " + start + " TO " + day_key(today);
    // Either ending will do, since a preset may or may not cover days with records; the requests
    // compared below show which period was asked for.
    ASSERT_TRUE(plivex->wait_until(
        [&] {
          const std::string out = flow.unseen();
          return out.find(period) != std::string::npos ||
                 out.find("WARNING: NO LOG ENTRIES DETECTED.") != std::string::npos;
        },
        k_flow_wait))
        << c.name << "\n"
        << plivex->screen();

    const auto requests = service.requests();
    ASSERT_GT(requests.size(), seen_requests);
    std::vector<std::string> want;
    // Past shifts are fetched in windows 60 days apart, counted back from today while the offset
    // is within the span. A span of 365 gives offsets 0, 60 and so on to 360, seven requests; a
    // span of 30 gives just the one for today.
    const int span = static_cast<int>((sys_days{today} - sys_days{c.start_of(today)}).count());
    for (int i = 0; i <= span; i += 60) {
      want.push_back("/actualshifts/past/" + day_key(year_month_day{sys_days{today} - days{i}}));
    }
    // The period request comes after the windows. The comparison is by order, which holds because
    // the launch allows one request at a time.
    want.push_back("/shifts/period/" + start + "/" + day_key(today));
    std::vector<std::string> got;
    // Starts after the requests already accounted for, so each preset is compared with its own
    // alone.
    for (std::size_t i = seen_requests; i < requests.size(); ++i) {
      got.push_back(requests[i]["path"]);
    }
    EXPECT_EQ(got, want) << c.name;
    seen_requests = requests.size();
  }
  ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  if (utc_today() != today) {
    GTEST_SKIP() << "the day changed during the run";
  }
}

// A scenario for the fake service and the one line that both the report and the export must answer
// it with.
struct EmptyCase {
  const char* name;
  nlohmann::json scenario;
  const char* line;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class EmptyResult : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyResult, ReportAndExportShowOnlyTheirLine) {
  const EmptyCase& c = GetParam();
  FakeServiceProcess service(c.scenario);
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  auto plivex = launch.start();
  Flow flow(*plivex);
  ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  // Both actions run in one session, which also shows that the first one's failure or empty result
  // leads back to a working menu.
  for (int action : {k_menu_calculate, k_menu_export}) {
    flow.pick(action);
    enter_custom_range(flow, true, "2025-03-01", "2025-03-10");
    ASSERT_TRUE(flow.expect(c.line)) << plivex->screen();
    ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  }
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  // Escape sequences are removed first, since one in the middle of a phrase would keep the search
  // from finding it.
  const std::string shown = without_escapes(plivex->raw_output());
  // The missing format question shows that an export with nothing to write stops before asking how
  // to write it.
  for (const char* absent :
       {"LOG ENTRIES: ACTUAL", "SUMMARY STATISTICS", "SELECT EXPORT FORMAT:"}) {
    EXPECT_EQ(shown.find(absent), std::string::npos) << absent;
  }
  EXPECT_TRUE(file_names(launch.work_dir.path()).empty());
}

// The first case fails both data routes but leaves the sign-in alone. In the second, each record
// drops out for a different reason: marked absent despite its 8 hours, neither hours nor a
// check-in, and dated after the period.
INSTANTIATE_TEST_SUITE_P(
    Flows, EmptyResult,
    ::testing::Values(
        EmptyCase{"EveryRequestFails",
                  {{"routes", {{"past", {{"status", 500}}}, {"period", {{"status", 500}}}}}},
                  "FATAL ERROR: DATA RETRIEVAL FAILURE."},
        EmptyCase{
            "NoRecordCounts",
            records_scenario(nlohmann::json::array({
                {{"Date", "2025-03-04T09:00:00"}, {"ActualShiftHours", 8}, {"IsAbsent", true}},
                {{"Date", "2025-03-05T09:00:00"}},
                {{"Date", "2025-04-01T09:00:00"}, {"ActualShiftHours", 8}},
            })),
            "WARNING: NO LOG ENTRIES DETECTED."}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace plivex::testing::report_flow_test
