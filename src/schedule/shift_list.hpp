// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/iso_week.hpp"
#include "calendar/time_zone.hpp"
#include "workdays/work_days.hpp"

namespace plivex::schedule {

// Where a shift stands as of now.
enum class ShiftState {
  worked,   // started by now and counted as worked, as the report counts it
  planned,  // starts after now, or is dated after today
  absent,   // an absence record: the whole day
};

// A state's word in the exports: "worked", "planned" or "absent".
std::string_view state_name(ShiftState state);

// One shift of the schedule, or one day of absence.
struct Shift {
  // The day the shift starts on by the local clock; an absence's own day.
  calendar::Date date;
  // Start and end on the local clock with their offsets; none for an
  // absence, and no end when the record has none that reads.
  std::optional<calendar::ZonedTime> start;
  std::optional<calendar::ZonedTime> end;
  // The hours as the fold counts them; none for an absence.
  std::optional<double> hours;
  workdays::Description description;
  ShiftState state = ShiftState::planned;
  // The record's ShiftId as text ("310001"), when it has one set.
  std::optional<std::string> shift_id;

  bool operator==(const Shift&) const = default;
};

// Planned hours and how many shifts they come in.
struct PlannedTotal {
  double hours = 0.0;
  std::size_t shifts = 0;

  bool operator==(const PlannedTotal&) const = default;
};

// The shifts of one ISO week, oldest first, and what of them is planned.
struct ShiftWeek {
  calendar::IsoWeek week;
  std::vector<Shift> shifts;
  PlannedTotal planned;
};

// A period's shifts by ISO week, oldest first; weeks without a shift are
// left out.
struct ShiftList {
  std::vector<ShiftWeek> weeks;
  PlannedTotal planned;  // of every week
  // Records left out because their hours cannot be believed, as the report
  // leaves them out.
  std::size_t unreadable = 0;

  bool empty() const { return weeks.empty(); }
};

// Puts shifts in order, oldest first (by day, an absence before the day's
// shifts, then by start, then as given), and groups them by ISO week with
// the planned hours of each week and of all.
ShiftList group_shifts(std::vector<Shift> shifts);

}  // namespace plivex::schedule
