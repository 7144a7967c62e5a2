// SPDX-License-Identifier: MIT
#include "config/shell.hpp"
#include "service/plivex_client.hpp"
#include "workdays/aggregation.hpp"

namespace plivex::workdays {

std::optional<WorkDays> get_worked_days(service::PlivexClient& client, config::Shell& shell,
                                        LocalDateTime start_date_dt, LocalDateTime end_date_dt) {
  // The spinner covers the fetch only; folding is quick.
  auto records = shell.console.status(
      shell.themed("[highlight]INITIALIZING DATA RETRIEVAL...[/highlight]", "Fetching data..."),
      [&] { return client.get_employee_actual_shifts(start_date_dt, end_date_dt); });
  if (!records || records->empty()) {
    return std::nullopt;
  }
  return fold_work_days(*records, Period{start_date_dt, end_date_dt});
}

}  // namespace plivex::workdays
