// SPDX-License-Identifier: MIT
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include "workdays/local_date_time.hpp"

namespace plivex::app {
namespace {

using testing::local;
using Arguments = std::vector<std::string>;

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(ParseCommandLine, NoArgumentsIsTheDialogue) {
  EXPECT_TRUE(std::holds_alternative<std::monostate>(parse_command_line({})));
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
      {{"report", "--from", "2024-02-30", "--to", "2024-03-01"},
       "plivex report: --from: '2024-02-30' is not a date of the form YYYY-MM-DD; see 'plivex "
       "report --help'"},
      {{"export", "--format", "csv", "--from", "2024-03-01", "--to", "2024-13-01"},
       "plivex export: --to: '2024-13-01' is not a date of the form YYYY-MM-DD; see 'plivex "
       "export --help'"},
      {{"report", "--from", "2024-03-10", "--to", "2024-03-01"},
       "plivex report: --from 2024-03-10 is after --to 2024-03-01; see 'plivex report --help'"},
      {{"report", "--period", "this-month", "--from", "2024-03-01", "--to", "2024-03-02"},
       "plivex report: --period cannot be given with --from; see 'plivex report --help'"},
      {{"report", "--from", "2024-03-01"},
       "plivex report: --from needs --to too; see 'plivex report --help'"},
      {{"report", "--period", "yesterday"},
       "plivex report: --period: yesterday not in "
       "{last-365-days,last-30-days,this-month,this-year,last-month}; see 'plivex report --help'"},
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
    const auto parsed = parse_command_line(c.arguments);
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
      {{"login", "--help"},
       "check your e-mail and password and store the password in the keyring"},
      {{"logout", "--help"}, "remove the passwords stored in the keyring"},
      {{"help"},
       "plivex: look up and export the days you worked, from the Plivex scheduling "
       "service."},
      {{"help", "export"}, "worked days to a CSV, JSON or XLSX file"},
      {{"--version"}, "plivex 1.0.0"},
      {{"-V"}, "plivex 1.0.0"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_command_line(c.arguments);
    const auto* answered = std::get_if<Answered>(&parsed);
    ASSERT_NE(answered, nullptr) << c.want_first_line;
    EXPECT_EQ(answered->exit_status, k_exit_success);
    EXPECT_EQ(first_line(answered->out), c.want_first_line);
    EXPECT_EQ(answered->err, "");
  }
  // The usual shape: usage, options, the environment and the exit statuses.
  const auto help = std::get<Answered>(parse_command_line({"export", "--help"})).out;
  for (const char* part : {"Usage: plivex export [OPTIONS]", "--format FORMAT", "-o,--output FILE",
                           "--allow-partial", "PLIVEX_EMAIL", "Exit status:", "3  the data"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  const auto overview = std::get<Answered>(parse_command_line({"--help"})).out;
  for (const char* command : {"login", "logout"}) {
    EXPECT_NE(overview.find(std::string("  ") + command + " "), std::string::npos) << command;
  }
}

TEST(ParseCommandLine, ReadsTheCommands) {
  const auto report = std::get<CommandLine>(parse_command_line({"report"}));
  EXPECT_EQ(report.command, Command::report);
  EXPECT_EQ(report.report_format, ReportFormat::table);
  EXPECT_EQ(report.period, PeriodArgument(workdays::PeriodPreset::last_30_days));
  EXPECT_FALSE(report.allow_partial);

  const auto csv = std::get<CommandLine>(parse_command_line(
      {"report", "--format", "csv", "--period", "last-month", "--allow-partial"}));
  EXPECT_EQ(csv.report_format, ReportFormat::csv);
  EXPECT_EQ(csv.period, PeriodArgument(workdays::PeriodPreset::last_month));
  EXPECT_TRUE(csv.allow_partial);

  const auto xlsx = std::get<CommandLine>(parse_command_line(
      {"export", "--from", "2024-03-01", "--to", "2024-03-31", "--format", "xlsx", "-o", "-"}));
  EXPECT_EQ(xlsx.command, Command::export_days);
  EXPECT_EQ(xlsx.export_format, report::ExportFormat::xlsx);
  EXPECT_EQ(xlsx.output, "-");
  EXPECT_EQ(xlsx.period, PeriodArgument(workdays::Period{local(2024, 3, 1), local(2024, 3, 31)}));

  const auto unnamed = std::get<CommandLine>(parse_command_line({"export", "--format", "json"}));
  EXPECT_EQ(unnamed.output, std::nullopt);  // the dialogue's default name

  EXPECT_EQ(std::get<CommandLine>(parse_command_line({"profile"})).command, Command::profile);
  EXPECT_EQ(std::get<CommandLine>(parse_command_line({"login"})).command, Command::login);

  const auto everyone = std::get<CommandLine>(parse_command_line({"logout"}));
  EXPECT_EQ(everyone.command, Command::logout);
  EXPECT_EQ(everyone.email, std::nullopt);
  EXPECT_EQ(std::get<CommandLine>(parse_command_line({"logout", "--email", "a@b.c"})).email,
            "a@b.c");
}

TEST(ResolvePeriod, PresetsAndDays) {
  const auto now = local(2024, 3, 15, 10, 30);
  EXPECT_EQ(resolve_period(workdays::PeriodPreset::last_month, now),
            (workdays::Period{local(2024, 2, 1), local(2024, 2, 29)}));
  EXPECT_EQ(resolve_period(workdays::PeriodPreset::last_30_days, now),
            (workdays::Period{local(2024, 2, 14, 10, 30), now}));
  const workdays::Period days{local(2023, 1, 1), local(2023, 1, 2)};
  EXPECT_EQ(resolve_period(days, now), days);
}

}  // namespace
}  // namespace plivex::app
