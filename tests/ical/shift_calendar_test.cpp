// SPDX-License-Identifier: MIT
#include "ical/shift_calendar.hpp"

#include <algorithm>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistr.h>

#include "ical/shift_uids.hpp"
#include "schedule/shift_sample.hpp"
#include "support/debian_python.hpp"
#include "support/temp_dir.hpp"

namespace plivex::ical {
namespace {

using namespace std::chrono;

// Handed in as the time of writing, so the expected text doesn't depend on the clock; it comes out
// as DTSTAMP:20260325T090000Z.
const calendar::Instant k_stamp{sys_days{2026y / 3 / 25} + hours{9}};

// Prints each event as the calendar parser reads it: UID, DTSTART, DTEND,
// the summary's repr and TRANSP.
constexpr const char* k_read_script = R"(import sys, icalendar
sys.stdout.reconfigure(encoding='utf-8')
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for event in calendar.walk('VEVENT'):
    def when(name):
        value = event.get(name)
        return value.dt.isoformat() if value is not None else '-'
    assert event.get('DTSTAMP') is not None
    print(event['UID'], when('DTSTART'), when('DTEND'), repr(str(event['SUMMARY'])),
          event.get('TRANSP', '-'))
)";

// Tests on this fixture judge the calendar through a separate parser and are skipped where that
// parser isn't installed. Tests that only compare text or UIDs use plain TEST and run regardless.
class ShiftCalendar : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!plivex::testing::have_python_module("icalendar")) {
      GTEST_SKIP() << "python3-icalendar is not installed";
    }
  }

  // What the parser reads in the calendar text.
  std::string read_back(const std::string& text) {
    // The script takes a file name, so the text goes through the test's own temporary folder. What
    // comes back is one line for each event, in the order of the calendar.
    const auto path = (m_dir / "shifts.ics").string();
    plivex::testing::write_file(path, text);
    return plivex::testing::run_python_on(m_dir, k_read_script, path);
  }

  plivex::testing::TempDir m_dir;
};

// A shift from its UTC times, as the parts of a list.
schedule::Shift timed(sys_days day, int start_hour, int end_hour, std::string description,
                      std::optional<std::string> id = std::nullopt) {
  // Hours count from midnight of the day and may pass 24: 21 and 29 on 26 March give 21:00 to
  // 05:00 on the 27th, eight hours, while the date stays the 26th.
  schedule::Shift shift;
  shift.date = local_days{day.time_since_epoch()};
  // With an offset of zero the local time is the UTC time, so the hours given here are the ones
  // expected in DTSTART and DTEND.
  shift.start = calendar::ZonedTime{calendar::LocalDateTime{day.time_since_epoch()} +
                                        hours{start_hour},
                                    seconds{0}};
  shift.end = calendar::ZonedTime{calendar::LocalDateTime{day.time_since_epoch()} + hours{end_hour},
                                  seconds{0}};
  shift.hours = end_hour - start_hour;
  shift.description = std::move(description);
  // Without an id, the shift's UID has to be made from its contents.
  shift.shift_id = std::move(id);
  return shift;
}

// A "-" stands for a property the event lacks: the last event has no DTEND. The absence of 30
// March is a whole-day event, whose end is the day after, as DTEND is exclusive.
TEST_F(ShiftCalendar, EveryEventReadsBackWithItsUtcTimesSummaryAndUid) {
  EXPECT_EQ(read_back(shift_calendar(schedule::testing::sample_list(), k_stamp)),
            "plivex-shift-1 2026-03-25T06:00:00+00:00 2026-03-25T13:30:00+00:00 "
            "'Kasse \u2013 \u00c6bleg\u00e5rden' -\n"
            "plivex-shift-2 2026-03-26T21:00:00+00:00 2026-03-27T05:00:00+00:00 'Nat' -\n"
            // Across the spring change: seven hours, 22:00 to 06:00 in Copenhagen.
            "plivex-shift-3 2026-03-28T21:00:00+00:00 2026-03-29T04:00:00+00:00 "
            "'Lager, \"\u00d8\"' -\n"
            "plivex-shift-4 2026-03-30 2026-03-31 'Ferie' TRANSPARENT\n"
            "plivex-shift-5 2026-03-31T06:00:00+00:00 2026-03-31T13:30:00+00:00 "
            "'stra\u00dfe' -\n"
            "plivex-shift-sum-8042175b2e564b84 2026-04-01T06:00:00+00:00 - 'PLANNED' -\n");
}

