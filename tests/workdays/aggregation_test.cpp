// SPDX-License-Identifier: MIT
#include "workdays/aggregation.hpp"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"
#include "workdays/local_date_time.hpp"
#include "support/test_time_zones.hpp"

namespace plivex::workdays::aggregation_test {
namespace {

using Json = nlohmann::ordered_json;
using testing::local;

// Checks how fold_work_days turns raw JSON records into worked days: which records count, which
// date each falls on, what hours it adds and which description the day shows. The tests hand JSON
// text to fold, mostly through tables of Case run by expect_cases; fold parses it, calls
// fold_work_days and flattens the worked days into Day values in the order they come. The cases
// turn on whether a member is set: null, false, the number 0 and the empty string are not, while
// the texts "0" and "false" are.
struct Day {
  std::string key;
  double hours;
  Json text;

  // Hours are compared exactly, so expected values should be ones a double holds exactly, such as
  // 7.5 or 6.25. The text compares as JSON, which keeps the number 7 apart from the string "7".
  bool operator==(const Day&) const = default;
  // Lets a failed comparison print the days in readable form; dump keeps the quotes around
  // strings, so a number and a string look different.
  friend std::ostream& operator<<(std::ostream& out, const Day& day) {
    return out << day.key << ' ' << day.hours << ' ' << day.text.dump();
  }
};

// The end is midnight at the start of 31 March, but the period still covers that whole day,
// because its bounds count as calendar days.
const Period k_march{local(2026, 3, 1), local(2026, 3, 31)};

// The defaults are March 2026 and UTC, so a case names a period or zone only when it depends on
// one.
std::vector<Day> fold(const char* records_json, const Period& period = k_march,
                      const calendar::TimeZone& zone = plivex::testing::utc()) {
  const auto records = Json::parse(records_json).get<std::vector<Json>>();
  std::vector<Day> days;
  // Today is the period's last day: every day of it can be worked.
  for (const auto& [date, day] :
       fold_work_days(records, period, calendar::calendar_date(period.end), zone).worked) {
    // Nothing is sorted here, so a test also sees the order in which the days were returned.
    days.push_back({calendar::day_key(date), day.hours, day.text.value()});
  }
  return days;
}

struct Case {
  const char* name;
  const char* records;
  std::vector<Day> want;
};

// A mismatch is reported with the case's name and does not stop the cases after it.
void expect_cases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(fold(c.records), c.want) << c.name;
  }
}

// A later record adds hours to its day but changes neither its description nor its place: 5 March
// gets 1 + 3 = 4 and stays ahead of 2 March, whose record comes between the two. A description
// that is not text keeps its JSON type, as the number 7 does.
TEST(FoldWorkDays, SumsADayAndKeepsItsFirstDescription) {
  expect_cases({
      {"two records, one day",
       R"([{"Date": "2026-03-05T08:00", "ActualShiftHours": 4, "ActualShiftText": "Early"},
           {"Date": "2026-03-05T14:00", "ActualShiftHours": 3.5, "ActualShiftText": "Late"}])",
       {{"2026-03-05", 7.5, "Early"}}},
      {"days in the order of their first record",
       R"([{"Date": "2026-03-05", "Hours": 1}, {"Date": "2026-03-02", "Hours": 2},
           {"Date": "2026-03-05", "Hours": 3}, {"Date": "2026-03-03", "Hours": 4}])",
       {{"2026-03-05", 4, "WORKED"}, {"2026-03-02", 2, "WORKED"}, {"2026-03-03", 4, "WORKED"}}},
      {"description: first set of text, activity, else WORKED; other values pass through",
       R"([{"Date": "2026-03-01", "Hours": 1, "ActualShiftText": "", "ActivityName": "Till"},
           {"Date": "2026-03-02", "Hours": 1, "ActualShiftText": null},
           {"Date": "2026-03-03", "Hours": 1, "ActualShiftText": 7, "ActivityName": "Till"}])",
       {{"2026-03-01", 1, "Till"}, {"2026-03-02", 1, "WORKED"}, {"2026-03-03", 1, 7}}},
  });
}

