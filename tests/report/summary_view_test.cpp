// SPDX-License-Identifier: MIT
#include "report/summary_view.hpp"

#include <gtest/gtest.h>

#include "report/summary_notes.hpp"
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
  // 13 cells of bar, 40 hours to the full bar: week 10 passes its mark at
  // 24 hours; week 13 is 1.95 cells.
  const SummaryLook look{80, ui::BarGlyphs::blocks};
  EXPECT_EQ(plain(summary_table(march(40.0), Labels::normal(), look), 80),
            "                      Hours per week (no public holidays)\n"
            " PERIOD    DAYS  HOURS  TARGET  DIFFERENCE  BALANCE  OFF  ABSENT                \n"
            " 2026-W10     3  24.75   24.00       +0.75    +0.75    0       0  ███████│      \n"
            " 2026-W11     0   0.00   40.00      -40.00   -39.25    0       0              │ \n"
            " 2026-W12     5  40.00   40.00       +0.00   -39.25    0       0  ████████████│ \n"
            " 2026-W13     1   6.00   16.00      -10.00   -49.25    0       0  ██   │        \n"
            " TOTAL        9  70.75  120.00      -49.25             0       0                ");
}

TEST(SummaryTable, WithoutATargetOnlyTheHoursAndTheirBars) {
  const auto table = summary_table(march(std::nullopt), Labels::retro(), {52, ui::BarGlyphs::ascii});
  EXPECT_EQ(plain(table, 52),
            "        HOURS PER WEEK (NO PUBLIC HOLIDAYS)\n"
            " PERIOD    DAYS  HOURS  OFF  ABSENT                 \n"
            " 2026-W10     3  24.75    0       0  #########      \n"
            " 2026-W11     0   0.00    0       0                 \n"
            " 2026-W12     5  40.00    0       0  ############## \n"
            " 2026-W13     1   6.00    0       0  ##             \n"
            " TOTAL        9  70.75    0       0                 ");
}

// Easter 2026 in Denmark with a day of leave and one of illness, seen on
// Wednesday 8 April: the holidays are off, the leave is off, the day of
// illness that was worked is not, and the week after is still to come.
workdays::Summary easter() {
  workdays::WorkDays days;
  for (const char* key : {"2026-03-30", "2026-03-31", "2026-04-01", "2026-04-07"}) {
    days.add(date(key), {7.5, "WORKED"});
  }
  const workdays::Absences absences = {{date("2026-04-07"), workdays::Description("Sygdom")},
                                       {date("2026-04-08"), workdays::Description("Ferie")}};
  contract::Contract contract{.weekly_hours = 37.0, .holidays = contract::find_country("DK")};
  return workdays::summarize(days, absences, {local(2026, 3, 30), local(2026, 4, 19)},
                             workdays::Grouping::week, contract, date("2026-04-08"));
}

TEST(SummaryTable, CountsTheContractsDaysOffAndLeavesTheDaysToComeOpen) {
  const auto table = summary_table(easter(), Labels::normal(), {80, ui::BarGlyphs::ascii});
  EXPECT_EQ(plain(table, 80),
            "                  Hours per week (public holidays of Denmark)\n"
            " PERIOD    DAYS  HOURS  TARGET  DIFFERENCE  BALANCE  OFF  ABSENT                \n"
            " 2026-W14     3  22.50   22.20       +0.30    +0.30    2       0  ############| \n"
            " 2026-W15     1   7.50    7.40       +0.10    +0.40    2       2  ####|         \n"
            " 2026-W16     0   0.00                                 0       0                \n"
            " TOTAL        4  30.00   29.60       +0.40             4       2                ");
  EXPECT_EQ(summary_notes(easter(), Labels::normal()),
            (std::vector<std::string>{"Public holidays: 2026-04-02 Maundy Thursday, 2026-04-03 "
                                      "Good Friday, 2026-04-05 Easter Sunday, 2026-04-06 Easter "
                                      "Monday",
                                      "1 absence day taken off the target"}));
  EXPECT_EQ(summary_notes(easter(), Labels::retro())[1], "1 ABSENCE DAY TAKEN OFF THE TARGET");
  // Without a target nothing is taken off anything; without holidays no line names them.
  EXPECT_EQ(summary_notes(march(std::nullopt), Labels::normal()), std::vector<std::string>{});
}

TEST(SummaryTable, EveryLineAsWideAsTheLineGivenTheLargestBarFull) {
  for (const int width : {60, 80, 132}) {
    const auto table =
        summary_table(march(std::nullopt), Labels::normal(), {width, ui::BarGlyphs::blocks});
    const std::string text = plain(table, width);
    std::size_t start = text.find('\n') + 1;  // after the title
    while (start < text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      EXPECT_EQ(ui::display_width(text.substr(start, end - start)), width) << width;
      start = end + 1;
    }
    // The 40 hours of week 12 fill the bar column: the line's width less the
    // other columns (36) and the bar's padding.
    EXPECT_EQ(table.rows[2].back(), [&] {
      std::string full;
      for (int i = 0; i < width - 38; ++i) {
        full += "█";
      }
      return full;
    }()) << width;
  }
}

