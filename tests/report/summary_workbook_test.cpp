// SPDX-License-Identifier: MIT
#include "report/summary_workbook.hpp"

#include <gtest/gtest.h>

#include "report/workbook_dump.hpp"
#include "support/dates.hpp"
#include "support/temp_dir.hpp"
#include "support/write_results.hpp"
#include "workdays/local_date_time.hpp"

namespace plivex::report {
namespace {

using plivex::testing::date;
using plivex::testing::local;

// Each cell of the first sheet as coordinate, type, number format and value,
// then each chart series as its name, categories and values formulas.
constexpr const char* k_inspect = R"(import sys, zipfile, re, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
print(book.sheetnames)
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            print(cell.coordinate, cell.data_type, cell.number_format, bool(cell.font.b), repr(cell.value))
archive = zipfile.ZipFile(sys.argv[1])
charts = [name for name in archive.namelist() if name.startswith('xl/charts/')]
print(charts)
for name in charts:
    xml = archive.read(name).decode()
    print(re.findall(r'<c:(barChart|lineChart)>', xml))
    for series in re.findall(r'<c:ser>(.*?)</c:ser>', xml):
        print([re.search(r'<c:' + part + r'>.*?<c:f>(.*?)</c:f>', series).group(1)
               for part in ('tx', 'cat', 'val')])
)";

// Two weeks and two days, a day of leave on Tuesday of the second.
workdays::Summary weeks(std::optional<double> weekly_target) {
  // Worked days and the absence fall in different ISO weeks, so each row of the table shows
  // something different: a short first week with one worked day, a full week with only leave, and
  // a short last week with one worked day.
  workdays::WorkDays days;
  // Three decimals on purpose: the workbook is expected to hold 7.33 as the cell's value, which
  // the inspecting script prints with repr, so a number format alone would not pass.
  days.add(date("2026-03-05"), {7.333, "WORKED"});
  days.add(date("2026-03-16"), {8.0, "WORKED"});
  const workdays::Absences absences = {{date("2026-03-10"), workdays::Description("Ferie")}};
  // The period runs from a Wednesday to a Tuesday, so the outer weeks are cut to it. At 40 hours a
  // week each weekday is worth 8: the first week has three of them and a target of 24, the second
  // five less the day of leave, 32, and the third two, 16.
  return workdays::summarize(days, absences, {local(2026, 3, 4), local(2026, 3, 17)},
                             workdays::Grouping::week, {.weekly_hours = weekly_target},
                             date("2026-03-17"));
}

// Compares the script's whole output, so an extra cell, a changed type or a second chart fails as
// well as a wrong value. Balance adds up the differences from row to row: 7.333 - 24 is -16.667,
// less 32 is -48.667, less 8 is -56.667, each then held at two decimals.
TEST(SummaryWorkbook, TheTableWithDatesAndTwoDecimalsAndAChartOnItsCells) {
  // The workbook is read back by a Python library rather than by the writer's own code. Where that
  // library is absent the test is skipped, and the skip macro returns from the test body at once.
  if (!testing::have_openpyxl()) {
    GTEST_SKIP() << "python3-openpyxl is not installed";
  }
  plivex::testing::TempDir dir;
  const auto path = (dir / "summary.xlsx").string();
  // An assertion that ends the test, since the script below could only fail on a file that was not
  // written.
  ASSERT_EQ(write_workbook(path, summary_workbook(weeks(40.0))), files::WriteResult::written());
  // The dump is the sheet names, the cells row by row, the chart parts, then each chart's kind and
  // series. Both series take their name from row 1 and share the period labels of column A as
  // categories; the ranges end at row 4, the last of the three weeks.
  EXPECT_EQ(testing::run_python_on(dir, k_inspect, path),
            "['Hours per week']\n"
            "A1 s General True 'Period'\n"
            "B1 s General True 'Start'\n"
            "C1 s General True 'End'\n"
            "D1 s General True 'Days'\n"
            "E1 s General True 'Hours'\n"
            "F1 s General True 'Target'\n"
            "G1 s General True 'Difference'\n"
            "H1 s General True 'Balance'\n"
            "I1 s General True 'Days off'\n"
            "J1 s General True 'Absent days'\n"
            "A2 s General False '2026-W10'\n"
            "B2 d yyyy-mm-dd False datetime.datetime(2026, 3, 4, 0, 0)\n"
            "C2 d yyyy-mm-dd False datetime.datetime(2026, 3, 8, 0, 0)\n"
            "D2 n General False 1\n"
            "E2 n 0.00 False 7.33\n"
            "F2 n 0.00 False 24\n"
            "G2 n 0.00 False -16.67\n"
            "H2 n 0.00 False -16.67\n"
            "I2 n General False 0\n"
            "J2 n General False 0\n"
            "A3 s General False '2026-W11'\n"
            "B3 d yyyy-mm-dd False datetime.datetime(2026, 3, 9, 0, 0)\n"
            "C3 d yyyy-mm-dd False datetime.datetime(2026, 3, 15, 0, 0)\n"
            "D3 n General False 0\n"
            "E3 n 0.00 False 0\n"
            "F3 n 0.00 False 32\n"
            "G3 n 0.00 False -32\n"
            "H3 n 0.00 False -48.67\n"
            "I3 n General False 1\n"
            "J3 n General False 1\n"
            "A4 s General False '2026-W12'\n"
            "B4 d yyyy-mm-dd False datetime.datetime(2026, 3, 16, 0, 0)\n"
            "C4 d yyyy-mm-dd False datetime.datetime(2026, 3, 17, 0, 0)\n"
            "D4 n General False 1\n"
            "E4 n 0.00 False 8\n"
            "F4 n 0.00 False 16\n"
            "G4 n 0.00 False -8\n"
            "H4 n 0.00 False -56.67\n"
            "I4 n General False 0\n"
            "J4 n General False 0\n"
            "['xl/charts/chart1.xml']\n"
            "['barChart']\n"
            "[\"'Hours per week'!$E$1\", \"'Hours per week'!$A$2:$A$4\", "
            "\"'Hours per week'!$E$2:$E$4\"]\n"
            "[\"'Hours per week'!$F$1\", \"'Hours per week'!$A$2:$A$4\", "
            "\"'Hours per week'!$F$2:$F$4\"]\n");
}

TEST(SummaryWorkbook, WithoutATargetOneSeries) {
  if (!testing::have_openpyxl()) {
    GTEST_SKIP() << "python3-openpyxl is not installed";
  }
  plivex::testing::TempDir dir;
  const auto path = (dir / "summary.xlsx").string();
  auto summary = weeks(std::nullopt);
  // Changed after the summary was made, so the rows stay the three weeks.
  summary.grouping = workdays::Grouping::month;  // only the names follow the grouping
  ASSERT_EQ(write_workbook(path, summary_workbook(summary)), files::WriteResult::written());
  const std::string inspected = testing::run_python_on(dir, k_inspect, path);
  EXPECT_NE(inspected.find("['Hours per month']\n"), std::string::npos) << inspected;
  // The day counts follow the hours.
  EXPECT_EQ(inspected.find("'Target'"), std::string::npos) << inspected;
  // Header cells are matched as two whole lines in a row, which fixes both their columns and that
  // nothing stands between them.
  EXPECT_NE(inspected.find("F1 s General True 'Days off'\nG1 s General True 'Absent days'\n"),
            std::string::npos)
      << inspected;
  // Row 3 is the week with the day of leave, the one row where both counts are 1; the other rows
  // could not tell a moved column from an empty count.
  EXPECT_NE(inspected.find("F3 n General False 1\nG3 n General False 1\n"), std::string::npos)
      << inspected;
  EXPECT_NE(
      inspected.find("['barChart']\n[\"'Hours per month'!$E$1\", \"'Hours per month'!$A$2:$A$4\", "
                     "\"'Hours per month'!$E$2:$E$4\"]\n"),
      std::string::npos)
      << inspected;
}

// The 1900 date system of spreadsheets counts from 1 January 1900, so an earlier day has no serial
// number to be stored as and is written as text.
TEST(SummaryWorkbook, DatesBeforeSpreadsheetsBeginAreDayKeys) {
  if (!testing::have_openpyxl()) {
    GTEST_SKIP() << "python3-openpyxl is not installed";
  }
  plivex::testing::TempDir dir;
  const auto path = (dir / "summary.xlsx").string();
  // Grouped by year, these four days make two rows, one on each side of the limit: the first
  // starts on 1899-12-30, the second on 1900-01-01. No days or absences are given, and the rows
  // are there all the same.
  const auto summary = workdays::summarize({}, {}, {local(1899, 12, 30), local(1900, 1, 2)},
                                           workdays::Grouping::year, {}, date("1900-01-02"));
  ASSERT_EQ(write_workbook(path, summary_workbook(summary)), files::WriteResult::written());
  const std::string inspected = testing::run_python_on(dir, k_inspect, path);
  EXPECT_NE(inspected.find("B2 s General False '1899-12-30'"), std::string::npos) << inspected;
  // The first day that can be a date is one already, so the limit itself belongs to the dates.
  EXPECT_NE(inspected.find("B3 d yyyy-mm-dd False datetime.datetime(1900, 1, 1, 0, 0)"),
            std::string::npos)
      << inspected;
}

}  // namespace
}  // namespace plivex::report
