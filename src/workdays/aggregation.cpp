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

// A date-time member that is not text reads like unreadable text.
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

Json description(const ShiftRecord& shift) {
  if (const Json* text = first_set({shift.ActualShiftText, shift.ActivityName})) {
    return *text;
  }
  return "WORKED";
}

}  // namespace

WorkDayFold::WorkDayFold(const Period& period)
    : m_first_day(calendar::calendar_date(period.start)),
      m_last_day(calendar::calendar_date(period.end)) {}

void WorkDayFold::add(const Json& record) {
  if (!record.is_object()) {
    return;
  }
  const ShiftRecord shift = read_shift_record(record);
  // The first set date member decides, even when it does not read.
  const Json* date_member = first_set({shift.Date, shift.StartTime, shift.CheckInTime});
  if (date_member == nullptr) {
    return;
  }
  const auto date_time = parse_member(*date_member);
  if (!date_time) {
    return;
  }
  const auto day = calendar::calendar_date(date_time->wall);
  if (day < m_first_day || day > m_last_day) {
    return;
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
    return;
  }
  const bool day_named = day == m_last_added_day;
  m_pending.push_back(Share{day, hours, day_named ? Json() : description(shift)});
  m_last_added_day = day;
}

void WorkDayFold::commit() {
  for (Share& share : m_pending) {
    if (share.day != m_current_day) {
      m_current_entry = m_work_days.find(share.day);
      if (m_current_entry == nullptr) {
        m_current_entry =
            &m_work_days.add(share.day, WorkDay{0.0, Description(std::move(share.text))});
      }
      m_current_day = share.day;
    }
    m_current_entry->hours += share.hours;
  }
  m_pending.clear();
}

void WorkDayFold::withdraw() {
  m_pending.clear();
  m_last_added_day.reset();
}

WorkDays WorkDayFold::take() && { return std::move(m_work_days); }

WorkDays fold_work_days(const std::vector<Json>& records, const Period& period) {
  WorkDayFold fold(period);
  for (const Json& record : records) {
    fold.add(record);
  }
  fold.commit();
  return std::move(fold).take();
}

}  // namespace plivex::workdays
