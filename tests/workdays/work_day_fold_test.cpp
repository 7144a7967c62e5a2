// SPDX-License-Identifier: MIT
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "workdays/aggregation.hpp"
#include "workdays/local_date_time.hpp"
#include "support/test_time_zones.hpp"

namespace plivex::workdays::work_day_fold_test {
namespace {

using Json = nlohmann::ordered_json;
using testing::local;

const Period k_march{local(2026, 3, 1), local(2026, 3, 31)};
const calendar::Date k_end_of_march = calendar::calendar_date(k_march.end);

std::vector<std::pair<std::string, std::string>> summary(const WorkDays& days) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [date, day] : days) {
    out.emplace_back(calendar::day_key(date),
                     std::to_string(day.hours) + " " + day.text.value().dump());
  }
  return out;
}

// The client folds each response as it arrives; a day whose records straddle
// two responses, and a day that comes back later, must fold as in one list.
TEST(WorkDayFold, FoldingResponseByResponseEqualsFoldingTheWholeList) {
  const auto records = Json::parse(R"([
    {"Date": "2026-03-05T00:00:00", "ActualShiftHours": 4, "ActualShiftText": "Kasse"},
    {"Date": "2026-03-04T00:00:00", "Hours": 3, "ActivityName": "Lager"},
    {"Date": "2026-03-04T00:00:00", "Hours": 2.5, "ActivityName": "Bageri"},
    {"Date": "2026-04-04T00:00:00", "Hours": 9},
    {"Date": "2026-03-05T00:00:00", "CheckInOutShiftHours": 1.25, "ActivityName": "Frugt"},
    {"Date": "2026-03-04T00:00:00", "StartTime": "2026-03-04T08:00:00"}
  ])")
                           .get<std::vector<Json>>();
  const WorkDays whole = fold_work_days(records, k_march, k_end_of_march, plivex::testing::utc()).worked;

  WorkDayFold fold(k_march, k_end_of_march, plivex::testing::utc());
  for (const auto& response : {std::vector<Json>(records.begin(), records.begin() + 2),
                               std::vector<Json>(records.begin() + 2, records.end())}) {
    for (const Json& record : response) {
      fold.add(record);
    }
    fold.commit();
  }
  EXPECT_EQ(summary(std::move(fold).take().worked), summary(whole));
  ASSERT_EQ(whole.size(), 2u);
  EXPECT_EQ(calendar::day_key(whole.entries()[0].first), "2026-03-05");
  EXPECT_DOUBLE_EQ(whole.entries()[0].second.hours, 5.25);
  EXPECT_EQ(whole.entries()[0].second.text, "Kasse");
  EXPECT_EQ(calendar::day_key(whole.entries()[1].first), "2026-03-04");
  EXPECT_DOUBLE_EQ(whole.entries()[1].second.hours, 5.5);
  EXPECT_EQ(whole.entries()[1].second.text, "Lager");
}

TEST(WorkDayFold, NothingAddedGivesNoDays) {
  EXPECT_TRUE(WorkDayFold(k_march, k_end_of_march, plivex::testing::utc()).take().worked.empty());
}

// A response found faulty after some of its records were folded is withdrawn:
// neither its hours nor its descriptions remain, nor do uncommitted records.
TEST(WorkDayFold, WithdrawnRecordsLeaveNoTrace) {
  const auto record = [](const char* date, double hours, const char* text) {
    return Json{{"Date", date}, {"Hours", hours}, {"ActivityName", text}};
  };
  WorkDayFold fold(k_march, k_end_of_march, plivex::testing::utc());
  fold.add(record("2026-03-04T08:00:00", 2, "first"));
  fold.commit();
  fold.add(record("2026-03-04T12:00:00", 3, "withdrawn"));
  fold.add(record("2026-03-05T08:00:00", 4, "withdrawn"));
  fold.withdraw();
  fold.add(record("2026-03-05T08:00:00", 1, "sent again"));
  fold.add(record("2026-03-05T09:00:00", 1.5, "same day"));
  fold.commit();
  fold.add(record("2026-03-06T08:00:00", 8, "never committed"));

  const std::vector<std::pair<std::string, std::string>> want = {
      {"2026-03-04", "2.000000 \"first\""}, {"2026-03-05", "2.500000 \"sent again\""}};
  EXPECT_EQ(summary(std::move(fold).take().worked), want);
}

std::vector<std::pair<std::string, std::string>> absences_of(const Absences& absences) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [date, text] : absences) {
    out.emplace_back(calendar::day_key(date), text.value().dump());
  }
  return out;
}

FoldedDays fold(const char* records, calendar::Date today = k_end_of_march) {
  return fold_work_days(Json::parse(records).get<std::vector<Json>>(), k_march, today,
                        plivex::testing::utc());
}

