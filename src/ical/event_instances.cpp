// SPDX-License-Identifier: MIT
#include "ical/event_instances.hpp"

#include <algorithm>
#include <chrono>
#include <memory>

#include "ical/ical_words.hpp"

namespace plivex::ical {
namespace {

using namespace std::chrono;

// Instances a rule may give up to the last day asked for; beyond, the
// calendar is taken for one that cannot be read rather than expanded for
// ever.
constexpr long k_most_instances = 1'000'000;

struct IteratorFree {
  void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};

// The event's length in days: up to its DTEND (exclusive), else its
// DURATION's whole days, else one day; never less than one.
long length_in_days(icalcomponent* event, calendar::Date start) {
  if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
    const auto end_day = date_of(icalproperty_get_dtend(end));
    return end_day && *end_day > start ? (*end_day - start).count() : 1;
  }
  if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
    const icaldurationtype length = icalproperty_get_duration(duration);
    const long days = static_cast<long>(length.weeks) * 7 + static_cast<long>(length.days);
    return length.is_neg != 0 || days < 1 ? 1 : days;
  }
  return 1;
}

// Adds the starts one rule gives up to `last`; false when it gives too many.
bool add_rule_starts(icalproperty* rule, const icaltimetype& start, calendar::Date last,
                     std::set<calendar::Date>& starts) {
  const std::unique_ptr<icalrecur_iterator, IteratorFree> iterator(
      icalrecur_iterator_new(icalproperty_get_rrule(rule), start));
  if (!iterator) {
    return false;
  }
  for (long count = 0; count < k_most_instances; ++count) {
    const auto day = date_of(icalrecur_iterator_next(iterator.get()));
    if (!day || *day > last) {
      return true;
    }
    starts.insert(*day);
  }
  return false;
}

// The days the event's instances start on, before `last`: DTSTART, or its
// rules' days, and its RDATEs, less its EXDATEs; std::nullopt when a rule
// cannot be expanded.
std::optional<std::set<calendar::Date>> instance_starts(icalcomponent* event,
                                                        const icaltimetype& start,
                                                        calendar::Date last) {
  std::set<calendar::Date> starts;
  icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
  if (rule == nullptr) {
    starts.insert(*date_of(start));
  }
  for (; rule != nullptr; rule = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
    if (!add_rule_starts(rule, start, last, starts)) {
      return std::nullopt;
    }
  }
  for (icalproperty* rdate = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
       rdate != nullptr; rdate = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
    if (const auto day = date_of(icalproperty_get_rdate(rdate).time)) {
      starts.insert(*day);
    }
  }
  for (icalproperty* exdate = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY);
       exdate != nullptr; exdate = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
    if (const auto day = date_of(icalproperty_get_exdate(exdate))) {
      starts.erase(*day);
    }
  }
  return starts;
}

}  // namespace

std::optional<calendar::Date> date_of(const icaltimetype& time) {
  if (icaltime_is_null_time(time) != 0) {
    return std::nullopt;
  }
  const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                            day{static_cast<unsigned>(time.day)}};
  return date.ok() ? std::optional<calendar::Date>(calendar::Date{date}) : std::nullopt;
}

EventInstances event_instances(icalcomponent* event, calendar::Date first, calendar::Date last,
                               const std::set<calendar::Date>& moved) {
  const icaltimetype start = icalcomponent_get_dtstart(event);
  const auto start_day = date_of(start);
  if (!start_day) {
    return {{}, ical_words(IcalWord::event_without_start)};
  }
  if (start.is_date == 0 || icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) {
    return {};
  }
  const auto starts = instance_starts(event, start, last);
  if (!starts) {
    return {{}, ical_words(IcalWord::event_repeats_too_often)};
  }
  const long length = length_in_days(event, *start_day);
  const char* summary = icalcomponent_get_summary(event);
  EventInstances instances;
  for (const calendar::Date day : *starts) {
    const calendar::Date end = day + days{length - 1};
    if (moved.contains(day) || end < first || day > last) {
      continue;
    }
    instances.events.push_back({std::max(day, first), std::min(end, last), summary ? summary : ""});
  }
  return instances;
}

}  // namespace plivex::ical
