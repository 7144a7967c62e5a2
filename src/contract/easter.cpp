// SPDX-License-Identifier: MIT
#include "contract/easter.hpp"

namespace plivex::contract {

// Places the year in the 19-year lunar cycle to find the spring full moon, steps on to the
// following Sunday, and splits the sum into month and day.
calendar::Date easter_sunday(std::chrono::year year) {
  // Meeus's rendering of the anonymous algorithm; every step is integer
  // arithmetic on non-negative values.
  const int y = static_cast<int>(year);
  const int golden = y % 19;
  const int century = y / 100;
  const int in_century = y % 100;
  const int skipped_leaps = century / 4;
  const int leap_rest = century % 4;
  const int moon_fix = (century + 8) / 25;
  const int moon_shift = (century - moon_fix + 1) / 3;
  const int epact = (19 * golden + century - skipped_leaps - moon_shift + 15) % 30;
  // The dividend never goes below 32 - 29 - 3 = 0, so the remainder is not negative.
  const int weekday_fix = (32 + 2 * leap_rest + 2 * (in_century / 4) - epact - in_century % 4) % 7;
  const int correction = (golden + 11 * epact + 22 * weekday_fix) / 451;
  // For 2024 epact is 4, weekday_fix 5 and correction 0: 123 / 31 = 3 and 123 % 31 + 1 = 31, so 31
  // March.
  const int month = (epact + weekday_fix - 7 * correction + 114) / 31;
  const int day = (epact + weekday_fix - 7 * correction + 114) % 31 + 1;
  return calendar::Date{year / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
}

}  // namespace plivex::contract
