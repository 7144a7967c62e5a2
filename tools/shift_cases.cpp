// SPDX-License-Identifier: MIT
#include "shift_cases.hpp"

#include <string>

namespace plivex::fake {

// Builds the document in the form parse_scenario() reads, with only `today`, `past` and `period`,
// so login, accounts and keep-alive stay at their defaults.
nlohmann::ordered_json shift_cases_scenario() {
  using nlohmann::ordered_json;
  // Planned on both sides, so the window and the period both deliver it.
  const ordered_json twice = {{"ShiftId", 420002},
                              {"Date", "2026-03-27"},
                              {"StartTime", "2026-03-27T08:00:00"},
                              {"EndTime", "2026-03-27T15:30:00"},
                              {"IsPlanned", true},
                              {"ActivityName", "Kasse"}};
  // The check-in is five minutes before the start, yet the 7.5 hours match 07:00 to 14:30, so the
  // two ways of counting give different results.
  const ordered_json worked = {{"ShiftId", 420001},
                               {"Date", "2026-03-25"},
                               {"StartTime", "2026-03-25T07:00:00"},
                               {"EndTime", "2026-03-25T14:30:00"},
                               {"CheckInTime", "2026-03-25T06:55:00"},
                               {"ActualShiftHours", 7.5},
                               {"IsAbsent", false},
                               {"ActualShiftText", "Kasse \u2013 \u00c6bleg\u00e5rden"}};
  // The epoch pair is 25,200,000 ms apart, which is the seven hours; subtracting the local clock
  // times would give eight. Other entries leave out ShiftId, or give Hours with no start or end.
  // The last is in UTC: 06:00Z is 08:00 in Copenhagen, already on summer time.
  const ordered_json period = ordered_json::array({
      twice,
      {{"ShiftId", 420003},
       {"Date", "2026-03-26"},
       {"StartTime", "2026-03-26T22:00:00"},
       {"EndTime", "2026-03-27T06:00:00"},
       {"ActivityName", "Nattevagt"}},
      // 22:00 to 06:00 on the night the clocks go forward: seven hours pass.
      {{"ShiftId", 420004},
       {"Date", "2026-03-28"},
       {"StartTime", "/Date(1774731600000)/"},
       {"EndTime", "/Date(1774756800000)/"},
       {"ActivityName", "Lager/\u00d8rsted"}},
      {{"Date", "2026-03-29"},
       {"StartTime", "2026-03-29T22:00:00+02:00"},
       {"EndTime", "2026-03-30T06:00:00+02:00"},
       {"ActivityName", "Nattevagt"}},
      {{"ShiftId", 420005},
       {"Date", "2026-03-31"},
       {"IsAbsent", true},
       {"Hours", 7.4},
       {"ActualShiftText", ""},
       {"ActivityName", "Ferie"}},
      {{"ShiftId", 420006},
       {"Date", "2026-04-01T00:00:00Z"},
       {"StartTime", "2026-04-01T06:00:00Z"},
       {"EndTime", "2026-04-01T13:30:00Z"},
       {"ActivityName", "Frugt & gr\u00f8nt"}},
  });
  // The JSON library turns a braced list of pairs that start with a string into an object, so the
  // inner double braces make one-member objects; the "*" key serves the same array for any period
  // asked for.
  return {{"today", k_shift_cases_first},
          {"past", {{k_shift_cases_last, ordered_json::array({worked, twice})}}},
          {"period", {{"*", period}}}};
}

}  // namespace plivex::fake