TEST(SummaryTable, NoBarColumnWithoutRoomForOne) {
  // 65 columns hold the figures and their whole headers, not a bar beside them.
  const auto table = summary_table(march(40.0), Labels::normal(), {66, ui::BarGlyphs::blocks});
  EXPECT_EQ(table.columns.size(), 8U);
  EXPECT_EQ(table.columns.back().header, "ABSENT");
  EXPECT_FALSE(table.compact);
}

// Week 47 of 2026 as seen on its Sunday: three days, 23.25 hours.
workdays::Summary week_47(std::optional<double> weekly_target) {
  workdays::WorkDays days;
  days.add(date("2026-11-16"), {8.0, "WORKED"});
  days.add(date("2026-11-17"), {7.75, "WORKED"});
  days.add(date("2026-11-19"), {7.5, "WORKED"});
  return workdays::summarize(days, {}, {local(2026, 11, 16), local(2026, 11, 22)},
                             workdays::Grouping::week, {.weekly_hours = weekly_target},
                             date("2026-11-22"));
}

// A narrow line loses the bars first, then the headers' long words, then the
// second blank between cells, then every header word wider than its figures;
// no line is wider than the line given while the figures fit at all.
TEST(SummaryTable, FitsTheWidthItIsGiven) {
  struct Case {
    workdays::Summary summary;
    int width;
    std::string want;  // empty: as at full width, its bars filling the line
  };
  const Case cases[] = {
      {march(40.0), 80, ""},
      {march(40.0), 53,
       "      Hours per week (no public holidays)\n"
       "PERIOD   DAYS HOURS TARGET   DIFF    BAL OFF ABS\n"
       "2026-W10    3 24.75  24.00  +0.75  +0.75   0   0\n"
       "2026-W11    0  0.00  40.00 -40.00 -39.25   0   0\n"
       "2026-W12    5 40.00  40.00  +0.00 -39.25   0   0\n"
       "2026-W13    1  6.00  16.00 -10.00 -49.25   0   0\n"
       "TOTAL       9 70.75 120.00 -49.25          0   0"},
      {week_47(37.0), 40,
       "  Hours per week (no public holidays)\n"
       "PERIOD   D HOURS   TGT   DIFF    BAL O A\n"
       "2026-W47 3 23.25 37.00 -13.75 -13.75 0 0\n"
       "TOTAL    3 23.25 37.00 -13.75        0 0"},
      {march(std::nullopt), 80, ""},
      {march(std::nullopt), 53, ""},
      {march(std::nullopt), 40,
       "Hours per week (no public holidays)\n"
       " PERIOD    DAYS  HOURS  OFF  ABSENT \n"
       " 2026-W10     3  24.75    0       0 \n"
       " 2026-W11     0   0.00    0       0 \n"
       " 2026-W12     5  40.00    0       0 \n"
       " 2026-W13     1   6.00    0       0 \n"
       " TOTAL        9  70.75    0       0 "},
      {march(std::nullopt), 30,
       " Hours per week (no public\n"
       "         holidays)\n"
       "PERIOD   DAYS HOURS OFF ABS\n"
       "2026-W10    3 24.75   0   0\n"
       "2026-W11    0  0.00   0   0\n"
       "2026-W12    5 40.00   0   0\n"
       "2026-W13    1  6.00   0   0\n"
       "TOTAL       9 70.75   0   0"},
  };
  for (const Case& c : cases) {
    const auto table = summary_table(c.summary, Labels::normal(), {c.width, ui::BarGlyphs::ascii});
    const std::string text = plain(table, c.width);
    if (!c.want.empty()) {
      EXPECT_EQ(text, c.want) << c.width;
    } else {
      EXPECT_EQ(table.columns.back().header, "") << "a bar column at " << c.width;
    }
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      EXPECT_LE(ui::display_width(text.substr(start, end - start)), c.width)
          << c.width << ": " << text.substr(start, end - start);
      start = end + 1;
    }
  }
  // Figures wider than the line take it with the shortest headers.
  const auto wider = summary_table(march(40.0), Labels::normal(), {40, ui::BarGlyphs::ascii});
  EXPECT_EQ(plain(wider, 40),
            "  Hours per week (no public holidays)\n"
            "PERIOD   D HOURS TARGET   DIFF    BAL O A\n"
            "2026-W10 3 24.75  24.00  +0.75  +0.75 0 0\n"
            "2026-W11 0  0.00  40.00 -40.00 -39.25 0 0\n"
            "2026-W12 5 40.00  40.00  +0.00 -39.25 0 0\n"
            "2026-W13 1  6.00  16.00 -10.00 -49.25 0 0\n"
            "TOTAL    9 70.75 120.00 -49.25        0 0");
}

TEST(SummaryTable, ATargetLargerThanEveryBucketSetsTheScale) {
  // Forty hours against 80 a week: the bar ends halfway to its mark in the
  // last of its 20 cells.
  const auto table = summary_table(march(80.0), Labels::normal(), {87, ui::BarGlyphs::ascii});
  EXPECT_EQ(table.rows[2].back(), "##########         |");
}

}  // namespace
}  // namespace plivex::report
