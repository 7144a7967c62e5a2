// SPDX-License-Identifier: MIT
#include "app/machine_time_zone.hpp"

#include <ctime>
#include <limits>

namespace plivex::app {

// Takes the offset from the tm_gmtoff that localtime_r fills in, positive east of Greenwich: two
// hours ahead of UTC gives 7200.
std::chrono::seconds MachineTimeZone::utc_offset(std::chrono::sys_seconds instant) const {
  const auto count = instant.time_since_epoch().count();
  // Checked before the cast, which could turn the count into a different instant where time_t is
  // narrower.
  if (count < std::numeric_limits<std::time_t>::min() ||
      count > std::numeric_limits<std::time_t>::max()) {
    return std::chrono::seconds{0};
  }
  const auto seconds = static_cast<std::time_t>(count);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) {
    return std::chrono::seconds{0};
  }
  return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace plivex::app
