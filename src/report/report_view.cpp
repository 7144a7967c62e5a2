// SPDX-License-Identifier: MIT
#include "report/report_view.hpp"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "report/description.hpp"
#include "report/number_format.hpp"

namespace plivex::report {

ui::Table report_table(const workdays::WorkDays& days, bool retro) {
  ui::Table table;
  table.title = retro ? "LOG ENTRIES: ACTUAL WORKED SHIFTS" : "Recent Work Days";
  table.columns = {
      {"DATE", "highlight", ui::Justify::left},
      {"HOURS", "", ui::Justify::right},
      {"DETAILS", "dim", ui::Justify::left},
  };
  std::vector<const workdays::WorkDays::Entry*> newest_first;
  for (const auto& entry : days) {
    newest_first.push_back(&entry);
  }
  // Day keys sort as their dates do.
  std::sort(newest_first.begin(), newest_first.end(),
            [](const auto* a, const auto* b) { return a->first > b->first; });
  for (const auto* entry : newest_first) {
    std::string details = description_text(entry->second.text);
    table.rows.push_back({entry->first, format_two_decimals(entry->second.hours),
                          retro ? upper_case(details) : details});
  }
  return table;
}

ui::Panel summary_panel(const workdays::Period& period, const workdays::WorkDays& days,
                        bool retro) {
  double total = 0.0;
  for (const auto& entry : days) {
    total += entry.second.hours;
  }
  std::string body = fmt::format("PERIOD: {} TO {}\nDAYS WORKED: {}\nTOTAL HOURS: {}",
                                 workdays::day_key(period.start), workdays::day_key(period.end),
                                 days.size(), format_two_decimals(total));
  return ui::Panel{ui::literal(body), retro ? "SUMMARY STATISTICS" : "Work Statistics",
                   "highlight"};
}

}  // namespace plivex::report
