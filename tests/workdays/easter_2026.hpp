// SPDX-License-Identifier: MIT
#pragma once

#include "contract/contract.hpp"
#include "support/dates.hpp"
#include "workdays/folded_days.hpp"

namespace plivex::testing {

// Days around Denmark's Easter 2026 (Maundy Thursday 2 April, Good Friday
// 3 April, Easter Monday 6 April) under a 37-hour week with an own day off on
// Tuesday 31 March: days worked, on a holiday too, and days of absence, one
// of them with a half day worked, one on a Saturday and one to come.
struct Easter2026 {
  workdays::WorkDays worked;
  workdays::Absences absences;
  contract::Contract contract;

  Easter2026() {
    contract.weekly_hours = 37.0;
    contract.holidays = contract::find_country("DK");
    contract.days_off = {{date("2026-03-31"), date("2026-03-31")}};
    worked.add(date("2026-04-08"), {4.0, "Kasse"});
    worked.add(date("2026-03-30"), {7.4, "Kasse"});
    worked.add(date("2026-04-01"), {7.4, "Kasse"});
    worked.add(date("2026-04-02"), {3.0, "Kasse"});
    worked.add(date("2026-03-27"), {9.0, "Kasse"});
    absences.emplace(date("2026-04-07"), "Sygdom");  // nothing worked
    absences.emplace(date("2026-04-08"), "Sygdom");  // a half day
    absences.emplace(date("2026-04-11"), "Ferie");   // a Saturday
    absences.emplace(date("2026-04-14"), "Ferie");
  }
};

}  // namespace plivex::testing
