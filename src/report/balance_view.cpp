// SPDX-License-Identifier: MIT
#include "report/balance_view.hpp"

#include <cmath>
#include <ostream>
#include <string_view>
#include <utility>

#include "calendar/day_key.hpp"
#include "report/description.hpp"
#include "report/number_format.hpp"
#include "report/summary_notes.hpp"

namespace plivex::report {
namespace {

// Hours as few digits as say them to the hundredth: "37", "37.5", "7.25".
std::string short_hours(double hours) {
  std::string text = format_two_decimals(hours);
  while (text.ends_with('0')) {
    text.pop_back();
  }
  if (text.ends_with('.')) {
    text.pop_back();
  }
  return text;
}

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// A figure for JSON: two decimals, null when not finite.
std::string json_figure(double value) {
  return std::isfinite(value) ? format_two_decimals(value) : std::string("null");
}

}  // namespace

std::string balance_line(const workdays::Balance& balance, const BalanceTerms& terms, bool retro) {
  std::string since = "since " + calendar::day_key(balance.from);
  if (balance.opening != 0.0) {
    since += ", opening " + format_signed_two_decimals(balance.opening);
  }
  std::string days_off = counted(balance.days_off, "day off", "days off");
  if (balance.absence_days_off > 0) {
    days_off += ", " + std::to_string(balance.absence_days_off) + " of them absence";
  }
  const std::string weekly = short_hours(terms.weekly_hours);
  std::string line = "Balance on " + calendar::day_key(balance.as_of) + ": " +
                     format_signed_two_decimals(balance.balance) + " hours (" + since + "; " +
                     weekly + (weekly == "1" ? " hour" : " hours") + " a week; " +
                     holiday_calendar_words(terms.holidays) + "; " + days_off + ")";
  return retro ? upper_case(line) : line;
}

void write_balance_json(std::ostream& out, const workdays::Balance& balance) {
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
  const char* separator = "\n    \"";
  for (const auto& [name, value] : members) {
    out << separator << name << "\": " << value;
    separator = ",\n    \"";
  }
  out << "\n}\n";
}

}  // namespace plivex::report
