// SPDX-License-Identifier: MIT
#include "app/show_balance.hpp"

#include <optional>
#include <string>

#include "app/fetch_period_days.hpp"
#include "app/get_worked_days.hpp"
#include "app/running_balance.hpp"
#include "app/shell.hpp"

namespace plivex::app {
namespace {

// The dialogue's words for the balance, each a themed pair.
struct BalanceTexts {
  std::string_view retro;
  std::string_view normal;
};
constexpr std::string_view k_line = "[highlight]{}[/highlight]";
constexpr BalanceTexts k_not_fetched{"[error]BALANCE UNAVAILABLE: DATA RETRIEVAL FAILURE.[/error]",
                                     "[error]No balance: its days could not be fetched.[/error]"};
constexpr BalanceTexts k_partly_fetched{
    "[warning]WARNING: {} OF {} REQUESTS FAILED. BALANCE MAY BE INCOMPLETE.[/warning]",
    "[warning]Warning: {} of {} requests failed; the balance may be incomplete.[/warning]"};

std::string_view themed(const Shell& shell, const BalanceTexts& texts) {
  return shell.themed(texts.retro, texts.normal);
}

// Compares whole dates, so the times of day in the period do not matter, and both ends are
// inclusive. A period of 1 to 31 May does not hold a stretch from 1 January to 9 May; one from 1
// January to 31 December does.
bool holds(const workdays::Period& period, const BalanceStretch& stretch) {
  return calendar::calendar_date(period.start) <= stretch.from &&
         calendar::calendar_date(period.end) >= stretch.as_of;
}

}  // namespace

void show_balance(service::PlivexClient& client, Shell& shell, const PeriodDays& shown) {
  const BalanceStretch stretch =
      balance_stretch(shell.settings(), calendar::calendar_date(shell.now()));
  // Stays empty when the days already shown are enough, and that emptiness later selects `shown`
  // as the source.
  std::optional<FetchedDays> fetched;
  // An empty stretch needs no days, so it fetches nothing and goes on to be measured with the
  // shown ones.
  if (!stretch.empty() && !holds(shown.period, stretch)) {
    fetched = get_worked_days(client, shell, stretch.period());
    // A total failure ends here without a balance, since a figure counted from no data would look
    // real. Partial failure only warns and still prints.
    if (!fetched || fetched->nothing_arrived()) {
      shell.console.print(themed(shell, k_not_fetched));
      return;
    }
    if (fetched->failed > 0) {
      shell.console.print(themed(shell, k_partly_fetched), {std::to_string(fetched->failed),
                                                            std::to_string(fetched->requests)});
    }
  }
  // Days and absences must come from the same source, hence the same test for both. The source may
  // reach beyond the stretch, whose own dates are passed along as the bounds to measure. The empty
  // options leave the contract to the settings alone.
  const MeasuredBalance measured = measure_running_balance(
      shell.settings(), {}, stretch, fetched ? fetched->days : shown.days,
      fetched ? fetched->absences : shown.absences);
  shell.console.print(k_line,
                      {report::balance_line(measured.balance, measured.terms, shell.retro())});
}

}  // namespace plivex::app
