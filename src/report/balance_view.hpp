// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>

#include "contract/country.hpp"
#include "report/labels.hpp"
#include "workdays/balance.hpp"

namespace plivex::report {

// What a balance was measured against, for its line.
struct BalanceTerms {
  double weekly_hours = 0.0;
  const contract::Country* holidays = nullptr;  // nullptr: none
};

// The balance in one line: "Balance on
// 2026-12-15: +3.25 hours (since 2026-01-01; 37 hours a week; public
// holidays of Denmark; 21 days off, 9 of them absence)", an opening balance
// other than 0 named after the first day ("since 2026-01-01, opening +8.00").
std::string balance_line(const workdays::Balance& balance, const BalanceTerms& terms,
                         const Labels& labels);

// The balance as a JSON object of "from", "as_of" (day keys), "hours",
// "target", "opening", "balance" (numbers rounded to two decimals),
// "days_off" and "absent_days" (whole numbers), in that order, with four
// blanks of indent and a line break at the end.
void write_balance_json(std::ostream& out, const workdays::Balance& balance);

}  // namespace plivex::report
