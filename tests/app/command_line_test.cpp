// SPDX-License-Identifier: MIT
#include "app/command_line.hpp"

#include <sstream>

#include <gtest/gtest.h>

#include "app/actions.hpp"
#include "app/command_help.hpp"
#include "workdays/local_date_time.hpp"

namespace plivex::app {
namespace {

using testing::local;
using Arguments = std::vector<std::string>;

// The time of invocation: Wednesday 4 March 2026, late morning.
const calendar::LocalDateTime k_now = local(2026, 3, 4, 10, 30);

// Parses with the fixed clock, so that words such as "today" or "last-month" have one known
// result. The variant has three outcomes: monostate for the dialogue, Request for a command to
// carry out, and Answered for a line settled by the parser itself, with its texts and exit status.
std::variant<std::monostate, Request, Answered> parse(const Arguments& arguments) {
  return parse_command_line(arguments, k_now);
}

// Text without a line break comes back whole, because find() then gives npos and substr() takes
// that as the rest of the string.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// An empty command line is neither an error nor a request for help, so it needs an outcome apart
// from both Request and Answered.
TEST(ParseCommandLine, NoArgumentsIsTheDialogue) {
  EXPECT_TRUE(std::holds_alternative<std::monostate>(parse({})));
}

// Each fault must give the usage status, exactly one line on standard error and nothing on
// standard output. A fault found before a command is known is reported by "plivex:" and points to
// the general help; after that, the line starts with the command's name and points to that
// command's help. A suggestion is added for a near miss, such as two swapped letters in "reprot",
// and left out where nothing is close, as with "bogus" or "Denmark".
TEST(ParseCommandLine, UsageErrorsNameTheFaultOnOneLine) {
  // The expected line is written without its line break, which is added where it is compared. It
  // also labels a failing case, so the cases need no names.
  struct Case {
    Arguments arguments;
    std::string want_err;  // the one line on standard error
  };
  // Some values look valid but are not. February 2024 ends on the 29th, and 2021 has no ISO week
  // 53. The target 168.00000000000000000001 would round to exactly 168 as a double, so a range
  // check on the converted number alone would let it through. 2026-04 starts on 1 April, after
  // week 13 ends on 29 March. 1926 means 1 January 1926, which is more than 100 years before the
  // clock's 4 March 2026. Choices are matched by case, so "CSV" is refused, but with a hint.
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
       "last-week,last-year,next-week,next-month,next-30-days}; see 'plivex report --help'"},
      {{"report", "--period", "lastweek"},
       "plivex report: --period: lastweek not in "
       "{last-365-days,last-30-days,this-month,this-year,last-month,today,yesterday,this-week,"
       "last-week,last-year,next-week,next-month,next-30-days} (did you mean 'last-week'?); see "
       "'plivex report --help'"},
      {{"export", "--format", "CSV"},
       "plivex export: --format: CSV not in {csv,json,xlsx} (did you mean 'csv'?); see 'plivex "
       "export --help'"},
      {{"summary", "--by", "mnth"},
       "plivex summary: --by: mnth not in {week,month,year} (did you mean 'month'?); see 'plivex "
       "summary --help'"},
      {{"balance", "--holidays", "nnoe"},
       "plivex balance: --holidays: 'nnoe' is not one of DK, SE, NO, FI, DE, AT, NL, BE, IE, GB, "
       "US or none (did you mean 'none'?); see 'plivex balance --help'"},
      {{"report", "--from", "yesterdy"},
       "plivex report: --from: 'yesterdy' is not a date of the form YYYY-MM-DD, YYYY-MM, YYYY, "
       "YYYY-Www, today or yesterday (did you mean 'yesterday'?); see 'plivex report --help'"},
      {{"config", "--format", "jsno"},
       "plivex config: --format: jsno not in {text,json} (did you mean 'json'?); see 'plivex "
       "config --help'"},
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
      {{"login", "hunter2"},
       "plivex login: unexpected argument 'hunter2'; see 'plivex login --help'"},
      {{"summary", "--holidays", "XX"},
       "plivex summary: --holidays: 'XX' is not one of DK, SE, NO, FI, DE, AT, NL, BE, IE, GB, US "
       "or none; see 'plivex summary --help'"},
      {{"balance", "--holidays", "Denmark"},
       "plivex balance: --holidays: 'Denmark' is not one of DK, SE, NO, FI, DE, AT, NL, BE, IE, "
       "GB, US or none; see 'plivex balance --help'"},
      {{"balance", "--as-of", "2026-03-05"},
       "plivex balance: --as-of 2026-03-05 is after today; see 'plivex balance --help'"},
      {{"balance", "--as-of", "soon"},
       "plivex balance: --as-of: 'soon' is not a date of the form YYYY-MM-DD, YYYY-MM, YYYY, "
       "YYYY-Www, today or yesterday; see 'plivex balance --help'"},
      {{"balance", "--target", "200"},
       "plivex balance: --target: '200' is not a number of hours from 0 to 168 (a week); see "
       "'plivex balance --help'"},
      {{"balance", "--format", "csv"},
       "plivex balance: --format: csv not in {text,json}; see 'plivex balance --help'"},
      {{"balance", "--period", "last-month"},
       "plivex balance: unknown option '--period'; see 'plivex balance --help'"},
      {{"shifts", "--format", "xlsx"},
       "plivex shifts: --format: xlsx not in {table,csv,json,ics}; see 'plivex shifts --help'"},
      {{"shifts", "--from", "2026-03-20", "--to", "2026-03-10"},
       "plivex shifts: --from 2026-03-20 is after --to 2026-03-10; see 'plivex shifts --help'"},
      {{"config", "--format", "xml"},
       "plivex config: --format: xml not in {text,json}; see 'plivex config --help'"},
      {{"confg"}, "plivex: unknown command 'confg' (did you mean 'config'?); see 'plivex --help'"},
      {{"logout", "--email"},
       "plivex logout: --email: 1 required EMAIL missing; see 'plivex logout --help'"},
      {{"logout", "--email", "a@b.c", "--email", "d@e.f"},
       "plivex logout: --email: given more than once; see 'plivex logout --help'"},
  };
  for (const Case& c : cases) {
    // The result is kept in a variable because get_if returns a pointer into it, which has to stay
    // valid for the checks below.
    const auto parsed = parse(c.arguments);
    const auto* answered = std::get_if<Answered>(&parsed);
    // This must be an ASSERT: the next lines follow the pointer, which is null when the line was
    // taken as a command or as the dialogue. It ends the whole test at the first such case.
    ASSERT_NE(answered, nullptr) << c.want_err;
    EXPECT_EQ(answered->exit_status, k_exit_usage) << c.want_err;
    // Comparing the whole text, with a single line break at its end, also rules out a second line
    // such as a usage summary.
    EXPECT_EQ(answered->err, c.want_err + "\n");
    // Standard output stays empty, so whoever redirects a command's data to a file does not find
    // an error message in it.
    EXPECT_EQ(answered->out, "");
  }
}

