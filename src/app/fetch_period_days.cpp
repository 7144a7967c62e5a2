// SPDX-License-Identifier: MIT
#include "app/fetch_period_days.hpp"

#include "app/get_worked_days.hpp"
#include "app/select_date_range.hpp"
#include "app/shell.hpp"

namespace plivex::app {

std::optional<PeriodDays> fetch_period_days(service::PlivexClient& client, Shell& shell) {
  std::optional<workdays::Period> period = select_date_range(shell);
  if (!period) {
    return std::nullopt;
  }
  std::optional<workdays::WorkDays> days = get_worked_days(client, shell, *period);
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

}  // namespace plivex::app
