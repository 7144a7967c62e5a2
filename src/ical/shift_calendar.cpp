// SPDX-License-Identifier: MIT
#include "ical/shift_calendar.hpp"

#include <libical/ical.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <unistr.h>

#include "ical/shift_uids.hpp"
#include "ical/component.hpp"

namespace plivex::ical {
namespace {

using namespace std::chrono;

// Turns a shift list into iCalendar text by building a tree of libical components and printing it.
// `shift_calendar` makes the VCALENDAR and adds an event per shift from `new_event`, which cleans
// the UID and description with `calendar_text` and leaves the times to `add_times`. UIDs are
// worked out for the whole list beforehand and matched to shifts by position, so both walks must
// keep the same order. The root owns the events added to it and frees them with itself.
constexpr const char* k_product = "-//plivex//shifts//EN";
constexpr std::string_view k_replacement = "\xEF\xBF\xBD";  // U+FFFD

// Text a TEXT value may hold: UTF-8, and no control characters but tab and
// line feed, a CR LF or lone CR being a line break.
std::string calendar_text(std::string_view text) {
  std::string out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t at = 0;
  while (at < text.size()) {
    ucs4_t c = 0;
    // The length is at least 1 for non-empty input, even for an invalid sequence, so the loop
    // moves on each round.
    const int length = u8_mbtouc(&c, bytes + at, text.size() - at);
    const std::string_view sequence = text.substr(at, static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);
    if (c == '\r') {
      out += '\n';
      // Skips the line feed of a CR LF, so "a\r\nb" becomes "a\nb" with one break, not two.
      at += at < text.size() && text[at] == '\n' ? 1 : 0;
    } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7f || c == 0xfffd) {
      out += k_replacement;  // an invalid sequence reads as U+FFFD too
    } else {
      out += sequence;
    }
  }
  return out;
}

icaltimetype utc_time(calendar::Instant instant) {
  // Rounds towards the past, also before 1970: half a second before the epoch gives -1, where a
  // plain cast would give 0.
  const auto seconds_since = floor<seconds>(instant).time_since_epoch().count();
  return icaltime_from_timet_with_zone(static_cast<time_t>(seconds_since), 0,
                                       icaltimezone_get_utc_timezone());
}

icaltimetype date_value(calendar::Date date) {
  const year_month_day day{date};
  // Starting from the null date marks the value as a DATE, so it prints without a time.
  icaltimetype value = icaltime_null_date();
  value.year = static_cast<int>(day.year());
  value.month = static_cast<int>(static_cast<unsigned>(day.month()));
  value.day = static_cast<int>(static_cast<unsigned>(day.day()));
  return value;
}

void add_times(icalcomponent* event, const schedule::Shift& shift) {
  if (!shift.start) {
    icalcomponent_add_property(event, icalproperty_new_dtstart(date_value(shift.date)));
    // DTEND is exclusive: an absence on 3 May ends on 4 May.
    icalcomponent_add_property(event, icalproperty_new_dtend(date_value(shift.date + days{1})));
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return;
  }
  const calendar::Instant start = shift.start->instant();
  icalcomponent_add_property(event, icalproperty_new_dtstart(utc_time(start)));
  // DTEND must be later than DTSTART; without one the event is an instant.
  if (shift.end && floor<seconds>(shift.end->instant()) > floor<seconds>(start)) {
    // Compared in the whole seconds that are printed: a shift from 08:00:00.2 to 08:00:00.9 would
    // show equal times, so it gets no DTEND.
    icalcomponent_add_property(event, icalproperty_new_dtend(utc_time(shift.end->instant())));
  }
}

icalcomponent* new_event(const schedule::Shift& shift, const std::string& uid,
                         calendar::Instant stamp) {
  icalcomponent* event = icalcomponent_new_vevent();
  icalcomponent_add_property(event, icalproperty_new_uid(calendar_text(uid).c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(utc_time(stamp)));
  add_times(event, shift);
  const std::string summary =
      calendar_text(workdays::description_text(shift.description.value()));
  icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
  return event;
}

}  // namespace

std::string shift_calendar(const schedule::ShiftList& list, calendar::Instant stamp) {
  const Component root(icalcomponent_new_vcalendar());
  icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(root.get(), icalproperty_new_prodid(k_product));
  icalcomponent_add_property(root.get(), icalproperty_new_calscale("GREGORIAN"));
  const std::vector<std::string> uids = shift_uids(list);
  std::size_t next = 0;
  for (const schedule::ShiftWeek& week : list.weeks) {
    for (const schedule::Shift& shift : week.shifts) {
      icalcomponent_add_component(root.get(), new_event(shift, uids[next++], stamp));
    }
  }
  // libical folds each line before 75 octets, breaking between UTF-8
  // sequences, and ends lines with CR LF.
  char* text = icalcomponent_as_ical_string_r(root.get());
  // Copied first, because the buffer belongs to the caller and is freed next.
  std::string out = text != nullptr ? text : "";
  icalmemory_free_buffer(text);
  return out;
}

}  // namespace plivex::ical
