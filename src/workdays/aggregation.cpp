// SPDX-License-Identifier: MIT
#include "workdays/aggregation.hpp"

#include <chrono>
#include <string>
#include <utility>

#include "workdays/date_time.hpp"
#include "workdays/shift_record.hpp"

namespace plivex::workdays {
namespace {

using Json = nlohmann::ordered_json;

std::optional<ServiceDateTime> parse_member(const Json& value) {
  if (!value.is_string()) {
    return std::nullopt;
  }
  return parse_plivex_date(value.get_ref<const Json::string_t&>());
}

// Hours from the start and end times; std::nullopt when either does not read
// or only one of them states a UTC offset.
std::optional<double> hours_between(const Json& start_time, const Json& end_time) {
  const auto start = parse_member(start_time);
  const auto end = parse_member(end_time);
  if (!start || !end) {
    return std::nullopt;
  }
  const auto seconds = seconds_between(*start, *end);
  if (!seconds) {
    return std::nullopt;
  }
  return *seconds / 3600.0;
}

// Date-time members hold text; a record with anything else set in one of
// them is not one the service meant, and is left out whole.
bool has_malformed_date_member(const ShiftRecord& shift) {
  for (const Json* member : {shift.Date, shift.StartTime, shift.CheckInTime, shift.EndTime}) {
    if (is_set(member) && !member->is_string()) {
      return true;
    }
  }
  return false;
}

Json description(const ShiftRecord& shift) {
  if (const Json* text = first_set({shift.ActualShiftText, shift.ActivityName})) {
    return *text;
  }
  return "WORKED";
}

}  // namespace

WorkDays fold_work_days(const std::vector<Json>& records, const Period& period) {
  WorkDays work_days;
  const auto first_day = calendar_date(period.start);
  const auto last_day = calendar_date(period.end);
  // Records of one day tend to come together; the day met last is kept at
  // hand so that a run of them skips formatting and looking up its key.
  std::optional<std::chrono::local_days> current_day;
  WorkDay* current_entry = nullptr;
  for (const Json& record : records) {
    if (!record.is_object()) {
      continue;
    }
    const ShiftRecord shift = read_shift_record(record);
    if (has_malformed_date_member(shift)) {
      continue;
    }
    // The first set date member decides, even when it does not read.
    const Json* date_member = first_set({shift.Date, shift.StartTime, shift.CheckInTime});
    if (date_member == nullptr) {
      continue;
    }
    const auto date_time = parse_member(*date_member);
    if (!date_time) {
      continue;
    }
    const auto day = calendar_date(date_time->wall);
    if (day < first_day || day > last_day) {
      continue;
    }

    double hours = 0.0;
    if (const Json* hours_member =
            first_set({shift.ActualShiftHours, shift.CheckInOutShiftHours, shift.Hours})) {
      hours = read_hours(*hours_member);
    }
    if (hours == 0.0 && is_set(shift.StartTime) && is_set(shift.EndTime)) {
      hours = hours_between(*shift.StartTime, *shift.EndTime).value_or(0.0);
    }

    const bool sign_of_work = hours > 0.0 || is_set(shift.CheckInTime) ||
                              is_set(shift.ActualStartTime) || is_set(shift.StartTime);
    if (!sign_of_work || is_set(shift.IsAbsent)) {
      continue;
    }
    if (day != current_day) {
      std::string key = day_key(date_time->wall);
      current_entry = work_days.find(key);
      if (current_entry == nullptr) {
        current_entry = &work_days.add(std::move(key), WorkDay{0.0, description(shift)});
      }
      current_day = day;
    }
    current_entry->hours += hours;
  }
  return work_days;
}

}  // namespace plivex::workdays
