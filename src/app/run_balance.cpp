// SPDX-License-Identifier: MIT
#include "app/run_balance.hpp"

#include <iostream>
#include <sstream>
#include <string>

#include "app/setting_warnings.hpp"
#include "app/shell.hpp"
#include "calendar/day_key.hpp"
#include "report/balance_view.hpp"

namespace plivex::app {
namespace {

// The command's usage line, as the command line's own are worded.
int refuse(const std::string& what) {
  std::cerr << "plivex balance: " << what << "; see 'plivex balance --help'\n" << std::flush;
  // Returning the status lets a caller print the reason and leave in one statement.
  return k_exit_usage;
}

ContractOptions options_of(const CommandLine& command) {
  // Filled by position: the weekly hours first, then the holidays, as ContractOptions declares
  // them.
  return {command.weekly_target, command.holidays};
}

}  // namespace

std::variant<BalanceStretch, int> balance_command_stretch(const CommandLine& command,
                                                          const Shell& shell,
                                                          const OutputTarget& target) {
  const config::Config& settings = shell.settings();
  // Either source of a target is enough; the refusal comes only when both are absent.
  if (!command.weekly_target && !settings.weekly_target_hours.value) {
    return refuse(
        "no weekly target to measure against: give --target HOURS, or set "
        "\"weekly_target_hours\" in config.json");
  }
  const BalanceStretch stretch =
      balance_stretch(settings, calendar::calendar_date(shell.now()), command.as_of);
  const std::string first = calendar::day_key(stretch.from) + " (\"balance_from\")";
  // This has to precede the plain test for emptiness: a last day the user gave that leaves no days
  // is a usage error, while an empty stretch without --as-of is an ordinary result.
  if (command.as_of && stretch.empty()) {
    return refuse("--as-of " + calendar::day_key(stretch.as_of) + " is before the balance's " +
                  "first day, " + first);
  }
  if (stretch.empty()) {
    // balance_from is today or later: nothing is counted yet.
    return write_balance(command, stretch, {}, shell, target).ok() ? k_exit_success
                                                                   : k_exit_failure;
  }
  // Only a stretch with days in it gets this far, and one that is too long is refused before it is
  // handed back.
  if (workdays::exceeds_longest_period(stretch.period())) {
    return refuse("the balance from " + first + " to " + calendar::day_key(stretch.as_of) +
                  " is longer than " + std::to_string(workdays::k_longest_period_years) +
                  " years");
  }
  // Returning the stretch instead of a status means the balance is still to be written, with
  // write_balance().
  return stretch;
}

files::WriteResult write_balance(const CommandLine& command, const BalanceStretch& stretch,
                                 const FetchedDays& fetched, const Shell& shell,
                                 const OutputTarget& target) {
  // The command's target and holidays travel as options, so they win over the settings' values.
  const MeasuredBalance measured = measure_running_balance(
      shell.settings(), options_of(command), stretch, fetched.days, fetched.absences);
  // A calendar left out does not stop the balance; it is still written below.
  say_calendar_problem(shell.settings(), measured.contract);
  // Collected in memory first, so the target gets the text in a single write and can filter it for
  // a terminal.
  std::ostringstream text;
  if (command.line_format == LineFormat::json) {
    report::write_balance_json(text, measured.balance);
  } else {
    text << report::balance_line(measured.balance, measured.terms, false) << '\n';
  }
  return target.write_text(text.view());
}

}  // namespace plivex::app
