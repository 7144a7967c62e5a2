// SPDX-License-Identifier: MIT
#pragma once

#include "config/shell.hpp"
#include "service/plivex_client.hpp"

namespace plivex::report {

// The "Calculate actual work days" action: asks for a period and prints its
// worked days as a table, newest first, and a summary panel.
void calculate_checkins(service::PlivexClient& client, config::Shell& shell);

}  // namespace plivex::report
