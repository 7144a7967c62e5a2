// SPDX-License-Identifier: MIT
#include "workdays/aggregation.hpp"

#include <chrono>
#include <string>
#include <utility>

#include "workdays/shift_hours.hpp"
#include "workdays/shift_record.hpp"

namespace plivex::workdays {
namespace {

using Json = nlohmann::ordered_json;

// Folds shift records into worked days and absences in two stages. add() dates and checks a
// record, then queues a share or raises the pending unreadable count. commit() moves what is
// pending into m_folded, and withdraw() drops it. The last-day members let add() leave out a text
// the day already has, so they must agree with what is queued or committed.
Json description(const ShiftRecord& shift, const char* otherwise) {
  if (const Json* text = first_set({shift.ActualShiftText, shift.ActivityName})) {
    return *text;
  }
  return otherwise;
}

// The calendar date of the record's first set date member; std::nullopt when
// none is set or the one set does not read (later members are not tried).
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

}  // namespace

WorkDayFold::WorkDayFold(const Period& period, calendar::Date today)
    : m_first_day(calendar::calendar_date(period.start)),
      m_last_day(calendar::calendar_date(period.end)),
      m_today(today) {}

void WorkDayFold::add(const Json& record) {
  if (!record.is_object()) {
    return;
  }
  const ShiftRecord shift = read_shift_record(record);
  const auto day = record_date(shift);
  if (!day || *day < m_first_day || *day > m_last_day) {
    return;
  }
  // Absences are handled before the test against today, so one dated in the future still counts.
  if (is_set(shift.IsAbsent)) {
    const bool absence_named = day == m_last_absent_day;
    m_pending.push_back(Share{*day, 0.0, absence_named ? Json() : description(shift, "ABSENT"),
                              true});
    m_last_absent_day = day;
    return;
  }
  if (*day > m_today) {
    return;
  }
  const ShiftHours hours = shift_hours(shift, k_max_hours_a_day);
  const bool sign_of_work = hours.hours > 0.0 || is_set(shift.CheckInTime) ||
                            is_set(shift.ActualStartTime) || is_set(shift.StartTime);
  // Such a record is dropped before its readability is looked at, so it does not add to the
  // unreadable count.
  if (!sign_of_work) {
    return;
  }
  if (!hours.readable) {
    ++m_pending_unreadable;
    return;
  }
  // An unreadable record returns before this point and leaves m_last_added_day alone, as it queues
  // no share that could name the day.
  const bool day_named = day == m_last_added_day;
  m_pending.push_back(Share{*day, hours.hours, day_named ? Json() : description(shift, "WORKED"),
                            false});
  m_last_added_day = day;
}

void WorkDayFold::commit() {
  for (Share& share : m_pending) {
    if (share.absent) {
      if (!share.text.is_null()) {
        // try_emplace keeps an entry already there, so the first description of an absent day
        // wins.
        m_folded.absences.try_emplace(share.day, Description(std::move(share.text)));
      }
    } else {
      commit_worked(share);
    }
  }
  m_pending.clear();
  m_folded.unreadable += m_pending_unreadable;
  m_pending_unreadable = 0;
}

void WorkDayFold::commit_worked(Share& share) {
  // A null text occurs only when the previous worked share had the same day, so it never reaches
  // the add() below. A day met again after others is found by lookup and keeps its first text.
  // Shares of 4 and 3.5 hours make it 7.5.
  if (share.day != m_current_day) {
    m_current_entry = m_folded.worked.find(share.day);
    if (m_current_entry == nullptr) {
      m_current_entry =
          &m_folded.worked.add(share.day, WorkDay{0.0, Description(std::move(share.text))});
    }
    m_current_day = share.day;
  }
  m_current_entry->hours += share.hours;
}

void WorkDayFold::withdraw() {
  m_pending.clear();
  m_pending_unreadable = 0;
  // If these stayed set, the next record of a withdrawn day would come without a text although no
  // entry names the day.
  m_last_added_day.reset();
  m_last_absent_day.reset();
}

FoldedDays WorkDayFold::take() && { return std::move(m_folded); }

FoldedDays fold_work_days(const std::vector<Json>& records, const Period& period,
                          calendar::Date today) {
  WorkDayFold fold(period, today);
  for (const Json& record : records) {
    fold.add(record);
  }
  fold.commit();
  return std::move(fold).take();
}

}  // namespace plivex::workdays
