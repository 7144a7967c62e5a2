// SPDX-License-Identifier: MIT
#include "calendar/month_year.hpp"

#include <gtest/gtest.h>

namespace plivex::calendar {
namespace {

using namespace std::chrono;

// Checks that month and year labels are written with zero-padded fields and that the readers
// return nullopt for text in another form.
TEST(MonthYearLabels, PadTheirFields) {
  EXPECT_EQ(month_label(2026y / March), "2026-03");
  EXPECT_EQ(month_label(987y / December), "0987-12");
  EXPECT_EQ(year_label(2026y), "2026");
  EXPECT_EQ(year_label(987y), "0987");
}

TEST(MonthYearLabels, ReadBackOnlyTheirOwnForm) {
  struct MonthCase {
    const char* text;
    std::optional<year_month> want;
  };
  // The whole text has to match: "2026-03-01" starts with a good month label but is refused for
  // what follows it.
  const MonthCase months[] = {
      {"2026-03", 2026y / March}, {"0001-01", 1y / January}, {"2026-13", std::nullopt},
      {"2026-00", std::nullopt},  {"2026-3", std::nullopt},  {"0000-03", std::nullopt},
      {"2026-03-01", std::nullopt}, {"2026/03", std::nullopt},
  };
  for (const MonthCase& c : months) {
    EXPECT_EQ(read_month_label(c.text), c.want) << c.text;
  }
  struct YearCase {
    const char* text;
    std::optional<year> want;
  };
  // "+202" has the right length of four, so a check of length alone would let it through, as would
  // a number parser that takes a sign.
  const YearCase years[] = {
      {"2026", 2026y}, {"0001", 1y},          {"0000", std::nullopt},
      {"26", std::nullopt}, {"20266", std::nullopt}, {"+202", std::nullopt},
  };
  for (const YearCase& c : years) {
    EXPECT_EQ(read_year_label(c.text), c.want) << c.text;
  }
}

}  // namespace
}  // namespace plivex::calendar
