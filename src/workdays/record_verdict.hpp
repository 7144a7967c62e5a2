// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "calendar/local_date_time.hpp"
#include "workdays/shift_record.hpp"

namespace plivex::workdays {

// The date a record is filed under: the calendar date of its first set
// member of Date, StartTime and CheckInTime, read as it stands; std::nullopt
// when none is set or the one set does not read (later members are not tried).
std::optional<calendar::Date> record_date(const ShiftRecord& shift);

// What one record dated inside the period is to the fold.
enum class RecordKind {
  absent,      // IsAbsent is set: never worked, whatever else it says
  planned,     // dated after today: never worked yet
  no_work,     // no hours above zero, no check-in and no start
  unreadable,  // would be worked, but its hours cannot be believed
  worked,
};

struct RecordVerdict {
  RecordKind kind = RecordKind::no_work;
  double hours = 0.0;  // a worked record's hours
};

// How the fold counts a record dated `day` as of `today`: absent when
// IsAbsent is set; else planned when `day` is after today; else worked when
// it shows a sign of work (hours above zero, CheckInTime, ActualStartTime or
// StartTime set), with the hours of shift_hours(), unless those are
// unreadable.
RecordVerdict judge_record(const ShiftRecord& shift, calendar::Date day, calendar::Date today);

// The descriptions of a worked day and of an absence whose records name none.
inline constexpr const char* k_worked_text = "WORKED";
inline constexpr const char* k_absent_text = "ABSENT";

// A record's description: the first set of ActualShiftText and ActivityName,
// else `otherwise`.
nlohmann::ordered_json record_description(const ShiftRecord& shift, const char* otherwise);

}  // namespace plivex::workdays
