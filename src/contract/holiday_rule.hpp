// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "calendar/local_date_time.hpp"

namespace plivex::contract {

// How a holiday's date is found in a year.
enum class RuleKind {
  fixed,                 // the same month and day every year
  easter,                // a number of days from Easter Sunday
  weekday_on_or_after,   // the first given weekday on or after a month's day
  weekday_on_or_before,  // the last given weekday on or before a month's day
  computed,              // by a function of its own
};

// What happens when a holiday falls on a weekend.
enum class WeekendRule {
  stays,               // nothing: it is lost to the weekend
  substitute,          // the next weekday that is no holiday is off as well (GB)
  observed,            // Saturday's is observed on Friday, Sunday's on Monday (US)
  sunday_to_saturday,  // it moves to Saturday when it falls on Sunday (NL)
  sunday_to_monday,    // it moves to Monday when it falls on Sunday
};

// One public holiday of a country, by rule, with the years it was kept (both
// included). Written as constants with the helpers below:
// `fixed("Christmas Day", 12, 25).substituted()`,
// `easter("General Prayer Day", 26).until(2023)`.
struct HolidayRule {
  std::string_view name;  // its official name in English
  RuleKind kind = RuleKind::fixed;
  unsigned month = 1;
  unsigned day = 1;  // 0: the month's last day
  int offset = 0;    // easter: days after Easter Sunday (negative: before)
  std::chrono::weekday weekday = std::chrono::Monday;
  calendar::Date (*compute)(std::chrono::year) = nullptr;
  WeekendRule weekend = WeekendRule::stays;
  int first_year = 1;
  int last_year = 9999;
  // Years between the first and the last when it was not kept (a bank
  // holiday moved for a jubilee); 0 for none.
  std::array<int, 4> skipped_years{};

  constexpr HolidayRule from(int year) const {
    HolidayRule rule = *this;
    rule.first_year = year;
    return rule;
  }
  constexpr HolidayRule until(int year) const {
    HolidayRule rule = *this;
    rule.last_year = year;
    return rule;
  }
  constexpr HolidayRule only_in(int year) const { return from(year).until(year); }
  // The rule with `year` skipped; at most four years can be.
  constexpr HolidayRule except_in(int year) const {
    HolidayRule rule = *this;
    for (int& skipped : rule.skipped_years) {
      if (skipped == 0) {
        skipped = year;
        return rule;
      }
    }
    throw std::length_error("a holiday rule skips at most four years");
  }
  constexpr HolidayRule on_weekend(WeekendRule rule_on_weekend) const {
    HolidayRule rule = *this;
    rule.weekend = rule_on_weekend;
    return rule;
  }
  constexpr HolidayRule substituted() const { return on_weekend(WeekendRule::substitute); }
  constexpr HolidayRule observed() const { return on_weekend(WeekendRule::observed); }

  // Whether the rule was kept in `year`.
  constexpr bool kept_in(int year) const {
    for (const int skipped : skipped_years) {
      if (skipped == year) {
        return false;
      }
    }
    return year >= first_year && year <= last_year;
  }
};

// A holiday on the same day every year.
constexpr HolidayRule fixed(std::string_view name, unsigned month, unsigned day) {
  return HolidayRule{.name = name, .kind = RuleKind::fixed, .month = month, .day = day};
}

// A holiday `offset` days after Easter Sunday (before it when negative).
constexpr HolidayRule easter(std::string_view name, int offset) {
  return HolidayRule{.name = name, .kind = RuleKind::easter, .offset = offset};
}

// The first `weekday` on or after the month's `day`: the n-th weekday of a
// month is the first on or after day 7n - 6.
constexpr HolidayRule weekday_on_or_after(std::string_view name, unsigned month, unsigned day,
                                          std::chrono::weekday weekday) {
  return HolidayRule{.name = name,
                     .kind = RuleKind::weekday_on_or_after,
                     .month = month,
                     .day = day,
                     .weekday = weekday};
}

// The n-th `weekday` of a month (n from 1 to 4).
constexpr HolidayRule nth_weekday(std::string_view name, unsigned month, unsigned n,
                                  std::chrono::weekday weekday) {
  return weekday_on_or_after(name, month, 7 * n - 6, weekday);
}

// The last `weekday` on or before the month's `day`.
constexpr HolidayRule weekday_on_or_before(std::string_view name, unsigned month, unsigned day,
                                           std::chrono::weekday weekday) {
  HolidayRule rule = weekday_on_or_after(name, month, day, weekday);
  rule.kind = RuleKind::weekday_on_or_before;
  return rule;
}

// The last `weekday` of a month.
constexpr HolidayRule last_weekday(std::string_view name, unsigned month,
                                   std::chrono::weekday weekday) {
  return weekday_on_or_before(name, month, 0, weekday);
}

// A holiday whose date a function of the year gives.
constexpr HolidayRule computed(std::string_view name, calendar::Date (*compute)(std::chrono::year)) {
  return HolidayRule{.name = name, .kind = RuleKind::computed, .compute = compute};
}

// The rule's date in `year` (1 to 9999), moved off a Sunday when its rule
// moves it; std::nullopt when the rule was not kept that year.
std::optional<calendar::Date> holiday_date(const HolidayRule& rule, std::chrono::year year);

}  // namespace plivex::contract
