// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "calendar/day_key.hpp"
#include "schedule/shift_listing.hpp"
#include "support/test_time_zones.hpp"
#include "workdays/period.hpp"

namespace plivex::schedule::testing {

using namespace std::chrono;

// Wednesday 25 March 2026 at 10:00 in Copenhagen (09:00 UTC), four days
// before the clocks go forward.
inline ReadingTime sample_time() {
  return {local_days{2026y / 3 / 25}, calendar::Instant{sys_days{2026y / 3 / 25} + hours{9}}};
}

// Today and the 13 days after it.
inline workdays::Period two_weeks() {
  return {calendar::LocalDateTime{local_days{2026y / 3 / 25}},
          calendar::LocalDateTime{local_days{2026y / 4 / 7}}};
}

// The shifts of a JSON array of records, listed in two weeks from the
// sample time on Copenhagen's clock.
inline ShiftList list_of(const std::string& records) {
  return list_shifts(nlohmann::ordered_json::parse(records).get<std::vector<nlohmann::ordered_json>>(),
                     two_weeks(), sample_time(), plivex::testing::copenhagen());
}

// One line per shift, to compare lists briefly: day, start, end, hours,
// description, state and ShiftId, "-" for what a shift has not.
inline std::vector<std::string> lines(const ShiftList& list) {
  const auto text_of = [](const std::optional<calendar::ZonedTime>& time) {
    return time ? calendar::iso_text(*time) : "-";
  };
  std::vector<std::string> out;
  for (const ShiftWeek& week : list.weeks) {
    for (const Shift& shift : week.shifts) {
      out.push_back(fmt::format(
          "{} {} {} {} {} {} {}", calendar::day_key(shift.date), text_of(shift.start),
          text_of(shift.end), shift.hours ? fmt::format("{:.2f}", *shift.hours) : "-",
          workdays::description_text(shift.description.value()), state_name(shift.state),
          shift.shift_id.value_or("-")));
    }
  }
  return out;
}

// A worked shift, one across midnight, one across the spring change, an
// absence, and two planned ones of the next week, one without an end: the
// sample the views and writers show.
inline constexpr const char* k_sample_records = R"([
    {"ShiftId": 1, "StartTime": "2026-03-25T07:00", "EndTime": "2026-03-25T14:30",
     "ActualShiftHours": 7.5, "ActualShiftText": "Kasse – Æblegården"},
    {"ShiftId": 2, "StartTime": "2026-03-26T22:00", "EndTime": "2026-03-27T06:00",
     "ActivityName": "Nat"},
    {"ShiftId": 3, "StartTime": "2026-03-28T22:00+01:00", "EndTime": "2026-03-29T06:00+02:00",
     "ActivityName": "Lager, \"Ø\""},
    {"ShiftId": 4, "Date": "2026-03-30", "IsAbsent": true, "Hours": 7.4, "ActivityName": "Ferie"},
    {"ShiftId": 5, "StartTime": "2026-03-31T08:00", "EndTime": "2026-03-31T15:30",
     "ActivityName": "straße"},
    {"StartTime": "2026-04-01T08:00", "Hours": 4}
])";

inline ShiftList sample_list() { return list_of(k_sample_records); }

}  // namespace plivex::schedule::testing
