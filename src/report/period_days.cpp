// SPDX-License-Identifier: MIT
#include "report/period_days.hpp"

#include "workdays/aggregation.hpp"

namespace plivex::report {
namespace {

// select_date_range gives a period, or may give none when the user gives up.
[[maybe_unused]] std::optional<workdays::Period> chosen(workdays::Period period) { return period; }
[[maybe_unused]] std::optional<workdays::Period> chosen(std::optional<workdays::Period> period) { return period; }

}  // namespace

std::optional<PeriodDays> fetch_period_days(service::PlivexClient& client, config::Shell& shell) {
  std::optional<workdays::Period> period = chosen(workdays::select_date_range(shell));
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
