// SPDX-License-Identifier: MIT
#include "ical/all_day_events.hpp"

#include <string>

#include <gtest/gtest.h>

#include "calendar/day_key.hpp"
#include "support/dates.hpp"

namespace plivex::ical {
namespace {

using plivex::testing::date;

// A leave calendar as a calendar program exports it: a yearly Christmas
// leave of three days with one year left out, a summer holiday over a
// month's end, a weekly day off whose one instance moved, a timed meeting
// and a cancelled day off.
constexpr const char* k_leave_calendar =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//Example//Leave//EN\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:christmas@example\r\n"
    "DTSTART;VALUE=DATE:20241224\r\n"
    "DTEND;VALUE=DATE:20241227\r\n"
    "RRULE:FREQ=YEARLY\r\n"
    "EXDATE;VALUE=DATE:20251224\r\n"
    "SUMMARY:Christmas leave\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:summer@example\r\n"
    "DTSTART;VALUE=DATE:20260727\r\n"
    "DTEND;VALUE=DATE:20260808\r\n"
    "SUMMARY:Ferie\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:friday@example\r\n"
    "DTSTART;VALUE=DATE:20261204\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=FR;COUNT=4\r\n"
    "SUMMARY:Day off\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:friday@example\r\n"
    "RECURRENCE-ID;VALUE=DATE:20261211\r\n"
    "DTSTART;VALUE=DATE:20261214\r\n"
    "SUMMARY:Day off (moved)\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:meeting@example\r\n"
    "DTSTART:20261215T090000Z\r\n"
    "DTEND:20261215T100000Z\r\n"
    "SUMMARY:Meeting\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:cancelled@example\r\n"
    "DTSTART;VALUE=DATE:20261216\r\n"
    "STATUS:CANCELLED\r\n"
    "SUMMARY:Cancelled\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// Renders one line per event as first..last, a space and the summary, in the order the reader
// returned them, so comparing this one string checks dates, summaries, count and order together.
// Both days are inclusive. An event without a summary still gets the space, so its line ends in a
// blank.
std::string days_of(const AllDayEvents& read) {
  std::string out;
  for (const AllDayEvent& event : read.events) {
    out += calendar::day_key(event.first) + ".." + calendar::day_key(event.last) + ' ' +
           event.summary + '\n';
  }
  return out;
}

// DTEND is exclusive, so 20241224 to 20241227 reads as 24..26 December, and EXDATE drops the whole
// 2025 occurrence. COUNT=4 gives the Fridays 4, 11, 18 and 25 December 2026; the RECURRENCE-ID
// entry replaces the 11th with the 14th. The timed meeting and the cancelled day must not appear.
// Events from different VEVENTs come out merged by first day, so Christmas leave from the 24th
// precedes the Friday on the 25th.
TEST(ReadAllDayEvents, ExpandsRecurringEventsAndRangesOverTheSpan) {
  const AllDayEvents read =
      read_all_day_events(k_leave_calendar, date("2024-01-01"), date("2027-12-31"));
  // The message is evaluated only when the assertion fails, so the error is dereferenced only when
  // there is one.
  ASSERT_FALSE(read.error) << *read.error;
  EXPECT_EQ(days_of(read),
            "2024-12-24..2024-12-26 Christmas leave\n"
            "2026-07-27..2026-08-07 Ferie\n"
            "2026-12-04..2026-12-04 Day off\n"
            "2026-12-14..2026-12-14 Day off (moved)\n"
            "2026-12-18..2026-12-18 Day off\n"
            "2026-12-24..2026-12-26 Christmas leave\n"
            "2026-12-25..2026-12-25 Day off\n"
            "2027-12-24..2027-12-26 Christmas leave\n");
}

// The holiday begins on 27 July, before the span, so its first day is moved up to 1 August while
// its end stays. The span's last day counts: the Friday on 4 December is kept.
TEST(ReadAllDayEvents, ClipsOccurrencesToTheSpan) {
  const AllDayEvents read =
      read_all_day_events(k_leave_calendar, date("2026-08-01"), date("2026-12-04"));
  ASSERT_FALSE(read.error) << *read.error;
  EXPECT_EQ(days_of(read),
            "2026-08-01..2026-08-07 Ferie\n"
            "2026-12-04..2026-12-04 Day off\n");
  // 2023 lies before every DTSTART, and a yearly rule does not reach back before its start.
  EXPECT_TRUE(
      read_all_day_events(k_leave_calendar, date("2023-01-01"), date("2023-12-31")).events.empty());
}

// A one-day event without DTEND, a DURATION, and a DTEND not after DTSTART.
TEST(ReadAllDayEvents, TakesTheLengthFromDtendOrDuration) {
  // P1W from 9 March covers seven days, 9..15. The third event's DTEND equals its DTSTART, which
  // still counts as one day, and its RDATE adds a second occurrence of the same length on the
  // 27th.
  const char* calendar =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
      "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260302\r\nSUMMARY:One\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20260309\r\nDURATION:P1W\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:c\r\nDTSTART;VALUE=DATE:20260320\r\nDTEND;VALUE=DATE:20260320\r\n"
      "RDATE;VALUE=DATE:20260327\r\nSUMMARY:Same day\r\nEND:VEVENT\r\n"
      "END:VCALENDAR\r\n";
  const AllDayEvents read = read_all_day_events(calendar, date("2026-03-01"), date("2026-03-31"));
  ASSERT_FALSE(read.error) << *read.error;
  EXPECT_EQ(days_of(read),
            "2026-03-02..2026-03-02 One\n"
            "2026-03-09..2026-03-15 \n"
            "2026-03-20..2026-03-20 Same day\n"
            "2026-03-27..2026-03-27 Same day\n");
}

// A failed read must return no events along with its error, so a caller cannot take a partial list
// for a complete one.
TEST(ReadAllDayEvents, GivesAnErrorForATextItCannotRead) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"", "nothing"},
      {"not a calendar at all", "no iCalendar"},
      {"BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260302\r\nEND:VEVENT\r\n", "an event alone"},
      {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART;VALUE=DATE:2026xx02\r\n"
       "END:VEVENT\r\nEND:VCALENDAR\r\n",
       "a start that does not parse"},
      {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART;VALUE=DATE:20260302\r\n"
       "RRULE:FREQ=SOMETIMES\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       "a rule that does not parse"},
      {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nSUMMARY:No start\r\nEND:VEVENT\r\n"
       "END:VCALENDAR\r\n",
       "no start"},
      // Every second of a day is the same day, 86,400 times a day.
      {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART;VALUE=DATE:20260101\r\n"
       "RRULE:FREQ=SECONDLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       "millions of instances"},
  };
  for (const Case& c : cases) {
    // The bad rule's event starts in March, outside this December span, and must still be an
    // error. The SECONDLY rule starts 334 days before the span, so 334 * 86,400 = 28,857,600
    // instances precede its first day.
    const AllDayEvents read = read_all_day_events(c.text, date("2026-12-01"), date("2026-12-31"));
    EXPECT_TRUE(read.error) << c.why;
    EXPECT_TRUE(read.events.empty()) << c.why;
  }
}

}  // namespace
}  // namespace plivex::ical
