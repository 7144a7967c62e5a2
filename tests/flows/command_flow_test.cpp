// SPDX-License-Identifier: MIT
// plivex driven by its command line, as a script or a schedule runs it: no
// terminal, data on standard output byte for byte what the dialogue writes,
// messages on standard error, and an exit status for every outcome.
#include <gtest/gtest.h>

#include <stdio.h>

#include <chrono>
#include <ctime>

#include "flows/flow_steps.hpp"

namespace plivex::testing::command_flow_test {
namespace {

using nlohmann::json;

// The range crosses a month end: 28 days of February and 4 of March.
constexpr const char* k_from = "2026-02-01";
constexpr const char* k_to = "2026-03-04";

// The dialogue in line mode: an export of `from`..`to` in each format under
// its default name, written into the launch's directory.
void export_with_the_dialogue(const PlivexLaunch& launch, const std::string& from,
                              const std::string& to) {
  std::string input;
  for (const char* format : {"CSV", "JSON", "XLSX"}) {
    // One pass through the menu: the entry, the two dates, the format, and an empty line that
    // keeps the default file name. The dialogue then takes the next format's lines from the same
    // input.
    input += "Export hours worked\nCustom range...\n" + from + "\n" + to + "\n" + format + "\n\n";
  }
  input += "Logout and Exit\n";
  // A failed ASSERT returns from this helper alone, and the calling test runs on. Callers
  // therefore check that the exported content is not empty before comparing with it.
  ASSERT_EQ(run_piped(launch, input).exit_code, 0);
}

// The members of a workbook but the one that records when it was made.
std::string workbook_content(const std::filesystem::path& path) {
  // Comparing sorted member names with their unpacked bytes in hex leaves out what may differ
  // between equal workbooks: the order of the members, their time stamps and their compression.
  return python_output(
      "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n"
      "for n in sorted(z.namelist()):\n    if n != 'docProps/core.xml': print(n, z.read(n).hex())",
      path);
}

std::string default_name(const std::string& from, const std::string& to, const char* extension) {
  std::string name = "plivex_export_" + from + "_" + to + "." + extension;
  // This strips the hyphens from both dates, so 2026-02-01 and 2026-03-04 with "csv" give
  // plivex_export_20260201_20260304.csv. The fixed part of the name must hold no hyphen of its
  // own, as it would go too.
  std::erase(name, '-');
  return name;
}

TEST(CommandFlow, ReportAndExportWriteWhatTheDialogueWrites) {
  FakeServiceProcess service;
  PlivexLaunch dialogue(service, "demo@plivex.example", "demo");
  export_with_the_dialogue(dialogue, k_from, k_to);
  const std::string csv = read_file(dialogue.work_dir / default_name(k_from, k_to, "csv"));
  const std::string json_text = read_file(dialogue.work_dir / default_name(k_from, k_to, "json"));
  ASSERT_FALSE(csv.empty());
  ASSERT_FALSE(json_text.empty());

  PlivexLaunch commands(service, "demo@plivex.example", "demo");
  const std::vector<std::string> range = {"--from", k_from, "--to", k_to};
  const auto run = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin() + 1, range.begin(), range.end());
    return run_piped(commands, "", arguments, /*errors_apart=*/true);
  };
  struct Case {
    std::vector<std::string> arguments;
    std::string want_stdout;
  };
  const Case cases[] = {
      {{"report", "--format", "csv"}, csv},
      {{"report", "--format", "json"}, json_text},
      {{"export", "--format", "csv", "-o", "-"}, csv},
      {{"export", "--format", "json", "-o", "-"}, json_text},
      {{"export", "--format", "csv"}, ""},
      {{"export", "--format", "xlsx", "-o", "hours.xlsx"}, ""},
  };
  for (const Case& c : cases) {
    const PipedRun result = run(c.arguments);
    EXPECT_EQ(result.exit_code, 0) << c.arguments[2] << result.errors;
    EXPECT_EQ(result.output, c.want_stdout) << c.arguments[2];
    EXPECT_EQ(result.errors, "") << c.arguments[2];
  }
  EXPECT_EQ(read_file(commands.work_dir / default_name(k_from, k_to, "csv")), csv);
  EXPECT_EQ(workbook_content(commands.work_dir / "hours.xlsx"),
            workbook_content(dialogue.work_dir / default_name(k_from, k_to, "xlsx")));

  // XLSX to standard output when it is no terminal, the same workbook.
  const PipedRun xlsx = run({"export", "--format", "xlsx", "-o", "-"});
  EXPECT_EQ(xlsx.exit_code, 0) << xlsx.errors;
  write_file(commands.work_dir / "piped.xlsx", xlsx.output);
  EXPECT_EQ(workbook_content(commands.work_dir / "piped.xlsx"),
            workbook_content(commands.work_dir / "hours.xlsx"));

