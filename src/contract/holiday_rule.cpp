// SPDX-License-Identifier: MIT
#include "contract/holiday_rule.hpp"

#include "contract/easter.hpp"

namespace plivex::contract {
namespace {

using namespace std::chrono;

// Turns a rule into its date in one year: holiday_date() drops years the rule was not kept,
// rule_date() finds the date by kind, and a Sunday may then move by one day. Substitute and
// observed rules keep their own date here; holidays_of_year() adds the extra day.
calendar::Date month_day(year year, unsigned month_number, unsigned day_number) {
  const year_month month = year / static_cast<int>(month_number);
  if (day_number == 0) {
    return calendar::Date{month / last};
  }
  return calendar::Date{month / static_cast<int>(day_number)};
}

calendar::Date rule_date(const HolidayRule& rule, year year) {
  switch (rule.kind) {
    case RuleKind::fixed:
      return month_day(year, rule.month, rule.day);
    case RuleKind::easter:
      return easter_sunday(year) + days{rule.offset};
    case RuleKind::weekday_on_or_after: {
      const calendar::Date day = month_day(year, rule.month, rule.day);
      // Subtracting weekdays gives 0 to 6 days, never a negative number. On or after Friday 22
      // November 2024, Thursday is 6 days on, the 28th.
      return day + (rule.weekday - weekday{day});
    }
    case RuleKind::weekday_on_or_before: {
      const calendar::Date day = month_day(year, rule.month, rule.day);
      return day - (weekday{day} - rule.weekday);
    }
    case RuleKind::computed:
      break;
  }
  return rule.compute(year);
}

}  // namespace

std::optional<calendar::Date> holiday_date(const HolidayRule& rule, year year) {
  if (!rule.kept_in(static_cast<int>(year))) {
    return std::nullopt;
  }
  const calendar::Date date = rule_date(rule, year);
  if (weekday{date} == Sunday) {
    if (rule.weekend == WeekendRule::sunday_to_saturday) {
      return date - days{1};
    }
    if (rule.weekend == WeekendRule::sunday_to_monday) {
      return date + days{1};
    }
  }
  return date;
}

}  // namespace plivex::contract