TEST_F(ShiftCalendar, UidsStayTheSameFromRunToRun) {
  // Another run: later, the records in another order and one delivered twice.
  auto records = nlohmann::ordered_json::parse(schedule::testing::k_sample_records);
  std::reverse(records.begin(), records.end());
  // After the reversal the front is the sample's last record, so that one is the duplicate.
  // Listing must drop it and restore the order for the comparison below to hold.
  records.push_back(records.front());
  const auto again = schedule::list_shifts(records.get<std::vector<nlohmann::ordered_json>>(),
                                           schedule::testing::two_weeks(),
                                           schedule::testing::sample_time(),
                                           plivex::testing::copenhagen());
  const auto uids_of = [this](const std::string& text) {
    std::istringstream lines(read_back(text));
    std::vector<std::string> uids;
    for (std::string line; std::getline(lines, line);) {
      // The script prints the UID first and these UIDs hold no space, so the text up to the first
      // space is the whole UID.
      uids.push_back(line.substr(0, line.find(' ')));
    }
    return uids;
  };
  const auto first = uids_of(shift_calendar(schedule::testing::sample_list(), k_stamp));
  // Without this count, two empty results would compare equal and the test would prove nothing.
  EXPECT_EQ(first.size(), 6U);
  // The stamp is a day later here, which shows that the time of writing has no part in a UID.
  EXPECT_EQ(uids_of(shift_calendar(again, k_stamp + hours{24})), first);
}

TEST_F(ShiftCalendar, LinesFoldBefore75OctetsBetweenUtf8Sequences) {
  // Long descriptions of two-, three- and four-byte characters, each behind
  // a few ASCII ones so that the folds fall at every offset.
  std::vector<schedule::Shift> shifts;
  std::vector<std::string> descriptions;
  // Each step moves the text by one octet. If lines are filled to 75 octets, the second fold is
  // due after 75 + 74 octets, as the leading space takes one. With no lead that point splits a
  // two-byte letter, and with one "x" it falls between two letters.
  for (int lead = 0; lead < 4; ++lead) {
    descriptions.push_back(std::string(static_cast<std::size_t>(lead), 'x') +
                           "\u00c6bleg\u00e5rden\u2013N\u00f8rrebro\U0001F600 " +
                           std::string(60, 'y') + "\u00e6\u00f8\u00e5\U0001F600\u2013" +
                           "\u00e6\u00f8\u00e5\u00e6\u00f8\u00e5\u00e6\u00f8\u00e5\u00e6\u00f8"
                           "\u00e5\u00e6\u00f8\u00e5\u00e6\u00f8\u00e5\u00e6\u00f8\u00e5\u00e6"
                           "\u00f8\u00e5\u00e6\u00f8\u00e5\u00e6\u00f8\u00e5\u00e6\u00f8\u00e5");
    shifts.push_back(timed(sys_days{2026y / 3 / 26}, 8 + lead, 12 + lead, descriptions.back(),
                           std::to_string(lead)));
  }
  const std::string text = shift_calendar(schedule::group_shifts(shifts), k_stamp);
  // Walks the lines as written, before unfolding, so the space that opens a continuation line
  // counts towards its 75 octets.
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "the text ends in CR LF";
    const std::string_view line(text.data() + at, end - at);
    EXPECT_LE(line.size(), 75U) << line;
    EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos) << line;
    // u8_check returns null for valid UTF-8. Checking line by line matters: a character cut by a
    // fold would be whole again once the lines were joined.
    EXPECT_EQ(u8_check(reinterpret_cast<const uint8_t*>(line.data()), line.size()), nullptr)
        << line;
    at = end + 2;
  }
  std::string want;
  for (std::size_t i = 0; i < descriptions.size(); ++i) {
    // Start and end follow from the index: shift 0 runs 08:00 to 12:00 and shift 3 runs 11:00 to
    // 15:00. Only the start needs padding to two digits.
    want += fmt::format("plivex-shift-{} 2026-03-26T{:02}:00:00+00:00 2026-03-26T{}:00:00+00:00 '{}' -\n",
                        i, 8 + i, 12 + i, descriptions[i]);
  }
  EXPECT_EQ(read_back(text), want);
}