  // The table is the dialogue's report, without colour, header, prompt or
  // the blanks that pad its lines.
  dialogue.env["LANG"] = commands.env["LANG"] = "C.UTF-8";
  const PipedRun table = run({"report"});
  EXPECT_EQ(table.exit_code, 0);
  const std::string title = table.output.substr(0, table.output.find('\n'));
  EXPECT_EQ(title.substr(title.find_first_not_of(' ')), "LOG ENTRIES: ACTUAL WORKED SHIFTS");
  EXPECT_NE(table.output.find("│ PERIOD: 2026-02-01 TO 2026-03-04 │"), std::string::npos);
  EXPECT_EQ(table.output.find('\x1b'), std::string::npos);
  const PipedRun on_screen = run_piped(
      dialogue, std::string("1\nCustom range...\n") + k_from + "\n" + k_to + "\nLogout and Exit\n");
  EXPECT_NE(without_trailing_blanks(on_screen.output).find(table.output), std::string::npos)
      << on_screen.output;
  EXPECT_NE(without_trailing_blanks(on_screen.output), on_screen.output)
      << "the dialogue's lines are padded as they were";

  // Where the locale is not UTF-8 its box is drawn in ASCII, as the summary's bars are.
  commands.env["LC_ALL"] = "C";
  const PipedRun ascii = run({"report"});
  EXPECT_NE(ascii.output.find("\n| PERIOD: 2026-02-01 TO 2026-03-04 |\n"), std::string::npos)
      << ascii.output;
  EXPECT_NE(ascii.output.find("\n+------"), std::string::npos) << ascii.output;
  EXPECT_EQ(ascii.output.find("\u2502"), std::string::npos) << ascii.output;
}

// On a terminal, a command asks for what the environment lacks, and shows
// nothing of the dialogue's header.
TEST(CommandFlow, OnATerminalMissingCredentialsAreAskedFor) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  std::vector<std::string> variables = launch.variables();
  PtySession plivex({PLIVEX_BINARY, "profile"}, variables, launch.work_dir.path());
  Flow flow(plivex);
  ASSERT_TRUE(answer_sign_in(flow)) << plivex.screen();
  ASSERT_TRUE(flow.expect("\"SessionToken\": \"********\"")) << plivex.screen();
  EXPECT_EQ(plivex.wait_exit(k_flow_wait), 0);
  EXPECT_EQ(plivex.raw_output().find("ROBCO"), std::string::npos);
  EXPECT_EQ(plivex.raw_output().find("AUTHENTICATION SUCCESSFUL"), std::string::npos);
  EXPECT_EQ(terminal_left_dirty(plivex), "");
}

TEST(CommandFlow, AWorkbookIsNotWrittenToATerminal) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  PtySession plivex({PLIVEX_BINARY, "export", "--format", "xlsx", "-o", "-"}, launch.variables(),
                    launch.work_dir.path());
  // Refusing the target counts as a usage error, with the same status 2 as an unknown command. The
  // check on the service's requests below shows that the refusal comes before signing in.
  EXPECT_EQ(plivex.wait_exit(k_flow_wait), 2);
  EXPECT_NE(plivex.screen().find("plivex export: will not write XLSX to a terminal"),
            std::string::npos)
      << plivex.screen();
  EXPECT_TRUE(service.requests().empty());
}

// A command's tables end their lines without the blanks that pad their cells,
// in a pipe and in a file.
TEST(CommandFlow, TablesEndTheirLinesWithoutBlanks) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  const std::vector<std::vector<std::string>> commands = {
      {"report", "--period", "last-month"},
      {"summary", "--period", "last-month", "--target", "37"},
      {"shifts"},
      {"config"},
  };
  for (const std::vector<std::string>& arguments : commands) {
    const PipedRun run = run_piped(launch, "", arguments, true);
    ASSERT_EQ(run.exit_code, 0) << arguments[0] << ": " << run.errors;
    EXPECT_GT(std::count(run.output.begin(), run.output.end(), '\n'), 4) << arguments[0];
    EXPECT_EQ(run.output, without_trailing_blanks(run.output)) << arguments[0];
  }
  ASSERT_EQ(run_piped(launch, "", {"summary", "--period", "last-month", "-o", "summary.txt"}, true)
                .exit_code,
            0);
  const std::string file = read_file(launch.work_dir / "summary.txt");
  EXPECT_NE(file.find(" TOTAL "), std::string::npos) << file;
  EXPECT_EQ(file, without_trailing_blanks(file));
}

