// SPDX-License-Identifier: MIT
#include "contract/day_range.hpp"

#include <gtest/gtest.h>

#include "support/dates.hpp"

namespace plivex::contract {
namespace {

using plivex::testing::date;

// Reads texts as a single day or as two days joined by "..", and compares the range, or the
// problem, with a table of cases. A single day becomes a range that starts and ends on it, and two
// equal days are accepted too. Spaces, missing zeros, a third day or a day that does not exist
// make the whole text fail.
TEST(ReadDayRange, ReadsADayOrAnInclusiveRangeStrictly) {
  struct Case {
    const char* text;
    std::optional<DayRange> want;
    // Rows that expect a failure and name no problem expect not_a_day. Only the reversed range,
    // whose two days are both valid, needs another value.
    DayRangeProblem problem = DayRangeProblem::not_a_day;
  };
  const Case cases[] = {
      {"2026-12-24", DayRange{date("2026-12-24"), date("2026-12-24")}},
      {"2026-07-06..2026-07-24", DayRange{date("2026-07-06"), date("2026-07-24")}},
      {"2026-07-06..2026-07-06", DayRange{date("2026-07-06"), date("2026-07-06")}},
      {"2026-12-28..2027-01-01", DayRange{date("2026-12-28"), date("2027-01-01")}},
      {"2026-07-24..2026-07-06", std::nullopt, DayRangeProblem::ends_before_it_starts},
      {"", std::nullopt},
      {"2026-02-30", std::nullopt},
      {"2026-7-6", std::nullopt},
      {"2026-07-06 ", std::nullopt},
      {"2026-07-06...2026-07-24", std::nullopt},
      {"2026-07-06..", std::nullopt},
      {"..2026-07-24", std::nullopt},
      {"2026-07-06 .. 2026-07-24", std::nullopt},
      {"2026-07-06-2026-07-24", std::nullopt},
      {"2026-07", std::nullopt},
      {"2026-07-06..2026-07-24..2026-08-01", std::nullopt},
  };
  for (const Case& c : cases) {
    const DayRangeReading reading = read_day_range(c.text);
    EXPECT_EQ(reading.range, c.want) << '"' << c.text << '"';
    // The problem means something only when there is no range, so it is not compared for texts
    // that read well.
    if (!c.want) {
      EXPECT_EQ(reading.problem, c.problem) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace plivex::contract
