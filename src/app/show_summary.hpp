// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Shell;

// The "Hours per week and month" action: asks for a period and what to group
// it by (week, month or year, the period's length choosing the one offered
// first), then prints the summary's table with its bars in the theme's
// styles, with the target columns when the configuration holds a weekly
// target. A cancelled prompt returns to the menu.
void show_summary(service::PlivexClient& client, Shell& shell);

}  // namespace plivex::app
