// SPDX-License-Identifier: MIT
#include "app/balance_command.hpp"

#include <iostream>
#include <sstream>
#include <string>

#include "app/command_line.hpp"
#include "app/exit_status.hpp"
#include "app/messages.hpp"
#include "app/running_balance.hpp"
#include "app/session.hpp"
#include "app/setting_warnings.hpp"
#include "calendar/day_key.hpp"
#include "report/balance_view.hpp"

namespace plivex::app {
namespace {

// The command's usage line, as the command line's own are worded.
int refuse(const std::string& what) {
  // The line goes to standard error, so redirected standard output never receives it as if it were
  // a balance.
  std::cerr << usage_line("balance", what) << '\n' << std::flush;
  return k_exit_usage;
}


// The stretch a balance request counts: its period's days.
BalanceStretch stretch_of(const Request& request) {
  // Turns the period that prepare_balance() stored in the request back into a stretch; its last
  // day becomes the as-of day.
  return {calendar::calendar_date(request.period.start),
          calendar::calendar_date(request.period.end)};
}

}  // namespace

// The checks run from the cheapest condition to the finished period, all before signing in. A
// Request in the result means go on and fetch its period; an int means the command has ended with
// that status.
std::variant<Request, int> prepare_balance(Request request, Session& session,
                                           Messages& messages) {
  const config::Config& settings = session.shell.settings();
  // Either source is enough: the command line's target or the one in the settings.
  if (!request.weekly_target && !settings.weekly_target_hours.value) {
    return refuse(std::string(command_text(TextId::no_weekly_target)));
  }
  const BalanceStretch stretch =
      balance_stretch(settings, calendar::calendar_date(session.shell.now()), request.as_of);
  const std::string first = calendar::day_key(stretch.from);
  // Only a day the user named is refused for lying before the first counted day. With no --as-of,
  // an empty stretch is a valid state and is answered below.
  if (request.as_of && stretch.empty()) {
    return refuse(command_words(TextId::as_of_before_first, {calendar::day_key(stretch.as_of), first}));
  }
  // Set before the empty case is handled, because compose_balance() reads the stretch back from
  // the request's period there too.
  request.period = stretch.period();
  if (stretch.empty()) {
    // balance_from is today or later: nothing is counted yet.
    const FetchedDays none;
    const Output& output = messages.destination(request);
    const report::Look look{report::Labels::normal(), output.width(), output.glyphs(),
                            output.border()};
    // The document is made directly from no days, so this path ends without a sign-in or a fetch.
    // A failed write still shows in the exit status.
    return output.write(compose_balance({request, none, session, look, messages})).ok()
               ? k_exit_success
               : k_exit_failure;
  }
  if (workdays::exceeds_longest_period(request.period)) {
    return refuse(command_words(TextId::balance_too_long,
                       {first, calendar::day_key(stretch.as_of),
                        std::to_string(workdays::k_longest_period_years)}));
  }
  return request;
}

report::Document compose_balance(const Composition& composition) {
  const Request& request = composition.request;
  const config::Config& settings = composition.session.shell.settings();
  const MeasuredBalance measured =
      measure_running_balance(settings, {request.weekly_target, request.holidays},
                              stretch_of(request), composition.fetched.days,
                              composition.fetched.absences);
  // Said through the messages and not written to `out`, so the JSON document holds the balance
  // alone.
  say_calendar_problem(settings, measured.contract, composition.messages);
  std::ostringstream out;
  if (request.format == report::ExportFormat::json) {
    report::write_balance_json(out, measured.balance);
  } else {
    out << report::balance_line(measured.balance, measured.terms, report::Labels::normal()) << '\n';
  }
  return std::move(out).str();
}

}  // namespace plivex::app