// On a terminal an export names the file it wrote, once; in a pipe (above)
// it says nothing.
TEST(CommandFlow, OnATerminalAnExportNamesTheFileItWrote) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  for (const bool named : {false, true}) {
    std::vector<std::string> arguments = {PLIVEX_BINARY, "export", "--format", "json",
                                          "--from",      k_from,   "--to",     k_to};
    const std::string file = named ? "mine.json" : default_name(k_from, k_to, "json");
    if (named) {
      arguments.insert(arguments.end(), {"-o", file});
    }
    PtySession plivex(arguments, launch.variables(), launch.work_dir.path());
    EXPECT_EQ(plivex.wait_exit(k_flow_wait), 0) << plivex.screen();
    // The spinner is gone; the line stays, alone.
    const std::string screen = plivex.screen();
    EXPECT_EQ(screen.substr(0, screen.find_last_not_of('\n') + 1), "plivex: wrote " + file);
    EXPECT_FALSE(read_file(launch.work_dir / file).empty()) << file;
  }
}

TEST(CommandFlow, ProfileIsJsonWithTheTokensMasked) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  const PipedRun run = run_piped(launch, "", {"profile"}, true);
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  const auto profile = json::parse(run.output);
  // The token is replaced by a fixed mask, while ordinary fields such as the email stay readable.
  EXPECT_EQ(profile["SessionToken"], "********");
  EXPECT_EQ(profile["Email"], "demo@plivex.example");
  EXPECT_EQ(run.errors, "");
}

// Every way a command can end, with its status and its one line.
TEST(CommandFlow, EachFailureEndsWithItsStatusAndOneLine) {
  struct Case {
    const char* name;
    json scenario;
    std::optional<std::string> password;  // std::nullopt: no credentials at all
    std::vector<std::string> arguments;
    int want_status;
    std::string want_stderr_start;
    bool want_requests;  // whether the service was asked anything
  };
  const json one_window_fails = {{"routes", {{"past", {{"status", 500}}}}}};
  const json everything_fails = {
      {"routes", {{"past", {{"status", 500}}}, {"period", {{"status", 500}}}}}};
  const std::vector<std::string> export_csv = {"export",   "--from", k_from, "--to",   "2026-03-01",
                                               "--format", "csv",    "-o",   "out.csv"};
  const Case cases[] = {
      {"no credentials and no terminal",
       json::object(),
       std::nullopt,
       {"profile"},
       1,
       "plivex: PLIVEX_EMAIL and PLIVEX_PASSWORD must be set",
       false},
      {"wrong password",
       json::object(),
       "wrong",
       {"profile"},
       1,
       "plivex: sign-in failed: invalid credentials",
       true},
      {"missing directory",
       json::object(),
       "demo",
       {"export", "--format", "csv", "-o", "missing/out.csv"},
       1,
       "plivex: cannot write the export: No such file or directory: 'missing/out.csv'",
       false},
      {"nothing arrived", everything_fails, "demo", export_csv, 1,
       "plivex: data retrieval failed: all 2 requests failed", true},
      {"some requests failed", one_window_fails, "demo", export_csv, 3,
       "plivex: nothing written: 1 of 2 requests failed (--allow-partial writes what arrived)",
       true},
      {"unknown command",
       json::object(),
       "demo",
       {"reprot"},
       2,
       "plivex: unknown command 'reprot' (did you mean 'report'?); see 'plivex --help'",
       false},
      {"a mistyped value",
       json::object(),
       "demo",
       {"summary", "--by", "weak"},
       2,
       "plivex summary: --by: weak not in {week,month,year} (did you mean 'week'?); see 'plivex "
       "summary --help'\n",
       false},
      {"a week past the last day",
       json::object(),
       "demo",
       {"shifts", "--from", "9999-W52"},
       2,
       "plivex shifts: --from 9999-W52 ends after 9999-12-31, the last day plivex counts; see "
       "'plivex shifts --help'\n",
       false},
  };
  for (const Case& c : cases) {
    FakeServiceProcess service(c.scenario);
    PlivexLaunch launch(
        service, c.password ? std::optional<std::string>("demo@plivex.example") : std::nullopt,
        c.password);
    const PipedRun run = run_piped(launch, "", c.arguments, true);
    EXPECT_EQ(run.exit_code, c.want_status) << c.name << ": " << run.errors;
    EXPECT_EQ(run.errors.rfind(c.want_stderr_start, 0), 0u) << c.name << ": " << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.name;
    EXPECT_EQ(run.output, "") << c.name;
    EXPECT_EQ(!service.requests().empty(), c.want_requests) << c.name;
    EXPECT_FALSE(std::filesystem::exists(launch.work_dir / "out.csv")) << c.name;
  }
}

