// SPDX-License-Identifier: MIT
#include "schedule/shift_listing.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "schedule/shift_sample.hpp"
#include "support/temp_dir.hpp"

namespace plivex::schedule {
namespace {

using namespace std::chrono;
using testing::lines;
using testing::list_of;

// One listing to check: a JSON array of records as text, and the lines the listing should give.
struct Case {
  // Printed when the case fails, as the lines alone do not tell which case they came from.
  const char* what;
  const char* records;
  // In listing order, which is compared too; empty when the records should give no shift.
  std::vector<std::string> want;
};

// Lists every case against the same period, 25 March to 7 April, at the same moment, 10:00 on the
// first day. A failed case does not stop those after it.
void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(lines(list_of(c.records)), c.want) << c.what;
  }
}

// Readings without an offset are taken as Copenhagen time, and the others are converted to it. The
// epoch value is 06:00 UTC on 25 March, so 07:00 here, and 13:30 UTC becomes 14:30. An unreadable
// end is left open and the given hours still count, but without a readable start there is no
// shift, even when a check-in time is present.
TEST(ShiftListing, TimesOnTheLocalClockWhateverFormTheyCameIn) {
  expect_cases({
      {"across midnight, without an offset",
       R"([{"ShiftId": 7, "StartTime": "2026-03-26T22:00", "EndTime": "2026-03-27T06:00",
            "ActivityName": "Nat"}])",
       {"2026-03-26 2026-03-26T22:00:00+01:00 2026-03-27T06:00:00+01:00 8.00 Nat planned 7"}},
      {"an epoch instant and one in UTC",
       R"([{"StartTime": "/Date(1774418400000+0100)/", "EndTime": "2026-03-25T13:30:00Z",
            "ActualShiftHours": 7.5, "ActualShiftText": "Kasse"}])",
       {"2026-03-25 2026-03-25T07:00:00+01:00 2026-03-25T14:30:00+01:00 7.50 Kasse worked -"}},
      {"the end left open when it does not read",
       R"([{"ShiftId": "A-1", "StartTime": "2026-03-27T08:00", "EndTime": "soon", "Hours": 4}])",
       {"2026-03-27 2026-03-27T08:00:00+01:00 - 4.00 PLANNED planned A-1"}},
      {"no start: no shift",
       R"([{"Date": "2026-03-27", "CheckInTime": "2026-03-27T08:00", "Hours": 4},
           {"Date": "2026-03-27", "StartTime": "later", "Hours": 4}])",
       {}},
  });
}

TEST(ShiftListing, AcrossTheSpringChangeTheUtcTimesHoldTheElapsedTime) {
  // 22:00 to 06:00 on the night the clocks go forward: seven hours pass. The
  // hours are the fold's: wall-clock ones for readings without an offset,
  // elapsed ones for readings with theirs.
  const char* const forms[] = {
      R"([{"StartTime": "2026-03-28T22:00", "EndTime": "2026-03-29T06:00"}])",
      R"([{"StartTime": "/Date(1774731600000)/", "EndTime": "/Date(1774756800000)/"}])",
      R"([{"StartTime": "2026-03-28T22:00+01:00", "EndTime": "2026-03-29T06:00+02:00"}])",
  };
  // Matched to the forms by index. The epoch form gives 8 like the first, although it names exact
  // instants, because it counts as a reading without an offset.
  const double want_hours[] = {8.0, 8.0, 7.0};
  for (int i = 0; i < 3; ++i) {
    const ShiftList list = list_of(forms[i]);
    // Ends the test before the first week is indexed below.
    ASSERT_EQ(list.weeks.size(), 1U) << forms[i];
    const Shift& shift = list.weeks[0].shifts.at(0);
    // All three forms must give the same two instants, 21:00 and 04:00 UTC, seven hours apart,
    // even where the hours say 8. Neither value may be derived from the other.
    EXPECT_EQ(shift.start->instant(), calendar::Instant{sys_days{2026y / 3 / 28} + hours{21}});
    EXPECT_EQ(shift.end->instant(), calendar::Instant{sys_days{2026y / 3 / 29} + hours{4}});
    EXPECT_EQ(calendar::iso_text(*shift.start), "2026-03-28T22:00:00+01:00");
    EXPECT_EQ(calendar::iso_text(*shift.end), "2026-03-29T06:00:00+02:00");
    EXPECT_EQ(shift.hours, want_hours[i]) << forms[i];
  }
}

