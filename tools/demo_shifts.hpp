// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <vector>

#include <nlohmann/json.hpp>

namespace plivex::fake {

// A shift record and the calendar day it belongs to.
struct DatedRecord {
  std::chrono::sys_days day;
  nlohmann::ordered_json record;
};

// Two years of worked shifts ending on `today`, and three weeks of planned
// ones after it: day shifts, a night shift that ends the next morning and a
// day off.
struct DemoShifts {
  std::vector<DatedRecord> worked;
  std::vector<DatedRecord> planned;
};

// Builds the demo data; the same `today` (and local time zone) always gives
// the same records.
DemoShifts make_demo_shifts(std::chrono::year_month_day today);

// The records whose day lies in [first, last], in day order.
nlohmann::ordered_json records_between(const std::vector<DatedRecord>& records,
                                       std::chrono::sys_days first, std::chrono::sys_days last);

}  // namespace plivex::fake
