// SPDX-License-Identifier: MIT
#pragma once

#include <libical/ical.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calendar/local_date_time.hpp"
#include "ical/all_day_event.hpp"

namespace plivex::ical {

// The calendar date of a DATE or DATE-TIME value; std::nullopt for a null
// time or a date that does not exist.
std::optional<calendar::Date> date_of(const icaltimetype& time);

// One event's instances, or why they cannot be worked out.
struct EventInstances {
  std::vector<AllDayEvent> events;
  std::optional<std::string> error;
};

// The instances of one VEVENT that overlap the days from `first` to `last`,
// clipped to them, as read_all_day_events describes; none for a timed or a
// cancelled event. Instances starting on a day of `moved` are left out,
// another VEVENT standing in for them.
EventInstances event_instances(icalcomponent* event, calendar::Date first, calendar::Date last,
                               const std::set<calendar::Date>& moved);

}  // namespace plivex::ical