// A shift's Date, where it has one, decides whether it lies in the period and whether it is still
// ahead, while its start decides the day it is listed under. Hence the record dated the 26th is
// planned yet listed on the 25th, and the one dated the 24th is left out although it starts inside
// the period.
TEST(ShiftListing, StatesAsOfNowAndAsTheFoldCountsThem) {
  // Now is 10:00 on 25 March.
  expect_cases({
      {"started by now and counted: worked, however far it got",
       R"([{"StartTime": "2026-03-25T06:00", "EndTime": "2026-03-25T09:00"},
           {"StartTime": "2026-03-25T08:00", "EndTime": "2026-03-25T16:00"}])",
       {"2026-03-25 2026-03-25T06:00:00+01:00 2026-03-25T09:00:00+01:00 3.00 WORKED worked -",
        "2026-03-25 2026-03-25T08:00:00+01:00 2026-03-25T16:00:00+01:00 8.00 WORKED worked -"}},
      {"later today: planned, though the report counts it",
       R"([{"StartTime": "2026-03-25T12:00", "EndTime": "2026-03-25T16:00"}])",
       {"2026-03-25 2026-03-25T12:00:00+01:00 2026-03-25T16:00:00+01:00 4.00 PLANNED planned -"}},
      {"dated after today by its Date: planned, though its start has passed",
       R"([{"Date": "2026-03-26", "StartTime": "2026-03-25T08:00", "Hours": 2}])",
       {"2026-03-25 2026-03-25T08:00:00+01:00 - 2.00 PLANNED planned -"}},
      {"hours past belief, worked or planned: left out",
       R"([{"StartTime": "2026-03-25T06:00", "Hours": 30},
           {"StartTime": "2026-03-30T06:00", "Hours": 1e308, "ShiftId": 2}])",
       {}},
      {"outside the period by the fold's date",
       R"([{"Date": "2026-03-24", "StartTime": "2026-03-25T06:00", "Hours": 1},
           {"StartTime": "2026-04-08T06:00", "Hours": 1}])",
       {}},
  });
  // Leaving out hours past belief is not silent: each such record is counted, whether its shift
  // was past or planned.
  EXPECT_EQ(testing::list_of(R"([{"StartTime": "2026-03-25T06:00", "Hours": 30},
                                 {"StartTime": "2026-03-30T06:00", "Hours": 1e308}])")
                .unreadable,
            2U);
}

// An absence shows neither times nor hours, even when its record has them, and needs no start,
// unlike a shift. The flag may also come as text. The output is sorted by day, and on 30 March the
// absence stands before the shift.
TEST(ShiftListing, AbsencesAreWholeDaysWithTheirDescription) {
  expect_cases({
      {"past or planned, with or without times",
       R"([{"ShiftId": 9, "Date": "2026-03-30", "IsAbsent": true, "Hours": 7.4,
            "ActualShiftText": "", "ActivityName": "Ferie"},
           {"Date": "2026-03-25T00:00:00Z", "StartTime": "2026-03-25T08:00", "IsAbsent": "yes"},
           {"Date": "2026-03-30", "StartTime": "2026-03-30T08:00", "Hours": 2}])",
       {"2026-03-25 - - - ABSENT absent -", "2026-03-30 - - - Ferie absent 9",
        "2026-03-30 2026-03-30T08:00:00+02:00 - 2.00 PLANNED planned -"}},
  });
}

// Identity is the whole content, not the ShiftId. The JSON type used keeps members in the order
// they were written, so reordered members, nested ones included, must not make a record look new,
// while one extra member does.
TEST(ShiftListing, ARecordDeliveredTwiceIsOneShift) {
  expect_cases({
      {"the same content, in any member order",
       R"([{"ShiftId": 1, "StartTime": "2026-03-26T08:00", "Hours": 4, "Tags": [1, {"a": 2, "b": 3}]},
           {"Hours": 4, "Tags": [1, {"b": 3, "a": 2}], "StartTime": "2026-03-26T08:00", "ShiftId": 1},
           {"ShiftId": 1, "StartTime": "2026-03-26T08:00", "Hours": 4, "Tags": [1, {"a": 2, "b": 3}]}])",
       {"2026-03-26 2026-03-26T08:00:00+01:00 - 4.00 PLANNED planned 1"}},
      {"records that differ in anything are two",
       R"([{"ShiftId": 1, "StartTime": "2026-03-26T08:00", "Hours": 4},
           {"ShiftId": 1, "StartTime": "2026-03-26T08:00", "Hours": 4, "IsPlanned": true}])",
       {"2026-03-26 2026-03-26T08:00:00+01:00 - 4.00 PLANNED planned 1",
        "2026-03-26 2026-03-26T08:00:00+01:00 - 4.00 PLANNED planned 1"}},
  });
}

