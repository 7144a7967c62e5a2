// SPDX-License-Identifier: MIT
#include "report/summary_view.hpp"

#include <gtest/gtest.h>

#include "support/dates.hpp"
#include "ui/table_render.hpp"
#include "ui/terminal_text.hpp"
#include "workdays/local_date_time.hpp"

namespace plivex::report {
namespace {

using plivex::testing::date;
using plivex::testing::local;

// Wednesday 2026-03-04 to Tuesday 2026-03-24: a week begun mid-week, an
// empty week, a full one, and two days of the last.
workdays::Summary march(std::optional<double> weekly_target) {
  workdays::WorkDays days;
  for (const char* key : {"2026-03-16", "2026-03-17", "2026-03-18", "2026-03-19", "2026-03-20"}) {
    days.add(date(key), {8.0, "WORKED"});
  }
  days.add(date("2026-03-05"), {7.5, "WORKED"});
  days.add(date("2026-03-04"), {8.0, "WORKED"});
  days.add(date("2026-03-06"), {9.25, "WORKED"});
  days.add(date("2026-03-23"), {6.0, "WORKED"});
  return workdays::summarize(days, {}, {local(2026, 3, 4), local(2026, 3, 24)},
                             workdays::Grouping::week, {.weekly_hours = weekly_target},
                             date("2026-03-24"));
}

std::string plain(const ui::Table& table, int width) {
  return ui::render_table(table, {}, ui::ColorMode::none, width);
}

TEST(SummaryTable, TargetColumnsAndBarsThatFillTheLine) {
  // 26 cells of bar, 40 hours to the full bar: week 10 passes its mark at
  // 24 hours and ends an eighth into the next cell; week 13 is 3.9 cells.
  const SummaryLook look{80, ui::BarGlyphs::blocks};
  EXPECT_EQ(plain(summary_table(march(40.0), false, look), 80),
            "                                 Hours per week\n"
            " PERIOD    DAYS  HOURS  TARGET  DIFFERENCE  BALANCE                             \n"
            " 2026-W10     3  24.75   24.00       +0.75    +0.75  ███████████████│▏          \n"
            " 2026-W11     0   0.00   40.00      -40.00   -39.25                           │ \n"
            " 2026-W12     5  40.00   40.00       +0.00   -39.25  █████████████████████████│ \n"
            " 2026-W13     1   6.00   16.00      -10.00   -49.25  ███▉      │                \n"
            " TOTAL        9  70.75  120.00      -49.25                                      ");
}

TEST(SummaryTable, WithoutATargetOnlyTheHoursAndTheirBars) {
  const auto table = summary_table(march(std::nullopt), true, {40, ui::BarGlyphs::ascii});
  EXPECT_EQ(plain(table, 40),
            "             HOURS PER WEEK\n"
            " PERIOD    DAYS  HOURS                  \n"
            " 2026-W10     3  24.75  #########       \n"
            " 2026-W11     0   0.00                  \n"
            " 2026-W12     5  40.00  ############### \n"
            " 2026-W13     1   6.00  ##              \n"
            " TOTAL        9  70.75                  ");
}

TEST(SummaryTable, EveryLineAsWideAsTheLineGivenTheLargestBarFull) {
  for (const int width : {60, 80, 132}) {
    const auto table = summary_table(march(std::nullopt), false, {width, ui::BarGlyphs::blocks});
    const std::string text = plain(table, width);
    std::size_t start = text.find('\n') + 1;  // after the title
    while (start < text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      EXPECT_EQ(ui::display_width(text.substr(start, end - start)), width) << width;
      start = end + 1;
    }
    // The 40 hours of week 12 fill the bar column: the line's width less the
    // other columns (23) and the bar's padding.
    EXPECT_EQ(table.rows[2].back(), [&] {
      std::string full;
      for (int i = 0; i < width - 25; ++i) {
        full += "█";
      }
      return full;
    }()) << width;
  }
}

TEST(SummaryTable, NoBarColumnWithoutRoomForOne) {
  const auto table = summary_table(march(40.0), false, {55, ui::BarGlyphs::blocks});
  EXPECT_EQ(table.columns.size(), 6U);
  EXPECT_EQ(table.columns.back().header, "BALANCE");
}

TEST(SummaryTable, ATargetLargerThanEveryBucketSetsTheScale) {
  // Forty hours against 80 a week: the bar ends halfway to its mark in the
  // last of its 20 cells.
  const auto table = summary_table(march(80.0), false, {74, ui::BarGlyphs::ascii});
  EXPECT_EQ(table.rows[2].back(), "##########         |");
}

}  // namespace
}  // namespace plivex::report
