// SPDX-License-Identifier: MIT
// The fake service's shift records, fetched as the client asks for a period
// and listed as the schedule lists them.
#include <set>

#include <gtest/gtest.h>

#include "fake_responder.hpp"
#include "schedule/shift_sample.hpp"
#include "shift_cases.hpp"
#include "support/temp_dir.hpp"

namespace plivex::schedule {
namespace {

using namespace std::chrono;

// The answers to the period's one window and its period request, in the
// order the client hands them on, as a listing takes them.
ShiftList serve(const fake::FakeResponder& responder, const std::string& first,
                const std::string& last, ReadingTime when) {
  const std::string token = responder.scenario().token;
  const fake::HeaderPairs headers = {
      {"x-plivex-token", token}, {"securitytoken", token}, {"Accept", "application/json"}};
  ShiftListing listing(
      {calendar::LocalDateTime{*calendar::read_day_key(first)},
       calendar::LocalDateTime{*calendar::read_day_key(last)}},
      when, plivex::testing::copenhagen());
  for (const std::string& path : {"/actualshifts/past/" + last, "/shifts/period/" + first + "/" + last}) {
    const fake::FakeAnswer answer = responder.answer({"GET", path, "", headers, ""});
    EXPECT_EQ(answer.status, 200) << path;
    for (const auto& record : nlohmann::ordered_json::parse(answer.body)) {
      listing.add(record);
    }
    listing.commit();
  }
  return std::move(listing).take();
}

TEST(ServedShifts, TheDemosPlannedShiftsNightShiftAndDayOff) {
  // The demo's times are made on the local clock, in every form the service
  // writes; the period request answers the planned ones. The fake service
  // makes them on the machine's clock, which this test sets.
  const plivex::testing::ScopedEnv tz("TZ", "Europe/Copenhagen");
  const fake::FakeResponder responder(fake::Scenario{});  // today is 2026-03-04
  // Its planned starts come in every form: '/' ends the epoch form, 'Z' the
  // UTC one, '0' a local reading.
  std::set<char> forms;
  for (const auto& planned : fake::make_demo_shifts(2026y / 3 / 4).planned) {
    if (planned.record["StartTime"].is_string()) {
      forms.insert(planned.record["StartTime"].get<std::string>().back());
    }
  }
  ASSERT_EQ(forms, (std::set<char>{'/', '0', 'Z'}));
  const ShiftList list =
      serve(responder, "2026-03-04", "2026-03-17",
            {local_days{2026y / 3 / 4}, calendar::Instant{sys_days{2026y / 3 / 4} + hours{22}}});
  std::vector<std::string> ahead;
  for (const ShiftWeek& week : list.weeks) {
    for (const Shift& shift : week.shifts) {
      if (shift.date == local_days{2026y / 3 / 4}) {
        EXPECT_EQ(shift.state, ShiftState::worked);
      } else if (shift.state == ShiftState::absent) {
        ahead.push_back(calendar::day_key(shift.date) + " " +
                        workdays::description_text(shift.description.value()));
      } else {
        ahead.push_back(fmt::format("{} {} {} {:.2f} {}", calendar::day_key(shift.date),
                                    calendar::iso_text(*shift.start),
                                    calendar::iso_text(*shift.end), *shift.hours,
                                    state_name(shift.state)));
      }
    }
  }
  const auto day_shift = [](const char* day) {
    return fmt::format("{0} {0}T08:00:00+01:00 {0}T15:30:00+01:00 7.50 planned", day);
  };
  EXPECT_EQ(ahead, (std::vector<std::string>{
                       day_shift("2026-03-05"), day_shift("2026-03-06"), day_shift("2026-03-09"),
                       "2026-03-10 2026-03-10T22:00:00+01:00 2026-03-11T06:00:00+01:00 8.00 planned",
                       day_shift("2026-03-11"), day_shift("2026-03-12"), "2026-03-13 Ferie",
                       day_shift("2026-03-16"), day_shift("2026-03-17")}));
  EXPECT_EQ(list.planned, (PlannedTotal{7 * 7.5 + 8, 8}));
}

TEST(ServedShifts, TheHardCasesOnceEachWithTheirLocalTimes) {
  const plivex::testing::ScopedEnv tz("TZ", "Europe/Copenhagen");
  const fake::FakeResponder responder(
      fake::parse_scenario(fake::shift_cases_scenario(), 2026y / 3 / 25));
  const ShiftList list = serve(responder, fake::k_shift_cases_first, fake::k_shift_cases_last,
                               testing::sample_time());
  EXPECT_EQ(testing::lines(list),
            (std::vector<std::string>{
                "2026-03-25 2026-03-25T07:00:00+01:00 2026-03-25T14:30:00+01:00 7.50 "
                "Kasse \u2013 \u00c6bleg\u00e5rden worked 420001",
                "2026-03-26 2026-03-26T22:00:00+01:00 2026-03-27T06:00:00+01:00 8.00 Nattevagt "
                "planned 420003",
                "2026-03-27 2026-03-27T08:00:00+01:00 2026-03-27T15:30:00+01:00 7.50 Kasse planned "
                "420002",
                "2026-03-28 2026-03-28T22:00:00+01:00 2026-03-29T06:00:00+02:00 8.00 "
                "Lager/\u00d8rsted planned 420004",
                "2026-03-29 2026-03-29T22:00:00+02:00 2026-03-30T06:00:00+02:00 8.00 Nattevagt "
                "planned -",
                "2026-03-31 - - - Ferie absent 420005",
                "2026-04-01 2026-04-01T08:00:00+02:00 2026-04-01T15:30:00+02:00 7.50 "
                "Frugt & gr\u00f8nt planned 420006",
            }));
  const Shift& across_the_change = list.weeks.at(0).shifts.at(3);
  EXPECT_EQ(across_the_change.end->instant() - across_the_change.start->instant(), hours{7});
}

}  // namespace
}  // namespace plivex::schedule
