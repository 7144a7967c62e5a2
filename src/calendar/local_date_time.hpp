// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace plivex::calendar {

// A local date-time to the microsecond, as the wall clock reads it.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// A calendar date, with no time of day.
using Date = std::chrono::local_days;

// The calendar date of a date-time, read as it stands.
inline Date calendar_date(LocalDateTime date_time) {
  return std::chrono::floor<std::chrono::days>(date_time);
}

}  // namespace plivex::calendar
