// SPDX-License-Identifier: MIT
#include "ical/all_day_events.hpp"

#include <libical/ical.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "ical/component.hpp"
#include "ical/event_instances.hpp"
#include "ical/ical_words.hpp"

namespace plivex::ical {
namespace {

// The first parse error libical noted in an event, when there is one.
std::optional<std::string> parse_error(icalcomponent* event) {
  // libical does not stop at a property it cannot parse but leaves an X-LIC-ERROR property in the
  // component. Its text is passed on as it is; the reader's own words stand in only when that text
  // is null.
  icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY);
  if (error == nullptr) {
    return std::nullopt;
  }
  const char* text = icalproperty_get_xlicerror(error);
  return text ? std::string(text) : ical_words(IcalWord::event_unreadable);
}

// Events without a UID share the empty string as their key.
std::string uid_of(icalcomponent* event) {
  const char* uid = icalcomponent_get_uid(event);
  return uid ? uid : "";
}

// The days of each recurring event's instances that another VEVENT of the
// same UID replaces.
std::map<std::string, std::set<calendar::Date>> moved_instances(icalcomponent* root) {
  std::map<std::string, std::set<calendar::Date>> moved;
  for (icalcomponent* event = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
       event != nullptr; event = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
    if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr) {
      // The day kept is the one the instance had in the series, not the DTSTART it moved to. A
      // cancelled replacement counts too: the series loses the day and the replacement adds none.
      if (const auto day = date_of(icalcomponent_get_recurrenceid(event))) {
        moved[uid_of(event)].insert(*day);
      }
    }
  }
  return moved;
}

}  // namespace

AllDayEvents read_all_day_events(std::string_view text, calendar::Date first,
                                 calendar::Date last) {
  // The parser needs a terminating null, which a string_view does not promise.
  const std::string terminated(text);
  const Component root(icalparser_parse_string(terminated.c_str()));
  if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
    return {{}, ical_words(IcalWord::not_a_calendar)};
  }
  // Collected before the loop, since a replacement may stand before or after its series in the
  // text.
  const auto moved = moved_instances(root.get());
  AllDayEvents read;
  for (icalcomponent* event = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
       event != nullptr;
       event = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT)) {
    if (auto error = parse_error(event)) {
      return {{}, std::move(error)};
    }
    const bool replaces = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
    const auto skipped = moved.find(uid_of(event));
    // A replacement is not checked against the moved days. One that only renames the instance of 3
    // May still starts on 3 May and would otherwise drop itself.
    const EventInstances instances = event_instances(
        event, first, last,
        replaces || skipped == moved.end() ? std::set<calendar::Date>{} : skipped->second);
    if (instances.error) {
      return {{}, instances.error};
    }
    read.events.insert(read.events.end(), instances.events.begin(), instances.events.end());
  }
  // Events that began before `first` were clipped to it and so compare equal; a stable sort keeps
  // equal days in the order of the text.
  std::stable_sort(read.events.begin(), read.events.end(),
                   [](const AllDayEvent& a, const AllDayEvent& b) { return a.first < b.first; });
  return read;
}

}  // namespace plivex::ical