// A record dated after today is planned, not worked, whatever the period;
// today's records count as they come.
TEST(WorkDayFold, NeverCountsADayAfterTodayAsWorked) {
  const FoldedDays folded = fold(R"([
    {"Date": "2026-03-16T08:00:00", "Hours": 7.5},
    {"Date": "2026-03-17T23:59:00", "Hours": 2},
    {"Date": "2026-03-18T00:00:00", "Hours": 8},
    {"StartTime": "2026-03-20T08:00:00", "EndTime": "2026-03-20T16:00:00"},
    {"Date": "2026-03-19", "IsAbsent": true, "ActivityName": "Ferie"}
  ])",
                                 calendar::calendar_date(local(2026, 3, 17)));
  const std::vector<std::pair<std::string, std::string>> worked = {
      {"2026-03-16", "7.500000 \"WORKED\""}, {"2026-03-17", "2.000000 \"WORKED\""}};
  EXPECT_EQ(summary(folded.worked), worked);
  EXPECT_EQ(folded.unreadable, 0U);
  // Planned leave stays known as an absence.
  EXPECT_EQ(absences_of(folded.absences),
            (std::vector<std::pair<std::string, std::string>>{{"2026-03-19", "\"Ferie\""}}));
}

// Absence records are kept beside the worked days, one description per day
// (the first), and never count as worked: a day may have both.
TEST(WorkDayFold, KeepsAbsencesBesideTheWorkedDays) {
  const FoldedDays folded = fold(R"([
    {"Date": "2026-03-05", "IsAbsent": true, "Hours": 7.4, "ActualShiftText": "",
     "ActivityName": "Sygdom"},
    {"Date": "2026-03-05", "IsAbsent": true, "ActivityName": "Ferie"},
    {"Date": "2026-03-06", "IsAbsent": "yes", "ActualShiftText": "Ferie", "CheckInTime": "x"},
    {"Date": "2026-03-09", "IsAbsent": 1},
    {"Date": "2026-03-10", "IsAbsent": true, "Hours": 1e308},
    {"Date": "2026-03-06", "Hours": 3, "ActivityName": "Kasse"},
    {"Date": "2026-04-01", "IsAbsent": true, "ActivityName": "Ferie"},
    {"Date": "2026-03-11", "IsAbsent": false, "Hours": 8}
  ])");
  const std::vector<std::pair<std::string, std::string>> absences = {
      {"2026-03-05", "\"Sygdom\""},
      {"2026-03-06", "\"Ferie\""},
      {"2026-03-09", "\"ABSENT\""},
      {"2026-03-10", "\"ABSENT\""}};
  EXPECT_EQ(absences_of(folded.absences), absences);
  const std::vector<std::pair<std::string, std::string>> worked = {
      {"2026-03-06", "3.000000 \"Kasse\""}, {"2026-03-11", "8.000000 \"WORKED\""}};
  EXPECT_EQ(summary(folded.worked), worked);
  EXPECT_EQ(folded.unreadable, 0U);
}

// Hours that are not finite or exceed 24 for each day the record spans are
// skipped for every output alike and counted, once committed.
TEST(WorkDayFold, SkipsAndCountsUnreadableHours) {
  WorkDayFold staged(k_march, k_end_of_march, plivex::testing::utc());
  for (const char* record : {
           R"({"Date": "2026-03-05", "ActualShiftHours": 1e308})",
           R"({"Date": "2026-03-06", "ActualShiftHours": 1e308})",
           R"({"Date": "2026-03-07", "Hours": 24.5})",
           R"({"Date": "2026-03-08", "Hours": -25, "StartTime": "2026-03-08T08:00"})",
           R"({"Date": "2026-03-09", "Hours": 24, "CheckInTime": "x"})",
           R"({"StartTime": "2026-03-10T08:00", "EndTime": "2026-03-11T14:00"})",
           R"({"Date": "2026-03-12", "Hours": -1e308})",
       }) {
    staged.add(Json::parse(record));
  }
  staged.commit();
  staged.add(Json::parse(R"({"Date": "2026-03-13", "Hours": 100})"));
  staged.withdraw();
  const FoldedDays folded = std::move(staged).take();
  // The last record shows no sign of work, so it is no worked record at all.
  EXPECT_EQ(folded.unreadable, 4U);
  const std::vector<std::pair<std::string, std::string>> worked = {
      {"2026-03-09", "24.000000 \"WORKED\""}, {"2026-03-10", "30.000000 \"WORKED\""}};
  EXPECT_EQ(summary(folded.worked), worked);
}

}  // namespace
}  // namespace plivex::workdays::work_day_fold_test
