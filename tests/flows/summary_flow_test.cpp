// SPDX-License-Identifier: MIT
// "Hours per week and month" and `plivex summary` end to end: the menu's
// new choice, the grouping prompt and the bars in each theme, and the
// command's table, CSV, JSON and workbook of one scenario adding up to the
// report's total.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "flows/flow_steps.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::testing::summary_flow_test {
namespace {

using nlohmann::json;

// January to mid-April 2025 with March unworked.
const json k_records = json::array({
    {{"Date", "2025-01-07T08:00:00"}, {"ActualShiftHours", 8}},
    {{"Date", "2025-02-04T08:00:00"}, {"ActualShiftHours", 7.5}},
    {{"Date", "2025-02-05T08:00:00"}, {"ActualShiftHours", 7.333}},
    {{"Date", "2025-04-14T08:00:00"}, {"ActualShiftHours", 6.1}},
    {{"Date", "2025-05-02T08:00:00"}, {"ActualShiftHours", 9}},  // after the period
});
constexpr const char* k_from = "2025-01-06";
constexpr const char* k_to = "2025-04-20";

class SummaryFlow : public ::testing::TestWithParam<bool> {};

TEST_P(SummaryFlow, TheSixthChoiceGroupsByTheSuitedUnitWithBarsInTheThemesStyle) {
  const bool retro = GetParam();
  FakeServiceProcess service(records_scenario(k_records));
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  launch.env["LANG"] = "C.UTF-8";
  write_file(launch.work_dir / "config.json",
             std::string(R"({"theme": ")") + (retro ? "fallout" : "normal") +
                 R"(", "weekly_target_hours": 8})");
  const auto plivex = launch.start(50, 120);
  Flow flow(*plivex);
  ASSERT_TRUE(flow.expect(themed(retro, "SELECT ACTION:", "What would you like to do?")));
  ASSERT_TRUE(flow.expect("Logout and Exit")) << plivex->screen();
  // The new choice stands right after the export; the others keep their order.
  const auto menu = screen_rows(*plivex);
  const auto exported = std::find_if(menu.begin(), menu.end(), [](const std::string& line) {
    return line.ends_with("Export hours worked");
  });
  ASSERT_NE(exported, menu.end()) << plivex->screen();
  EXPECT_EQ(exported[1], "   Hours per week and month");
  EXPECT_EQ(exported[2], "   Upcoming shifts");
  EXPECT_EQ(exported[3], "   Show profile info");

  flow.pick(k_menu_summary);
  enter_custom_range(flow, retro, k_from, k_to);
  // 105 days: months are offered first.
  ASSERT_TRUE(flow.expect(themed(retro, "GROUP BY:", "Group by:"))) << plivex->screen();
  ASSERT_TRUE(flow.expect("Year")) << plivex->screen();
  EXPECT_NE(plivex->screen().find("\u276f Month"), std::string::npos) << plivex->screen();
  flow.type(keys::enter);
  ASSERT_TRUE(flow.expect(themed(retro, "HOURS PER MONTH", "Hours per month"))) << plivex->screen();
  ASSERT_TRUE(flow.expect(themed(retro, "SELECT ACTION:", "What would you like to do?")));

