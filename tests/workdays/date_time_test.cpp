// SPDX-License-Identifier: MIT
#include "workdays/date_time.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"
#include "workdays/local_date_time.hpp"
#include "support/test_time_zones.hpp"

namespace plivex::workdays::date_time_test {
namespace {

using namespace std::chrono_literals;
using testing::local;

// Checks how date text becomes a wall-clock time with an optional UTC offset, and how two such
// times are subtracted. Tables of cases go through expect_cases, which parses each input in one
// time zone and compares the whole result, with nullopt standing for text that must be refused.
// ISO forms run in UTC, while the epoch form runs in zones away from UTC, because there the zone
// decides the wall-clock time. The last test feeds parsed values to seconds_between, where having
// or lacking an offset changes the outcome.
struct Case {
  std::string input;
  std::optional<ServiceDateTime> want;
};

// No offset is not the same as an offset of zero: text without one must compare unequal to text
// ending in Z.
ServiceDateTime wall(calendar::LocalDateTime at) { return {at, std::nullopt}; }
// The offset is signed, positive east of UTC, and leaves the wall-clock time as given.
ServiceDateTime offset(calendar::LocalDateTime at, std::chrono::seconds utc_offset) {
  return {at, utc_offset};
}

void expect_cases(const std::vector<Case>& cases,
                  const calendar::TimeZone& zone = plivex::testing::utc()) {
  for (const auto& c : cases) {
    // Quotes around the input make blanks and the empty string visible in a failure.
    EXPECT_EQ(parse_plivex_date(c.input, zone), c.want) << '"' << c.input << '"';
  }
}

TEST(ParsePlivexDate, ReadsEveryIsoForm) {
  const auto t = local(2026, 3, 5, 10, 30, 15);
  // Date and time may each be written with or without separators, independently of each other, as
  // in 20260305T10:30:15. Fractions are cut to six digits, not rounded: .1234567 gives 123456
  // microseconds, and rounding .999999999 would carry into the next second. Short fractions are
  // scaled, so .5 is 500000 microseconds.
  expect_cases({
      {"2026-03-05", wall(local(2026, 3, 5))},
      {"20260305", wall(local(2026, 3, 5))},
      {"2024-02-29", wall(local(2024, 2, 29))},
      {"0001-01-01", wall(local(1, 1, 1))},
      {"2026-03-05T10", wall(local(2026, 3, 5, 10))},
      {"2026-03-05T10:30", wall(local(2026, 3, 5, 10, 30))},
      {"2026-03-05T1030", wall(local(2026, 3, 5, 10, 30))},
      {"2026-03-05T10:30:15", wall(t)},
      {"2026-03-05T103015", wall(t)},
      {"20260305T103015", wall(t)},
      {"20260305T10:30:15", wall(t)},
      {"2026-03-05 10:30:15", wall(t)},
      {"2026-03-05T10:30:15.5", wall(t + 500000us)},
      {"2026-03-05T10:30:15,123456", wall(t + 123456us)},
      {"2026-03-05 10:30:15.1234567", wall(t + 123456us)},
      {"2026-03-05T10:30:15.999999999", wall(t + 999999us)},
      {"9999-12-31T23:59:59.999999", wall(local(9999, 12, 31, 23, 59, 59, 999999))},
  });
}

TEST(ParsePlivexDate, KeepsTheStatedOffsetWithoutConverting) {
  // So late in the day that converting 23:30-05:30 to UTC would move it to 05:00 on the next date,
  // which makes an unwanted conversion show.
  const auto t = local(2026, 3, 5, 23, 30);
  // The sign covers the minutes as well as the hours: -05:30 is -(5 * 3600 + 30 * 60) = -19800
  // seconds. The 70-digit fraction shows that extra digits are dropped however many there are,
  // without hiding the Z after them.
  expect_cases({
      {"2026-03-05T23:30Z", offset(t, 0s)},
      {"2026-03-05T23:30:00+00:00", offset(t, 0s)},
      {"2026-03-05T23:30-00:00", offset(t, 0s)},
      {"2026-03-05T23:30+01:00", offset(t, 3600s)},
      {"2026-03-05T23:30+0100", offset(t, 3600s)},
      {"2026-03-05T23:30+01", offset(t, 3600s)},
      {"2026-03-05T23:30-05:30", offset(t, -19800s)},
      {"2026-03-05T23:30+01:00:30", offset(t, 3630s)},
      {"2026-03-05T23:30+010030", offset(t, 3630s)},
      {"2026-03-05T23Z", offset(local(2026, 3, 5, 23), 0s)},
      {"2026-03-05T23:30:00.25-02:00", offset(t + 250000us, -7200s)},
      {"2026-03-05T23:30:00." + std::string(70, '7') + "Z", offset(t + 777777us, 0s)},
  });
  EXPECT_EQ(calendar::day_key(parse_plivex_date("2026-03-05T23:30:00Z", plivex::testing::utc())->wall), "2026-03-05");
}

TEST(ParsePlivexDate, RejectsWhatIsNotStrictIso) {
  // Many rows are one step away from an accepted form. Separators within a date, a time or an
  // offset are all present or all absent, a fraction needs seconds before it, and an offset needs
  // a time before it.
  expect_cases({
      {"", std::nullopt},
      {"not a date", std::nullopt},
      // Blanks around, short fields, partial dates.
      {" 2026-03-05", std::nullopt},
      {"2026-03-05 ", std::nullopt},
      {"2026-3-05", std::nullopt},
      {"2026-03-5", std::nullopt},
      {"2026-03", std::nullopt},
      {"202603", std::nullopt},
      {"2026-0305", std::nullopt},
      {"202603-05", std::nullopt},
      // Dates and times that do not exist; no hour 24, no leap second.
      {"2026-02-30", std::nullopt},
      {"2025-02-29", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"2026-03-05T25:00", std::nullopt},
      {"2026-03-05T24:00", std::nullopt},
      {"2026-03-05T10:60", std::nullopt},
      {"2026-03-05T10:30:60", std::nullopt},
      // Week and ordinal dates.
      {"2026-W10-4", std::nullopt},
      {"2026-064", std::nullopt},
      // Separator and time shape.
      {"2026-03-05T", std::nullopt},
      {"2026-03-05T1", std::nullopt},
      {"2026-03-05t10:00", std::nullopt},
      {"2026-03-05X10:00", std::nullopt},
      {"2026-03-05  10:00", std::nullopt},
      {"2026-03-05T10:3015", std::nullopt},
      {"2026-03-05T1030:15", std::nullopt},
      {"2026-03-05T10:30.5", std::nullopt},
      {"2026-03-05T10:30:15.", std::nullopt},
      // Offsets.
      {"2026-03-05T10:00:00z", std::nullopt},
      {"2026-03-05T10:30+1", std::nullopt},
      {"2026-03-05T10:30+24:00", std::nullopt},
      {"2026-03-05T10:30+01:60", std::nullopt},
      {"2026-03-05T10:30+01:0000", std::nullopt},
      {"2026-03-05T10:30:15ZZ", std::nullopt},
      {"2026-03-05T10:30:15+01:00 ", std::nullopt},
      {"2026-03-05+01:00", std::nullopt},
      {"2026-03-05Z", std::nullopt},
  });
}

TEST(ParsePlivexDate, ReadsTheEpochFormAsLocalTime) {
  // Midnight UTC is 01:00 in Copenhagen in January 1970. The expected value has no offset, even
  // where the text carries one.
  const auto copenhagen_epoch = wall(local(1970, 1, 1, 1));
  {
    // The number is milliseconds since 1970 in UTC, so 1234 is one second and 234000 microseconds.
    // A suffix such as +0100 or -0500 is accepted but does not shift the result; the zone passed
    // in does. The text is searched for the first well-formed match, so the row with three
    // candidates passes over (x) and (0+) and reads 1000.
    expect_cases({
        {"/Date(0)/", copenhagen_epoch},
        {"/Date(0+0100)/", copenhagen_epoch},
        {"/Date(0-0500)/", copenhagen_epoch},
        {"/Date(1234)/", wall(local(1970, 1, 1, 1, 0, 1, 234000))},
        {"/Date(000000000000000000000001000)/", wall(local(1970, 1, 1, 1, 0, 1))},
        {"at /Date(0)/ then", copenhagen_epoch},
        {"/Date(x)/ /Date(0+)/ /Date(1000)/", wall(local(1970, 1, 1, 1, 0, 1))},
        {"/Date(253402297199000)/", wall(local(9999, 12, 31, 23, 59, 59))},
        // 9999-12-31 23:00 UTC is already year 10000 in Copenhagen.
        {"/Date(253402297200000)/", std::nullopt},
    }, plivex::testing::copenhagen());
  }
  // New York's winter clock, five hours behind.
  const plivex::testing::FixedTimeZone new_york{-std::chrono::hours{5}};
  // 253402297200000 is refused in Copenhagen but read here, as it is still 18:00 on the last day
  // of 9999: the year limit applies to local time.
  expect_cases({
      {"/Date(0)/", wall(local(1969, 12, 31, 19))},
      {"/Date(0+0100)/", wall(local(1969, 12, 31, 19))},
      {"/Date(253402297200000)/", wall(local(9999, 12, 31, 18))},
  }, new_york);
}

TEST(ParsePlivexDate, RejectsBrokenEpochForms) {
  // The last two rows fail for different reasons. 99999999999999999999 does not fit in a signed
  // 64-bit integer; 9000000000000000000 does, but as milliseconds it lies far past year 9999.
  expect_cases({
      {"/Date(-1000)/", std::nullopt},
      {"/Date()/", std::nullopt},
      {"/Date(0+)/", std::nullopt},
      {"/date(0)/", std::nullopt},
      {"/Date(0)", std::nullopt},
      {"Date(0)/", std::nullopt},
      {"/Date(99999999999999999999)/", std::nullopt},
      {"/Date(9000000000000000000)/", std::nullopt},
  }, plivex::testing::copenhagen());
}

TEST(SecondsBetween, IsWallClockOrElapsedAndUndefinedWhenMixed) {
  // Dereferences the result unchecked, so it is only for text that parses.
  const auto parse = [](const char* text) {
    return *parse_plivex_date(text, plivex::testing::utc());
  };
  // Without offsets the wall clocks are subtracted: 8.5 hours are 30600 seconds, plus the half
  // second.
  EXPECT_EQ(seconds_between(parse("2026-03-05T08:00"), parse("2026-03-05T16:30:00.5")), 30600.5);
  // With offsets on both sides the instants are subtracted: 10:00+01:00 is 09:00Z, an hour before
  // 10:00Z, although the wall clocks agree.
  EXPECT_EQ(seconds_between(parse("2026-03-05T10:00+01:00"), parse("2026-03-05T10:00Z")), 3600.0);
  EXPECT_EQ(seconds_between(parse("2026-03-05T18:00"), parse("2026-03-05T08:00")), -36000.0);
  // One offset alone gives no common reference, so there is no result, whichever side lacks it.
  EXPECT_EQ(seconds_between(parse("2026-03-05T08:00"), parse("2026-03-05T10:00Z")), std::nullopt);
  EXPECT_EQ(seconds_between(parse("2026-03-05T08:00Z"), parse("2026-03-05T10:00")), std::nullopt);
}

}  // namespace
}  // namespace plivex::workdays::date_time_test
