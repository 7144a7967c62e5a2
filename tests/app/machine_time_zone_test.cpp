// SPDX-License-Identifier: MIT
#include "app/machine_time_zone.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"
#include "support/test_time_zones.hpp"

namespace plivex::app {
namespace {

using namespace std::chrono;

TEST(MachineTimeZone, FollowsTheZoneThatTzNames) {
  // Every hour of two years, the 2026 changes among them, against the rules
  // the tests use for Copenhagen.
  const testing::ScopedEnv tz("TZ", "Europe/Copenhagen");
  const MachineTimeZone zone;
  for (sys_seconds at = sys_days{2025y / 1 / 1}; at < sys_days{2027y / 1 / 1}; at += hours{1}) {
    ASSERT_EQ(zone.utc_offset(at), testing::copenhagen().utc_offset(at))
        << at.time_since_epoch().count();
  }
}

TEST(MachineTimeZone, WestOfUtcAndWithoutAZone) {
  {
    const testing::ScopedEnv tz("TZ", "America/New_York");
    const MachineTimeZone zone;
    EXPECT_EQ(zone.utc_offset(sys_days{2026y / 1 / 15}), -hours{5});
    EXPECT_EQ(zone.utc_offset(sys_days{2026y / 7 / 15}), -hours{4});
    // The clocks go back at 06:00 UTC on the first Sunday of November.
    EXPECT_EQ(calendar::instant_at(zone, local_days{2026y / 11 / 1} + hours{1} + minutes{30}),
              calendar::Instant{sys_days{2026y / 11 / 1} + hours{5} + minutes{30}});
  }
  const testing::ScopedEnv tz("TZ", "UTC");
  EXPECT_EQ(MachineTimeZone().utc_offset(sys_days{2026y / 7 / 15}), seconds{0});
}

}  // namespace
}  // namespace plivex::app
