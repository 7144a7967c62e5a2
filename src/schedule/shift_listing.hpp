// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "calendar/time_zone.hpp"
#include "schedule/shift_list.hpp"
#include "workdays/period.hpp"

namespace plivex::schedule {

// When the schedule is read: today's date and the present instant, both
// from the caller's clock.
struct ReadingTime {
  calendar::Date today;
  calendar::Instant now;
};

// The description of a planned shift whose record names none.
inline constexpr const char* k_planned_text = "PLANNED";

// Lists shift records as shifts one record at a time, in arrival order, as
// WorkDayFold folds them, so a fetch can hand over each response as it comes:
// records count once committed, and a response found faulty is withdrawn.
class ShiftListing {
 public:
  // Lists the records of `period` as of `when`, on `zone`'s clock, which must
  // outlive the listing.
  ShiftListing(const workdays::Period& period, ReadingTime when, const calendar::TimeZone& zone);

  // Takes one record provisionally; it counts at the next commit(). A record
  // with the content of one taken before (a shift delivered by two requests)
  // is left out. Of the records the fold files inside the period, an absence
  // is listed for its day; any other with a StartTime that reads is listed
  // as a shift: worked when the fold counts it as worked and it started by
  // now, else planned (it starts after now, or the fold holds it planned as
  // dated after today), its hours those of the fold, and left out and
  // counted as unreadable when the fold would not believe them.
  void add(const nlohmann::ordered_json& record);
  // The records taken since the last commit() or withdraw() count.
  void commit();
  // The records taken since the last commit() or withdraw() are dropped.
  void withdraw();
  // The shifts of the committed records; the listing is spent.
  ShiftList take() &&;

 private:
  calendar::Date m_first_day;
  calendar::Date m_last_day;
  ReadingTime m_when;
  const calendar::TimeZone& m_zone;
  // The content of every record taken, as JSON text with its keys sorted.
  std::unordered_set<std::string> m_seen;
  std::unordered_set<std::string> m_pending_seen;
  std::vector<Shift> m_shifts;
  std::vector<Shift> m_pending;
  std::size_t m_unreadable = 0;
  std::size_t m_pending_unreadable = 0;
};

// Lists shift records as ShiftListing does, all at once.
ShiftList list_shifts(const std::vector<nlohmann::ordered_json>& records,
                      const workdays::Period& period, ReadingTime when,
                      const calendar::TimeZone& zone);

}  // namespace plivex::schedule
