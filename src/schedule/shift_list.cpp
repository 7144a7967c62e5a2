// SPDX-License-Identifier: MIT
#include "schedule/shift_list.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

namespace plivex::schedule {
namespace {

// Oldest first: the day, then an absence, which lasts the whole day, then
// the start.
bool earlier(const Shift& a, const Shift& b) {
  // false sorts before true, so a shift without a start comes first in its day. The default
  // instant only fills the slot and is compared with the equal one of another such shift.
  const auto key = [](const Shift& shift) {
    return std::tuple(shift.date, shift.start.has_value(),
                      shift.start ? shift.start->instant() : calendar::Instant{});
  };
  return key(a) < key(b);
}

void add_planned(PlannedTotal& total, const Shift& shift) {
  if (shift.state == ShiftState::planned) {
    // A planned shift without hours adds 0 to the hours but still counts as a shift.
    total.hours += shift.hours.value_or(0.0);
    ++total.shifts;
  }
}

}  // namespace

std::string_view state_name(ShiftState state) {
  switch (state) {
    case ShiftState::worked:
      return "worked";
    case ShiftState::planned:
      return "planned";
    case ShiftState::absent:
      return "absent";
  }
  return "planned";  // not reached: every state is named above
}

ShiftList group_shifts(std::vector<Shift> shifts) {
  std::stable_sort(shifts.begin(), shifts.end(), earlier);
  ShiftList list;
  for (Shift& shift : shifts) {
    const calendar::IsoWeek week = calendar::iso_week(shift.date);
    // The shifts are in date order, so comparing with the last week alone is enough to know when a
    // new one starts.
    if (list.weeks.empty() || list.weeks.back().week != week) {
      list.weeks.push_back(ShiftWeek{week, {}, {}});
    }
    // Both totals read the shift before it is moved into its week below.
    add_planned(list.weeks.back().planned, shift);
    add_planned(list.planned, shift);
    list.weeks.back().shifts.push_back(std::move(shift));
  }
  return list;
}

}  // namespace plivex::schedule
