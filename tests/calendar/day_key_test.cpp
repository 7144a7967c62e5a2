// SPDX-License-Identifier: MIT
#include "calendar/day_key.hpp"

#include <gtest/gtest.h>

namespace plivex::calendar {
namespace {

using namespace std::chrono;

// Checks the day key in both directions: dates written with zero-padded fields, and text read back
// to a date or to nullopt.
TEST(DayKey, PadsEveryFieldAndIgnoresTheTimeOfDay) {
  // The microseconds are one short of an hour, so this is 23:59:59.999999; rounding instead of
  // truncating to the day would give 2026-03-06.
  const LocalDateTime late{local_days{2026y / 3 / 5} + hours{23} + microseconds{3'599'999'999}};
  EXPECT_EQ(day_key(late), "2026-03-05");
  EXPECT_EQ(day_key(Date{987y / 11 / 20}), "0987-11-20");
}

TEST(ReadDayKey, TakesExactlyTheKeysItWrites) {
  struct Case {
    const char* key;
    std::optional<Date> want;
  };
  // Shape and calendar are both tested: "2026-3-05" is a character short, while "2026-02-29" is
  // well formed but 2026 is no leap year.
  const Case cases[] = {
      {"2026-03-05", Date{2026y / 3 / 5}}, {"2024-02-29", Date{2024y / 2 / 29}},
      {"0001-01-01", Date{1y / 1 / 1}},    {"9999-12-31", Date{9999y / 12 / 31}},
      {"2026-02-29", std::nullopt},  // not in the calendar
      {"2026-13-01", std::nullopt},        {"2026-00-10", std::nullopt},
      {"0000-01-01", std::nullopt},        {"2026-3-05", std::nullopt},
      {"2026-03-05 ", std::nullopt},       {"2026/03/05", std::nullopt},
      {"2026-0a-05", std::nullopt},        {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_day_key(c.key), c.want) << c.key;
  }
}

}  // namespace
}  // namespace plivex::calendar