// A record whose hours no day can hold (a century on one day, or more than a
// double holds) counts for nothing, and the command says how many there were.
TEST(CommandFlow, RecordsWithUnreadableHoursAreSkippedAndCounted) {
  FakeServiceProcess service(records_scenario(json::array({
      {{"Date", "2026-02-03T08:00:00"}, {"ActualShiftHours", 7.5}},
      {{"Date", "2026-02-04T08:00:00"}, {"ActualShiftHours", 876600}},
      {{"Date", "2026-02-05T08:00:00"}, {"ActualShiftHours", 1e308}},
  })));
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  const PipedRun run = run_piped(
      launch, "", {"report", "--format", "csv", "--from", "2026-02-01", "--to", "2026-02-28"}, true);
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_EQ(run.output, "Date,Hours,Details\r\n2026-02-03,7.50,WORKED\r\n");
  EXPECT_EQ(run.errors,
            "plivex: warning: 2 records skipped: their hours are not a number, or more than 24 for "
            "each day they span\n");
}

TEST(CommandFlow, AllowPartialWritesWhatArrivedAndStillSaysSo) {
  // The window fails; the period request brings one day.
  json scenario =
      records_scenario(json::array({{{"Date", "2026-02-10T08:00:00"}, {"ActualShiftHours", 7.5}}}));
  // The routes are set on top of the records, so "past" fails while the period request still
  // returns the one day.
  scenario["routes"] = {{"past", {{"status", 500}}}};
  FakeServiceProcess service(scenario);
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  const PipedRun run = run_piped(
      launch, "", {"report", "--from", k_from, "--to", k_to, "--format", "csv", "--allow-partial"},
      true);
  // Writing the partial data does not turn the outcome into success: the status stays 3, as it is
  // without --allow-partial.
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(run.errors, "plivex: warning: 1 of 2 requests failed; the figures may be incomplete\n");
  // The 7.5 hours come out with two decimals, the lines end in \r\n, and the warning stays out of
  // the data.
  EXPECT_EQ(run.output, "Date,Hours,Details\r\n2026-02-10,7.50,WORKED\r\n");
}

TEST(CommandFlow, HelpAndVersionNeedNeitherTheNetworkNorADotenv) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  // Names under .invalid are reserved never to resolve, so an attempt to reach this host would
  // fail.
  launch.env["PLIVEX_BASE_URL"] = "http://nowhere.invalid";
  // A .env that would be refused, loudly, if it were read.
  write_dotenv(launch.work_dir / ".env", "PLIVEX_EMAIL=x\n",
               std::filesystem::perms::owner_all | std::filesystem::perms::others_write);
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--help"}, {"report", "--help"}, {"--version"}}) {
    const PipedRun run = run_piped(launch, "", arguments, true);
    EXPECT_EQ(run.exit_code, 0) << arguments[0];
    EXPECT_EQ(run.errors, "") << arguments[0];
    EXPECT_FALSE(run.output.empty());
  }
  EXPECT_EQ(run_piped(launch, "", {"-V"}, true).output, "plivex 1.0.0\n");
  EXPECT_TRUE(service.requests().empty());
}

// The monthly job: no terminal, the credentials in a .env file, last month's
// workbook; the same workbook the dialogue writes for that month.
TEST(CommandFlow, AScheduledMonthlyExportWritesTheDialoguesWorkbook) {
  using namespace std::chrono;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
  const year_month this_month{year{local.tm_year + 1900}, month{unsigned(local.tm_mon + 1)}};
  // Calendar arithmetic on year_month carries over the year: 2026-01 less one month is 2025-12.
  const year_month previous = this_month - months{1};
  const auto day_key = [](year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return std::string(text);
  };
  const std::string first = day_key(previous / 1);
  // The conversion turns "last" into the real day, so February gives 28, or 29 in a leap year.
  const std::string last = day_key(year_month_day{previous / std::chrono::last});
  // The demo data runs up to the service's today: the end of last month.
  FakeServiceProcess service(json{{"today", last}});

  PlivexLaunch dialogue(service, "demo@plivex.example", "demo");
  export_with_the_dialogue(dialogue, first, last);
  // The environment of this launch carries no credentials, so a successful sign-in proves that the
  // .env file was read.
  PlivexLaunch cron(service, std::nullopt, std::nullopt);
  write_dotenv(cron.work_dir / ".env", "PLIVEX_EMAIL=demo@plivex.example\nPLIVEX_PASSWORD=demo\n");
  // The command works out the month for itself from "last-month", while the dialogue was given
  // explicit dates. Equal workbooks show that both mean the first to the last day of that month.
  const PipedRun run = run_piped(
      cron, "", {"export", "--period", "last-month", "--format", "xlsx", "-o", "hours.xlsx"}, true);
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const std::string want = workbook_content(dialogue.work_dir / default_name(first, last, "xlsx"));
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(workbook_content(cron.work_dir / "hours.xlsx"), want);
}

}  // namespace
}  // namespace plivex::testing::command_flow_test
