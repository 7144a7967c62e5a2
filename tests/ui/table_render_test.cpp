// SPDX-License-Identifier: MIT
#include "ui/table_render.hpp"

#include <gtest/gtest.h>

namespace plivex::ui::table_render_test {
namespace {

// Checks table layout by comparing whole rendered tables, blanks included: column widths,
// justification, wrapping to the terminal, titles, compact tables and rows that run on over empty
// cells. Most tests build their table with work_days_table and pass it to render_table with a
// colour mode and a terminal width. table_width is checked beside it, as it must agree with the
// unwrapped lines.
const StyleSheet k_sheet = {{"highlight", "bold #33ff33"},
                            {"dim", "dim green"},
                            {"table.header", "bold #33ff33"},
                            {"table.title", "bold #33ff33"}};

// The rows may hold fewer cells than there are columns; the missing ones render as blanks.
Table work_days_table(std::vector<std::vector<std::string>> rows) {
  Table table;
  table.title = "Recent Work Days";
  table.columns = {{"DATE", "highlight", Justify::left},
                   {"HOURS", "", Justify::right},
                   {"DETAILS", "dim", Justify::left}};
  table.rows = std::move(rows);
  return table;
}

// The brackets look like markup but must print as text, which makes that cell 13 columns wide. The
// two characters of the other one take 4 columns, so its padding has to count columns, not bytes.
const std::vector<std::vector<std::string>> k_rows = {
    {"2024-03-02", "7.50", "[b]Office[/b]"},
    {"2024-03-01", "12.00", "日本"},
};

// The columns take 10 + 5 + 13 and each has a blank on both sides, 34 in all. The title of 16 is
// centred with (34 - 16) / 2 = 9 blanks before it and none after.
TEST(RenderTable, PlainGolden) {
  EXPECT_EQ(render_table(work_days_table(k_rows), k_sheet, ColorMode::none, 80),
            "         Recent Work Days\n"
            " DATE        HOURS  DETAILS       \n"
            " 2024-03-02   7.50  [b]Office[/b] \n"
            " 2024-03-01  12.00  日本          ");
}

// Padding stays outside the style codes, and a body cell in the unstyled HOURS column gets no
// codes at all.
TEST(RenderTable, TruecolorGolden) {
  const std::string g = "\x1b[0;1;38;2;51;255;51m";
  const std::string d = "\x1b[0;2;32m";
  const std::string r = "\x1b[0m";
  EXPECT_EQ(render_table(work_days_table({k_rows[0]}), k_sheet, ColorMode::truecolor, 80),
            "         " + g + "Recent Work Days" + r + "\n" +
            " " + g + "DATE" + r + "        " + g + "HOURS" + r + "  " + g + "DETAILS" + r + "       \n" +
            " " + g + "2024-03-02" + r + "   7.50  " + d + "[b]Office[/b]" + r + " ");
}

// The table is only 3 + 2 = 5 columns wide, so centring the title of 27 would need a negative
// indent; it starts at column 0 instead.
TEST(RenderTable, TitleWiderThanTableStartsAtItsEdge) {
  Table table;
  table.title = "A title wider than the table";
  table.columns = {{"N", "", Justify::center}};
  table.rows = {{"1"}, {"123"}};
  EXPECT_EQ(render_table(table, {}, ColorMode::none, 80),
            "A title wider than the table\n"
            "  N  \n"
            "  1  \n"
            " 123 ");
}

// The title wraps at the terminal's 20 columns but is centred over the table's 17: "Hours per
// week" gets (17 - 14) / 2 = 1 blank, and the line of 19 starts at the edge.
TEST(RenderTable, ATitleWiderThanTheTerminalWrapsCentredOverWhatItShows) {
  Table table;
  table.title = "Hours per week (public holidays of Denmark)";
  table.columns = {{"PERIOD", "", Justify::left}, {"HOURS", "", Justify::right}};
  table.rows = {{"2026-W14", "22.50"}};
  EXPECT_EQ(render_table(table, {}, ColorMode::none, 20),
            " Hours per week\n"
            "(public holidays of\n"
            "    Denmark)\n"
            " PERIOD    HOURS \n"
            " 2026-W14  22.50 ");
}

// Only the two gaps between columns remain, so the width is 10 + 1 + 5 + 1 + 13 = 30.
TEST(RenderTable, ACompactTableHasOneBlankBetweenCellsAndNoneAtTheEnds) {
  auto table = work_days_table(k_rows);
  table.compact = true;
  EXPECT_EQ(render_table(table, {}, ColorMode::none, 80),
            "       Recent Work Days\n"
            "DATE       HOURS DETAILS      \n"
            "2024-03-02  7.50 [b]Office[/b]\n"
            "2024-03-01 12.00 日本         ");
  EXPECT_EQ(table_width(table), 30);
}

TEST(TableWidth, IsTheWidthOfTheUnwrappedLines) {
  const auto table = work_days_table(k_rows);
  EXPECT_EQ(table_width(table), 34);  // " 2024-03-02  12.00  [b]Office[/b] "
  EXPECT_EQ(table_width(work_days_table({{"2024-03-02", "7.50", "Office visit with the whole team"}})),
            53);
  // An empty column still takes its padding.
  Table empty;
  empty.columns = {{"", "", Justify::left}};
  EXPECT_EQ(table_width(empty), 2);
}

// Unwrapped the table needs 53 columns, so DETAILS may keep 40 - 21 = 19 of its 32. The longest
// wrapped line takes just 17, and the column closes up to that, leaving a table of 38.
TEST(RenderTable, WrapsTheWidestColumnToFitTheTerminal) {
  const auto table = work_days_table({{"2024-03-02", "7.50", "Office visit with the whole team"}});
  EXPECT_EQ(render_table(table, {}, ColorMode::none, 40),
            "           Recent Work Days\n"
            " DATE        HOURS  DETAILS           \n"
            " 2024-03-02   7.50  Office visit with \n"
            "                    the whole team    ");
}

// A total under its rows runs on over the empty cells after it instead of
// widening or wrapping its column; the table widens only when even that is
// too narrow, and the text wraps only when the terminal is.
TEST(RenderTable, ARunningRowRunsOnToTheTablesEdge) {
  // The rows have three cells although a fourth column follows, so STATE is empty in all of them.
  // The total of 17 needs DETAILS + 2 + STATE's 5, which widens DETAILS from 7 to 10. The text in
  // HOURS starts at that column's left edge, though the column is justified right.
  Table table = work_days_table({{"2024-03-02", "7.50", "Office"},
                                 {"", "", "Total: 7.50 hours"},
                                 {"2024-03-03", "1.00", "A"},
                                 {"", "1.00 in all", ""}});
  table.columns.push_back({"STATE", "", Justify::left});
  table.running_rows = {1, 3, 9};  // an index past the rows is no row's
  // DETAILS widens by what the total lacks after STATE's room.
  EXPECT_EQ(table_width(table), 38);
  EXPECT_EQ(render_table(table, {}, ColorMode::none, 80),
            "           Recent Work Days\n"
            " DATE        HOURS  DETAILS     STATE \n"
            " 2024-03-02   7.50  Office            \n"
            "                    Total: 7.50 hours \n"
            " 2024-03-03   1.00  A                 \n"
            "             1.00 in all              ");
  // This text cannot fit in 40 columns even when running on, so DETAILS goes back to 7 and the
  // text wraps within 7 + 2 + 5 = 14.
  table.rows[1][2] = "Total: 7.50 hours worked by the whole team";
  EXPECT_EQ(render_table(table, {}, ColorMode::none, 40),
            "         Recent Work Days\n"
            " DATE        HOURS  DETAILS  STATE \n"
            " 2024-03-02   7.50  Office         \n"
            "                    Total: 7.50    \n"
            "                    hours worked   \n"
            "                    by the whole   \n"
            "                    team           \n"
            " 2024-03-03   1.00  A              \n"
            "             1.00 in all           ");
}

// A tab becomes one blank and a line feed starts a new line within the cell, while the escape
// character is replaced and the rest of its sequence prints as text.
TEST(RenderTable, CellsAreLiteralAndTerminalSafe) {
  const auto table = work_days_table({{"2024-03-02", "1.00", "a\x1b[2J\tb\nnext"}, {"x"}});
  EXPECT_EQ(render_table(table, {}, ColorMode::none, 80),
            "      Recent Work Days\n"
            " DATE        HOURS  DETAILS \n"
            " 2024-03-02   1.00  a\uFFFD[2J b \n"
            "                    next    \n"
            " x                          ");
}

}  // namespace
}  // namespace plivex::ui::table_render_test
