// SPDX-License-Identifier: MIT
#include "calendar/day_key.hpp"

#include <cstddef>

namespace plivex::calendar {

std::string day_key(Date date) {
  // Written by hand: a report or an export makes one for every day it shows.
  const std::chrono::year_month_day ymd{date};
  std::string key = "0000-00-00";
  const auto put = [&key](std::size_t at, std::size_t width, unsigned value) {
    for (std::size_t i = at + width; i-- > at;) {
      key[i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
  };
  put(0, 4, static_cast<unsigned>(static_cast<int>(ymd.year())));
  put(5, 2, static_cast<unsigned>(ymd.month()));
  put(8, 2, static_cast<unsigned>(ymd.day()));
  return key;
}

std::optional<Date> read_day_key(std::string_view key) {
  if (key.size() != 10 || key[4] != '-' || key[7] != '-') {
    return std::nullopt;
  }
  unsigned fields[3] = {0, 0, 0};
  unsigned* field = fields;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (i == 4 || i == 7) {
      ++field;
      continue;
    }
    if (key[i] < '0' || key[i] > '9') {
      return std::nullopt;
    }
    *field = *field * 10 + static_cast<unsigned>(key[i] - '0');
  }
  const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(fields[0])},
                                         std::chrono::month{fields[1]},
                                         std::chrono::day{fields[2]}};
  if (fields[0] < 1 || !date.ok()) {
    return std::nullopt;
  }
  return Date{date};
}

}  // namespace plivex::calendar