  const auto lines = screen_rows(*plivex);
  const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with(" PERIOD");
  });
  ASSERT_NE(header, lines.end()) << plivex->screen();
  ASSERT_GE(lines.end() - header, 6) << plivex->screen();
  EXPECT_EQ(*header, " PERIOD   DAYS  HOURS  TARGET  DIFFERENCE  BALANCE  OFF  ABSENT");
  // Weekdays at 8 hours a week: 20 in January from the 6th, 20 in February,
  // 21 in March and 14 in April to the 20th.
  EXPECT_TRUE(header[1].starts_with(
      " 2025-01     1   8.00   32.00      -24.00   -24.00    0       0  ████████████"))
      << header[1];
  EXPECT_TRUE(header[2].starts_with(" 2025-02     2  14.83   32.00      -17.17   -41.17    0  "))
      << header[2];
  EXPECT_EQ(header[3].substr(0, 63), " 2025-03     0   0.00   33.60      -33.60   -74.77    0       0");
  EXPECT_TRUE(header[3].ends_with("│")) << header[3];  // the largest target: the last cell
  EXPECT_TRUE(header[4].starts_with(" 2025-04     1   6.10   22.40      -16.30   -91.07    0  "))
      << header[4];
  EXPECT_EQ(header[5], " TOTAL       4  28.93  120.00      -91.07             0       0");
  // The bars take the theme's highlight style: the retro green, the plain bold blue.
  const std::string styled_bar =
      std::string(retro ? "\x1b[0;1;38;5;83m" : "\x1b[0;1;34m") + "\u2588";
  EXPECT_NE(plivex->raw_output().find(styled_bar), std::string::npos);

  // A cancelled grouping goes back to the menu without a table.
  flow.pick(k_menu_summary);
  enter_custom_range(flow, retro, k_from, k_to);
  ASSERT_TRUE(flow.expect(themed(retro, "GROUP BY:", "Group by:"))) << plivex->screen();
  ASSERT_TRUE(flow.expect("Year")) << plivex->screen();
  flow.type(keys::ctrl_c);
  ASSERT_TRUE(flow.expect(themed(retro, "SELECT ACTION:", "What would you like to do?")));
  EXPECT_EQ(flow.unseen().find("PERIOD"), std::string::npos);
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  EXPECT_EQ(terminal_left_dirty(*plivex), "");
}

INSTANTIATE_TEST_SUITE_P(BothThemes, SummaryFlow, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Retro" : "Normal";
                         });

// The cells of a workbook's first sheet, one row a line, tab-separated.
std::string workbook_rows(const std::filesystem::path& path) {
  return python_output(
      "import sys, openpyxl\nfor row in "
      "openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True):\n"
      "    print('\\t'.join(repr(v) for v in row))",
      path);
}

