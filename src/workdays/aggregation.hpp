// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::workdays {

// Folds shift records into worked days one record at a time, in arrival
// order, so that records can be folded as each response arrives: folding a
// list in pieces gives the same days as folding it whole. Records count once
// committed, so that the records of a response found faulty after some were
// folded can be withdrawn.
class WorkDayFold {
 public:
  explicit WorkDayFold(const Period& period);

  // Folds one record provisionally: counted when dated inside the period (by
  // calendar date) and worked, its hours go to its day at the next commit().
  void add(const nlohmann::ordered_json& record);
  // The records added since the last commit() or withdraw() count.
  void commit();
  // The records added since the last commit() or withdraw() are dropped.
  void withdraw();
  // The days of the committed records; the fold is spent.
  WorkDays take() &&;

 private:
  // What a counted record brings to its day; `text` is null when the record
  // directly follows another of its day, which then already names the day.
  struct Share {
    calendar::Date day;
    double hours;
    nlohmann::ordered_json text;
  };

  calendar::Date m_first_day;
  calendar::Date m_last_day;
  std::vector<Share> m_pending;
  std::optional<calendar::Date> m_last_added_day;
  WorkDays m_work_days;
  // Records of one day tend to come together; the day met last is kept at
  // hand so that a run of them skips looking it up.
  std::optional<calendar::Date> m_current_day;
  WorkDay* m_current_entry = nullptr;
};

// Folds shift records into worked days: the records dated inside the period
// (by calendar date) that count as worked, their hours summed per day.
WorkDays fold_work_days(const std::vector<nlohmann::ordered_json>& records, const Period& period);

}  // namespace plivex::workdays
