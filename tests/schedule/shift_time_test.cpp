// SPDX-License-Identifier: MIT
#include "schedule/shift_time.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/test_time_zones.hpp"

namespace plivex::schedule {
namespace {

using Json = nlohmann::ordered_json;

// Whatever the form, the result is the same instant on the given zone's clock; 16:00 at -05:00 is
// 21:00 UTC and so 22:00 in Copenhagen.
TEST(ReadShiftTime, EachFormOnTheZonesClock) {
  struct Case {
    Json member;
    const char* want;  // nullptr: no time
  };
  // The bare number near the end equals the first epoch value, yet gives no time: only text is
  // read.
  const Case cases[] = {
      {"/Date(1774731600000)/", "2026-03-28T22:00:00+01:00"},
      {"/Date(1774731600000-0500)/", "2026-03-28T22:00:00+01:00"},  // the offset is no part of it
      {"2026-03-29T04:00:00Z", "2026-03-29T06:00:00+02:00"},
      {"2026-03-28T16:00-05:00", "2026-03-28T22:00:00+01:00"},
      {"2026-03-29T02:30", "2026-03-29T03:30:00+02:00"},  // a skipped reading
      {"2026-10-25T02:30", "2026-10-25T02:30:00+02:00"},  // a repeated one: the first
      {"2026-03-28", "2026-03-28T00:00:00+01:00"},
      {"9999-12-31T23:30-01:00", nullptr},  // year 10000 here
      {"0001-01-01T00:30+02:00", nullptr},  // year 0 here
      {"", nullptr},
      {"tomorrow", nullptr},
      {1774731600000, nullptr},
      {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const auto time = read_shift_time(&c.member, plivex::testing::copenhagen());
    if (c.want == nullptr) {
      EXPECT_FALSE(time) << c.member;
    } else {
      // Ends the test rather than dereference an empty result.
      ASSERT_TRUE(time) << c.member;
      EXPECT_EQ(calendar::iso_text(*time), c.want) << c.member;
    }
  }
  // A null pointer stands for a member that is absent, unlike the last case above, which is
  // present and JSON null.
  EXPECT_FALSE(read_shift_time(nullptr, plivex::testing::copenhagen()));
}

}  // namespace
}  // namespace plivex::schedule