// Being set decides which member dates the record, and being readable decides whether the record
// survives. An empty Date is passed over for StartTime, but "soon" or the number 20260308 is set,
// so the search ends there and the record is dropped. An unreadable EndTime costs only the hours
// worked out from the times: 10 March still counts, with 0.
TEST(FoldWorkDays, DatesARecordByItsFirstSetDateMemberOnly) {
  expect_cases({
      {"check-in time alone dates it",
       R"([{"CheckInTime": "2026-03-07T09:00"}])",
       {{"2026-03-07", 0, "WORKED"}}},
      {"an empty Date gives way to StartTime",
       R"([{"Date": "", "StartTime": "2026-03-08T09:00", "Hours": 2}])",
       {{"2026-03-08", 2, "WORKED"}}},
      {"an unreadable Date is not retried with StartTime",
       R"([{"Date": "soon", "StartTime": "2026-03-08T09:00", "Hours": 2}])",
       {}},
      {"a date member that is not text reads as unreadable",
       R"([{"Date": 20260308, "StartTime": "2026-03-08T09:00", "Hours": 2},
           {"Date": "2026-03-09", "EndTime": {"at": 1}, "Hours": 2},
           {"Date": "2026-03-10", "StartTime": "2026-03-10T08:00", "EndTime": 5}])",
       {{"2026-03-09", 2, "WORKED"}, {"2026-03-10", 0, "WORKED"}}},
      {"no date at all", R"([{"Hours": 8, "CheckInTime": ""}])", {}},
      {"records that are not objects are skipped",
       R"([42, "2026-03-05", null, [{"Date": "2026-03-05", "Hours": 1}],
           {"Date": "2026-03-05", "Hours": 1}])",
       {{"2026-03-05", 1, "WORKED"}}},
  });
}

TEST(FoldWorkDays, KeepsWholeFirstAndLastDaysOfThePeriod) {
  // The period starts at noon and ends at 08:00, yet records at 01:00 on the first day and 23:00
  // on the last are kept, since only dates are compared. The record at 23:30-05:00 is already 5
  // March in UTC, but its stated date is 4 March, so it falls outside.
  const Period period{local(2026, 3, 5, 12), local(2026, 3, 6, 8)};
  EXPECT_EQ(fold(R"([{"Date": "2026-03-04T23:59:59.999999", "Hours": 1},
                     {"Date": "2026-03-05T01:00", "Hours": 2},
                     {"Date": "2026-03-06T23:00", "Hours": 3},
                     {"Date": "2026-03-07T00:00", "Hours": 4}])",
                 period),
            (std::vector<Day>{{"2026-03-05", 2, "WORKED"}, {"2026-03-06", 3, "WORKED"}}));
  // A record dated in another zone keeps its stated calendar date.
  EXPECT_EQ(fold(R"([{"Date": "2026-03-04T23:30:00-05:00", "Hours": 1}])", period),
            std::vector<Day>{});
}

// The search for hours stops at the first set member, whatever its value. The number 0 is not set,
// so the next member is read; the text "0" is set, so Hours: 5 is ignored and the times give 10:00
// - 08:00 = 2. With offsets on both times the instants count: 08:00+01:00 is 07:00Z, and 16:00Z is
// 9 hours later. The CheckInTime "x" is there only as a sign of work, without which a record of 0
// hours would not count.
TEST(FoldWorkDays, TakesHoursFromTheFirstSetMemberThenFromTheTimes) {
  expect_cases({
      {"zero gives way to the next member",
       R"([{"Date": "2026-03-05", "ActualShiftHours": 0, "CheckInOutShiftHours": 7.5,
            "Hours": 9}])",
       {{"2026-03-05", 7.5, "WORKED"}}},
      {"decimal text and true",
       R"([{"Date": "2026-03-05", "Hours": "6.25"}, {"Date": "2026-03-06", "Hours": true}])",
       {{"2026-03-05", 6.25, "WORKED"}, {"2026-03-06", 1, "WORKED"}}},
      {"start and end when there are no hours",
       R"([{"StartTime": "2026-03-05T08:00", "EndTime": "2026-03-05T16:30"}])",
       {{"2026-03-05", 8.5, "WORKED"}}},
      {"start and end with offsets give the elapsed time",
       R"([{"StartTime": "2026-03-05T08:00+01:00", "EndTime": "2026-03-05T16:00Z"}])",
       {{"2026-03-05", 9, "WORKED"}}},
      {"the text 0 is set: later members are not read, the times are",
       R"([{"Date": "2026-03-05", "ActualShiftHours": "0", "Hours": 5,
            "StartTime": "2026-03-05T08:00", "EndTime": "2026-03-05T10:00"},
           {"Date": "2026-03-06", "ActualShiftHours": "0", "Hours": 5, "CheckInTime": "x"}])",
       {{"2026-03-05", 2, "WORKED"}, {"2026-03-06", 0, "WORKED"}}},
      {"text that is not a number counts 0 and ends the search",
       R"([{"Date": "2026-03-05", "ActualShiftHours": "abc", "Hours": 5, "CheckInTime": "x"},
           {"Date": "2026-03-06", "ActualShiftHours": [1], "Hours": 5, "CheckInTime": "x"}])",
       {{"2026-03-05", 0, "WORKED"}, {"2026-03-06", 0, "WORKED"}}},
      {"an end before the start is not clamped",
       R"([{"StartTime": "2026-03-05T18:00", "EndTime": "2026-03-05T16:00"}])",
       {{"2026-03-05", -2, "WORKED"}}},
      {"a pair with one offset, or an unreadable end, gives no hours",
       R"([{"StartTime": "2026-03-05T08:00", "EndTime": "2026-03-05T16:00Z"},
           {"StartTime": "2026-03-06T08:00", "EndTime": "/Date(-1)/"}])",
       {{"2026-03-05", 0, "WORKED"}, {"2026-03-06", 0, "WORKED"}}},
  });
}

