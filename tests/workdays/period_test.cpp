// SPDX-License-Identifier: MIT
#include "workdays/period.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "workdays/local_date_time.hpp"

namespace plivex::workdays {
namespace {

using testing::local;

TEST(ReadCustomDate, ReadsYearMonthDayAtMidnight) {
  struct Case {
    std::string input;
    std::optional<LocalDateTime> want;
  };
  const std::vector<Case> cases{
      {"2026-03-05", local(2026, 3, 5)},
      {"2026-3-5", local(2026, 3, 5)},
      {"2026-03-5", local(2026, 3, 5)},
      {"2026-3-05", local(2026, 3, 5)},
      {"2026-12-31", local(2026, 12, 31)},
      {"2024-02-29", local(2024, 2, 29)},
      {"2026-03- 5", local(2026, 3, 5)},
      {"2026-3- 5", local(2026, 3, 5)},
      // Blanks anywhere else, or before two digits.
      {"2026-03- 15", std::nullopt},
      {"2026-03-  5", std::nullopt},
      {"2026- 3-05", std::nullopt},
      {" 2026-03-05", std::nullopt},
      {"2026-03-05 ", std::nullopt},
      {"2026-03 -05", std::nullopt},
      // Dates that do not exist.
      {"2026-02-30", std::nullopt},
      {"2025-02-29", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-0-10", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-03-00", std::nullopt},
      {"2026-03- 0", std::nullopt},
      {"2026-03-32", std::nullopt},
      {"0000-01-01", std::nullopt},
      // Wrong shape or extra text.
      {"", std::nullopt},
      {"26-03-05", std::nullopt},
      {"02026-03-05", std::nullopt},
      {"2026-003-05", std::nullopt},
      {"2026-03-005", std::nullopt},
      {"2026/03/05", std::nullopt},
      {"20260305", std::nullopt},
      {"2026-03-05T00:00", std::nullopt},
      {"2026-03-05x", std::nullopt},
      {"+2026-03-05", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_custom_date(c.input), c.want) << '"' << c.input << '"';
  }
}

TEST(PresetPeriod, CountsWholeDaysAndKeepsTheTimeOfDay) {
  struct Case {
    std::string choice;
    LocalDateTime now;
    std::optional<Period> want;
  };
  const auto march_31 = local(2026, 3, 31, 14, 5, 6, 789);
  const auto new_year = local(2026, 1, 1, 9, 30);
  const auto leap_march_1 = local(2024, 3, 1, 8, 15);
  const std::vector<Case> cases{
      {"This Month", march_31, Period{local(2026, 3, 1, 14, 5, 6, 789), march_31}},
      {"This Year", march_31, Period{local(2026, 1, 1, 14, 5, 6, 789), march_31}},
      {"Last 30 days", march_31, Period{local(2026, 3, 1, 14, 5, 6, 789), march_31}},
      {"Last 365 days", march_31, Period{local(2025, 3, 31, 14, 5, 6, 789), march_31}},
      {"This Year", new_year, Period{new_year, new_year}},
      {"This Month", new_year, Period{new_year, new_year}},
      {"Last 365 days", leap_march_1, Period{local(2023, 3, 2, 8, 15), leap_march_1}},
      {"Custom range...", march_31, std::nullopt},
      {"this month", march_31, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(preset_period(c.choice, c.now), c.want) << c.choice;
  }
}

TEST(PeriodChoices, AreTheFiveInOrder) {
  EXPECT_EQ(period_choices(),
            (std::vector<std::string>{"Last 365 days", "Last 30 days", "This Month", "This Year",
                                      "Custom range..."}));
}

// The command line's names: the presets as the dialogue's choices give them,
// and the whole previous calendar month.
TEST(NamedPeriod, PresetsAndTheWholePreviousMonth) {
  struct Case {
    std::string name;
    LocalDateTime now;
    std::optional<Period> want;
  };
  const auto march_31 = local(2026, 3, 31, 14, 5);
  const std::vector<Case> cases{
      {"last-month", march_31, Period{local(2026, 2, 1), local(2026, 2, 28)}},
      {"last-month", local(2024, 3, 1, 0, 0), Period{local(2024, 2, 1), local(2024, 2, 29)}},
      {"last-month", local(2025, 1, 10, 23, 59), Period{local(2024, 12, 1), local(2024, 12, 31)}},
      {"last-30-days", march_31, preset_period("Last 30 days", march_31)},
      {"last-365-days", march_31, preset_period("Last 365 days", march_31)},
      {"this-month", march_31, preset_period("This Month", march_31)},
      {"this-year", march_31, preset_period("This Year", march_31)},
      {"Last 30 days", march_31, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(named_period(c.name, c.now), c.want) << c.name;
  }
  EXPECT_EQ(period_names().size(), 5u);
}

}  // namespace
}  // namespace plivex::workdays
