// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::config {
class Shell;
}
namespace plivex::service {
class PlivexClient;
}

namespace plivex::workdays {

// Folds shift records into worked days: the records dated inside the period
// (by calendar date) that count as worked, their hours summed per day.
WorkDays fold_work_days(const std::vector<nlohmann::ordered_json>& records, const Period& period);

// Fetches the period's shift records under a spinner and folds them;
// std::nullopt when the fetch gave no records at all.
std::optional<WorkDays> get_worked_days(service::PlivexClient& client, config::Shell& shell,
                                        LocalDateTime start_date_dt, LocalDateTime end_date_dt);

}  // namespace plivex::workdays
