// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "calendar/local_date_time.hpp"
#include "workdays/shift_hours.hpp"
#include "workdays/shift_record.hpp"

// How the fold takes one record, for the fold and the schedule alike. The
// rules are defined here, inline, as the fold asks them of every record.
namespace plivex::workdays {

// The date a record is filed under: the calendar date of its first set
// member of Date, StartTime and CheckInTime, read as it stands (an epoch on
// `zone`'s clock); std::nullopt
// when none is set or the one set does not read (later members are not tried).
inline std::optional<calendar::Date> record_date(const ShiftRecord& shift,
                                                const calendar::TimeZone& zone) {
  const nlohmann::ordered_json* date_member =
      first_set({shift.Date, shift.StartTime, shift.CheckInTime});
  if (date_member == nullptr) {
    return std::nullopt;
  }
  const auto date_time = read_date_time_member(*date_member, zone);
  if (!date_time) {
    return std::nullopt;
  }
  return calendar::calendar_date(date_time->wall);
}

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
inline RecordVerdict judge_record(const ShiftRecord& shift, calendar::Date day,
                                  calendar::Date today, const calendar::TimeZone& zone) {
  if (is_set(shift.IsAbsent)) {
    return {RecordKind::absent};
  }
  if (day > today) {
    return {RecordKind::planned};
  }
  const ShiftHours hours = shift_hours(shift, k_max_hours_a_day, zone);
  const bool sign_of_work = hours.hours > 0.0 || is_set(shift.CheckInTime) ||
                            is_set(shift.ActualStartTime) || is_set(shift.StartTime);
  if (!sign_of_work) {
    return {RecordKind::no_work};
  }
  if (!hours.readable) {
    return {RecordKind::unreadable};
  }
  return {RecordKind::worked, hours.hours};
}

// The descriptions of a worked day and of an absence whose records name none.
inline constexpr const char* k_worked_text = "WORKED";
inline constexpr const char* k_absent_text = "ABSENT";

// A record's description: the first set of ActualShiftText and ActivityName,
// else `otherwise`.
nlohmann::ordered_json record_description(const ShiftRecord& shift, const char* otherwise);

}  // namespace plivex::workdays
