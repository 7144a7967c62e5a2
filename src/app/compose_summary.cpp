// SPDX-License-Identifier: MIT
#include "app/compose_summary.hpp"

#include <optional>
#include <string>
#include <vector>

#include "app/period_contract.hpp"
#include "app/running_balance.hpp"
#include "app/session.hpp"
#include "app/setting_warnings.hpp"
#include "ui/text.hpp"
#include "workdays/summary.hpp"

namespace plivex::app {
namespace {

// Whether the period holds every day of the stretch.
bool holds(const workdays::Period& period, const BalanceStretch& stretch) {
  return calendar::calendar_date(period.start) <= stretch.from &&
         calendar::calendar_date(period.end) >= stretch.as_of;
}

// The lines that end the dialogue's summary: the running balance from the
// settings' balance_from through yesterday, counted from the summary's own
// days when its period holds the whole stretch, else from the stretch's days
// fetched under a spinner; a fetch that brought nothing gives a line saying
// so instead, one that brought only part a warning before it.
std::vector<report::Block> balance_blocks(const Composition& composition) {
  Shell& shell = composition.session.shell;
  const BalanceStretch stretch =
      balance_stretch(shell.settings(), calendar::calendar_date(shell.now()));
  std::vector<report::Block> blocks;
  std::optional<FetchedDays> fetched;
  if (!stretch.empty() && !holds(composition.request.period, stretch)) {
    fetched = get_worked_days(composition.session.client, shell, stretch.period());
    if (!fetched || fetched->nothing_arrived()) {
      blocks.emplace_back(ui::markup(shell.text(TextId::balance_unavailable)));
      return blocks;
    }
    if (fetched->failed > 0) {
      blocks.emplace_back(ui::markup(shell.text(TextId::balance_partial),
                                     {std::to_string(fetched->failed),
                                      std::to_string(fetched->requests)}));
    }
  }
  const FetchedDays& days = fetched ? *fetched : composition.fetched;
  const MeasuredBalance measured = measure_running_balance(
      shell.settings(), {}, stretch, days.days, days.absences);
  blocks.emplace_back(ui::markup(shell.text(TextId::balance_line),
                                 {report::balance_line(measured.balance, measured.terms,
                                                       shell.labels())}));
  return blocks;
}

}  // namespace

report::Document compose_summary(const Composition& composition) {
  const Request& request = composition.request;
  const Shell& shell = composition.session.shell;
  const PeriodContract contract =
      period_contract(shell.settings(), {request.weekly_target, request.holidays},
                      calendar::calendar_date(request.period.start),
                      calendar::calendar_date(request.period.end));
  say_calendar_problem(shell.settings(), contract, composition.messages);
  const workdays::Summary summary = workdays::summarize(
      composition.fetched.days, composition.fetched.absences, request.period,
      request.grouping.value_or(workdays::default_grouping(request.period)), contract.contract,
      calendar::calendar_date(shell.now()));
  report::Document document =
      report::summary_document(*request.format, {summary, composition.look});
  auto* view = std::get_if<report::View>(&document);
  if (view != nullptr && request.ends_with_balance && summary.weekly_target) {
    for (report::Block& block : balance_blocks(composition)) {
      view->blocks.push_back(std::move(block));
    }
  }
  return document;
}

}  // namespace plivex::app
