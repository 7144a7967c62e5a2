// SPDX-License-Identifier: MIT
#include "workdays/day_counts.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "workdays/easter_2026.hpp"

namespace plivex::workdays {
namespace {

using plivex::testing::date;

// Three weeks from Monday 30 March 2026, with the days of Easter2026.
struct Easter2026Weeks : plivex::testing::Easter2026 {
  std::vector<Bucket> buckets = {{"2026-W14", date("2026-03-30"), date("2026-04-05")},
                                 {"2026-W15", date("2026-04-06"), date("2026-04-12")},
                                 {"2026-W16", date("2026-04-13"), date("2026-04-19")}};

  // Each bucket as "target days/days off/of them absence/absent days", and
  // "after" when it lies wholly after today.
  std::string counted(calendar::Date today) {
    count_contract_days(buckets,
                        contract::ContractDays(contract, date("2026-03-30"), date("2026-04-19")),
                        worked, absences, today);
    std::string out;
    for (const Bucket& bucket : buckets) {
      out += bucket.after_today ? "after "
                                : std::to_string(bucket.target_days) + '/' +
                                      std::to_string(bucket.days_off) + '/' +
                                      std::to_string(bucket.absence_days_off) + '/' +
                                      std::to_string(bucket.absent_days) + ' ';
    }
    return out;
  }
};

TEST(CountContractDays, TakesHolidaysOwnDaysOffAndAbsencesOffTheWorkingDays) {
  // Week 14: Monday and Wednesday ask for hours; the own day off on Tuesday
  // and the two holidays are off, worked or not. Week 15 through Wednesday:
  // Easter Monday and Tuesday's absence are off, Wednesday's half day is not.
  EXPECT_EQ(Easter2026Weeks().counted(date("2026-04-08")), "2/3/0/0 1/2/1/2 after ");
  // Through the weekend the Saturday's absence counts, but on no working day.
  EXPECT_EQ(Easter2026Weeks().counted(date("2026-04-12")), "2/3/0/0 3/2/1/3 after ");
  EXPECT_EQ(Easter2026Weeks().counted(date("2026-04-19")), "2/3/0/0 3/2/1/3 4/1/1/1 ");
  EXPECT_EQ(Easter2026Weeks().counted(date("2026-03-29")), "after after after ");
}

TEST(CountContractDays, FollowsThePatternAndTheAbsenceSetting) {
  Easter2026Weeks four_days;
  four_days.contract.work_days = contract::WorkPattern::none()
                                     .with(std::chrono::Monday)
                                     .with(std::chrono::Tuesday)
                                     .with(std::chrono::Wednesday)
                                     .with(std::chrono::Thursday);
  four_days.contract.absence_reduces_target = false;
  four_days.contract.holidays = nullptr;
  // Without holidays and with absences asking for hours, only the own day
  // off is off.
  EXPECT_EQ(four_days.counted(date("2026-04-19")), "3/1/0/0 4/0/0/3 4/0/0/1 ");
}

}  // namespace
}  // namespace plivex::workdays
