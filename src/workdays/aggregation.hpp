// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "workdays/folded_days.hpp"
#include "workdays/period.hpp"

namespace plivex::workdays {

// Folds shift records into worked days one record at a time, in arrival
// order, so that records can be folded as each response arrives: folding a
// list in pieces gives the same days as folding it whole. Records count once
// committed, so that the records of a response found faulty after some were
// folded can be withdrawn.
class WorkDayFold {
 public:
  // Folds the records of `period` as of `today`, epoch-form times read on
  // `zone`'s clock (which must outlive the fold): a record dated after today
  // is planned, never worked.
  WorkDayFold(const Period& period, calendar::Date today, const calendar::TimeZone& zone);

  // Folds one record provisionally; it counts at the next commit(). A record
  // dated inside the period (by calendar date) is an absence when IsAbsent
  // is set, else worked when it shows a sign of work and is not dated after
  // today; a worked record whose hours are not finite or exceed 24 for each
  // calendar day from its start to its end (one without both) is unreadable
  // and only counted as such.
  void add(const nlohmann::ordered_json& record);
  // The records added since the last commit() or withdraw() count.
  void commit();
  // The records added since the last commit() or withdraw() are dropped.
  void withdraw();
  // The days of the committed records; the fold is spent.
  FoldedDays take() &&;

 private:
  // What a counted record brings to its day; `text` is null when the record
  // directly follows another of its kind (worked or absent) and day, which
  // then already names the day.
  struct Share {
    calendar::Date day;
    double hours;
    nlohmann::ordered_json text;
    bool absent;
  };

  void commit_worked(Share& share);

  calendar::Date m_first_day;
  calendar::Date m_last_day;
  calendar::Date m_today;
  const calendar::TimeZone& m_zone;
  std::vector<Share> m_pending;
  std::size_t m_pending_unreadable = 0;
  std::optional<calendar::Date> m_last_added_day;
  std::optional<calendar::Date> m_last_absent_day;
  FoldedDays m_folded;
  // Records of one day tend to come together; the day met last is kept at
  // hand so that a run of them skips looking it up.
  std::optional<calendar::Date> m_current_day;
  WorkDay* m_current_entry = nullptr;
};

// Folds shift records into days as WorkDayFold does, all at once.
FoldedDays fold_work_days(const std::vector<nlohmann::ordered_json>& records, const Period& period,
                          calendar::Date today, const calendar::TimeZone& zone);

}  // namespace plivex::workdays
