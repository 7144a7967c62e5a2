// SPDX-License-Identifier: MIT
#include "app/show_summary.hpp"

#include <string>
#include <vector>

#include "app/fetch_period_days.hpp"
#include "app/period_contract.hpp"
#include "app/setting_warnings.hpp"
#include "app/shell.hpp"
#include "app/show_balance.hpp"
#include "report/summary_notes.hpp"
#include "report/summary_view.hpp"
#include "workdays/summary.hpp"

namespace plivex::app {

void show_summary(service::PlivexClient& client, Shell& shell) {
  std::optional<PeriodDays> found = fetch_period_days(client, shell);
  if (!found) {
    return;
  }
  std::vector<std::string> labels;
  std::size_t preselected = 0;
  // The found period decides which grouping the prompt starts on; the user can still pick another.
  const workdays::Grouping suited = workdays::default_grouping(found->period);
  for (const workdays::GroupingNames& names : workdays::groupings()) {
    if (names.grouping == suited) {
      // The size before the label is added is the index that label is about to get: when the
      // second grouping is the suited one, one label is already there and preselected becomes 1.
      // If none matches, it stays 0.
      preselected = labels.size();
    }
    labels.emplace_back(names.label);
  }
  const std::optional<std::size_t> choice = shell.prompter.select(
      shell.themed("GROUP BY:", "Group by:"), labels, shell.prompt_style(), preselected);
  if (!choice) {
    return;
  }
  const PeriodContract contract =
      period_contract(shell.settings(), {}, calendar::calendar_date(found->period.start),
                      calendar::calendar_date(found->period.end));
  print_calendar_problem(shell, contract);
  // The choice is an index into labels, and it serves for groupings() too because the loop above
  // added one label per grouping in the same order. Skipping or sorting entries there would make
  // this line pick the wrong grouping.
  const workdays::Summary summary = workdays::summarize(
      found->days, found->absences, found->period, workdays::groupings()[*choice].grouping,
      contract.contract, calendar::calendar_date(shell.now()));
  const ui::ConsoleOptions& options = shell.console.options();
  // Without a width function the table is laid out for 80 columns.
  const report::SummaryLook look{options.width ? options.width() : 80,
                                 options.utf8 ? ui::BarGlyphs::blocks : ui::BarGlyphs::ascii};
  shell.console.print_table(report::summary_table(summary, shell.retro(), look));
  for (const std::string& note : report::summary_notes(summary, shell.retro())) {
    shell.console.print("[dim]{}[/dim]", {note});
  }
  if (summary.weekly_target) {
    show_balance(client, shell, *found);
  }
}

}  // namespace plivex::app