TEST_F(ShiftCalendar, TextIsEscapedAndWhatTextMayNotHoldReplaced) {
  // CR LF, a lone CR and a lone LF each count as one line break. The control character and DEL
  // become U+FFFD, as does each of the two stray bytes, while the tab and the colon stay.
  const auto list = schedule::group_shifts(
      {timed(sys_days{2026y / 3 / 26}, 8, 12, "a,b;c\\d:e\nline\r\nnext\rlast\x01\tend", "1;2"),
       timed(sys_days{2026y / 3 / 27}, 8, 12, "bad \xff\xfe byte\x7f")});
  const std::string text = shift_calendar(list, k_stamp);
  EXPECT_NE(text.find("SUMMARY:a\\,b\\;c\\\\d:e\\nline\\nnext\\nlast\xEF\xBF\xBD\tend\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("UID:plivex-shift-1\\;2\r\n"), std::string::npos) << text;
  const std::string read = read_back(text);
  // The script prints Python's repr, so a single backslash in the summary shows as two and a line
  // break as a backslash and "n".
  EXPECT_NE(read.find("'a,b;c\\\\d:e\\nline\\nnext\\nlast\ufffd\\tend'"), std::string::npos)
      << read;
  EXPECT_NE(read.find("'bad \ufffd\ufffd byte\ufffd'"), std::string::npos) << read;
}

TEST(ShiftCalendarText, TheWholeCalendarAsWritten) {
  schedule::Shift absence;
  absence.date = local_days{2026y / 3 / 30};
  absence.description = "Ferie";
  absence.state = schedule::ShiftState::absent;
  // Start and end are equal, so the event is written without DTEND. It's passed last but expected
  // before the absence, because its day is earlier.
  auto backwards = timed(sys_days{2026y / 3 / 27}, 8, 8, "Nul");  // no end after its start
  const auto list = schedule::group_shifts(
      {timed(sys_days{2026y / 3 / 26}, 21, 29, "Nat", "7"), absence, backwards});
  // The prefix "plivex-shift-sum-" is 17 characters long, so substr(17) leaves only the part
  // computed from the shift, and the prefix itself is checked as literal text.
  EXPECT_EQ(shift_calendar(list, k_stamp),
            "BEGIN:VCALENDAR\r\n"
            "VERSION:2.0\r\n"
            "PRODID:-//plivex//shifts//EN\r\n"
            "CALSCALE:GREGORIAN\r\n"
            "BEGIN:VEVENT\r\n"
            "UID:plivex-shift-7\r\n"
            "DTSTAMP:20260325T090000Z\r\n"
            "DTSTART:20260326T210000Z\r\n"
            "DTEND:20260327T050000Z\r\n"
            "SUMMARY:Nat\r\n"
            "END:VEVENT\r\n"
            "BEGIN:VEVENT\r\n"
            "UID:plivex-shift-sum-" + shift_uid(backwards).substr(17) + "\r\n"
            "DTSTAMP:20260325T090000Z\r\n"
            "DTSTART:20260327T080000Z\r\n"
            "SUMMARY:Nul\r\n"
            "END:VEVENT\r\n"
            "BEGIN:VEVENT\r\n"
            "UID:" + shift_uid(absence) + "\r\n"
            "DTSTAMP:20260325T090000Z\r\n"
            "DTSTART;VALUE=DATE:20260330\r\n"
            "DTEND;VALUE=DATE:20260331\r\n"
            "TRANSP:TRANSPARENT\r\n"
            "SUMMARY:Ferie\r\n"
            "END:VEVENT\r\n"
            "END:VCALENDAR\r\n");
}

TEST(ShiftUids, EachOnceInACalendar) {
  const auto shift = timed(sys_days{2026y / 3 / 26}, 8, 12, "Kasse", "9");
  auto moved = timed(sys_days{2026y / 3 / 27}, 8, 12, "Kasse", "9");
  // Three shifts share ShiftId 9. The first gets the plain UID, the second falls back to the
  // computed form, and the third, identical to the second, gets that with "-2" added.
  const std::vector<std::string> uids = shift_uids(
      schedule::group_shifts({shift, moved, moved, timed(sys_days{2026y / 3 / 28}, 8, 12, "K")}));
  ASSERT_EQ(uids.size(), 4U);
  EXPECT_EQ(uids[0], "plivex-shift-9");
  EXPECT_EQ(uids[1].rfind("plivex-shift-sum-", 0), 0U) << uids[1];
  EXPECT_EQ(uids[2], uids[1] + "-2");
  EXPECT_EQ(uids[3].size(), std::string("plivex-shift-sum-").size() + 16);
  // With a ShiftId a shift keeps its UID when moved or renamed; without one
  // the UID follows the day, the times and the description.
  moved.description = "Lager";
  // shift_uid looks at one shift alone, so it gives the ShiftId form even though the calendar
  // above had to use the computed one.
  EXPECT_EQ(shift_uid(moved), "plivex-shift-9");
  moved.shift_id.reset();
  EXPECT_NE(shift_uid(moved), uids[1]);
  moved.description = "Kasse";
  // uids[1] was computed while the shift still had its ShiftId, so this equality also shows that
  // the computed form leaves the id out.
  EXPECT_EQ(shift_uid(moved), uids[1]);
}

}  // namespace
}  // namespace plivex::ical
