// SPDX-License-Identifier: MIT
#include "calendar/time_zone.hpp"

#include <algorithm>

#include "calendar/day_key.hpp"
#include "calendar/label_digits.hpp"

namespace plivex::calendar {
namespace {

using namespace std::chrono;

seconds offset_at(const TimeZone& zone, Instant instant) {
  return zone.utc_offset(floor<seconds>(instant));
}

}  // namespace

ZonedTime zoned_time(const TimeZone& zone, Instant instant) {
  const seconds offset = offset_at(zone, instant);
  return ZonedTime{LocalDateTime{instant.time_since_epoch()} + offset, offset};
}

std::string iso_text(const ZonedTime& time) {
  const hh_mm_ss clock{floor<seconds>(time.wall - calendar_date(time.wall))};
  std::string text = day_key(time.wall) + "T00:00:00+00:00";
  put_digits(text, 11, 2, static_cast<unsigned>(clock.hours().count()));
  put_digits(text, 14, 2, static_cast<unsigned>(clock.minutes().count()));
  put_digits(text, 17, 2, static_cast<unsigned>(clock.seconds().count()));
  const hh_mm_ss offset{time.utc_offset};
  text[19] = offset.is_negative() ? '-' : '+';
  put_digits(text, 20, 2, static_cast<unsigned>(offset.hours().count()));
  put_digits(text, 23, 2, static_cast<unsigned>(offset.minutes().count()));
  if (offset.seconds().count() != 0) {
    text += ":00";
    put_digits(text, 26, 2, static_cast<unsigned>(offset.seconds().count()));
  }
  return text;
}

Instant instant_at(const TimeZone& zone, LocalDateTime wall) {
  // The offsets a day either side bound the ones the reading can have, as
  // no zone changes its offset twice within two days.
  const Instant as_utc{wall.time_since_epoch()};
  const seconds before = offset_at(zone, as_utc - days{1});
  const seconds after = offset_at(zone, as_utc + days{1});
  const Instant with_before = as_utc - before;
  const Instant with_after = as_utc - after;
  const bool before_holds = offset_at(zone, with_before) == before;
  const bool after_holds = offset_at(zone, with_after) == after;
  if (before_holds && after_holds) {
    return std::min(with_before, with_after);
  }
  if (after_holds) {
    return with_after;
  }
  // The reading holds with the earlier offset, or falls in a gap.
  return with_before;
}

}  // namespace plivex::calendar
