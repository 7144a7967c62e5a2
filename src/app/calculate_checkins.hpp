// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Shell;

// The "Calculate actual work days" action: asks for a period and prints its
// worked days as a table, newest first, and a summary panel.
void calculate_checkins(service::PlivexClient& client, Shell& shell);

}  // namespace plivex::app
