// SPDX-License-Identifier: MIT
#include "report/report_view.hpp"

#include <tuple>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/dates.hpp"
#include "workdays/local_date_time.hpp"

namespace plivex::report {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Checks how a set of work days becomes the table of days and the summary panel, in the normal and
// the retro theme. One helper builds four days, added out of date order, and each test passes a
// fresh copy with a set of labels to report_table or summary_panel. The hours include two values
// that round down one by one but up in total, and a negative too small to show. The descriptions
// hold a sharp s, bracketed markup and a JSON object.
workdays::WorkDays report_days() {
  workdays::WorkDays days;
  days.add(plivex::testing::date("2024-03-02"), {7.333, "stra\u00dfe"});
  days.add(plivex::testing::date("2024-03-05"), {7.333, "[bold]x[/x]"});
  days.add(plivex::testing::date("2024-03-01"), {-0.001, "WORKED"});
  days.add(plivex::testing::date("2024-03-03"),
           {0.0, workdays::Description(nlohmann::ordered_json{{"code", 3}})});
  return days;
}

TEST(ReportTable, NewestDayFirstInBothThemes) {
  struct Case {
    bool retro;
    const char* title;
    Rows rows;
  };
  // Retro upper-cases the description whatever it holds: the sharp s grows to SS, and the keys of
  // the JSON object change too. Brackets stay as literal text in both themes, and -0.001 keeps its
  // sign as -0.00.
  const Case cases[] = {
      {true,
       "LOG ENTRIES: ACTUAL WORKED SHIFTS",
       {{"2024-03-05", "7.33", "[BOLD]X[/X]"},
        {"2024-03-03", "0.00", "{\"CODE\":3}"},
        {"2024-03-02", "7.33", "STRASSE"},
        {"2024-03-01", "-0.00", "WORKED"}}},
      {false,
       "Recent Work Days",
       {{"2024-03-05", "7.33", "[bold]x[/x]"},
        {"2024-03-03", "0.00", "{\"code\":3}"},
        {"2024-03-02", "7.33", "stra\u00dfe"},
        {"2024-03-01", "-0.00", "WORKED"}}},
  };
  for (const auto& c : cases) {
    ui::Table table = report_table(report_days(), (c.retro ? Labels::retro() : Labels::normal()));
    EXPECT_EQ(table.title, c.title);
    EXPECT_EQ(table.title_style, "table.title");
    EXPECT_EQ(table.header_style, "table.header");
    ASSERT_EQ(table.columns.size(), 3u);
    EXPECT_EQ(table.rows, c.rows) << c.title;
  }
}

TEST(ReportTable, ColumnsAndTheirStyles) {
  ui::Table table = report_table(report_days(), Labels::normal());
  const std::vector<std::tuple<std::string, std::string, ui::Justify>> want = {
      {"DATE", "highlight", ui::Justify::left},
      {"HOURS", "", ui::Justify::right},
      {"DETAILS", "dim", ui::Justify::left},
  };
  // The loop indexes the table's columns by the size of the expected list, so a mismatch has to
  // end the test here.
  ASSERT_EQ(table.columns.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(table.columns[i].header, std::get<0>(want[i]));
    EXPECT_EQ(table.columns[i].cell_style, std::get<1>(want[i]));
    EXPECT_EQ(table.columns[i].justify, std::get<2>(want[i]));
  }
}

TEST(SummaryPanel, PeriodCountAndUnroundedTotal) {
  for (bool retro : {true, false}) {
    // The panel prints the period it is given, not the span of the days, which run only from 1 to
    // 5 March. The days of zero and negative hours count among the four.
    ui::Panel panel = summary_panel(
        {plivex::testing::local(2024, 2, 1, 10), plivex::testing::local(2024, 3, 31, 10)},
        report_days(), retro ? Labels::retro() : Labels::normal());
    EXPECT_EQ(panel.title, retro ? "SUMMARY STATISTICS" : "Work Statistics");
    EXPECT_EQ(panel.border_style, "highlight");
    // The sum in insertion order is 14.665000000000001 before rounding.
    EXPECT_EQ(panel.body.plain(),
              "PERIOD: 2024-02-01 TO 2024-03-31\nDAYS WORKED: 4\nTOTAL HOURS: 14.67");
    for (const auto& span : panel.body.spans) {
      EXPECT_TRUE(span.styles.empty());
    }
  }
}

}  // namespace
}  // namespace plivex::report
