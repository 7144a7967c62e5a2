// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calendar/local_date_time.hpp"
#include "contract/country.hpp"
#include "report/export_format.hpp"
#include "workdays/buckets.hpp"
#include "workdays/period.hpp"

namespace plivex::app {

// Exit statuses of the commands.
inline constexpr int k_exit_success = 0;
inline constexpr int k_exit_failure = 1;  // sign-in, fetch or write failed
inline constexpr int k_exit_usage = 2;    // the command line is wrong
inline constexpr int k_exit_partial = 3;  // some requests failed

enum class Command { report, export_days, summary, profile, login, logout, balance, config };

// What the report writes to standard output.
enum class ReportFormat { table, csv, json };

// What the balance and config commands write: lines of text, or JSON.
enum class LineFormat { text, json };

// A command to run, as the command line gave it.
struct CommandLine {
  Command command = Command::report;
  // Report, export and summary: the period named, at the time of
  // invocation (a preset's, or the days from --from's first to --to's last,
  // midnights), last-30-days by default.
  workdays::Period period;
  ReportFormat report_format = ReportFormat::table;
  report::ExportFormat export_format = report::ExportFormat::csv;
  std::optional<std::string> output;  // export and summary: -o; "-" is standard output
  bool allow_partial = false;

  // The summary: --by (none: by the period's length), --target (none: the
  // configuration's), and --format (none: the table).
  std::optional<workdays::Grouping> grouping;
  std::optional<double> weekly_target;
  std::optional<report::ExportFormat> summary_format;
  std::optional<std::string> email;  // logout: --email

  // Summary and balance: --holidays (none: the settings'; nullptr: no
  // public holidays). Balance: --as-of (none: yesterday), and --target.
  std::optional<const contract::Country*> holidays;
  std::optional<calendar::Date> as_of;
  // Balance and config: --format.
  LineFormat line_format = LineFormat::text;
};

// The command line answered without running anything: help, the version, or
// a usage error, with what to print and the exit status.
struct Answered {
  int exit_status = k_exit_success;
  std::string out;  // for standard output
  std::string err;  // for standard error
};

// Reads the arguments after the program's name, `now` being the time of
// invocation that periods are named from. No argument at all is no command
// (the dialogue runs); anything else is a command to run, or help, the
// version or a usage error to print. Reads nothing but the arguments.
std::variant<std::monostate, CommandLine, Answered> parse_command_line(
    const std::vector<std::string>& arguments, calendar::LocalDateTime now);

}  // namespace plivex::app
