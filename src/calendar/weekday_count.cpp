// SPDX-License-Identifier: MIT
#include "calendar/weekday_count.hpp"

namespace plivex::calendar {

using namespace std::chrono;

long weekdays_between(Date first, Date last) {
  if (last < first) {
    return 0;
  }
  const long span = (last - first).count() + 1;
  long count = span / 7 * 5;
  // The days past the whole weeks, from the first day's weekday on.
  const unsigned opening = weekday{first}.iso_encoding();  // Monday 1 ... Sunday 7
  for (long i = 0; i < span % 7; ++i) {
    if ((opening - 1 + static_cast<unsigned>(i)) % 7 < 5) {
      ++count;
    }
  }
  return count;
}

}  // namespace plivex::calendar
