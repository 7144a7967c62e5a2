// SPDX-License-Identifier: MIT
#include <cstddef>
#include <utility>

#include "config/shell.hpp"
#include "service/plivex_client.hpp"
#include "workdays/aggregation.hpp"

namespace plivex::workdays {

std::optional<WorkDays> get_worked_days(service::PlivexClient& client, config::Shell& shell,
                                        LocalDateTime start_date_dt, LocalDateTime end_date_dt) {
  // Each response is folded as it arrives: a long period's decoded records,
  // several times the size of their text, are never all held at once. The
  // fold keeps arrival order across responses, so the days are the same.
  WorkDayFold fold(Period{start_date_dt, end_date_dt});
  std::size_t fetched = 0;
  const bool signed_in = shell.console.status(
      shell.themed("[highlight]INITIALIZING DATA RETRIEVAL...[/highlight]", "Fetching data..."),
      [&] {
        return client.fetch_employee_actual_shifts(
            start_date_dt, end_date_dt, [&](std::vector<nlohmann::ordered_json>&& records) {
              fetched += records.size();
              for (const auto& record : records) {
                fold.add(record);
              }
            });
      });
  if (!signed_in || fetched == 0) {
    return std::nullopt;
  }
  return std::move(fold).take();
}

}  // namespace plivex::workdays
