// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "config/shell.hpp"
#include "service/plivex_client.hpp"
#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

// A chosen period and the days worked in it.
struct PeriodDays {
  workdays::Period period;
  workdays::WorkDays days;
};

// Asks for the period and computes its worked days. std::nullopt when there is
// nothing to show: after the retrieval-failure or the no-entries line, or
// silently when the period prompt was given up.
std::optional<PeriodDays> fetch_period_days(service::PlivexClient& client, config::Shell& shell);

}  // namespace plivex::report
