// SPDX-License-Identifier: MIT
#include "contract/contract_days.hpp"

#include <algorithm>
#include <chrono>

namespace plivex::contract {

// Sorts out the days off once, at construction, so that later lookups only subtract dates and
// index a vector. Own days off are written first and public holidays over them, so a day that is
// both reads as a holiday. The work pattern is asked separately: a date can be off without being a
// working day.
ContractDays::ContractDays(const Contract& contract, calendar::Date first, calendar::Date last)
    : m_first(first),
      m_last(last),
      m_pattern(contract.work_days),
      // Adding zero turns a target of -0 into 0, which prints without a sign.
      m_weekly_hours(contract.weekly_hours.value_or(0.0) + 0.0),
      m_days_a_week(contract.work_days.days_a_week()),
      m_absence_reduces_target(contract.absence_reduces_target) {
  if (m_days_a_week > 0) {
    m_day_target = m_weekly_hours / m_days_a_week;
  }
  // An inverted span leaves the vector empty, and day_off() never indexes it, since each date is
  // then before m_first or after m_last.
  if (last < first) {
    return;
  }
  m_days_off.assign(static_cast<std::size_t>((last - first).count()) + 1, DayOff::none);
  for (const DayRange& range : contract.days_off) {
    // Clipping keeps index() within the vector; a range wholly outside the span gets `from` after
    // `to` and marks nothing.
    const calendar::Date from = std::max(range.first, first);
    const calendar::Date to = std::min(range.last, last);
    for (calendar::Date day = from; day <= to; day += std::chrono::days{1}) {
      m_days_off[index(day)] = DayOff::own_day_off;
    }
  }
  if (contract.holidays != nullptr) {
    m_holidays = holidays_between(*contract.holidays, first, last);
    for (const Holiday& holiday : m_holidays) {
      m_days_off[index(holiday.date)] = DayOff::holiday;
    }
  }
}

bool ContractDays::working_day(calendar::Date date) const {
  return m_pattern.works_on(std::chrono::weekday{date});
}

DayOff ContractDays::day_off(calendar::Date date) const {
  if (date < m_first || date > m_last) {
    return DayOff::none;
  }
  return m_days_off[index(date)];
}

std::size_t ContractDays::index(calendar::Date date) const {
  return static_cast<std::size_t>((date - m_first).count());
}

}  // namespace plivex::contract
