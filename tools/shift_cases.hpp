// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

namespace plivex::fake {

// The first and last day of the period the shift cases are served for.
inline constexpr const char* k_shift_cases_first = "2026-03-25";
inline constexpr const char* k_shift_cases_last = "2026-04-07";

// A scenario document with the hard cases of a schedule, in the two weeks
// around the night Copenhagen's clocks go forward (29 March 2026): the
// period's one past-shift window ("past/2026-04-07") answers a worked day
// shift and a planned one that the period request delivers again, and the
// period request also answers a night shift across midnight, one across the
// change (in epoch form), one written with its offsets, a day off, and a day
// shift in UTC. Every other window answers an empty array.
nlohmann::ordered_json shift_cases_scenario();

}  // namespace plivex::fake
