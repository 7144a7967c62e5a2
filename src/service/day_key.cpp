// SPDX-License-Identifier: MIT
#include "service/day_key.hpp"

#include <cstddef>

namespace plivex::service {

std::string day_key(LocalDateTime date_time) {
  // Written by hand: the fold makes one for every run of records of a day.
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(date_time)};
  std::string key = "0000-00-00";
  const auto put = [&key](std::size_t at, std::size_t width, unsigned value) {
    for (std::size_t i = at + width; i-- > at;) {
      key[i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
  };
  put(0, 4, static_cast<unsigned>(static_cast<int>(date.year())));
  put(5, 2, static_cast<unsigned>(date.month()));
  put(8, 2, static_cast<unsigned>(date.day()));
  return key;
}

}  // namespace plivex::service
