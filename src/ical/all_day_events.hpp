// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/local_date_time.hpp"
#include "ical/all_day_event.hpp"

namespace plivex::ical {

// The all-day events of an iCalendar text, or why it cannot be read.
struct AllDayEvents {
  std::vector<AllDayEvent> events;
  std::optional<std::string> error;  // set: the text cannot be read, and no events
};

// Reads the occurrences of the all-day events (VEVENTs whose DTSTART is a
// DATE) of an iCalendar text that overlap the days from `first` to `last`,
// clipped to them. An event lasts from DTSTART to the day before its DTEND
// (which is exclusive), or for its DURATION in days, or one day; recurring
// events are expanded by their RRULE and RDATEs less their EXDATEs, an
// instance moved by another VEVENT of the same UID with a RECURRENCE-ID is
// taken from that one, and cancelled events and instances are left out.
// Timed events are no days off and are passed over. The text cannot be read
// when it is no VCALENDAR, when an event holds a property that does not
// parse, or when a rule repeats more than a million times before `last`.
AllDayEvents read_all_day_events(std::string_view text, calendar::Date first,
                                 calendar::Date last);

}  // namespace plivex::ical
