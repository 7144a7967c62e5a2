// SPDX-License-Identifier: MIT
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include "workdays/local_date_time.hpp"

namespace plivex::app {
namespace {

using testing::local;
using Arguments = std::vector<std::string>;

// The time of invocation: Wednesday 4 March 2026, late morning.
const calendar::LocalDateTime k_now = local(2026, 3, 4, 10, 30);

std::variant<std::monostate, CommandLine, Answered> parse(const Arguments& arguments) {
  return parse_command_line(arguments, k_now);
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(ParseCommandLine, NoArgumentsIsTheDialogue) {
  EXPECT_TRUE(std::holds_alternative<std::monostate>(parse({})));
}

TEST(ParseCommandLine, UsageErrorsNameTheFaultOnOneLine) {
  struct Case {
    Arguments arguments;
    std::string want_err;  // the one line on standard error
  };
  const Case cases[] = {
      {{"bogus"}, "plivex: unknown command 'bogus'; see 'plivex --help'"},
      {{"reprot"},
       "plivex: unknown command 'reprot' (did you mean 'report'?); see 'plivex --help'"},
      {{"exprot", "--format", "csv"},
       "plivex: unknown command 'exprot' (did you mean 'export'?); see 'plivex --help'"},
      {{"help", "profil"},
       "plivex: unknown command 'profil' (did you mean 'profile'?); see 'plivex --help'"},
      {{"help", "report", "export"}, "plivex: help takes one command at most; see 'plivex --help'"},
      {{"report", "--perod", "this-month"},
       "plivex report: unknown option '--perod' (did you mean '--period'?); see 'plivex report "
       "--help'"},
      // The slip is named even where a required option then looks missing.
      {{"export", "--formt", "csv"},
       "plivex export: unknown option '--formt' (did you mean '--format'?); see 'plivex export "
       "--help'"},
      {{"export", "--format", "csv", "-o", "-x", "--allow-partal"},
       "plivex export: unknown option '--allow-partal' (did you mean '--allow-partial'?); see "
       "'plivex export --help'"},
      {{"--bogus"}, "plivex: unknown option '--bogus'; see 'plivex --help'"},
      {{"report", "extra"},
       "plivex report: unexpected argument 'extra'; see 'plivex report --help'"},
      // After "--" nothing is an option, so nothing is suggested.
      {{"report", "--", "--period"},
       "plivex report: unexpected argument '--period'; see 'plivex report --help'"},
      {{"--", "--period"}, "plivex: unexpected argument '--period'; see 'plivex --help'"},
      {{"summary", "--target", "168.00000000000000000001"},
       "plivex summary: --target: '168.00000000000000000001' is not a number of hours from 0 to "
       "168 (a week); see 'plivex summary --help'"},
      {{"report", "--from", "2024-02-30", "--to", "2024-03-01"},
       "plivex report: --from: '2024-02-30' is not a date of the form YYYY-MM-DD, YYYY-MM, "
       "YYYY, YYYY-Www, today or yesterday; see 'plivex report --help'"},
      {{"export", "--format", "csv", "--from", "2024-03-01", "--to", "2024-13-01"},
       "plivex export: --to: '2024-13-01' is not a date of the form YYYY-MM-DD, YYYY-MM, YYYY, "
       "YYYY-Www, today or yesterday; see 'plivex export --help'"},
      {{"summary", "--from", "2021-W53"},
       "plivex summary: --from: '2021-W53' is not a date of the form YYYY-MM-DD, YYYY-MM, YYYY, "
       "YYYY-Www, today or yesterday; see 'plivex summary --help'"},
      {{"report", "--from", "2026-03", "--to", "tomorrow"},
       "plivex report: --to: 'tomorrow' is not a date of the form YYYY-MM-DD, YYYY-MM, YYYY, "
       "YYYY-Www, today or yesterday; see 'plivex report --help'"},
      {{"report", "--from", "2026-03-05"},
       "plivex report: --from 2026-03-05 is after today; see 'plivex report --help'"},
      {{"report", "--from", "today", "--to", "yesterday"},
       "plivex report: --from today is after --to yesterday; see 'plivex report --help'"},
      {{"report", "--from", "2026-04", "--to", "2026-W13"},
       "plivex report: --from 2026-04 is after --to 2026-W13; see 'plivex report --help'"},
      {{"report", "--from", "2024-03-10", "--to", "2024-03-01"},
       "plivex report: --from 2024-03-10 is after --to 2024-03-01; see 'plivex report --help'"},
      {{"report", "--period", "this-month", "--from", "2024-03-01", "--to", "2024-03-02"},
       "plivex report: --period cannot be given with --from; see 'plivex report --help'"},
      {{"report", "--to", "2024-03-01"},
       "plivex report: --to needs --from too; see 'plivex report --help'"},
      {{"report", "--period", "tomorrow"},
       "plivex report: --period: tomorrow not in "
       "{last-365-days,last-30-days,this-month,this-year,last-month,today,yesterday,this-week,"
       "last-week,last-year}; see 'plivex report --help'"},
      {{"report", "--format", "xlsx"},
       "plivex report: --format: xlsx not in {table,csv,json}; see 'plivex report --help'"},
      {{"export", "--format", "table"},
       "plivex export: --format: table not in {csv,json,xlsx}; see 'plivex export --help'"},
      {{"export"}, "plivex export: --format is required; see 'plivex export --help'"},
      {{"export", "--format", "csv", "--format", "json"},
       "plivex export: --format: given more than once; see 'plivex export --help'"},
      {{"report", "--period", "this-month", "--period", "this-year"},
       "plivex report: --period: given more than once; see 'plivex report --help'"},
      {{"report", "--allow-partial", "--allow-partial"},
       "plivex report: --allow-partial: given more than once; see 'plivex report --help'"},
      {{"report", "--from", "1920-01-01", "--to", "2026-01-01"},
       "plivex report: --from 1920-01-01 to --to 2026-01-01 is longer than 100 years; see "
       "'plivex report --help'"},
      {{"summary", "--from", "1926"},
       "plivex summary: --from 1926 to today is longer than 100 years; see "
       "'plivex summary --help'"},
      {{"summary", "--by", "day"},
       "plivex summary: --by: day not in {week,month,year}; see 'plivex summary --help'"},
      {{"summary", "--format", "html"},
       "plivex summary: --format: html not in {table,csv,json,xlsx}; see 'plivex summary "
       "--help'"},
      {{"summary", "--target", "-5"},
       "plivex summary: --target: '-5' is not a number of hours from 0 to 168 (a week); see "
       "'plivex summary --help'"},
      {{"summary", "--target", "169"},
       "plivex summary: --target: '169' is not a number of hours from 0 to 168 (a week); see "
       "'plivex summary --help'"},
      {{"summary", "--target", "forty"},
       "plivex summary: --target: 'forty' is not a number of hours from 0 to 168 (a week); see "
       "'plivex summary --help'"},
      {{"summary", "--target", "40", "--target", "38"},
       "plivex summary: --target: given more than once; see 'plivex summary --help'"},
      {{"profile", "--period", "this-month"},
       "plivex profile: unknown option '--period'; see 'plivex profile --help'"},
      {{"login", "--email", "a@b.c"},
       "plivex login: unknown option '--email'; see 'plivex login --help'"},
      {{"login", "hunter2"}, "plivex login: unexpected argument 'hunter2'; see 'plivex login --help'"},
      {{"logout", "--email"},
       "plivex logout: --email: 1 required EMAIL missing; see 'plivex logout --help'"},
      {{"logout", "--email", "a@b.c", "--email", "d@e.f"},
       "plivex logout: --email: given more than once; see 'plivex logout --help'"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.arguments);
    const auto* answered = std::get_if<Answered>(&parsed);
    ASSERT_NE(answered, nullptr) << c.want_err;
    EXPECT_EQ(answered->exit_status, k_exit_usage) << c.want_err;
    EXPECT_EQ(answered->err, c.want_err + "\n");
    EXPECT_EQ(answered->out, "");
  }
}

TEST(ParseCommandLine, HelpAndVersionGoToStandardOutput) {
  struct Case {
    Arguments arguments;
    std::string want_first_line;
  };
  const Case cases[] = {
      {{"--help"},
       "plivex: look up and export the days you worked, from the Plivex scheduling "
       "service."},
      {{"-h"},
       "plivex: look up and export the days you worked, from the Plivex scheduling "
       "service."},
      {{"report", "--help"}, "worked days to standard output"},
      {{"export", "-h"}, "worked days to a CSV, JSON or XLSX file"},
      {{"summary", "--help"}, "hours per week, month or year, with bars and a target"},
      {{"login", "--help"},
       "check your e-mail and password and store the password in the keyring"},
      {{"logout", "--help"}, "remove the passwords stored in the keyring"},
      {{"help"},
       "plivex: look up and export the days you worked, from the Plivex scheduling "
       "service."},
      {{"help", "export"}, "worked days to a CSV, JSON or XLSX file"},
      {{"help", "summary"}, "hours per week, month or year, with bars and a target"},
      {{"--version"}, "plivex 1.0.0"},
      {{"-V"}, "plivex 1.0.0"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.arguments);
    const auto* answered = std::get_if<Answered>(&parsed);
    ASSERT_NE(answered, nullptr) << c.want_first_line;
    EXPECT_EQ(answered->exit_status, k_exit_success);
    EXPECT_EQ(first_line(answered->out), c.want_first_line);
    EXPECT_EQ(answered->err, "");
  }
  // The usual shape: usage, options, the environment and the exit statuses.
  const auto help = std::get<Answered>(parse({"export", "--help"})).out;
  for (const char* part : {"Usage: plivex export [OPTIONS]", "--format FORMAT", "-o,--output FILE",
                           "--allow-partial", "PLIVEX_EMAIL", "Exit status:", "3  the data"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  // The summary's help says what the target leaves out, in one line.
  const auto summary = std::get<Answered>(parse({"summary", "--help"})).out;
  for (const char* part : {"Usage: plivex summary [OPTIONS]", "--by UNIT", "--target HOURS",
                           "\n  Public holidays and leave are not known to plivex.\n",
                           "this-week, last-week", "YYYY-Www"}) {
    EXPECT_NE(summary.find(part), std::string::npos) << part;
  }
  const auto overview = std::get<Answered>(parse({"--help"})).out;
  for (const char* command : {"login", "logout"}) {
    EXPECT_NE(overview.find(std::string("  ") + command + " "), std::string::npos) << command;
  }
}

TEST(ParseCommandLine, ReadsTheCommands) {
  const auto report = std::get<CommandLine>(parse({"report"}));
  EXPECT_EQ(report.command, Command::report);
  EXPECT_EQ(report.report_format, ReportFormat::table);
  EXPECT_EQ(report.period, workdays::preset_period(workdays::PeriodPreset::last_30_days, k_now));
  EXPECT_FALSE(report.allow_partial);

  const auto csv = std::get<CommandLine>(
      parse({"report", "--format", "csv", "--period", "last-month", "--allow-partial"}));
  EXPECT_EQ(csv.report_format, ReportFormat::csv);
  EXPECT_EQ(csv.period, (workdays::Period{local(2026, 2, 1), local(2026, 2, 28)}));
  EXPECT_TRUE(csv.allow_partial);

  const auto xlsx = std::get<CommandLine>(parse(
      {"export", "--from", "2024-03-01", "--to", "2024-03-31", "--format", "xlsx", "-o", "-"}));
  EXPECT_EQ(xlsx.command, Command::export_days);
  EXPECT_EQ(xlsx.export_format, report::ExportFormat::xlsx);
  EXPECT_EQ(xlsx.output, "-");
  EXPECT_EQ(xlsx.period, (workdays::Period{local(2024, 3, 1), local(2024, 3, 31)}));

  const auto unnamed = std::get<CommandLine>(parse({"export", "--format", "json"}));
  EXPECT_EQ(unnamed.output, std::nullopt);  // the dialogue's default name

  EXPECT_EQ(std::get<CommandLine>(parse({"profile"})).command, Command::profile);

  EXPECT_EQ(std::get<CommandLine>(parse({"login"})).command, Command::login);

  const auto everyone = std::get<CommandLine>(parse({"logout"}));
  EXPECT_EQ(everyone.command, Command::logout);
  EXPECT_EQ(everyone.email, std::nullopt);
  EXPECT_EQ(std::get<CommandLine>(parse({"logout", "--email", "a@b.c"})).email,
            "a@b.c");
}

TEST(ParseCommandLine, ReadsTheSummary) {
  const auto plain = std::get<CommandLine>(parse({"summary"}));
  EXPECT_EQ(plain.command, Command::summary);
  EXPECT_EQ(plain.grouping, std::nullopt);  // by the period's length
  EXPECT_EQ(plain.weekly_target, std::nullopt);
  EXPECT_EQ(plain.summary_format, std::nullopt);  // the table
  EXPECT_EQ(plain.output, std::nullopt);

  const auto full = std::get<CommandLine>(
      parse({"summary", "--period", "last-year", "--by", "month", "--target", "37.5", "--format",
             "xlsx", "-o", "hours.xlsx", "--allow-partial"}));
  EXPECT_EQ(full.period, (workdays::Period{local(2025, 1, 1), local(2025, 12, 31)}));
  EXPECT_EQ(full.grouping, workdays::Grouping::month);
  EXPECT_EQ(full.weekly_target, 37.5);
  EXPECT_EQ(full.summary_format, report::ExportFormat::xlsx);
  EXPECT_EQ(full.output, "hours.xlsx");
  EXPECT_TRUE(full.allow_partial);

  for (const char* format : {"table", "csv", "json"}) {
    const auto text = std::get<CommandLine>(parse({"summary", "--format", format}));
    EXPECT_EQ(text.summary_format, report::export_format_with_extension(format)) << format;
  }
  EXPECT_EQ(std::get<CommandLine>(parse({"summary", "--target", "0"})).weekly_target, 0.0);
}

TEST(ParseCommandLine, PeriodWordsFromTheirFirstDayToTheirLast) {
  struct Case {
    Arguments period;
    workdays::Period want;
  };
  // k_now is Wednesday 2026-03-04.
  const Case cases[] = {
      {{"--period", "today"}, {local(2026, 3, 4), local(2026, 3, 4)}},
      {{"--period", "yesterday"}, {local(2026, 3, 3), local(2026, 3, 3)}},
      {{"--period", "this-week"}, {local(2026, 3, 2), k_now}},
      {{"--period", "last-week"}, {local(2026, 2, 23), local(2026, 3, 1)}},
      {{"--period", "last-year"}, {local(2025, 1, 1), local(2025, 12, 31)}},
      {{"--from", "2026-02"}, {local(2026, 2, 1), local(2026, 3, 4)}},
      {{"--from", "2025", "--to", "2025"}, {local(2025, 1, 1), local(2025, 12, 31)}},
      {{"--from", "2026-02", "--to", "2026-02"}, {local(2026, 2, 1), local(2026, 2, 28)}},
      {{"--from", "2020-W53", "--to", "2021-W01"}, {local(2020, 12, 28), local(2021, 1, 10)}},
      {{"--from", "2024-12-30", "--to", "2025-W01"}, {local(2024, 12, 30), local(2025, 1, 5)}},
      {{"--from", "yesterday", "--to", "today"}, {local(2026, 3, 3), local(2026, 3, 4)}},
      {{"--from", "today"}, {local(2026, 3, 4), local(2026, 3, 4)}},
      {{"--from", "2026-3-1", "--to", "2026-3-2"}, {local(2026, 3, 1), local(2026, 3, 2)}},
      {{"--from", "2026-1", "--to", "2026-2"}, {local(2026, 1, 1), local(2026, 2, 28)}},
  };
  for (const Case& c : cases) {
    for (const char* command : {"report", "summary"}) {
      Arguments arguments = {command};
      arguments.insert(arguments.end(), c.period.begin(), c.period.end());
      const auto parsed = parse(arguments);
      const auto* line = std::get_if<CommandLine>(&parsed);
      ASSERT_NE(line, nullptr) << arguments[1] << ' ' << arguments[2]
                               << std::get<Answered>(parsed).err;
      EXPECT_EQ(line->period, c.want) << command << ' ' << arguments[1] << ' ' << arguments[2];
    }
  }
}

}  // namespace
}  // namespace plivex::app
