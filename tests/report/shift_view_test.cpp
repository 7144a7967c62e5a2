// SPDX-License-Identifier: MIT
#include "report/shift_view.hpp"

#include <gtest/gtest.h>

#include "schedule/shift_sample.hpp"
#include "ui/table_render.hpp"

namespace plivex::report {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Checks the shift table, first as cells and then as rendered text, along with the line that sums
// up each week's planned shifts. shift_table takes a list and a set of labels; the rendering tests
// pass its result on to ui::render_table at a fixed width without colours. Rows run oldest first,
// and a blank row parts one week from the next. A week's closing line counts planned shifts only:
// the first week gives 8.00 + 7.00 = 15.00 hours in 2 shifts, leaving out the 7.50 already worked,
// and the second gives 7.50 + 4.00 = 11.50, leaving out the absence.
TEST(ShiftTable, OldestFirstWeeksApartWithWhatIsPlannedInBothThemes) {
  struct Case {
    bool retro;
    const char* title;
    Rows rows;
  };
  const Case cases[] = {
      {false,
       "Shifts",
       {{"2026-03-25", "Wed", "07:00\u201314:30", "7.50", "Kasse \u2013 \u00c6bleg\u00e5rden",
         "worked"},
        {"2026-03-26", "Thu", "22:00\u201306:00 +1", "8.00", "Nat", "planned"},
        {"2026-03-28", "Sat", "22:00\u201306:00 +1", "7.00", "Lager, \"\u00d8\"", "planned"},
        {"", "", "", "", "Planned: 15.00 hours in 2 shifts", ""},
        {"", "", "", "", "", ""},
        {"2026-03-30", "Mon", "", "", "Ferie", "absent"},
        {"2026-03-31", "Tue", "08:00\u201315:30", "7.50", "stra\u00dfe", "planned"},
        {"2026-04-01", "Wed", "08:00\u2013", "4.00", "PLANNED", "planned"},
        {"", "", "", "", "Planned: 11.50 hours in 2 shifts", ""}}},
      {true,
       "DUTY ROSTER",
       {{"2026-03-25", "WED", "07:00\u201314:30", "7.50", "KASSE \u2013 \u00c6BLEG\u00c5RDEN",
         "WORKED"},
        {"2026-03-26", "THU", "22:00\u201306:00 +1", "8.00", "NAT", "PLANNED"},
        {"2026-03-28", "SAT", "22:00\u201306:00 +1", "7.00", "LAGER, \"\u00d8\"", "PLANNED"},
        {"", "", "", "", "PLANNED: 15.00 HOURS IN 2 SHIFTS", ""},
        {"", "", "", "", "", ""},
        {"2026-03-30", "MON", "", "", "FERIE", "ABSENT"},
        {"2026-03-31", "TUE", "08:00\u201315:30", "7.50", "STRASSE", "PLANNED"},
        {"2026-04-01", "WED", "08:00\u2013", "4.00", "PLANNED", "PLANNED"},
        {"", "", "", "", "PLANNED: 11.50 HOURS IN 2 SHIFTS", ""}}},
  };
  for (const Case& c : cases) {
    // Both themes start from the same list, so the rows may differ only in letter case, with the
    // sharp s becoming SS. The +1 after a time marks an end on the following date.
    const ui::Table table = shift_table(schedule::testing::sample_list(), (c.retro ? Labels::retro() : Labels::normal()));
    EXPECT_EQ(table.title, c.title);
    // Each expected row has six cells, the blank and planned rows included, where unused cells are
    // empty strings.
    ASSERT_EQ(table.columns.size(), 6U);
    EXPECT_EQ(table.rows, c.rows) << c.title;
  }
}

TEST(ShiftTable, AsTheTerminalShowsIt) {
  // The second shift spans 50 hours by its times but states 2, and the stated figure is the one
  // shown and summed. It ends three dates after it starts, hence +3. It has no ActivityName, so
  // its description falls back to PLANNED, in capitals even in the normal theme. Friday the 27th
  // and Monday the 30th fall in different weeks, so each gets its own planned line, with "shift"
  // in the singular.
  const auto list = schedule::testing::list_of(R"([
      {"StartTime": "2026-03-27T08:00", "EndTime": "2026-03-27T15:30", "ActivityName": "Kasse"},
      {"StartTime": "2026-03-30T23:00", "EndTime": "2026-04-02T01:00", "Hours": 2}])");
  const ui::Table table = shift_table(list, Labels::normal());
  // The planned line runs on over STATE rather than widening DETAILS.
  EXPECT_EQ(ui::render_table(table, {}, ui::ColorMode::none, 120),
            "                                 Shifts\n"
            " DATE        DAY  TIME            HOURS  DETAILS                STATE   \n"
            " 2026-03-27  Fri  08:00\u201315:30      7.50  Kasse                  planned \n"
            "                                         Planned: 7.50 hours in 1 shift \n"
            "                                                                        \n"
            " 2026-03-30  Mon  23:00\u201301:00 +3   2.00  PLANNED                planned \n"
            "                                         Planned: 2.00 hours in 1 shift ");
}

