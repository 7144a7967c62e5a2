// SPDX-License-Identifier: MIT
#include "workdays/shift_hours.hpp"
#include "support/test_time_zones.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace plivex::workdays {
namespace {

using Json = nlohmann::ordered_json;

// A record may bring up to 24 hours for each calendar day from its start to
// its end, in either direction; one without both times spans one day.
TEST(ShiftHours, AreReadableUpTo24HoursForEachDaySpanned) {
  struct Case {
    const char* record;
    double hours;
    bool readable;
  };
  const Case cases[] = {
      {R"({"Hours": 24})", 24, true},
      {R"({"Hours": -24})", -24, true},
      {R"({"Hours": 24.01})", 24.01, false},
      {R"({"Hours": 1e308})", 1e308, false},
      {R"({"StartTime": "2026-03-05T20:00", "EndTime": "2026-03-07T08:00"})", 36, true},
      {R"({"Hours": 72, "StartTime": "2026-03-05T20:00", "EndTime": "2026-03-07T08:00"})", 72,
       true},
      {R"({"Hours": 73, "StartTime": "2026-03-05T20:00", "EndTime": "2026-03-07T08:00"})", 73,
       false},
      {R"({"StartTime": "2026-03-07T08:00", "EndTime": "2026-03-05T20:00"})", -36, true},
      // Times that do not read span one day.
      {R"({"Hours": 30, "StartTime": "2026-03-05T20:00", "EndTime": "later"})", 30, false},
      {R"({"Hours": 30, "StartTime": "2026-03-05T20:00"})", 30, false},
  };
  for (const Case& c : cases) {
    const Json record = Json::parse(c.record);
    const ShiftHours hours = shift_hours(read_shift_record(record), 24.0, plivex::testing::utc());
    EXPECT_DOUBLE_EQ(hours.hours, c.hours) << c.record;
    EXPECT_EQ(hours.readable, c.readable) << c.record;
  }
}

}  // namespace
}  // namespace plivex::workdays
