// SPDX-License-Identifier: MIT
#include "app/compose_summary.hpp"

#include "app/session.hpp"
#include "workdays/summary.hpp"

namespace plivex::app {

report::Document compose_summary(const Composition& composition) {
  const Request& request = composition.request;
  const Shell& shell = composition.session.shell;
  const workdays::Summary summary = workdays::summarize(
      composition.days, {}, request.period,
      request.grouping.value_or(workdays::default_grouping(request.period)),
      {.weekly_hours = request.weekly_target ? request.weekly_target : shell.weekly_target},
      calendar::calendar_date(shell.now()));
  return report::summary_document(*request.format, {summary, composition.look});
}

}  // namespace plivex::app
