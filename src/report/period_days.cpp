// SPDX-License-Identifier: MIT
#include "report/period_days.hpp"

#include "workdays/aggregation.hpp"

namespace plivex::report {

// Asks for the period first, so giving up the prompt starts no retrieval. A missing result and an
// empty one get different messages but both end in std::nullopt, so a returned PeriodDays holds at
// least one day.
std::optional<PeriodDays> fetch_period_days(service::PlivexClient& client, config::Shell& shell) {
  std::optional<workdays::Period> period = workdays::select_date_range(shell);
  if (!period) {
    return std::nullopt;
  }
  std::optional<workdays::WorkDays> days =
      workdays::get_worked_days(client, shell, period->start, period->end);
  if (!days) {
    shell.console.print("[error]FATAL ERROR: DATA RETRIEVAL FAILURE.[/error]");
    return std::nullopt;
  }
  if (days->empty()) {
    shell.console.print("[warning]WARNING: NO LOG ENTRIES DETECTED.[/warning]");
    return std::nullopt;
  }
  return PeriodDays{*period, std::move(*days)};
}

}  // namespace plivex::report
