// SPDX-License-Identifier: MIT
#include "workdays/weekly_target.hpp"

#include <charconv>
#include <cmath>

#include "calendar/weekday_count.hpp"
#include "workdays/digits.hpp"

namespace plivex::workdays {

bool valid_weekly_target(double hours) {
  return std::isfinite(hours) && hours >= 0.0 && hours <= k_max_weekly_target;
}

std::optional<double> read_weekly_target(std::string_view text) {
  // Digits with at most one point among them; from_chars alone would also
  // take exponents, "inf" and "nan".
  bool point = false;
  bool digit = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (is_digit(c)) {
      digit = true;
    } else {
      return std::nullopt;
    }
  }
  double hours = 0.0;
  if (!digit ||
      std::from_chars(text.data(), text.data() + text.size(), hours).ptr != text.data() + text.size() ||
      !valid_weekly_target(hours)) {
    return std::nullopt;
  }
  return hours;
}

void measure_against_target(std::span<Bucket> buckets, double weekly_hours) {
  double balance = 0.0;
  for (Bucket& bucket : buckets) {
    const auto weekdays = static_cast<double>(calendar::weekdays_between(bucket.start, bucket.end));
    bucket.target = weekly_hours * weekdays / 5.0;
    bucket.difference = bucket.hours - bucket.target;
    balance += bucket.difference;
    bucket.balance = balance;
  }
}

}  // namespace plivex::workdays
