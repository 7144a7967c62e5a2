// SPDX-License-Identifier: MIT
#include "report/report_view.hpp"

#include <string>

#include <fmt/format.h>

#include "calendar/day_key.hpp"
#include "report/description.hpp"
#include "report/number_format.hpp"

namespace plivex::report {

// Builds the table and the panel as values and leaves printing to the caller. The retro flag
// changes titles and the case of the details, not the figures. Both round hours with
// format_two_decimals() only when making text.
ui::Table report_table(const workdays::WorkDays& days, bool retro) {
  ui::Table table;
  table.title = retro ? "LOG ENTRIES: ACTUAL WORKED SHIFTS" : "Recent Work Days";
  table.columns = {
      {"DATE", "highlight", ui::Justify::left},
      {"HOURS", "", ui::Justify::right},
      {"DETAILS", "dim", ui::Justify::left},
  };
  for (const auto& [date, day] : days.newest_first()) {
    std::string details = description_text(day.text);
    // The cells follow the order of the columns set above.
    table.rows.push_back({calendar::day_key(date), format_two_decimals(day.hours),
                          retro ? upper_case(details) : details});
  }
  return table;
}

ui::Panel summary_panel(const workdays::Period& period, const workdays::WorkDays& days,
                        bool retro) {
  // The total can differ from the sum of the rows shown: three days of 2.004 hours each read
  // "2.00", but the total reads "6.01".
  std::string body = fmt::format("PERIOD: {} TO {}\nDAYS WORKED: {}\nTOTAL HOURS: {}",
                                 calendar::day_key(period.start), calendar::day_key(period.end),
                                 days.size(), format_two_decimals(workdays::total_hours(days)));
  return ui::Panel{ui::literal(body), retro ? "SUMMARY STATISTICS" : "Work Statistics",
                   "highlight"};
}

}  // namespace plivex::report