// Help that was asked for is a success and goes to standard output, unlike the usage errors. The
// short and long options must agree, and "help export" must open as "export -h" does.
TEST(ParseCommandLine, HelpAndVersionGoToStandardOutput) {
  struct Case {
    Arguments arguments;
    std::string want_first_line;
  };
  // The first line tells which help was given: the general one starts with the program's name, a
  // command's own with its description. The command "help" has a help too, reached by "help help"
  // and by "help --help".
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
      {{"login", "--help"}, "check your e-mail and password and store the password in the keyring"},
      {{"logout", "--help"}, "remove the passwords stored in the keyring"},
      {{"help"},
       "plivex: look up and export the days you worked, from the Plivex scheduling "
       "service."},
      {{"help", "export"}, "worked days to a CSV, JSON or XLSX file"},
      {{"help", "summary"}, "hours per week, month or year, with bars and a target"},
      {{"shifts", "--help"}, "your shifts, worked and to come, as a table, CSV, JSON or a calendar"},
      {{"help", "help"}, "the help of plivex, or of one command"},
      {{"help", "--help"}, "the help of plivex, or of one command"},
      {{"--version"}, "plivex 1.0.0"},
      {{"-V"}, "plivex 1.0.0"},
  };
  // The checks mirror those for usage errors with the streams swapped: text on standard output,
  // nothing on standard error, and the status for success.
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
  // Fragments are looked for instead of the whole text, so the wording around them can change
  // freely. Each stands for a section or option that users need to find.
  for (const char* part : {"Usage: plivex export [OPTIONS]", "--format FORMAT", "-o,--output FILE",
                           "--allow-partial", "PLIVEX_EMAIL", "Exit status:", "3  the data"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  // The summary's help says how the contract counts the target.
  const auto summary = std::get<Answered>(parse({"summary", "--help"})).out;
  // The country codes are checked as one string, so a country added, dropped or moved in the help
  // shows up here.
  for (const char* part : {"Usage: plivex summary [OPTIONS]", "--by UNIT", "--target HOURS",
                           "--holidays CODE|none", "CONTRACT (summary, balance)",
                           "DK, SE, NO, FI, DE, AT, NL, BE, IE, GB, US", "this-week, last-week",
                           "YYYY-Www"}) {
    EXPECT_NE(summary.find(part), std::string::npos) << part;
  }
  // The summary takes --holidays and prints days off, so its help must not say that these are
  // unknown.
  EXPECT_EQ(summary.find("Public holidays and leave are not known"), std::string::npos);
  const auto balance = std::get<Answered>(parse({"balance", "--help"})).out;
  // The balance is reckoned to a single day, so it has --as-of where other commands have a period.
  // Its help needs both sections: how the balance is counted and how the contract sets the target.
  for (const char* part : {"Usage: plivex balance [OPTIONS]", "--as-of DAY", "--target HOURS",
                           "--holidays CODE|none", "--format FORMAT", "BALANCE (balance)",
                           "CONTRACT (summary, balance)"}) {
    EXPECT_NE(balance.find(part), std::string::npos) << part;
  }
  // The shifts' help says where their period ends; no other command's does.
  const auto shifts = std::get<Answered>(parse({"shifts", "--help"})).out;
  // The shifts look ahead, so their last day has a default of its own. The option refers to the
  // SHIFTS section for it, and that section has to be there.
  for (const char* part : {"Usage: plivex shifts [OPTIONS]", "table (the default), csv, json or ics",
                           "the last day (default: see SHIFTS)", "SHIFTS (shifts)",
                           "PERIOD (report, export, summary, shifts)", "next-week, next-month",
                           "next-30-days (today and the 30 days"}) {
    EXPECT_NE(shifts.find(part), std::string::npos) << part;
  }
  // Sections belong to the commands that need them: the shifts take no target, so they have no
  // contract section, and the summary does not explain the shifts' period.
  EXPECT_EQ(shifts.find("CONTRACT"), std::string::npos);
  EXPECT_EQ(summary.find("SHIFTS"), std::string::npos);
  // The same option has another default here: the summary ends today, where the shifts' help
  // points to a section.
  EXPECT_NE(summary.find("the last day (default: today)"), std::string::npos);
  const auto overview = std::get<Answered>(parse({"--help"})).out;
  for (const char* command : {"shifts", "login", "logout", "balance", "config", "help"}) {
    // The two spaces before and the one after match the command's entry in the list, so the bare
    // word somewhere in running text is not enough.
    EXPECT_NE(overview.find(std::string("  ") + command + " "), std::string::npos) << command;
  }
  // Help explains itself, and reads no environment.
  const auto of_help = std::get<Answered>(parse({"help", "help"})).out;
  EXPECT_NE(of_help.find("Usage: plivex help [OPTIONS] [COMMAND]"), std::string::npos) << of_help;
  // The opening of the list of choices shows that the help names the commands it can explain.
  EXPECT_NE(of_help.find("{report,export,summary,"), std::string::npos) << of_help;
  EXPECT_EQ(of_help.find("PLIVEX_EMAIL"), std::string::npos) << of_help;
  // The keyring's commands say what their status 1 means.
  for (const char* command : {"login", "logout"}) {
    // Status 1 is about the keyring for these two commands. The line on data that arrived in part
    // must be missing, although the export's help has one for status 3.
    const auto text = std::get<Answered>(parse({command, "--help"})).out;
    EXPECT_NE(text.find("  1  keyring unavailable"), std::string::npos) << text;
    EXPECT_EQ(text.find("3  the data arrived only in part"), std::string::npos) << text;
  }
}

// Every line of every help but plivex's own description fits the help's
// width: an option's long list of words breaks after a comma, lined up, and
// descriptions wrap in their column.
TEST(ParseCommandLine, HelpLinesFitTheHelpsWidth) {
  // The general help is put in by hand, because the loop below adds the help of single commands.
  std::vector<Arguments> helps = {{"--help"}};
  // The commands come from the program's own table of actions, so a new command is measured
  // without a change here. An action with an empty word cannot be typed on the command line and is
  // passed over.
  for (const Action& action : actions()) {
    if (!action.word.empty()) {
      helps.push_back({std::string(action.word), "--help"});
    }
  }
  for (const Arguments& arguments : helps) {
    const std::string text = std::get<Answered>(parse(arguments)).out;
    std::istringstream lines(text);
    std::string line;
    // Lines are counted from 1, so that the exemption below can go by the line's place in the
    // text.
    for (int number = 1; std::getline(lines, line); ++number) {
      // The general help's first two lines hold the program's description and may be longer. A
      // command's help has no such exemption: its first line is measured as well.
      if (arguments.front() != "--help" || number > 2) {
        // size() counts bytes, which equals the width on the screen as long as the help is plain
        // ASCII. A character outside ASCII would count as more than one column.
        EXPECT_LE(line.size(), k_help_width) << arguments.front() << ": " << line;
      }
    }
  }
  // One long option is compared exactly to pin the layout. The list of names breaks after
  // "last-month," and goes on under its first name: "  --period NAME:{" is 17 characters, so the
  // next line is indented by 17.
  const auto report = std::get<Answered>(parse({"report", "--help"})).out;
  EXPECT_NE(
      report.find("  --period NAME:{last-365-days,last-30-days,this-month,this-year,last-month,\n"
                  "                 today,yesterday,"),
      std::string::npos)
      << report;
  // The option's text is too long to share a line with its description, so the description starts
  // on the next line, in its own column.
  EXPECT_NE(report.find("\n                              the period by name (see PERIOD)\n"),
            std::string::npos)
      << report;
}

// Goes through the commands with their defaults first and their options after, and checks the
// fields of the Request they produce.
TEST(ParseCommandLine, ReadsTheCommands) {
  // A bare "report" is complete: it prints a table of the last 30 days, and partial data is not
  // accepted unless asked for.
  const auto report = std::get<Request>(parse({"report"}));
  EXPECT_EQ(report.action, ActionId::report);
  EXPECT_EQ(report.format, report::ExportFormat::table);
  // The expected period is worked out from the same clock, so this checks which preset is the
  // default and not the dates it covers.
  EXPECT_EQ(report.period, workdays::preset_period(workdays::PeriodPreset::last_30_days, k_now));
  EXPECT_FALSE(report.allow_partial);

  // Seen from 4 March 2026, last month is the whole of February, which ends on the 28th because
  // 2026 is not a leap year.
  const auto csv = std::get<Request>(
      parse({"report", "--format", "csv", "--period", "last-month", "--allow-partial"}));
  EXPECT_EQ(csv.format, report::ExportFormat::csv);
  EXPECT_EQ(csv.period, (workdays::Period{local(2026, 2, 1), local(2026, 2, 28)}));
  EXPECT_TRUE(csv.allow_partial);

  // The options come in another order than in the help, which must not matter. The parser hands on
  // the output "-" as typed and gives it no meaning here.
  const auto xlsx = std::get<Request>(parse(
      {"export", "--from", "2024-03-01", "--to", "2024-03-31", "--format", "xlsx", "-o", "-"}));
  EXPECT_EQ(xlsx.action, ActionId::export_days);
  EXPECT_EQ(xlsx.format, report::ExportFormat::xlsx);
  EXPECT_EQ(xlsx.output, "-");
  EXPECT_EQ(xlsx.period, (workdays::Period{local(2024, 3, 1), local(2024, 3, 31)}));

  // No name is chosen at this point. The empty optional tells the caller to make up the default
  // one, which depends on the period.
  const auto unnamed = std::get<Request>(parse({"export", "--format", "json"}));
  EXPECT_EQ(unnamed.output, std::nullopt);  // the dialogue's default name

  EXPECT_EQ(std::get<Request>(parse({"profile"})).action, ActionId::profile);

  EXPECT_EQ(std::get<Request>(parse({"login"})).action, ActionId::login);
  // The flag is checked both ways, so a parser that always set it, or never did, would fail.
  EXPECT_FALSE(std::get<Request>(parse({"login"})).status);
  EXPECT_TRUE(std::get<Request>(parse({"login", "--status"})).status);

  // Without an address the field stays empty, which is not the same as an address that is an empty
  // string: it means that no single account was named.
  const auto everyone = std::get<Request>(parse({"logout"}));
  EXPECT_EQ(everyone.action, ActionId::logout);
  EXPECT_EQ(everyone.email, std::nullopt);
  EXPECT_EQ(std::get<Request>(parse({"logout", "--email", "a@b.c"})).email, "a@b.c");
}

// What was not given stays nullopt and is not filled with a default, so that later code can tell
// it from a value the user typed and choose by the period or the configuration.
TEST(ParseCommandLine, ReadsTheSummary) {
  const auto plain = std::get<Request>(parse({"summary"}));
  EXPECT_EQ(plain.action, ActionId::summary);
  EXPECT_EQ(plain.grouping, std::nullopt);  // by the period's length
  EXPECT_EQ(plain.weekly_target, std::nullopt);
  EXPECT_EQ(plain.format, report::ExportFormat::table);
  EXPECT_EQ(plain.output, std::nullopt);

  // All of the summary's options at once, apart from the holidays and the single days, to show
  // that they do not disturb each other.
  const auto full =
      std::get<Request>(parse({"summary", "--period", "last-year", "--by", "month", "--target",
                               "37.5", "--format", "xlsx", "-o", "hours.xlsx", "--allow-partial"}));
  // Last year runs to its own last day, 31 December 2025, and not to today.
  EXPECT_EQ(full.period, (workdays::Period{local(2025, 1, 1), local(2025, 12, 31)}));
  EXPECT_EQ(full.grouping, workdays::Grouping::month);
  // 37.5 can be held exactly by a double, so a plain comparison is enough.
  EXPECT_EQ(full.weekly_target, 37.5);
  EXPECT_EQ(full.format, report::ExportFormat::xlsx);
  EXPECT_EQ(full.output, "hours.xlsx");
  EXPECT_TRUE(full.allow_partial);

  for (const char* format : {"table", "csv", "json"}) {
    const auto text = std::get<Request>(parse({"summary", "--format", format}));
    // The name goes through the same lookup as elsewhere in the program, so the test does not
    // repeat which value belongs to which word.
    EXPECT_EQ(text.format, report::format_named(format)) << format;
  }
  // Zero is a target in its own right. It must arrive as 0.0 in a filled optional, since an empty
  // one would mean that none was given.
  EXPECT_EQ(std::get<Request>(parse({"summary", "--target", "0"})).weekly_target, 0.0);
  // A decimal comma is read like a decimal point, for the summary and for the balance alike.
  EXPECT_EQ(std::get<Request>(parse({"summary", "--target", "37,5"})).weekly_target, 37.5);
  EXPECT_EQ(std::get<Request>(parse({"balance", "--target", "37,5"})).weekly_target, 37.5);
}

// The shifts look ahead: today and the 13 days after it unless a period is
// given, and --from alone runs through its own last day when that is later
// than today.
TEST(ParseCommandLine, ReadsTheShifts) {
  // The clock's day counts as the first of the default period's 14 days, so from 4 March it ends
  // on the 17th.
  const auto plain = std::get<Request>(parse({"shifts"}));
  EXPECT_EQ(plain.action, ActionId::shifts);
  EXPECT_EQ(plain.format, report::ExportFormat::table);
  EXPECT_EQ(plain.output, std::nullopt);
  EXPECT_FALSE(plain.allow_partial);
  // Two rules for --from alone meet in these cases. 2026-03-20 is later than today, so the period
  // is that one day; 2026-03 has already begun, but its last day is still to come, so it runs to
  // the 31st. 2026-02-20 is past, so it runs through today, 4 March. Next week goes from Monday
  // the 9th to Sunday the 15th, and next-30-days ends on 3 April, 30 days after today.
  struct Case {
    Arguments period;
    workdays::Period want;
  };
  // k_now is Wednesday 2026-03-04.
  const Case cases[] = {
      {{}, {local(2026, 3, 4), local(2026, 3, 17)}},
      {{"--period", "next-week"}, {local(2026, 3, 9), local(2026, 3, 15)}},
      {{"--period", "next-month"}, {local(2026, 4, 1), local(2026, 4, 30)}},
      {{"--period", "next-30-days"}, {local(2026, 3, 4), local(2026, 4, 3)}},
      {{"--period", "last-week"}, {local(2026, 2, 23), local(2026, 3, 1)}},
      {{"--from", "2026-03-20"}, {local(2026, 3, 20), local(2026, 3, 20)}},
      {{"--from", "2026-04"}, {local(2026, 4, 1), local(2026, 4, 30)}},
      {{"--from", "2026-W12"}, {local(2026, 3, 16), local(2026, 3, 22)}},
      {{"--from", "2026-03"}, {local(2026, 3, 1), local(2026, 3, 31)}},
      {{"--from", "2026-02-20"}, {local(2026, 2, 20), local(2026, 3, 4)}},
      {{"--from", "today", "--to", "2026-05"}, {local(2026, 3, 4), local(2026, 5, 31)}},
  };
  for (const Case& c : cases) {
    Arguments arguments = {"shifts"};
    // An empty list adds nothing, which leaves the bare command and so tests the default period.
    arguments.insert(arguments.end(), c.period.begin(), c.period.end());
    const auto parsed = parse(arguments);
    const auto* request = std::get_if<Request>(&parsed);
    // The message after << is evaluated only when the check fails. On success the result holds a
    // Request, and std::get<Answered> would throw.
    ASSERT_NE(request, nullptr) << std::get<Answered>(parsed).err;
    // The label needs the test for empty because back() on an empty vector is undefined, and the
    // default period's case has no words.
    EXPECT_EQ(request->period, c.want) << (c.period.empty() ? "" : c.period.back());
  }
  // The calendar format is one the shifts accept. As with the other commands, the file's name is
  // passed on as typed.
  const auto calendar = std::get<Request>(
      parse({"shifts", "--format", "ics", "-o", "shifts.ics", "--allow-partial"}));
  EXPECT_EQ(calendar.format, report::ExportFormat::ics);
  EXPECT_EQ(calendar.output, "shifts.ics");
  EXPECT_TRUE(calendar.allow_partial);
  EXPECT_EQ(std::get<Request>(parse({"shifts", "-o", "-"})).output, "-");
}

// The balance and the configuration are printed as text by default, where the report and the
// summary start from a table.
TEST(ParseCommandLine, ReadsTheBalanceAndTheSettingsCommands) {
  // The day stays empty when it is not given, so the default is settled later and the parser does
  // not invent one.
  const auto plain = std::get<Request>(parse({"balance"}));
  EXPECT_EQ(plain.action, ActionId::balance);
  EXPECT_EQ(plain.as_of, std::nullopt);  // yesterday
  EXPECT_EQ(plain.weekly_target, std::nullopt);
  EXPECT_EQ(plain.holidays, std::nullopt);
  EXPECT_EQ(plain.format, report::ExportFormat::text);

  // A month given as the day means its last day, so 2026-02 becomes 28 February. The country's
  // code may be typed in small letters and still finds the same entry as "DK".
  const auto full = std::get<Request>(parse({"balance", "--as-of", "2026-02", "--target",
                                                 "37", "--holidays", "dk", "--format", "json",
                                                 "--allow-partial"}));
  EXPECT_EQ(full.as_of, (calendar::Date{std::chrono::year{2026} / 2 / 28}));
  EXPECT_EQ(full.weekly_target, 37.0);
  EXPECT_EQ(full.holidays, contract::find_country("DK"));
  EXPECT_EQ(full.format, report::ExportFormat::json);
  EXPECT_TRUE(full.allow_partial);
  // Today is the latest day allowed, although the default is the day before. The usage errors
  // above refuse 5 March, the day after it.
  EXPECT_EQ(std::get<Request>(parse({"balance", "--as-of", "today"})).as_of,
            calendar::calendar_date(k_now));
  // "none" is a choice of its own: no public holidays at all.
  const auto none = std::get<Request>(parse({"summary", "--holidays", "none"}));
  // The field has three states: empty when the option is missing, a null pointer for "none", and a
  // pointer to a country. The expected value spells out its type so that it is a filled optional
  // holding null, which is not equal to nullopt.
  EXPECT_EQ(none.holidays, std::optional<const contract::Country*>(nullptr));

  EXPECT_EQ(std::get<Request>(parse({"config"})).action, ActionId::config);
  EXPECT_EQ(std::get<Request>(parse({"config", "--format", "json"})).format,
            report::ExportFormat::json);
}

// A word covers all its days: --from takes its first and --to its last. So 2020-W53 to 2021-W01
// goes from Monday 28 December 2020 to Sunday 10 January 2021, and 2025-W01 ends on 5 January.
// Without --to the period runs through today, so 2026-02 alone ends on 4 March. Months and days
// may be typed with one digit.
TEST(ParseCommandLine, PeriodWordsFromTheirFirstDayToTheirLast) {
  // The times of day are compared too. The named period this-week ends at the clock's own 10:30,
  // while a period written with --from and --to, or with "today", ends at midnight as a plain
  // date.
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
    // Each case runs through both commands, which must read a period alike.
    for (const char* command : {"report", "summary"}) {
      Arguments arguments = {command};
      arguments.insert(arguments.end(), c.period.begin(), c.period.end());
      const auto parsed = parse(arguments);
      const auto* line = std::get_if<Request>(&parsed);
      // The two words can be read without a check, as each case here has at least an option and
      // its value after the command. The error text is again fetched only on failure.
      ASSERT_NE(line, nullptr) << arguments[1] << ' ' << arguments[2]
                               << std::get<Answered>(parsed).err;
      EXPECT_EQ(line->period, c.want) << command << ' ' << arguments[1] << ' ' << arguments[2];
    }
  }
}

