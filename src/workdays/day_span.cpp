// SPDX-License-Identifier: MIT
#include "workdays/day_span.hpp"

#include "calendar/iso_week.hpp"
#include "calendar/month_year.hpp"
#include "workdays/period.hpp"

namespace plivex::workdays {

using namespace std::chrono;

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
  if (const auto week = calendar::read_week_label(word)) {
    const calendar::Date monday = calendar::first_day(*week);
    return DaySpan{monday, monday + days{6}};
  }
  if (const auto month = calendar::read_month_label(word)) {
    return DaySpan{calendar::Date{*month / 1}, calendar::Date{*month / last}};
  }
  if (const auto year = calendar::read_year_label(word)) {
    return DaySpan{calendar::Date{*year / January / 1}, calendar::Date{*year / December / 31}};
  }
  return std::nullopt;
}

}  // namespace plivex::workdays
