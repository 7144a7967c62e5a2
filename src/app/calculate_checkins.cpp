// SPDX-License-Identifier: MIT
#include "app/calculate_checkins.hpp"

#include "app/fetch_period_days.hpp"
#include "app/shell.hpp"
#include "report/report_view.hpp"

namespace plivex::app {

// Fetches a period's days and prints the table, then the summary panel from the same result;
// without a result from fetch_period_days it prints neither.
void calculate_checkins(service::PlivexClient& client, Shell& shell) {
  std::optional<PeriodDays> found = fetch_period_days(client, shell);
  if (!found) {
    return;
  }
  shell.console.print_table(report::report_table(found->days, shell.retro()));
  shell.console.print_panel(report::summary_panel(found->period, found->days, shell.retro()));
}

}  // namespace plivex::app
