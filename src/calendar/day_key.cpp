// SPDX-License-Identifier: MIT
#include "calendar/day_key.hpp"

#include "calendar/label_digits.hpp"

namespace plivex::calendar {

// Converts dates to fixed-width day keys and back, with digits at offsets 0, 5 and 8 and dashes at
// 4 and 7. Writing fills in a template of zeros; reading checks the shape, then the digits, then
// that the date exists.
std::string day_key(Date date) {
  // Written by hand: a report or an export makes one for every day it shows.
  const std::chrono::year_month_day ymd{date};
  std::string key = "0000-00-00";
  // Four digits hold years up to 9999; 12026 would come out as 2026.
  put_digits(key, 0, 4, static_cast<unsigned>(static_cast<int>(ymd.year())));
  put_digits(key, 5, 2, static_cast<unsigned>(ymd.month()));
  put_digits(key, 8, 2, static_cast<unsigned>(ymd.day()));
  return key;
}

std::optional<Date> read_day_key(std::string_view key) {
  if (key.size() != 10 || key[4] != '-' || key[7] != '-') {
    return std::nullopt;
  }
  const auto year_number = read_digits(key.substr(0, 4));
  const auto month_number = read_digits(key.substr(5, 2));
  const auto day_number = read_digits(key.substr(8, 2));
  if (!year_number || !month_number || !day_number) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(*year_number)},
                                         std::chrono::month{*month_number},
                                         std::chrono::day{*day_number}};
  // ok() rejects dates such as 2023-02-29, but chrono accepts year 0, which needs its own test.
  if (*year_number < 1 || !date.ok()) {
    return std::nullopt;
  }
  return Date{date};
}

}  // namespace plivex::calendar
