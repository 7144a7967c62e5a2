// SPDX-License-Identifier: MIT
#include "calendar/month_year.hpp"

#include "calendar/label_digits.hpp"

namespace plivex::calendar {

using namespace std::chrono;

// Writes month and year labels over templates of zeros and reads them back by exact length. The
// month reader leaves its first four characters to the year reader, so both refuse year 0 and
// anything but digits.
std::string month_label(year_month month) {
  std::string label = "0000-00";
  put_digits(label, 0, 4, static_cast<unsigned>(static_cast<int>(month.year())));
  put_digits(label, 5, 2, static_cast<unsigned>(month.month()));
  return label;
}

std::optional<year_month> read_month_label(std::string_view text) {
  if (text.size() != 7 || text[4] != '-') {
    return std::nullopt;
  }
  const auto number = read_year_label(text.substr(0, 4));
  const auto month_number = read_digits(text.substr(5, 2));
  // The range is tested before a month is built, because chrono would hold 13 without complaint.
  if (!number || !month_number || *month_number < 1 || *month_number > 12) {
    return std::nullopt;
  }
  return *number / month{*month_number};
}

std::string year_label(year year) {
  std::string label = "0000";
  put_digits(label, 0, 4, static_cast<unsigned>(static_cast<int>(year)));
  return label;
}

std::optional<year> read_year_label(std::string_view text) {
  // The length test comes first, as read_digits alone would accept "26".
  const auto number = text.size() == 4 ? read_digits(text) : std::nullopt;
  if (!number || *number < 1) {
    return std::nullopt;
  }
  return year{static_cast<int>(*number)};
}

}  // namespace plivex::calendar
