// SPDX-License-Identifier: MIT
#include "workdays/period.hpp"

#include <chrono>
#include <cstddef>

#include "workdays/digits.hpp"

namespace plivex::workdays {
namespace {

using namespace std::chrono;

constexpr std::string_view k_last_365_days = "Last 365 days";
constexpr std::string_view k_last_30_days = "Last 30 days";
constexpr std::string_view k_this_month = "This Month";
constexpr std::string_view k_this_year = "This Year";
constexpr std::string_view k_custom_range = "Custom range...";

// One or two digits at `pos` as a number, advancing past them.
std::optional<unsigned> one_or_two_digits(std::string_view text, std::size_t& pos) {
  if (pos >= text.size() || !is_digit(text[pos])) {
    return std::nullopt;
  }
  unsigned value = static_cast<unsigned>(text[pos++] - '0');
  if (pos < text.size() && is_digit(text[pos])) {
    value = value * 10 + static_cast<unsigned>(text[pos++] - '0');
  }
  return value;
}

}  // namespace

const std::vector<std::string>& period_choices() {
  static const std::vector<std::string> choices{
      std::string(k_last_365_days), std::string(k_last_30_days), std::string(k_this_month),
      std::string(k_this_year), std::string(k_custom_range)};
  return choices;
}

std::optional<Period> preset_period(std::string_view choice, LocalDateTime now) {
  const local_days today = calendar_date(now);
  const auto time_of_day = now - today;
  const year_month_day date{today};
  if (choice == k_last_365_days) {
    return Period{now - days{365}, now};
  }
  if (choice == k_last_30_days) {
    return Period{now - days{30}, now};
  }
  if (choice == k_this_month) {
    return Period{local_days{date.year() / date.month() / 1} + time_of_day, now};
  }
  if (choice == k_this_year) {
    return Period{local_days{date.year() / January / 1} + time_of_day, now};
  }
  return std::nullopt;
}

const std::vector<std::string>& period_names() {
  static const std::vector<std::string> names{"last-365-days", "last-30-days", "this-month",
                                              "this-year", "last-month"};
  return names;
}

std::optional<Period> named_period(std::string_view name, LocalDateTime now) {
  const auto& names = period_names();
  for (std::size_t i = 0; i < 4; ++i) {
    if (name == names[i]) {
      return preset_period(period_choices()[i], now);
    }
  }
  if (name == names[4]) {
    const year_month this_month{year_month_day{calendar_date(now)}.year() /
                                year_month_day{calendar_date(now)}.month()};
    const year_month previous = this_month - months{1};
    return Period{LocalDateTime{local_days{previous / 1}},
                  LocalDateTime{local_days{previous / last}}};
  }
  return std::nullopt;
}

std::optional<LocalDateTime> read_custom_date(std::string_view answer) {
  // The form is YYYY-M[M]-D[D]; a one-digit day may stand after one blank.
  if (answer.size() < 8 || answer[4] != '-') {
    return std::nullopt;
  }
  int year_number = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!is_digit(answer[i])) {
      return std::nullopt;
    }
    year_number = year_number * 10 + (answer[i] - '0');
  }
  std::size_t pos = 5;
  const auto month_number = one_or_two_digits(answer, pos);
  if (!month_number || pos >= answer.size() || answer[pos] != '-') {
    return std::nullopt;
  }
  ++pos;
  const bool padded_with_blank = pos < answer.size() && answer[pos] == ' ';
  if (padded_with_blank) {
    ++pos;
  }
  const std::size_t day_begin = pos;
  const auto day_number = one_or_two_digits(answer, pos);
  if (!day_number || pos != answer.size() || (padded_with_blank && pos - day_begin != 1)) {
    return std::nullopt;
  }
  // ok() also turns away month 0 or 13 and day 0 or 32.
  const year_month_day date{year{year_number}, month{*month_number}, day{*day_number}};
  if (year_number < 1 || !date.ok()) {
    return std::nullopt;
  }
  return LocalDateTime{local_days{date}};
}

}  // namespace plivex::workdays
