// SPDX-License-Identifier: MIT
#include "workdays/shift_hours.hpp"

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

namespace plivex::workdays {
namespace {

using Json = nlohmann::ordered_json;

constexpr double k_seconds_an_hour = 3600.0;

// Hours from the start and end times; std::nullopt when either does not read
// or only one of them states a UTC offset.
std::optional<double> hours_between(const Json& start_time, const Json& end_time,
                                    const calendar::TimeZone& zone) {
  const auto start = read_date_time_member(start_time, zone);
  const auto end = read_date_time_member(end_time, zone);
  if (!start || !end) {
    return std::nullopt;
  }
  const auto seconds = seconds_between(*start, *end);
  if (!seconds) {
    return std::nullopt;
  }
  return *seconds / k_seconds_an_hour;
}

// The calendar days from the record's start to its end, both counted, by
// their wall-clock dates; one when either time is missing or unreadable.
double days_spanned(const ShiftRecord& shift, const calendar::TimeZone& zone) {
  if (!is_set(shift.StartTime) || !is_set(shift.EndTime)) {
    return 1.0;
  }
  const auto start = read_date_time_member(*shift.StartTime, zone);
  const auto end = read_date_time_member(*shift.EndTime, zone);
  if (!start || !end) {
    return 1.0;
  }
  const auto span = calendar::calendar_date(end->wall) - calendar::calendar_date(start->wall);
  return static_cast<double>(std::abs(span.count())) + 1.0;
}

}  // namespace

std::optional<ServiceDateTime> read_date_time_member(const Json& value,
                                                     const calendar::TimeZone& zone) {
  if (!value.is_string()) {
    return std::nullopt;
  }
  return parse_plivex_date(value.get_ref<const Json::string_t&>(), zone);
}

ShiftHours shift_hours(const ShiftRecord& shift, double max_a_day, const calendar::TimeZone& zone) {
  ShiftHours result;
  if (const Json* hours_member =
          first_set({shift.ActualShiftHours, shift.CheckInOutShiftHours, shift.Hours})) {
    result.hours = read_hours(*hours_member);
  }
  if (result.hours == 0.0 && is_set(shift.StartTime) && is_set(shift.EndTime)) {
    result.hours = hours_between(*shift.StartTime, *shift.EndTime, zone).value_or(0.0);
  }
  // Only hours beyond one day's need the span worked out.
  const double magnitude = std::abs(result.hours);
  result.readable = std::isfinite(result.hours) &&
                    (magnitude <= max_a_day || magnitude <= max_a_day * days_spanned(shift, zone));
  return result;
}

}  // namespace plivex::workdays
