// SPDX-License-Identifier: MIT
#include "contract/holidays.hpp"

#include <algorithm>
#include <chrono>

#include "contract/contract_words.hpp"

namespace plivex::contract {
namespace {

using namespace std::chrono;

constexpr int k_first_year = 1;
constexpr int k_last_year = 9999;

bool on_weekend(calendar::Date date) {
  const weekday day{date};
  return day == Saturday || day == Sunday;
}

bool taken(const std::vector<Holiday>& holidays, calendar::Date date) {
  return std::any_of(holidays.begin(), holidays.end(),
                     [date](const Holiday& holiday) { return holiday.date == date; });
}

// The next weekday after `date` that no holiday of the year has taken.
calendar::Date free_weekday_after(calendar::Date date, const std::vector<Holiday>& holidays) {
  // Steps before testing, so `date` itself is never the answer: from Saturday 25 December it
  // passes Sunday and gives Monday 27.
  do {
    date += days{1};
  } while (on_weekend(date) || taken(holidays, date));
  return date;
}

// One year's holidays by its rules, then the days that stand in for those
// lost to a weekend, in date order.
std::vector<Holiday> holidays_of_year(const Country& country, year year) {
  std::vector<Holiday> holidays;
  std::vector<const HolidayRule*> rules;
  for (const HolidayRule& rule : country.rules) {
    if (const auto date = holiday_date(rule, year)) {
      holidays.push_back({*date, std::string(rule.name)});
      rules.push_back(&rule);
    }
  }
  const std::size_t kept = holidays.size();
  std::vector<std::size_t> order(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    order[i] = i;
  }
  // Sorting indexes instead of holidays keeps each one paired with its rule.
  std::stable_sort(order.begin(), order.end(), [&holidays](std::size_t a, std::size_t b) {
    return holidays[a].date < holidays[b].date;
  });
  for (const std::size_t i : order) {
    const calendar::Date date = holidays[i].date;
    if (!on_weekend(date)) {
      continue;
    }
    if (rules[i]->weekend == WeekendRule::substitute) {
      // The list already holds all of this year's rule dates and earlier substitutes, so the
      // search avoids both.
      holidays.push_back({free_weekday_after(date, holidays),
                          contract_words(ContractWord::substitute_day, holidays[i].name)});
    } else if (rules[i]->weekend == WeekendRule::observed) {
      const calendar::Date observed = date + days{weekday{date} == Saturday ? -1 : 1};
      holidays.push_back({observed, contract_words(ContractWord::observed_day, holidays[i].name)});
    }
  }
  return holidays;
}

}  // namespace

std::vector<Holiday> holidays_between(const Country& country, calendar::Date first,
                                      calendar::Date last) {
  std::vector<Holiday> holidays;
  if (last < first) {
    return holidays;
  }
  // A year's observed days can fall in the years beside it.
  const int from = std::max(static_cast<int>(year_month_day{first}.year()) - 1, k_first_year);
  // 1 January 2022 is a Saturday, so its observed day, 31 December 2021, is found only by reading
  // 2022 too.
  const int to = std::min(static_cast<int>(year_month_day{last}.year()) + 1, k_last_year);
  for (int y = from; y <= to; ++y) {
    for (Holiday& holiday : holidays_of_year(country, year{y})) {
      if (holiday.date >= first && holiday.date <= last) {
        holidays.push_back(std::move(holiday));
      }
    }
  }
  std::stable_sort(holidays.begin(), holidays.end(),
                   [](const Holiday& a, const Holiday& b) { return a.date < b.date; });
  return holidays;
}

}  // namespace plivex::contract
