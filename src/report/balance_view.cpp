// SPDX-License-Identifier: MIT
#include "report/balance_view.hpp"

#include <cmath>
#include <ostream>
#include <string_view>
#include <utility>

#include "calendar/day_key.hpp"
#include "report/number_format.hpp"
#include "report/summary_notes.hpp"

namespace plivex::report {
namespace {

// Hours as few digits as say them to the hundredth: "37", "37.5", "7.25".
std::string short_hours(double hours) {
  std::string text = format_two_decimals(hours);
  // Only zeros after the decimal point can go, because the point itself ends the loop: "40.00"
  // becomes "40." and then "40", never "4", while "7.50" stops at "7.5".
  while (text.ends_with('0')) {
    text.pop_back();
  }
  if (text.ends_with('.')) {
    text.pop_back();
  }
  return text;
}

// A figure for JSON: two decimals, null when not finite.
std::string json_figure(double value) {
  // JSON has no spelling for NaN or an infinity, so writing one as a number would make the whole
  // object unreadable.
  return std::isfinite(value) ? format_two_decimals(value) : std::string("null");
}

}  // namespace

std::string balance_line(const workdays::Balance& balance, const BalanceTerms& terms,
                         const Labels& labels) {
  const std::string from = calendar::day_key(balance.from);
  // The opening is compared before rounding, so one too small to show in two decimals is still
  // named.
  const std::string since =
      balance.opening != 0.0
          ? labels.line(Label::since_with_opening, from, format_signed_two_decimals(balance.opening))
          : labels.line(Label::since, from);
  std::string days_off = balance.days_off == 1 ? std::string(labels.text(Label::one_day_off))
                                               : labels.line(Label::days_off, balance.days_off);
  // The phrase built above becomes an argument of the longer one, so the singular or plural has to
  // be settled first: "21 days off" turns into "21 days off, 9 of them absence".
  if (balance.absence_days_off > 0) {
    days_off = labels.line(Label::of_them_absence, days_off, balance.absence_days_off);
  }
  const std::string weekly = short_hours(terms.weekly_hours);
  // Comparing the shortened text rather than the number keeps the wording in step with what is
  // shown: 0.999 reads "1" and so takes the singular.
  const std::string a_week = weekly == "1" ? std::string(labels.text(Label::one_hour))
                                           : labels.line(Label::hours, weekly);
  return labels.line(Label::balance_line, calendar::day_key(balance.as_of),
                     format_signed_two_decimals(balance.balance), since, a_week,
                     holiday_calendar_words(terms.holidays, labels), days_off);
}

void write_balance_json(std::ostream& out, const workdays::Balance& balance) {
  // Each value is already finished JSON text and is written below without quoting or escaping,
  // which is why the day keys bring their own quotes.
  const std::pair<std::string_view, std::string> members[] = {
      {"from", '"' + calendar::day_key(balance.from) + '"'},
      {"as_of", '"' + calendar::day_key(balance.as_of) + '"'},
      {"hours", json_figure(balance.hours)},
      {"target", json_figure(balance.target)},
      {"opening", json_figure(balance.opening)},
      {"balance", json_figure(balance.balance)},
      {"days_off", std::to_string(balance.days_off)},
      {"absent_days", std::to_string(balance.absent_days)},
  };
  out << '{';
  // The separator also opens the name's quote. From the second member on it starts with a comma,
  // so none is left before the closing brace.
  const char* separator = "\n    \"";
  for (const auto& [name, value] : members) {
    out << separator << name << "\": " << value;
    separator = ",\n    \"";
  }
  out << "\n}\n";
}

}  // namespace plivex::report