// No day after 9999-12-31, whose years the dates' four digits cannot write,
// is ever counted or asked for: a word that reaches past it is refused, as
// year 0000 is, with the clock anywhere.
TEST(ParseCommandLine, DaysPastTheLastOneAreRefused) {
  // Each case brings its own clock, because whether a word such as next-week passes the last day
  // depends on when it is typed.
  struct Case {
    Arguments arguments;
    calendar::LocalDateTime now;
    std::string want_err;  // empty: taken
  };
  // A Tuesday in the calendar's last week. That week, 9999-W52, starts on Monday 27 December and
  // would end on 2 January 10000, so even the week that holds today reaches too far.
  const calendar::LocalDateTime late_9999 = local(9999, 12, 28, 9, 0);
  // The shared middle of the messages. What stands before it names the words at fault, or "the
  // default period" when none were typed.
  const std::string last = " ends after 9999-12-31, the last day plivex counts; see ";
  // From 28 December the shifts' default of 13 more days would end on 10 January 10000, and from 1
  // December next-month is all of January 10000. The limit itself is allowed: 30 days after 1
  // December is exactly 31 December. Year 0000 fails earlier, as a text that is not a date, so its
  // message is the one for the form and not the one for the last day.
  const Case cases[] = {
      {{"report", "--from", "9999-W52"},
       k_now,
       "plivex report: --from 9999-W52" + last + "'plivex report --help'"},
      {{"shifts", "--from", "9999-W52"},
       k_now,
       "plivex shifts: --from 9999-W52" + last + "'plivex shifts --help'"},
      {{"summary", "--from", "9999-12", "--to", "9999-W52"},
       late_9999,
       "plivex summary: --to 9999-W52" + last + "'plivex summary --help'"},
      {{"shifts", "--period", "next-week"},
       late_9999,
       "plivex shifts: --period next-week" + last + "'plivex shifts --help'"},
      {{"shifts", "--period", "next-month"},
       local(9999, 12, 1),
       "plivex shifts: --period next-month" + last + "'plivex shifts --help'"},
      {{"shifts"},
       late_9999,
       "plivex shifts: the default period" + last + "'plivex shifts --help'"},
      {{"balance", "--as-of", "9999-W52"},
       late_9999,
       "plivex balance: --as-of 9999-W52" + last + "'plivex balance --help'"},
      {{"report", "--from", "0000-12-31"},
       k_now,
       "plivex report: --from: '0000-12-31' is not a date of the form YYYY-MM-DD, YYYY-MM, "
       "YYYY, YYYY-Www, today or yesterday; see 'plivex report --help'"},
      // The last day itself is a day like any other.
      {{"report", "--from", "9999-12", "--to", "9999-12"}, late_9999, ""},
      {{"shifts", "--from", "9999-12-31"}, k_now, ""},
      {{"shifts", "--period", "next-30-days"}, local(9999, 12, 1), ""},
  };
  for (const Case& c : cases) {
    // Calls the parser directly, since the helper above always passes the fixed clock of March
    // 2026.
    const auto parsed = parse_command_line(c.arguments, c.now);
    if (c.want_err.empty()) {
      ASSERT_TRUE(std::holds_alternative<Request>(parsed)) << std::get<Answered>(parsed).err;
      // The cases that are taken all end on the very last day. Just the date is compared, so the
      // time of day that a period's end may carry does not matter.
      EXPECT_EQ(calendar::calendar_date(std::get<Request>(parsed).period.end),
                workdays::k_last_day);
      // A line that was taken has no error text, so the checks below do not apply to it.
      continue;
    }
    const auto* answered = std::get_if<Answered>(&parsed);
    ASSERT_NE(answered, nullptr) << c.want_err;
    EXPECT_EQ(answered->exit_status, k_exit_usage);
    EXPECT_EQ(answered->err, c.want_err + "\n");
  }
}

}  // namespace
}  // namespace plivex::app