TEST(SummaryCommand, TableCsvJsonAndWorkbookOfOneScenarioAddUpToTheReportsTotal) {
  FakeServiceProcess service(records_scenario(k_records));
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  const auto run = [&](std::vector<std::string> arguments) {
    const std::vector<std::string> period = {"--from", k_from, "--to", k_to};
    arguments.insert(arguments.begin() + 1, period.begin(), period.end());
    return run_piped(launch, "", arguments, /*errors_apart=*/true);
  };
  const PipedRun report = run({"report", "--format", "json"});
  ASSERT_EQ(report.exit_code, 0) << report.errors;
  double total = 0.0;
  const json days = json::parse(report.output);
  for (const auto& [key, day] : days.items()) {
    total += day["hours"].get<double>();
  }

  const PipedRun csv = run({"summary", "--by", "week", "--target", "40", "--format", "csv"});
  ASSERT_EQ(csv.exit_code, 0) << csv.errors;
  EXPECT_EQ(csv.errors, "");
  // The target's decimals may follow a comma.
  const PipedRun comma = run({"summary", "--by", "week", "--target", "40,0", "--format", "csv"});
  EXPECT_EQ(comma.exit_code, 0) << comma.errors;
  EXPECT_EQ(comma.output, csv.output);
  const PipedRun json_run = run({"summary", "--by", "week", "--target", "40", "--format", "json"});
  ASSERT_EQ(json_run.exit_code, 0) << json_run.errors;
  ASSERT_EQ(run({"summary", "--by", "week", "--target", "40", "--format", "xlsx", "-o",
                 "weeks.xlsx"})
                .exit_code,
            0);
  const json objects = json::parse(json_run.output);
  EXPECT_TRUE(json_run.output.ends_with("]\n"));

  // Every week from 2025-W02 to 2025-W16, in order, the empty ones too.
  std::istringstream rows(csv.output);
  std::string line;
  std::getline(rows, line);
  EXPECT_EQ(line, "period,start,end,days,hours,target,difference,balance,days_off,absent_days\r");
  std::size_t index = 0;
  double csv_total = 0.0;
  while (std::getline(rows, line)) {
    ASSERT_LT(index, objects.size());
    const json& object = objects[index];
    char label[16];
    std::snprintf(label, sizeof label, "2025-W%02zu", index + 2);
    EXPECT_EQ(object["period"], label);
    // The CSV row and the JSON object say the same.
    std::ostringstream from_json;
    from_json << object["period"].get<std::string>() << ',' << object["start"].get<std::string>()
              << ',' << object["end"].get<std::string>() << ',' << object["days"].get<int>();
    EXPECT_TRUE(line.starts_with(from_json.str() + ",")) << line;
    csv_total += std::stod(line.substr(from_json.str().size() + 1));
    ++index;
  }
  EXPECT_EQ(index, 15U);
  EXPECT_EQ(objects.size(), 15U);
  EXPECT_EQ(objects[0]["start"], "2025-01-06");
  EXPECT_EQ(objects[14]["end"], "2025-04-20");
  // Rounded to two decimals each, the weeks add up to the report's total as
  // it prints it.
  char printed[32];
  std::snprintf(printed, sizeof printed, "%.2f", total);
  const double printed_total = std::stod(printed);
  EXPECT_NEAR(csv_total, printed_total, 1e-9);

  // The workbook holds the same figures: they add up to it too.
  const std::string cells = workbook_rows(launch.work_dir / "weeks.xlsx");
  std::istringstream workbook(cells);
  std::getline(workbook, line);
  EXPECT_EQ(line,
            "'Period'\t'Start'\t'End'\t'Days'\t'Hours'\t'Target'\t'Difference'\t'Balance'\t"
            "'Days off'\t'Absent days'");
  double workbook_total = 0.0;
  std::size_t workbook_rows_seen = 0;
  while (std::getline(workbook, line)) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) {
      fields.push_back(field);
    }
    ASSERT_EQ(fields.size(), 10U) << line;
    workbook_total += std::stod(fields[4]);
    ++workbook_rows_seen;
  }
  EXPECT_EQ(workbook_rows_seen, 15U) << cells;
  EXPECT_NEAR(workbook_total, printed_total, 1e-9);

  // The table's total row is the report's total, and there is no colour.
  const PipedRun table = run({"summary", "--by", "month"});
  ASSERT_EQ(table.exit_code, 0) << table.errors;
  char total_row[64];
  std::snprintf(total_row, sizeof total_row, " TOTAL       4  %.2f", total);
  EXPECT_NE(table.output.find(total_row), std::string::npos) << table.output;
  EXPECT_EQ(table.output.find('\x1b'), std::string::npos);
  // Without a UTF-8 locale the bars are hashes.
  EXPECT_NE(table.output.find("##"), std::string::npos) << table.output;
  EXPECT_EQ(table.output.find("\u2588"), std::string::npos) << table.output;
}

// Every line of `text` (ended by LF, or CR LF from a terminal) takes at most
// `width` columns and ends in no blank.
void expect_lines_fit(const std::string& text, int width) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.ends_with('\r')) {
      line.pop_back();
    }
    EXPECT_LE(ui::display_width(line), width) << line;
    EXPECT_FALSE(line.ends_with(' ')) << "'" << line << "'";
  }
}

