// SPDX-License-Identifier: MIT
#include "workdays/day_counts.hpp"

#include <algorithm>
#include <chrono>

namespace plivex::workdays {
namespace {

// Walks a sequence of dated entries in date order alongside the days.
template <typename Iterator>
class DateCursor {
 public:
  DateCursor(Iterator at, Iterator end) : m_at(at), m_end(end) {}

  // Whether an entry is dated `day`; days must come in increasing order.
  bool has(calendar::Date day) {
    // The cursor only moves forward and stops on a match, so asking for the same day again still
    // works, but an earlier day would be missed.
    while (m_at != m_end && (*m_at).first < day) {
      ++m_at;
    }
    return m_at != m_end && (*m_at).first == day;
  }

 private:
  Iterator m_at;
  Iterator m_end;
};

}  // namespace

// Both cursors run on from one bucket to the next, so the buckets must be in time order and must
// not overlap. Each working day counted ends up either in days_off or in target_days.
void count_contract_days(std::span<Bucket> buckets, const contract::ContractDays& contract_days,
                         const WorkDays& worked, const Absences& absences, calendar::Date today) {
  const auto worked_in_order = worked.oldest_first();
  DateCursor worked_days(worked_in_order.begin(), worked_in_order.end());
  DateCursor absent_days(absences.begin(), absences.end());
  for (Bucket& bucket : buckets) {
    bucket.after_today = bucket.start > today;
    const calendar::Date last = std::min(bucket.end, today);
    // For a bucket wholly after today, last lies before its start and the loop does not run.
    for (calendar::Date day = bucket.start; day <= last; day += std::chrono::days{1}) {
      const bool absent = absent_days.has(day);
      const bool worked_that_day = worked_days.has(day);
      // Counted before the working-day test, so absences on other days are included.
      bucket.absent_days += absent ? 1 : 0;
      if (!contract_days.working_day(day)) {
        continue;
      }
      // Tested first, so an absence on a holiday does not count as a day off for the absence.
      if (contract_days.day_off(day) != contract::DayOff::none) {
        ++bucket.days_off;
      } else if (absent && !worked_that_day && contract_days.absence_reduces_target()) {
        ++bucket.days_off;
        ++bucket.absence_days_off;
      } else {
        ++bucket.target_days;
      }
    }
  }
}

}  // namespace plivex::workdays
