// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calendar/time_zone.hpp"
#include "schedule/shift_list.hpp"

namespace plivex::ical {

// The shifts as an iCalendar text (RFC 5545), oldest first, one VEVENT each:
// its UID (shift_uids), DTSTAMP `stamp`, DTSTART and DTEND in UTC (no DTEND
// for a shift without an end or one that ends before it starts) and the
// description as SUMMARY; an absence is an all-day event of its day, shown
// as free (TRANSP:TRANSPARENT). Text is escaped, invalid UTF-8 and control
// characters but tab and line feed are shown as U+FFFD, lines end in CR LF
// and are folded before 75 octets, never inside a UTF-8 sequence.
std::string shift_calendar(const schedule::ShiftList& list, calendar::Instant stamp);

}  // namespace plivex::ical
