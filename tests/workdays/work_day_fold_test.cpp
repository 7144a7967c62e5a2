// SPDX-License-Identifier: MIT
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "workdays/aggregation.hpp"
#include "workdays/local_date_time.hpp"

namespace plivex::workdays {
namespace {

using Json = nlohmann::ordered_json;
using testing::local;

const Period k_march{local(2026, 3, 1), local(2026, 3, 31)};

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
  const WorkDays whole = fold_work_days(records, k_march);

  WorkDayFold fold(k_march);
  for (const auto& response : {std::vector<Json>(records.begin(), records.begin() + 2),
                               std::vector<Json>(records.begin() + 2, records.end())}) {
    for (const Json& record : response) {
      fold.add(record);
    }
    fold.commit();
  }
  EXPECT_EQ(summary(std::move(fold).take()), summary(whole));
  ASSERT_EQ(whole.size(), 2u);
  EXPECT_EQ(calendar::day_key(whole.entries()[0].first), "2026-03-05");
  EXPECT_DOUBLE_EQ(whole.entries()[0].second.hours, 5.25);
  EXPECT_EQ(whole.entries()[0].second.text, "Kasse");
  EXPECT_EQ(calendar::day_key(whole.entries()[1].first), "2026-03-04");
  EXPECT_DOUBLE_EQ(whole.entries()[1].second.hours, 5.5);
  EXPECT_EQ(whole.entries()[1].second.text, "Lager");
}

TEST(WorkDayFold, NothingAddedGivesNoDays) { EXPECT_TRUE(WorkDayFold(k_march).take().empty()); }

// A response found faulty after some of its records were folded is withdrawn:
// neither its hours nor its descriptions remain, nor do uncommitted records.
TEST(WorkDayFold, WithdrawnRecordsLeaveNoTrace) {
  const auto record = [](const char* date, double hours, const char* text) {
    return Json{{"Date", date}, {"Hours", hours}, {"ActivityName", text}};
  };
  WorkDayFold fold(k_march);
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
  EXPECT_EQ(summary(std::move(fold).take()), want);
}

}  // namespace
}  // namespace plivex::workdays
