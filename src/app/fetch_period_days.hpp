// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "workdays/folded_days.hpp"
#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Shell;

// A chosen period, the days worked in it and its days of absence.
struct PeriodDays {
  workdays::Period period;
  workdays::WorkDays days;
  workdays::Absences absences;
};

// The first half of the report and the export: asks for the period and
// computes its worked days. std::nullopt when there is nothing to show:
// after the retrieval-failure line (every request failed) or the no-entries
// line, or silently when the period dialogue was given up. When only some
// requests failed, a warning saying how many comes first and the days that
// arrived are given back.
std::optional<PeriodDays> fetch_period_days(service::PlivexClient& client, Shell& shell);

}  // namespace plivex::app