// Records come in no order, and the weeks are ISO ones starting on Monday: 25 to 27 March fall in
// week 13, 30 and 31 March in week 14, 6 April in week 15.
TEST(ShiftListing, WeeksOldestFirstWithThePlannedHours) {
  const ShiftList list = testing::list_of(R"([
      {"StartTime": "2026-04-06T08:00", "EndTime": "2026-04-06T15:30"},
      {"StartTime": "2026-03-27T08:00", "EndTime": "2026-03-27T15:30"},
      {"StartTime": "2026-03-25T07:00", "EndTime": "2026-03-25T14:30"},
      {"StartTime": "2026-03-30T08:00", "EndTime": "2026-03-30T15:30"},
      {"StartTime": "2026-03-26T08:00", "EndTime": "2026-03-26T12:00"},
      {"Date": "2026-03-31", "IsAbsent": true, "ActivityName": "Sygdom"},
      {"StartTime": "2026-03-26T06:00", "EndTime": "2026-03-26T07:00"}])");
  ASSERT_EQ(list.weeks.size(), 3U);
  EXPECT_EQ(list.weeks[0].week, (calendar::IsoWeek{2026, 13}));
  EXPECT_EQ(list.weeks[0].shifts.size(), 4U);
  // The last record given comes second: shifts of one day are ordered by their start, so 06:00 on
  // the 26th precedes 08:00.
  EXPECT_EQ(list.weeks[0].shifts[1].start->wall.time_since_epoch(),
            (local_days{2026y / 3 / 26} + hours{6}).time_since_epoch());
  // 7.5 on the 27th, 4 and 1 on the 26th.
  EXPECT_EQ(list.weeks[0].planned, (PlannedTotal{12.5, 3}));  // the worked one not
  EXPECT_EQ(list.weeks[1].planned, (PlannedTotal{7.5, 1}));   // the absence not
  EXPECT_EQ(list.weeks[2].planned, (PlannedTotal{7.5, 1}));
  // The sum over the weeks, 12.5 + 7.5 + 7.5. Halves are exact in binary, so comparing for
  // equality is sound here.
  EXPECT_EQ(list.planned, (PlannedTotal{27.5, 5}));
}

TEST(ShiftListing, AnEmptyPeriodListsNothing) {
  // The second array holds a shift from before the period and two elements that are no objects;
  // these are passed over without an error.
  for (const char* records : {"[]", R"([{"StartTime": "2026-01-05T08:00", "Hours": 4}, 7, "x"])"}) {
    const ShiftList list = testing::list_of(records);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.planned, PlannedTotal{});
  }
}

// Records added since the last commit are provisional, and withdrawing drops them along with
// everything noted about them.
TEST(ShiftListing, AWithdrawnResponseCountsForNothingAndMayComeAgain) {
  const auto record = nlohmann::ordered_json::parse(
      R"({"StartTime": "2026-03-26T08:00", "Hours": 4, "ShiftId": 3})");
  const auto unreadable = nlohmann::ordered_json::parse(R"({"StartTime": "2026-03-26T08:00", "Hours": 99})");
  // Built by hand, because the sample helper lists all records in one go and has no steps to
  // withdraw between.
  ShiftListing listing(testing::two_weeks(), testing::sample_time(), plivex::testing::copenhagen());
  listing.add(record);
  listing.add(unreadable);
  // Must also forget that the record was seen, or the next add would be dropped as a duplicate and
  // the list would end up empty.
  listing.withdraw();
  listing.add(record);
  listing.commit();
  listing.add(record);  // delivered again by a later response
  listing.commit();
  // Taking the list uses the listing up, so it comes last.
  const ShiftList list = std::move(listing).take();
  ASSERT_EQ(list.weeks.size(), 1U);
  EXPECT_EQ(list.weeks[0].shifts.size(), 1U);
  // The record with 99 hours went with the withdrawn response, and its count with it.
  EXPECT_EQ(list.unreadable, 0U);
}

}  // namespace
}  // namespace plivex::schedule
