// SPDX-License-Identifier: MIT
#include "report/report_view.hpp"

#include <string>

#include <fmt/format.h>

#include "calendar/day_key.hpp"
#include "report/description.hpp"
#include "report/number_format.hpp"

namespace plivex::report {

// Columns and cells are matched by position only, so a column added here needs its cell at the
// same place in each row below.
ui::Table report_table(const workdays::WorkDays& days, const Labels& labels) {
  ui::Table table;
  table.title = labels.text(Label::days_title);
  table.columns = {
      {std::string(labels.text(Label::date_column)), "highlight", ui::Justify::left},
      {std::string(labels.text(Label::hours_column)), "", ui::Justify::right},
      {std::string(labels.text(Label::details_column)), "dim", ui::Justify::left},
  };
  for (const auto& [date, day] : days.newest_first()) {
    table.rows.push_back({calendar::day_key(date), format_two_decimals(day.hours),
                          labels.shown(description_text(day.text))});
  }
  return table;
}

ui::Panel summary_panel(const workdays::Period& period, const workdays::WorkDays& days,
                        const Labels& labels) {
  // The format text is chosen at run time, so fmt cannot check it while compiling: a "{}" more
  // than the four arguments throws. The total is rounded once, after summing, and can differ from
  // the table's column: three days of 0.333 hours show 0.33 each, but 1.00 here.
  const std::string body = fmt::format(
      fmt::runtime(labels.text(Label::statistics_body)), calendar::day_key(period.start),
      calendar::day_key(period.end), days.size(), format_two_decimals(workdays::total_hours(days)));
  return ui::Panel{ui::literal(body), std::string(labels.text(Label::statistics_title)),
                   "highlight"};
}

}  // namespace plivex::report
