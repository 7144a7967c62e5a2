// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "workdays/date_time.hpp"
#include "workdays/shift_record.hpp"

namespace plivex::workdays {

// A date-time member's value as the service wrote it; a value that is not
// text reads like unreadable text: std::nullopt.
std::optional<ServiceDateTime> read_date_time_member(const nlohmann::ordered_json& value,
                                                     const calendar::TimeZone& zone);

// Hours a record may bring for each calendar day it spans: more, or hours
// that are not finite, make its hours unreadable.
inline constexpr double k_max_hours_a_day = 24.0;

// The hours a shift record brings, and whether they can be believed.
struct ShiftHours {
  double hours = 0.0;
  bool readable = true;  // finite, and at most `max_a_day` for each day spanned
};

// The record's hours: the first set of ActualShiftHours, CheckInOutShiftHours
// and Hours; when that gives 0, the time from StartTime to EndTime (nothing
// when either does not read or only one states an offset). They are
// unreadable when not finite or more than `max_a_day` (in either direction)
// for each calendar day from the start to the end, a record without both
// spanning one day. Epoch-form times are read on `zone`'s clock.
ShiftHours shift_hours(const ShiftRecord& shift, double max_a_day, const calendar::TimeZone& zone);

}  // namespace plivex::workdays
