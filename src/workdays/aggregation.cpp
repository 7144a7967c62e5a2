// SPDX-License-Identifier: MIT
#include "workdays/aggregation.hpp"

#include <chrono>
#include <string>
#include <utility>

#include "workdays/record_verdict.hpp"
#include "workdays/shift_record.hpp"

namespace plivex::workdays {

using Json = nlohmann::ordered_json;

// Collects shift records into days in two stages. add() judges a record and holds its share as
// pending; commit() moves the pending shares into the result, and withdraw() drops them.
// Descriptions are built only for the first record of a run on one day, which is why the last-day
// markers have to follow what is pending and committed.
WorkDayFold::WorkDayFold(const Period& period, calendar::Date today,
                         const calendar::TimeZone& zone)
    : m_first_day(calendar::calendar_date(period.start)),
      m_last_day(calendar::calendar_date(period.end)),
      m_today(today),
      m_zone(zone) {}

void WorkDayFold::add(const Json& record) {
  if (!record.is_object()) {
    return;
  }
  const ShiftRecord shift = read_shift_record(record);
  const auto day = record_date(shift, m_zone);
  if (!day || *day < m_first_day || *day > m_last_day) {
    return;
  }
  const RecordVerdict verdict = judge_record(shift, *day, m_today, m_zone);
  switch (verdict.kind) {
    case RecordKind::absent: {
      // A null text says that an earlier absence share, pending or committed, already carries this
      // day's description.
      const bool absence_named = day == m_last_absent_day;
      m_pending.push_back(
          Share{*day, 0.0, absence_named ? Json() : record_description(shift, k_absent_text), true});
      m_last_absent_day = day;
      return;
    }
    case RecordKind::unreadable:
      ++m_pending_unreadable;
      return;
    case RecordKind::worked: {
      const bool day_named = day == m_last_added_day;
      m_pending.push_back(Share{*day, verdict.hours,
                                day_named ? Json() : record_description(shift, k_worked_text), false});
      m_last_added_day = day;
      return;
    }
    case RecordKind::planned:
    case RecordKind::no_work:
      return;
  }
}

void WorkDayFold::commit() {
  for (Share& share : m_pending) {
    if (share.absent) {
      if (!share.text.is_null()) {
        // try_emplace() keeps an existing entry, so the first absence of a day gives its
        // description.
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
  // The entry pointer is looked up again whenever the day changes, so it is not used after a later
  // add() to the worked days. A day that returns after others is found and continued, not added
  // twice.
  if (share.day != m_current_day) {
    m_current_entry = m_folded.worked.find(share.day);
    if (m_current_entry == nullptr) {
      m_current_entry =
          &m_folded.worked.add(share.day, WorkDay{0.0, Description(std::move(share.text))});
    }
    m_current_day = share.day;
  }
  // A new day starts at 0, so its first record is counted here as well: 4 and 3.5 hours make 7.5.
  m_current_entry->hours += share.hours;
}

void WorkDayFold::withdraw() {
  m_pending.clear();
  m_pending_unreadable = 0;
  // The share that named the day may be among those dropped, so the next record must bring its
  // description again. commit() leaves the markers alone, which lets a run continue across
  // commits.
  m_last_added_day.reset();
  m_last_absent_day.reset();
}

FoldedDays WorkDayFold::take() && { return std::move(m_folded); }

FoldedDays fold_work_days(const std::vector<Json>& records, const Period& period,
                          calendar::Date today, const calendar::TimeZone& zone) {
  WorkDayFold fold(period, today, zone);
  for (const Json& record : records) {
    fold.add(record);
  }
  fold.commit();
  return std::move(fold).take();
}

}  // namespace plivex::workdays
