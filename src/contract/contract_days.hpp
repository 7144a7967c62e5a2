// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "calendar/local_date_time.hpp"
#include "contract/contract.hpp"
#include "contract/holidays.hpp"

namespace plivex::contract {

// Why a working day asks for no hours, as far as the contract alone knows
// (absences come with the shift records).
enum class DayOff : std::uint8_t { none, holiday, own_day_off };

// The days of a span as a contract sees them: which are working days of the
// pattern, which are off and why, and each working day's share of the
// weekly hours. Built once per span in time linear in its days, then
// answers each day in constant time.
class ContractDays {
 public:
  // For the days from `first` to `last`, both included (none when `last` is
  // before `first`).
  ContractDays(const Contract& contract, calendar::Date first, calendar::Date last);

  calendar::Date first() const { return m_first; }
  calendar::Date last() const { return m_last; }
  // Whether `date`, inside the span, is a working day of the pattern.
  bool working_day(calendar::Date date) const;
  // Whether `date`, inside the span, is a public holiday or an own day off;
  // a public holiday is told first when it is both.
  DayOff day_off(calendar::Date date) const;
  // The public holidays inside the span, in date order, whatever day they
  // fall on.
  std::span<const Holiday> holidays() const { return m_holidays; }
  // The hours a working day asks when it is not off: the weekly hours over
  // the pattern's days a week; 0 without weekly hours or working days.
  double day_target() const { return m_day_target; }
  // The contract's weekly hours and the pattern's days a week, for
  // prorating many days at once as weekly hours x days / days a week.
  double weekly_hours() const { return m_weekly_hours; }
  unsigned days_a_week() const { return m_days_a_week; }
  // Whether a working day with an absence and nothing worked is off.
  bool absence_reduces_target() const { return m_absence_reduces_target; }

 private:
  std::size_t index(calendar::Date date) const;

  calendar::Date m_first;
  calendar::Date m_last;
  WorkPattern m_pattern;
  std::vector<DayOff> m_days_off;  // one per day of the span
  std::vector<Holiday> m_holidays;
  double m_weekly_hours = 0.0;
  unsigned m_days_a_week = 0;
  double m_day_target = 0.0;
  bool m_absence_reduces_target = true;
};

}  // namespace plivex::contract
