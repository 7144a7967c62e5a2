// SPDX-License-Identifier: MIT
#include "app/contract_options.hpp"

#include <CLI/CLI.hpp>

#include "workdays/day_span.hpp"
#include "workdays/weekly_target.hpp"

namespace plivex::app {
namespace {

// Declares the balance and config commands and the holiday option of summary, then moves what was
// typed into a CommandLine. add_to() has to come first: it ties the options to this object's
// strings and keeps the subcommand pointers that the read functions use. CLI11 fills the strings
// while parsing, and the matching read function then checks them. A returned string is the error
// to show, and nullopt means success.
constexpr const char* k_balance_help =
    "BALANCE (balance): the hours worked from the settings' \"balance_from\" (1\n"
    "  January of this year by default) through --as-of DAY (yesterday by\n"
    "  default: today is not over), less what the contract asked of those days\n"
    "  (see CONTRACT), plus \"opening_balance_hours\". The weekly target is\n"
    "  --target HOURS, else \"weekly_target_hours\"; without one the balance ends\n"
    "  with status 2.\n"
    "\n";

// The codes of the countries whose public holidays are known: "DK, SE, ...".
std::string country_codes() {
  std::string codes;
  for (const contract::Country& country : contract::countries()) {
    codes += (codes.empty() ? "" : ", ") + std::string(country.code);
  }
  return codes;
}

// CLI11 keeps a reference to the string and writes to it during the parse, so the string must
// outlive that.
void add_holidays(CLI::App& command, std::string& holidays) {
  command.add_option("--holidays", holidays, "whose public holidays are days off (see CONTRACT)")
      ->type_name("CODE|none");
}

void add_format(CLI::App& command, std::string& format, const char* help) {
  command.add_option("--format", format, help)
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"text", "json"}));
}

std::optional<std::string> read_holidays(const CLI::App& command, const std::string& word,
                                         CommandLine& line) {
  // Asks whether the option was given, not whether its word is empty. When it is absent
  // line.holidays stays untouched, so that "not given" can be told from "none".
  if (command.get_option("--holidays")->empty()) {
    return std::nullopt;
  }
  line.holidays = contract::read_holiday_choice(word);
  if (!line.holidays) {
    return "--holidays: '" + word + "' is not one of " + country_codes() + " or none";
  }
  return std::nullopt;
}

LineFormat line_format(const std::string& word) {
  // An option not given leaves the word empty, which lands on text, the default.
  return word == "json" ? LineFormat::json : LineFormat::text;
}

}  // namespace

// Built on each call because the country codes are joined in from the contract's own table, so the
// help and the error of read_holidays() name the same codes.
std::string contract_help() {
  return "CONTRACT (summary, balance): a working day (\"work_days\" in the settings,\n"
         "  Monday to Friday by default) asks the weekly target / the working days a\n"
         "  week, unless it is a day off: a public holiday (--holidays CODE|none,\n"
         "  else \"holidays\", else the locale's country; CODE one of " +
         country_codes() +
         "),\n"
         "  one of \"days_off\" or of the all-day events of \"days_off_calendar\" (an\n"
         "  iCalendar file), or a day with an absence record and no work (unless\n"
         "  \"absence_reduces_target\" is false). Days after today count for\n"
         "  nothing. The settings are config.json in the working folder over\n"
         "  $XDG_CONFIG_HOME/plivex/config.json (~/.config/plivex/config.json);\n"
         "  'plivex config' shows them.\n"
         "\n";
}

std::string balance_help() { return k_balance_help; }

std::optional<std::string> read_target_option(const std::string& text, CommandLine& line) {
  line.weekly_target = workdays::read_weekly_target(text);
  if (!line.weekly_target) {
    return "--target: '" + text + "' is not a number of hours from 0 to 168 (a week)";
  }
  return std::nullopt;
}

// The pointers kept here belong to the app, so it must outlive this object's reads. This object
// must also stay in place until the parse is done, since the options refer to its members.
void ContractOptionsLine::add_to(CLI::App& app, CLI::App& summary) {
  m_summary = &summary;
  add_holidays(summary, m_summary_holidays);

  m_balance = app.add_subcommand("balance", "your running balance of hours against the target");
  m_balance->add_option("--as-of", m_as_of, "the last day counted (default: yesterday)")
      ->type_name("DAY");
  m_balance->add_option("--target", m_target, "hours a week to measure against (see BALANCE)")
      ->type_name("HOURS");
  add_holidays(*m_balance, m_holidays);
  add_format(*m_balance, m_balance_format, "text (one line, the default) or json");
  m_balance
      ->add_flag("--allow-partial", m_allow_partial,
                 "write what arrived even when some requests failed")
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw);

  m_config = app.add_subcommand(
      "config", "the settings in force, each with its file, and where credentials come from");
  add_format(*m_config, m_config_format, "text (the default) or json");
}

std::optional<std::string> ContractOptionsLine::read_summary(CommandLine& line) const {
  return read_holidays(*m_summary, m_summary_holidays, line);
}

// Stops at the first error and returns it, by which time the line may be partly filled, so it
// should be used only on nullopt.
std::optional<std::string> ContractOptionsLine::read_balance(CommandLine& line,
                                                             calendar::LocalDateTime now) const {
  line.command = Command::balance;
  line.line_format = line_format(m_balance_format);
  line.allow_partial = m_allow_partial;
  if (!m_balance->get_option("--target")->empty()) {
    if (auto error = read_target_option(m_target, line)) {
      return error;
    }
  }
  if (auto error = read_holidays(*m_balance, m_holidays, line)) {
    return error;
  }
  // Without the option as_of is left as it was, and the default day is chosen elsewhere.
  if (m_balance->get_option("--as-of")->empty()) {
    return std::nullopt;
  }
  const calendar::Date today = calendar::calendar_date(now);
  const auto day = workdays::read_day_span(m_as_of, today);
  if (!day) {
    return "--as-of: '" + m_as_of + "' is not a date of the form " +
           std::string(workdays::k_day_span_forms);
  }
  // The last day of what was read counts: a span from the 1st to the 31st is refused on the 30th
  // and accepted on the 31st, since today itself is allowed.
  if (day->last > today) {
    return "--as-of " + m_as_of + " is after today";
  }
  line.as_of = day->last;
  return std::nullopt;
}

// Has no error to return, because its one option was already checked by the parser.
void ContractOptionsLine::read_config(CommandLine& line) const {
  line.command = Command::config;
  line.line_format = line_format(m_config_format);
}

}  // namespace plivex::app
