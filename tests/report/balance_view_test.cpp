// SPDX-License-Identifier: MIT
#include "report/balance_view.hpp"

#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "support/dates.hpp"

namespace plivex::report {
namespace {

using plivex::testing::date;

// Builds a balance whose dates, hours and target are fixed, so that a case varies only the opening
// and the day counts. The fields are set directly and nothing is measured, which keeps these tests
// to the wording and the JSON.
workdays::Balance balance(double opening, std::size_t days_off, std::size_t absence_days_off) {
  workdays::Balance measured;
  measured.from = date("2026-01-01");
  measured.as_of = date("2026-12-15");
  measured.hours = 1543.25;
  measured.target = 1540.0;
  measured.opening = opening;
  // 3.25 is hours less target, 1543.25 - 1540.00; keep the three in step. An opening of -10 gives
  // -6.75.
  measured.balance = opening + 3.25;
  measured.days_off = days_off;
  measured.absence_days_off = absence_days_off;
  // One more than absence_days_off, so that the two counts can't be mixed up unnoticed: with 9,
  // the line says 9 and the JSON says 10.
  measured.absent_days = absence_days_off + 1;
  return measured;
}

TEST(BalanceLine, SaysTheFigureAndWhatItWasMeasuredAgainst) {
  struct Case {
    workdays::Balance balance;
    BalanceTerms terms;
    bool retro;
    const char* want;
  };
  const contract::Country* denmark = contract::find_country("DK");
  // Between them the cases cover a zero opening, which is not mentioned, the singular "1 day" and
  // "1 HOUR", the plural for 0, and the absence part, which is dropped when its count is 0. A null
  // country reads as "no public holidays".
  const Case cases[] = {
      {balance(0.0, 21, 9), {37.0, denmark}, false,
       "Balance on 2026-12-15: +3.25 hours (since 2026-01-01; 37 hours a week; public holidays "
       "of Denmark; 21 days off, 9 of them absence)"},
      {balance(-10.0, 1, 0), {37.5, nullptr}, false,
       "Balance on 2026-12-15: -6.75 hours (since 2026-01-01, opening -10.00; 37.5 hours a week; "
       "no public holidays; 1 day off)"},
      {balance(0.0, 0, 0), {1.0, contract::find_country("NL")}, true,
       "BALANCE ON 2026-12-15: +3.25 HOURS (SINCE 2026-01-01; 1 HOUR A WEEK; PUBLIC HOLIDAYS OF "
       "THE NETHERLANDS; 0 DAYS OFF)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(balance_line(c.balance, c.terms, (c.retro ? Labels::retro() : Labels::normal())), c.want);
  }
}

TEST(BalanceJson, TheMembersInOrderFiguresToTwoDecimals) {
  std::ostringstream out;
  write_balance_json(out, balance(2.5, 21, 9));
  EXPECT_EQ(out.str(),
            "{\n"
            "    \"from\": \"2026-01-01\",\n"
            "    \"as_of\": \"2026-12-15\",\n"
            "    \"hours\": 1543.25,\n"
            "    \"target\": 1540.00,\n"
            "    \"opening\": 2.50,\n"
            "    \"balance\": 5.75,\n"
            "    \"days_off\": 21,\n"
            "    \"absent_days\": 10\n"
            "}\n");
  // JSON has no way to write infinity, so the figure must become null for the output to stay
  // parseable.
  workdays::Balance endless = balance(0.0, 0, 0);
  endless.hours = std::numeric_limits<double>::infinity();
  std::ostringstream null_out;
  write_balance_json(null_out, endless);
  EXPECT_NE(null_out.str().find("\"hours\": null,"), std::string::npos) << null_out.str();
}

}  // namespace
}  // namespace plivex::report
