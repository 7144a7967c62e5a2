// SPDX-License-Identifier: MIT
#include "workdays/record_verdict.hpp"

#include <nlohmann/json.hpp>

#include "workdays/aggregation.hpp"
#include "workdays/shift_hours.hpp"

namespace plivex::workdays {

using Json = nlohmann::ordered_json;

std::optional<calendar::Date> record_date(const ShiftRecord& shift) {
  const Json* date_member = first_set({shift.Date, shift.StartTime, shift.CheckInTime});
  if (date_member == nullptr) {
    return std::nullopt;
  }
  const auto date_time = read_date_time_member(*date_member);
  if (!date_time) {
    return std::nullopt;
  }
  return calendar::calendar_date(date_time->wall);
}

RecordVerdict judge_record(const ShiftRecord& shift, calendar::Date day, calendar::Date today) {
  if (is_set(shift.IsAbsent)) {
    return {RecordKind::absent};
  }
  if (day > today) {
    return {RecordKind::planned};
  }
  const ShiftHours hours = shift_hours(shift, k_max_hours_a_day);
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

Json record_description(const ShiftRecord& shift, const char* otherwise) {
  if (const Json* text = first_set({shift.ActualShiftText, shift.ActivityName})) {
    return *text;
  }
  return otherwise;
}

}  // namespace plivex::workdays
