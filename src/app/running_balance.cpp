// SPDX-License-Identifier: MIT
#include "app/running_balance.hpp"

#include <chrono>

namespace plivex::app {

// The end is the midnight that opens `as_of`, not the one that closes it, so a stretch of a single
// day has equal start and end.
workdays::Period BalanceStretch::period() const {
  return {calendar::LocalDateTime{from}, calendar::LocalDateTime{as_of}};
}

// With balance_from on 1 March and today also 1 March, as_of becomes the last day of February and
// the stretch is empty. Nothing is refused here; callers check empty() themselves.
BalanceStretch balance_stretch(const config::Config& settings, calendar::Date today,
                               std::optional<calendar::Date> as_of) {
  return {settings.balance_from.value, as_of.value_or(today - std::chrono::days{1})};
}

MeasuredBalance measure_running_balance(const config::Config& settings,
                                        const ContractOptions& options,
                                        const BalanceStretch& stretch,
                                        const workdays::WorkDays& worked,
                                        const workdays::Absences& absences) {
  PeriodContract contract = period_contract(settings, options, stretch.from, stretch.as_of);
  const workdays::Balance balance =
      workdays::measure_balance(worked, absences, contract.contract,
                                {stretch.from, stretch.as_of},
                                settings.opening_balance_hours.value);
  // Taken from the contract before the return moves it away. A contract without weekly hours is
  // shown with a target of 0.
  const report::BalanceTerms terms{contract.contract.weekly_hours.value_or(0.0),
                                   contract.contract.holidays};
  return {balance, terms, std::move(contract)};
}

}  // namespace plivex::app
