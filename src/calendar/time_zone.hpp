// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>

#include "calendar/local_date_time.hpp"

namespace plivex::calendar {

// A moment in time, to the microsecond, independent of any time zone.
using Instant = std::chrono::sys_time<std::chrono::microseconds>;

// The rules of a time zone: which offset from UTC is in force when. The real
// one reads the machine's zone; tests give one of fixed rules.
class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // The offset from UTC in force at `instant`: local time is UTC plus it.
  virtual std::chrono::seconds utc_offset(std::chrono::sys_seconds instant) const = 0;
};

// An instant as a zone's clock reads it, and the offset then in force.
struct ZonedTime {
  LocalDateTime wall;
  std::chrono::seconds utc_offset{0};

  Instant instant() const {
    return Instant{wall.time_since_epoch()} - utc_offset;
  }
  bool operator==(const ZonedTime&) const = default;
};

// How `zone`'s clock reads `instant`.
ZonedTime zoned_time(const TimeZone& zone, Instant instant);

// The reading in ISO 8601 with its offset, to the second:
// "2026-03-28T22:00:00+01:00" (an offset with seconds, before 1900 in some
// zones, gives them too: "+00:50:20"). Years 0 to 9999.
std::string iso_text(const ZonedTime& time);

// The instant at which `zone`'s clock reads `wall`. A reading that occurs
// twice, in the hour repeated when the clocks go back, names the first of
// the two; one that never occurs, in the hour skipped when they go forward,
// is taken with the offset in force before the gap (so 02:30 on a night the
// clocks go from 02:00 to 03:00 is 03:30), as iCalendar reads local times.
Instant instant_at(const TimeZone& zone, LocalDateTime wall);

}  // namespace plivex::calendar
