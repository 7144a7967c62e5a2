// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "report/export_format.hpp"
#include "workdays/period.hpp"

namespace plivex::app {

// Exit statuses of the commands.
inline constexpr int k_exit_success = 0;
inline constexpr int k_exit_failure = 1;  // sign-in, fetch or write failed
inline constexpr int k_exit_usage = 2;    // the command line is wrong
inline constexpr int k_exit_partial = 3;  // some requests failed

enum class Command { report, export_days, profile, login, logout };

// What the report writes to standard output.
enum class ReportFormat { table, csv, json };

// The period a command names: a preset, or the two days given (midnights,
// start not after end).
using PeriodArgument = std::variant<workdays::PeriodPreset, workdays::Period>;

// A command to run, as the command line gave it.
struct CommandLine {
  Command command = Command::report;
  PeriodArgument period = workdays::PeriodPreset::last_30_days;  // report and export
  ReportFormat report_format = ReportFormat::table;
  report::ExportFormat export_format = report::ExportFormat::csv;
  std::optional<std::string> output;  // export: -o; "-" is standard output
  bool allow_partial = false;
  std::optional<std::string> email;  // logout: --email
};

// The command line answered without running anything: help, the version, or
// a usage error, with what to print and the exit status.
struct Answered {
  int exit_status = k_exit_success;
  std::string out;  // for standard output
  std::string err;  // for standard error
};

// Reads the arguments after the program's name. No argument at all is no
// command (the dialogue runs); anything else is a command to run, or help,
// the version or a usage error to print. Reads nothing but the arguments.
std::variant<std::monostate, CommandLine, Answered> parse_command_line(
    const std::vector<std::string>& arguments);

// The period a command line names, at `now`.
workdays::Period resolve_period(const PeriodArgument& period, calendar::LocalDateTime now);

}  // namespace plivex::app
