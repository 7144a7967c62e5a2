// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Shell;

// The "Hours per week and month" action: asks for a period and what to group
// it by (week, month or year, the period's length choosing the one offered
// first), then prints the summary's table, counted against the settings'
// contract, with its bars in the theme's styles and the target columns when
// the settings hold a weekly target; under it the holidays and absence days
// in dim lines, and with a target the running balance (see show_balance). A
// cancelled prompt returns to the menu.
void show_summary(service::PlivexClient& client, Shell& shell);

}  // namespace plivex::app
