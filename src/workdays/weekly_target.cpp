// SPDX-License-Identifier: MIT
#include "workdays/weekly_target.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "workdays/digits.hpp"

namespace plivex::workdays {

namespace {

// Whether digits with at most one point name zero.
bool names_zero(std::string_view text) {
  return text.find_first_not_of("0.") == std::string_view::npos;
}

// Whether digits with at most one point name more hours than a week holds,
// read exactly: "168.00000000000000000001" does, though it reads as the
// double 168.
bool exceeds_a_week(std::string_view text) {
  const std::string_view whole = text.substr(0, text.find('.'));
  const std::string_view fraction =
      whole.size() < text.size() ? text.substr(whole.size() + 1) : std::string_view();
  const std::string_view significant =
      whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
  constexpr std::string_view k_week = "168";
  static_assert(k_max_weekly_target == 168.0);
  if (significant.size() != k_week.size() || significant != k_week) {
    return significant.size() > k_week.size() ||
           (significant.size() == k_week.size() && significant > k_week);
  }
  return fraction.find_first_not_of('0') != std::string_view::npos;
}

}  // namespace

bool valid_weekly_target(double hours) { return contract::valid_weekly_hours(hours); }

std::optional<double> read_weekly_target(std::string_view text) {
  // A minus sign can only come before zero, which then reads as 0.
  const bool minus = text.starts_with('-');
  if (minus) {
    text.remove_prefix(1);
  }
  // Digits with at most one decimal point or comma among them, read as a
  // point; from_chars alone would also take exponents, "inf" and "nan".
  std::string number;
  bool point = false;
  bool digit = false;
  for (const char c : text) {
    if ((c == '.' || c == ',') && !point) {
      point = true;
      number += '.';
    } else if (is_digit(c)) {
      digit = true;
      number += c;
    } else {
      return std::nullopt;
    }
  }
  if (!digit || (minus && !names_zero(number)) || exceeds_a_week(number)) {
    return std::nullopt;
  }
  // A value too small to be told from 0 leaves `hours` at 0.
  double hours = 0.0;
  const char* const end = number.data() + number.size();
  if (std::from_chars(number.data(), end, hours).ptr != end || !valid_weekly_target(hours)) {
    return std::nullopt;
  }
  return hours;
}

void measure_against_target(std::span<Bucket> buckets, double weekly_hours, unsigned days_a_week) {
  // Adding zero turns a target of -0 into 0, which prints without a sign.
  weekly_hours += 0.0;
  double balance = 0.0;
  for (Bucket& bucket : buckets) {
    // Weekly hours x days / days a week, in that order, so that a whole week
    // of the pattern asks exactly the weekly hours.
    bucket.target = days_a_week == 0 ? 0.0
                                     : weekly_hours * static_cast<double>(bucket.target_days) /
                                           static_cast<double>(days_a_week);
    bucket.difference = bucket.hours - bucket.target;
    balance += bucket.difference;
    bucket.balance = balance;
  }
}

}  // namespace plivex::workdays
