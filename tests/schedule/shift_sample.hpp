// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calendar/day_key.hpp"
#include "schedule/shift_listing.hpp"
#include "support/test_time_zones.hpp"
#include "workdays/period.hpp"

namespace plivex::schedule::testing {

using namespace std::chrono;

// Wednesday 25 March 2026 at 10:00 in Copenhagen (09:00 UTC), four days
// before the clocks go forward.
inline ReadingTime sample_time() {
  return {local_days{2026y / 3 / 25}, calendar::Instant{sys_days{2026y / 3 / 25} + hours{9}}};
}

// Today and the 13 days after it.
inline workdays::Period two_weeks() {
  return {calendar::LocalDateTime{local_days{2026y / 3 / 25}},
          calendar::LocalDateTime{local_days{2026y / 4 / 7}}};
}

// The shifts of a JSON array of records, listed in two weeks from the
// sample time on Copenhagen's clock.
inline ShiftList list_of(const std::string& records) {
  return list_shifts(nlohmann::ordered_json::parse(records).get<std::vector<nlohmann::ordered_json>>(),
                     two_weeks(), sample_time(), plivex::testing::copenhagen());
}

}  // namespace plivex::schedule::testing