// On 80 columns a long description wraps, and the planned line stays whole.
TEST(ShiftTable, OnEightyColumnsThePlannedLineStaysWhole) {
  // All five shifts lie between Monday and Friday of one week, so a single planned line closes the
  // table: 7.5 + 8 + 8 + 8 + 6 = 37.5 hours. Only the first description is too long for its
  // column.
  const auto list = schedule::testing::list_of(R"([
      {"StartTime": "2026-03-30T08:00", "EndTime": "2026-03-30T15:30",
       "ActivityName": "Kasse og lager i \u00c6bleg\u00e5rden, N\u00f8rrebro"},
      {"StartTime": "2026-03-31T08:00", "EndTime": "2026-03-31T16:00", "ActivityName": "Kasse"},
      {"StartTime": "2026-04-01T08:00", "EndTime": "2026-04-01T16:00", "ActivityName": "Kasse"},
      {"StartTime": "2026-04-02T22:00", "EndTime": "2026-04-03T06:00", "ActivityName": "Nat"},
      {"StartTime": "2026-04-03T08:00", "EndTime": "2026-04-03T14:00", "ActivityName": "Kasse"}])");
  // The wrapped part of the description takes a line of its own with the other cells blank. The
  // rendered text ends without a line break after the last row.
  EXPECT_EQ(ui::render_table(shift_table(list, Labels::retro()), {}, ui::ColorMode::none, 80),
            "                                  DUTY ROSTER\n"
            " DATE        DAY  TIME            HOURS  DETAILS                       STATE   \n"
            " 2026-03-30  MON  08:00\u201315:30      7.50  KASSE OG LAGER I \u00c6BLEG\u00c5RDEN,  "
            "PLANNED \n"
            "                                         N\u00d8RREBRO                              \n"
            " 2026-03-31  TUE  08:00\u201316:00      8.00  KASSE                         PLANNED \n"
            " 2026-04-01  WED  08:00\u201316:00      8.00  KASSE                         PLANNED \n"
            " 2026-04-02  THU  22:00\u201306:00 +1   8.00  NAT                           PLANNED \n"
            " 2026-04-03  FRI  08:00\u201314:00      6.00  KASSE                         PLANNED \n"
            "                                         PLANNED: 37.50 HOURS IN 5 SHIFTS      ");
}

TEST(ShiftTable, NothingToShow) {
  // An empty list gives no rows at all, not even a planned line of zero hours.
  EXPECT_TRUE(shift_table(schedule::ShiftList{}, Labels::normal()).rows.empty());
  // The argument holds the hours and then the number of shifts. Zero takes the plural, like five.
  EXPECT_EQ(planned_line({}, Labels::normal()), "Planned: 0.00 hours in 0 shifts");
  EXPECT_EQ(planned_line({37.5, 5}, Labels::normal()), "Planned: 37.50 hours in 5 shifts");
}

}  // namespace
}  // namespace plivex::report
