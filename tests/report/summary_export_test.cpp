// SPDX-License-Identifier: MIT
#include "report/summary_export.hpp"

#include <limits>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/dates.hpp"
#include "workdays/local_date_time.hpp"

namespace plivex::report {
namespace {

using plivex::testing::date;
using plivex::testing::local;

// Two months, the second without a worked day and the first with a day of
// leave, against 37.5 hours a week.
workdays::Summary two_months(std::optional<double> weekly_target) {
  workdays::WorkDays days;
  // Added later date first. The two days sum to 7.333 + 8.125 = 15.458, which the exports show as
  // 15.46.
  days.add(date("2026-01-30"), {7.333, "WORKED"});
  days.add(date("2026-01-05"), {8.125, "WORKED"});
  // 6 January is a Tuesday without hours, so it counts both as a day off, which lowers the target,
  // and as an absent day.
  const workdays::Absences absences = {{date("2026-01-06"), workdays::Description("Ferie")}};
  // The period starts and ends mid-month, and the buckets are cut to it: January begins on the 5th
  // and February ends on the 3rd.
  return workdays::summarize(days, absences, {local(2026, 1, 5), local(2026, 2, 3)},
                             workdays::Grouping::month, {.weekly_hours = weekly_target},
                             date("2026-02-03"));
}

std::string csv(const workdays::Summary& summary) {
  std::ostringstream out;
  write_summary_csv(out, summary);
  return out.str();
}

std::string json(const workdays::Summary& summary) {
  std::ostringstream out;
  write_summary_json(out, summary);
  return out.str();
}

// Without a weekly target the columns target, difference and balance are left out altogether
// rather than left empty. With 37.5 hours a week a weekday is worth 7.5, so January's 19 remaining
// weekdays make 142.50 and February's two make 15.00. The balance carries over from row to row:
// -127.04 - 15.00 = -142.04.
TEST(SummaryCsv, OneRowPerBucketFiguresToTwoDecimals) {
  EXPECT_EQ(csv(two_months(std::nullopt)),
            "period,start,end,days,hours,days_off,absent_days\r\n"
            "2026-01,2026-01-05,2026-01-31,2,15.46,1,1\r\n"
            "2026-02,2026-02-01,2026-02-03,0,0.00,0,0\r\n");
  // 20 weekdays in January from the 5th, one of them off, 2 in February to the 3rd.
  EXPECT_EQ(csv(two_months(37.5)),
            "period,start,end,days,hours,target,difference,balance,days_off,absent_days\r\n"
            "2026-01,2026-01-05,2026-01-31,2,15.46,142.50,-127.04,-127.04,1,1\r\n"
            "2026-02,2026-02-01,2026-02-03,0,0.00,15.00,-15.00,-142.04,0,0\r\n");
}

// A weekly target of -0 (from config.json or --target) is 0 in every figure.
TEST(SummaryCsv, AZeroTargetHasNoSign) {
  // Negative zero equals zero in a comparison but prints with a minus sign. Zero is still a
  // target, unlike nullopt, so the three columns stay and the difference is simply the hours.
  EXPECT_EQ(csv(two_months(-0.0)),
            "period,start,end,days,hours,target,difference,balance,days_off,absent_days\r\n"
            "2026-01,2026-01-05,2026-01-31,2,15.46,0.00,15.46,15.46,1,1\r\n"
            "2026-02,2026-02-01,2026-02-03,0,0.00,0.00,0.00,15.46,0,0\r\n");
}

// The text itself is compared because 142.50 and 0.00 must keep two decimals, which a parsed
// number no longer shows. The day counts are plain integers.
TEST(SummaryJson, AnArrayOfObjectsInTheColumnsOrderAndALineBreak) {
  EXPECT_EQ(json(two_months(37.5)),
            "[\n"
            "    {\n"
            "        \"period\": \"2026-01\",\n"
            "        \"start\": \"2026-01-05\",\n"
            "        \"end\": \"2026-01-31\",\n"
            "        \"days\": 2,\n"
            "        \"hours\": 15.46,\n"
            "        \"target\": 142.50,\n"
            "        \"difference\": -127.04,\n"
            "        \"balance\": -127.04,\n"
            "        \"days_off\": 1,\n"
            "        \"absent_days\": 1\n"
            "    },\n"
            "    {\n"
            "        \"period\": \"2026-02\",\n"
            "        \"start\": \"2026-02-01\",\n"
            "        \"end\": \"2026-02-03\",\n"
            "        \"days\": 0,\n"
            "        \"hours\": 0.00,\n"
            "        \"target\": 15.00,\n"
            "        \"difference\": -15.00,\n"
            "        \"balance\": -142.04,\n"
            "        \"days_off\": 0,\n"
            "        \"absent_days\": 0\n"
            "    }\n"
            "]\n");
  // Without a target the day counts follow the hours, and it parses as JSON.
  const auto parsed = nlohmann::ordered_json::parse(json(two_months(std::nullopt)));
  ASSERT_EQ(parsed.size(), 2U);
  // dump() writes the members in the order they were parsed, so this checks their order as well as
  // their values.
  EXPECT_EQ(parsed[0].dump(),
            R"({"period":"2026-01","start":"2026-01-05","end":"2026-01-31","days":2,"hours":15.46,)"
            R"("days_off":1,"absent_days":1})");
}

// JSON has no way to write infinity, so null stands in its place and the output can still be
// parsed.
TEST(SummaryJson, FiguresThatAreNotNumbersAreNull) {
  workdays::WorkDays days;
  days.add(date("2026-01-05"), {std::numeric_limits<double>::infinity(), "WORKED"});
  // The period is one Monday, so the year's only bucket holds a single weekday: 40 / 5 = 8 hours
  // of target.
  const auto summary = workdays::summarize(days, {}, {local(2026, 1, 5), local(2026, 1, 5)},
                                           workdays::Grouping::year, {.weekly_hours = 40.0},
                                           date("2026-01-05"));
  const auto parsed = nlohmann::ordered_json::parse(json(summary));
  EXPECT_TRUE(parsed[0]["hours"].is_null());
  EXPECT_TRUE(parsed[0]["difference"].is_null());
  // The target does not depend on the hours worked, so it stays a number while the difference,
  // which does, becomes null.
  EXPECT_EQ(parsed[0]["target"], 8.0);
}

}  // namespace
}  // namespace plivex::report
