// SPDX-License-Identifier: MIT
#include "workdays/day_span.hpp"

#include <gtest/gtest.h>

#include "support/dates.hpp"

namespace plivex::workdays {
namespace {

using testing::date;

// Turns one word into the inclusive first and last day it names, or nullopt when it names none.
// Each row passes its word through read_day_span with the same fixed today, which only the
// relative words depend on.
TEST(ReadDaySpan, EveryFormFromItsFirstDayToItsLast) {
  struct Case {
    const char* word;
    std::optional<DaySpan> want;
  };
  // The first of a month after a 28-day February, so yesterday has to cross a month's end.
  const calendar::Date today = date("2026-03-01");
  // Weeks follow ISO years, so 2020-W53 ends in 2021 and 2025-W01 begins in 2024. 2021 has 52
  // weeks, which makes its W53 invalid.
  const Case cases[] = {
      {"2026-03-05", DaySpan{date("2026-03-05"), date("2026-03-05")}},
      {"2026-3-5", DaySpan{date("2026-03-05"), date("2026-03-05")}},
      {"2026-02", DaySpan{date("2026-02-01"), date("2026-02-28")}},
      {"2024-02", DaySpan{date("2024-02-01"), date("2024-02-29")}},
      // A month or a week may leave out its leading zero, as a date may.
      {"2026-2", DaySpan{date("2026-02-01"), date("2026-02-28")}},
      {"2026-W9", DaySpan{date("2026-02-23"), date("2026-03-01")}},
      {"2026-0", std::nullopt},
      {"2026-W0", std::nullopt},
      {"2026-x", std::nullopt},
      {"2025", DaySpan{date("2025-01-01"), date("2025-12-31")}},
      {"2026-W10", DaySpan{date("2026-03-02"), date("2026-03-08")}},
      {"2020-W53", DaySpan{date("2020-12-28"), date("2021-01-03")}},
      {"2025-W01", DaySpan{date("2024-12-30"), date("2025-01-05")}},
      {"today", DaySpan{today, today}},
      {"yesterday", DaySpan{date("2026-02-28"), date("2026-02-28")}},
      {"2021-W53", std::nullopt},
      {"2026-13", std::nullopt},
      {"2026-02-30", std::nullopt},
      {"0000", std::nullopt},
      {"Today", std::nullopt},
      {"tomorrow", std::nullopt},
      {"last-month", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_day_span(c.word, today), c.want) << c.word;
  }
}

}  // namespace
}  // namespace plivex::workdays
