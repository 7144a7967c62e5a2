// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <ostream>

#include "calendar/day_key.hpp"
#include "workdays/date_time.hpp"

namespace plivex::testing {

// A local date-time from its fields, for writing expectations briefly.
inline calendar::LocalDateTime local(int year, unsigned month, unsigned day, int hour = 0,
                                     int minute = 0, int second = 0, int micros = 0) {
  using namespace std::chrono;
  // The calendar day becomes midnight and the clock fields are added to it, so nothing is
  // range-checked: 30 February 2026 would come out as 2 March, and hour 24 as the next midnight.
  return calendar::LocalDateTime{local_days{std::chrono::year{year} / month / day}} + hours{hour} +
         minutes{minute} + seconds{second} + microseconds{micros};
}

}  // namespace plivex::testing

namespace plivex::workdays {

// Readable failure messages for date-times.
inline void PrintTo(const ServiceDateTime& value, std::ostream* out) {
  using namespace std::chrono;
  // What is left after the calendar day is taken off is the time of day, printed as whole hours
  // and then the rest in microseconds: 14:05:06.000789 shows as 14h+306000789us.
  const auto since_midnight = value.wall - calendar::calendar_date(value.wall);
  *out << calendar::day_key(value.wall) << ' '
       << hh_mm_ss<microseconds>(since_midnight).hours().count() << "h+"
       << duration_cast<microseconds>(since_midnight % hours{1}).count() << "us";
  // Printed only when present, so a value without an offset looks different from one whose offset
  // is zero.
  if (value.utc_offset) {
    *out << " offset " << value.utc_offset->count() << 's';
  }
}

}  // namespace plivex::workdays
