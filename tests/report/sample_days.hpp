// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include "support/dates.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report::testing {

// Days that exercise every quoting and escaping rule, inserted out of date
// order: commas, quotes, CR LF, non-ASCII and astral text, DEL and other
// control characters, zero, negative, tiny and huge hours, a non-text
// description.
inline workdays::WorkDays sample_days() {
  workdays::WorkDays days;
  days.add(plivex::testing::date("2024-03-02"), {7.5, "Shift, late"});
  days.add(plivex::testing::date("2024-03-01"), {8.0, "Say \"hi\"\r\nnext"});
  days.add(plivex::testing::date("2024-03-04"), {0.0, "Tr\u00e6ning stra\u00dfe \U0001F600"});
  days.add(plivex::testing::date("2024-03-03"),
           {-2.0, "del\x7f bell\x07 bs\b ff\f tab\t / back\\"});
  days.add(plivex::testing::date("2024-03-06"), {1e-05, "  =1+1"});
  days.add(plivex::testing::date("2024-03-05"),
           {1e16, workdays::Description(nlohmann::ordered_json::parse(
                      R"({"code": [1, 2.5, null, true], "note": "\u00e9", "none": {}})"))});
  return days;
}

}  // namespace plivex::report::testing
