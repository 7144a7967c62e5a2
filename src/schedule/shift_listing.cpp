// SPDX-License-Identifier: MIT
#include "schedule/shift_listing.hpp"

#include <iterator>
#include <optional>
#include <utility>
#include <variant>

#include "schedule/shift_time.hpp"
#include "workdays/record_verdict.hpp"
#include "workdays/shift_hours.hpp"
#include "workdays/shift_record.hpp"

namespace plivex::schedule {
namespace {

using Json = nlohmann::ordered_json;

// A record left out because the fold would not believe its hours.
struct Unreadable {};

// What one record of the period brings to the list.
using Listed = std::variant<std::monostate, Unreadable, Shift>;

// The id as text whatever its JSON type: a string is taken as it is, without quotes, and any other
// value as its compact JSON, so the number 310001 and the string "310001" give the same id.
std::optional<std::string> shift_id_of(const Json& record) {
  const auto found = record.find("ShiftId");
  if (found == record.end() || !workdays::is_set(&*found)) {
    return std::nullopt;
  }
  return found->is_string() ? found->get<std::string>()
                            : found->dump(-1, ' ', false, Json::error_handler_t::replace);
}

Shift absence(const workdays::ShiftRecord& shift, calendar::Date day) {
  Shift listed;
  listed.date = day;
  listed.description =
      workdays::Description(workdays::record_description(shift, workdays::k_absent_text));
  listed.state = ShiftState::absent;
  return listed;
}

// A record that is no absence, when it has a start: its hours and state by
// the fold's verdict, a planned one's hours as the fold would count them.
Listed timed_shift(const workdays::ShiftRecord& shift, calendar::Date day, const ReadingTime& when,
                   const calendar::TimeZone& zone) {
  // Without a start that reads there is no day or clock time to list, so the record is passed over
  // and not counted as unreadable.
  const auto start = read_shift_time(shift.StartTime, zone);
  if (!start) {
    return std::monostate{};
  }
  const workdays::RecordVerdict verdict = workdays::judge_record(shift, day, when.today, zone);
  if (verdict.kind == workdays::RecordKind::unreadable) {
    return Unreadable{};
  }
  Shift listed;
  // The day comes from the start on the zone's clock, not from `day`, which is the fold's filing
  // date and serves for the verdict and the period check in add().
  listed.date = calendar::calendar_date(start->wall);
  listed.start = start;
  listed.end = read_shift_time(shift.EndTime, zone);
  // The verdict knows only today's date, the instant decides within the day: at 12:00, a shift of
  // today from 14:00 that the fold counts as worked is listed as planned, yet keeps the verdict's
  // hours.
  const bool worked =
      verdict.kind == workdays::RecordKind::worked && start->instant() <= when.now;
  listed.state = worked ? ShiftState::worked : ShiftState::planned;
  if (verdict.kind == workdays::RecordKind::worked) {
    listed.hours = verdict.hours;
  } else {
    // The verdict's hours are used for a worked record only, so those of any other kind are worked
    // out here, under the same disbelief: hours that do not read leave the record out.
    const workdays::ShiftHours hours =
        workdays::shift_hours(shift, workdays::k_max_hours_a_day, zone);
    if (!hours.readable) {
      return Unreadable{};
    }
    listed.hours = hours.hours;
  }
  listed.description = workdays::Description(workdays::record_description(
      shift, worked ? workdays::k_worked_text : k_planned_text));
  return listed;
}

}  // namespace

// The period is cut down to its two dates, both included, so a record of the last day is listed
// whatever clock time the period ends at.
ShiftListing::ShiftListing(const workdays::Period& period, ReadingTime when,
                           const calendar::TimeZone& zone)
    : m_first_day(calendar::calendar_date(period.start)),
      m_last_day(calendar::calendar_date(period.end)),
      m_when(when),
      m_zone(zone) {}

void ShiftListing::add(const Json& record) {
  if (!record.is_object()) {
    return;
  }
  // nlohmann::json keeps its keys sorted, so member order makes no difference.
  std::string content = nlohmann::json(record).dump(-1, ' ', false, Json::error_handler_t::replace);
  // Compared with the committed records and with those of the current batch. The content is noted
  // before the date check, so a record outside the period is also read only once; withdraw()
  // forgets the batch's notes, so the same records can come again with a repeated response.
  if (m_seen.contains(content) || !m_pending_seen.insert(std::move(content)).second) {
    return;
  }
  const workdays::ShiftRecord shift = workdays::read_shift_record(record);
  const auto day = workdays::record_date(shift, m_zone);
  if (!day || *day < m_first_day || *day > m_last_day) {
    return;
  }
  Listed listed = workdays::is_set(shift.IsAbsent) ? Listed{absence(shift, *day)}
                                                   : timed_shift(shift, *day, m_when, m_zone);
  // The third alternative, std::monostate, matches neither branch: such a record leaves no trace
  // but its content in m_pending_seen.
  if (std::holds_alternative<Unreadable>(listed)) {
    ++m_pending_unreadable;
  } else if (auto* found = std::get_if<Shift>(&listed)) {
    found->shift_id = shift_id_of(record);
    m_pending.push_back(std::move(*found));
  }
}

void ShiftListing::commit() {
  m_shifts.insert(m_shifts.end(), std::make_move_iterator(m_pending.begin()),
                  std::make_move_iterator(m_pending.end()));
  // merge() moves the set's nodes without copying the texts. The withdraw() below then clears the
  // moved-from shifts and the pending count, which would otherwise be added again at the next
  // commit.
  m_seen.merge(m_pending_seen);
  m_unreadable += m_pending_unreadable;
  withdraw();
}

void ShiftListing::withdraw() {
  m_pending.clear();
  m_pending_seen.clear();
  m_pending_unreadable = 0;
}

// Records still pending are not included, so commit() has to come first. The unreadable count is
// set afterwards because group_shifts() sees only the shifts.
ShiftList ShiftListing::take() && {
  ShiftList list = group_shifts(std::move(m_shifts));
  list.unreadable = m_unreadable;
  return list;
}

ShiftList list_shifts(const std::vector<Json>& records, const workdays::Period& period,
                      ReadingTime when, const calendar::TimeZone& zone) {
  ShiftListing listing(period, when, zone);
  for (const Json& record : records) {
    listing.add(record);
  }
  listing.commit();
  return std::move(listing).take();
}

}  // namespace plivex::schedule
