// SPDX-License-Identifier: MIT
#include "report/report.hpp"

#include "report/period_days.hpp"
#include "report/report_view.hpp"

namespace plivex::report {

// Fetches the period and its days once, then prints the table and the panel from that same result.
// When nothing was found it just returns, because fetch_period_days() has already printed any
// message due.
void calculate_checkins(service::PlivexClient& client, config::Shell& shell) {
  std::optional<PeriodDays> found = fetch_period_days(client, shell);
  if (!found) {
    return;
  }
  shell.console.print_table(report_table(found->days, shell.retro()));
  shell.console.print_panel(summary_panel(workdays::day_key(found->period.start),
                                          workdays::day_key(found->period.end), found->days,
                                          shell.retro()));
}

}  // namespace plivex::report
