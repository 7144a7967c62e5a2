// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Shell;

// Fetches the period's shift records under a spinner and folds each response
// as it arrives; std::nullopt when the fetch gave no records at all.
std::optional<workdays::WorkDays> get_worked_days(service::PlivexClient& client, Shell& shell,
                                                  const workdays::Period& period);

}  // namespace plivex::app
