// SPDX-License-Identifier: MIT
#pragma once

#include "app/period_contract.hpp"
#include "calendar/local_date_time.hpp"
#include "config/config.hpp"
#include "report/balance_view.hpp"
#include "workdays/balance.hpp"
#include "workdays/folded_days.hpp"
#include "workdays/period.hpp"

namespace plivex::app {

// The days a running balance counts: from the settings' balance_from through
// `as_of` (none when as_of is before it).
struct BalanceStretch {
  calendar::Date from;
  calendar::Date as_of;

  bool empty() const { return as_of < from; }
  // The stretch as a period to fetch, midnights.
  workdays::Period period() const;
};

// The stretch through `as_of`: yesterday unless given, since today is not over.
BalanceStretch balance_stretch(const config::Config& settings, calendar::Date today,
                               std::optional<calendar::Date> as_of = std::nullopt);

// A balance and what it was measured against.
struct MeasuredBalance {
  workdays::Balance balance;
  report::BalanceTerms terms;
  PeriodContract contract;  // with the calendar's problem, if any
};

// The balance of the stretch from days folded over a period that holds it:
// the settings' contract (the options' target and holidays over it) and
// opening balance.
MeasuredBalance measure_running_balance(const config::Config& settings,
                                        const ContractOptions& options,
                                        const BalanceStretch& stretch,
                                        const workdays::WorkDays& worked,
                                        const workdays::Absences& absences);

}  // namespace plivex::app