// The table fits the width it is given, in a pipe told COLUMNS and on a
// terminal of that width: its bars shrink, then go, then its headers'
// words shorten; no line ends in a blank.
TEST(SummaryCommand, TheTableFitsTheWidthItIsGiven) {
  FakeServiceProcess service(records_scenario(k_records));
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  const std::vector<std::string> weeks = {"summary", "--from", k_from, "--to",
                                          k_to,      "--by",   "week"};
  std::vector<std::string> against_40 = weeks;
  against_40.insert(against_40.end(), {"--target", "40"});
  struct Case {
    std::vector<std::string> arguments;
    int width;
    bool bars;
    const char* header;  // the header line, as it starts
  };
  const Case cases[] = {
      {against_40, 80, true, " PERIOD    DAYS  HOURS  TARGET  DIFFERENCE  BALANCE  OFF  ABSENT"},
      {against_40, 66, false, " PERIOD    DAYS  HOURS  TARGET  DIFFERENCE  BALANCE  OFF  ABSENT"},
      {against_40, 53, false, "PERIOD   DAYS HOURS TARGET    DIFF BALANCE OFF ABS"},
      {weeks, 40, false, " PERIOD    DAYS  HOURS  OFF  ABSENT"},
  };
  for (const Case& c : cases) {
    launch.env["COLUMNS"] = std::to_string(c.width);
    const PipedRun run = run_piped(launch, "", c.arguments, /*errors_apart=*/true);
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    expect_lines_fit(run.output, c.width);
    EXPECT_EQ(run.output.find("#") != std::string::npos, c.bars) << run.output;
    EXPECT_NE(run.output.find(std::string("\n") + c.header + "\n"), std::string::npos)
        << c.width << "\n"
        << run.output;
  }
  launch.env.erase("COLUMNS");
  std::vector<std::string> on_terminal = {PLIVEX_BINARY};
  on_terminal.insert(on_terminal.end(), against_40.begin(), against_40.end());
  PtySession terminal(on_terminal, launch.variables(), launch.work_dir.path(), 40, 53);
  ASSERT_EQ(terminal.wait_exit(k_flow_wait), 0) << terminal.screen();
  // The table's lines, after the spinner's on standard error.
  const std::string& raw = terminal.raw_output();
  const std::size_t title = raw.find("HOURS PER WEEK");
  ASSERT_NE(title, std::string::npos) << raw;
  const std::string table = raw.substr(raw.find_last_of("\r\n", title) + 1);
  expect_lines_fit(table, 53);
  EXPECT_NE(table.find("\r\nPERIOD   DAYS HOURS TARGET    DIFF BALANCE OFF ABS\r\n"),
            std::string::npos)
      << table;
}

TEST(SummaryCommand, FailuresEndAsTheReportsDo) {
  json scenario = records_scenario(k_records);
  scenario["routes"] = {{"past", {{"status", 500}}}};
  FakeServiceProcess service(scenario);
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  write_file(launch.work_dir / "config.json", R"({"theme": "normal", "weekly_target_hours": "x"})");
  const std::vector<std::string> summary = {"summary", "--from", "2025-01", "--to", "2025-02",
                                            "--by", "month", "--format", "csv"};

  // Some requests failed: nothing written, status 3; the configuration's
  // bad target is said once, first.
  const PipedRun held = run_piped(launch, "", summary, true);
  EXPECT_EQ(held.exit_code, 3);
  EXPECT_EQ(held.output, "");
  EXPECT_EQ(held.errors,
            "plivex: warning: ignoring weekly_target_hours in config.json: not a number of hours "
            "from 0 to 168\n"
            "plivex: nothing written: 1 of 2 requests failed (--allow-partial writes what "
            "arrived)\n");

  std::vector<std::string> allowed = summary;
  allowed.insert(allowed.end(), {"--allow-partial", "--target", "10"});
  const PipedRun partial = run_piped(launch, "", allowed, true);
  EXPECT_EQ(partial.exit_code, 3);
  EXPECT_EQ(partial.errors,
            "plivex: warning: 1 of 2 requests failed; the figures may be incomplete\n");
  EXPECT_EQ(partial.output,
            "period,start,end,days,hours,target,difference,balance,days_off,absent_days\r\n"
            "2025-01,2025-01-01,2025-01-31,1,8.00,46.00,-38.00,-38.00,0,0\r\n"
            "2025-02,2025-02-01,2025-02-28,2,14.83,40.00,-25.17,-63.17,0,0\r\n");

  // A workbook is not written to a terminal, before anything is asked.
  PtySession terminal({PLIVEX_BINARY, "summary", "--format", "xlsx"}, launch.variables(),
                      launch.work_dir.path());
  EXPECT_EQ(terminal.wait_exit(k_flow_wait), 2);
  EXPECT_NE(terminal.screen().find("plivex summary: will not write XLSX to a terminal"),
            std::string::npos)
      << terminal.screen();
}

}  // namespace
}  // namespace plivex::testing::summary_flow_test
