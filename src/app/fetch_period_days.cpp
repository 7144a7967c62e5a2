// SPDX-License-Identifier: MIT
#include "app/fetch_period_days.hpp"

#include <string>

#include "app/get_worked_days.hpp"
#include "app/select_date_range.hpp"
#include "app/shell.hpp"
#include "report/description.hpp"

namespace plivex::app {
namespace {

// Records whose hours are not a number, or more than a day holds, count for nothing.
constexpr const char* k_unreadable_retro =
    "[warning]WARNING: {} SKIPPED: HOURS UNREADABLE.[/warning]";
constexpr const char* k_unreadable_normal =
    "[warning]Warning: {} skipped: their hours cannot be read.[/warning]";

}  // namespace

std::optional<PeriodDays> fetch_period_days(service::PlivexClient& client, Shell& shell) {
  std::optional<workdays::Period> period = select_date_range(shell);
  if (!period) {
    return std::nullopt;
  }
  std::optional<FetchedDays> fetched = get_worked_days(client, shell, *period);
  if (!fetched || fetched->nothing_arrived()) {
    shell.console.print("[error]FATAL ERROR: DATA RETRIEVAL FAILURE.[/error]");
    return std::nullopt;
  }
  // Some requests failed for good: what arrived is shown, but not as if it
  // were the whole period.
  if (fetched->failed > 0) {
    shell.console.print(
        shell.themed("[warning]WARNING: {} OF {} REQUESTS FAILED. FIGURES MAY BE INCOMPLETE.[/warning]",
                     "[warning]Warning: {} of {} requests failed; the figures may be "
                     "incomplete.[/warning]"),
        {std::to_string(fetched->failed), std::to_string(fetched->requests)});
  }
  if (fetched->unreadable > 0) {
    const std::string count = count_of_records(fetched->unreadable);
    shell.console.print(shell.themed(k_unreadable_retro, k_unreadable_normal),
                        {shell.retro() ? report::upper_case(count) : count});
  }
  if (fetched->days.empty()) {
    shell.console.print("[warning]WARNING: NO LOG ENTRIES DETECTED.[/warning]");
    return std::nullopt;
  }
  return PeriodDays{*period, std::move(fetched->days)};
}

}  // namespace plivex::app