// Hours above zero are enough for a record to count; with zero or negative hours it needs a set
// StartTime, CheckInTime or ActualStartTime. That is why -2 hours count on 5, 6 and 7 March but
// not on 8 March, where nothing else is set.
TEST(FoldWorkDays, CountsOnlyRecordsWithASignOfWorkAndNoAbsence) {
  expect_cases({
      {"check-in alone counts with no hours",
       R"([{"Date": "2026-03-05", "CheckInTime": "2026-03-05T09:00"}])",
       {{"2026-03-05", 0, "WORKED"}}},
      {"negative hours count only beside a sign of work",
       R"([{"Date": "2026-03-05", "ActualShiftHours": -2, "StartTime": "2026-03-05T08:00"},
           {"Date": "2026-03-06", "ActualShiftHours": -2, "CheckInTime": "2026-03-06T08:00"},
           {"Date": "2026-03-07", "ActualShiftHours": -2, "ActualStartTime": 1},
           {"Date": "2026-03-08", "ActualShiftHours": -2}])",
       {{"2026-03-05", -2, "WORKED"}, {"2026-03-06", -2, "WORKED"}, {"2026-03-07", -2, "WORKED"}}},
      {"nothing set is nothing worked",
       R"([{"Date": "2026-03-05", "Hours": 0, "ActualStartTime": false, "CheckInTime": ""}])",
       {}},
      {"any set IsAbsent excludes, even the text false",
       R"([{"Date": "2026-03-05", "Hours": 8, "IsAbsent": true},
           {"Date": "2026-03-06", "Hours": 8, "IsAbsent": "false"},
           {"Date": "2026-03-07", "Hours": 8, "IsAbsent": false},
           {"Date": "2026-03-08", "Hours": 8, "IsAbsent": null}])",
       {{"2026-03-07", 8, "WORKED"}, {"2026-03-08", 8, "WORKED"}}},
      {"out of the period: an empty result",
       R"([{"Date": "2026-02-28", "Hours": 8}, {"Date": "2026-04-01", "Hours": 8}])",
       {}},
  });
}

// Times in the /Date(...)/ form are first turned into local clock times and then subtracted, so
// the result is 05:30 - 01:30 = 4. This differs from ISO times with offsets, which give the
// elapsed time.
TEST(FoldWorkDays, CountsWallClockHoursAcrossTheSpringChange) {
  // 00:30 to 03:30 UTC on 29 March 2026: three hours elapse, the Copenhagen
  // clock moves from 01:30 to 05:30.
  EXPECT_EQ(fold(R"([{"StartTime": "/Date(1774744200000+0100)/",
                      "EndTime": "/Date(1774755000000+0200)/"}])",
                 k_march, plivex::testing::copenhagen()),
            (std::vector<Day>{{"2026-03-29", 4, "WORKED"}}));
}

}  // namespace
}  // namespace plivex::workdays::aggregation_test
