// SPDX-License-Identifier: MIT
#include "workdays/day_span.hpp"

#include <string>

#include "calendar/iso_week.hpp"
#include "calendar/month_year.hpp"
#include "workdays/digits.hpp"
#include "workdays/period.hpp"

namespace plivex::workdays {

using namespace std::chrono;

namespace {

// A month "2026-1" or a week "2026-W1" with its number's leading zero put
// in, as a date "2026-1-5" may leave it out; any other word as it is.
std::string with_leading_zero(std::string_view word) {
  const std::size_t number = word.size() > 5 && word[5] == 'W' ? 6 : 5;
  const bool one_digit = word.size() == number + 1 && word[4] == '-' && is_digit(word[number]);
  std::string padded(word);
  if (one_digit) {
    padded.insert(number, 1, '0');
  }
  return padded;
}

}  // namespace

std::optional<DaySpan> read_day_span(std::string_view word, calendar::Date today) {
  if (word == k_today_word) {
    return DaySpan{today, today};
  }
  if (word == k_yesterday_word) {
    return DaySpan{today - days{1}, today - days{1}};
  }
  if (const auto date = read_custom_date(word)) {
    return DaySpan{calendar::calendar_date(*date), calendar::calendar_date(*date)};
  }
  const std::string label = with_leading_zero(word);
  if (const auto week = calendar::read_week_label(label)) {
    const calendar::Date monday = calendar::first_day(*week);
    return DaySpan{monday, monday + days{6}};
  }
  if (const auto month = calendar::read_month_label(label)) {
    return DaySpan{calendar::Date{*month / 1}, calendar::Date{*month / last}};
  }
  if (const auto year = calendar::read_year_label(word)) {
    return DaySpan{calendar::Date{*year / January / 1}, calendar::Date{*year / December / 31}};
  }
  return std::nullopt;
}

}  // namespace plivex::workdays
