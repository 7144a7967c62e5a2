// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "report/labels.hpp"
#include "schedule/shift_list.hpp"
#include "ui/table.hpp"

namespace plivex::report {

// The shifts as a table, oldest first: DATE, DAY ("Mon"), TIME ("07:00–14:30"
// on the local clock, "22:00–06:00 +1" for an end on the next day, "08:00–"
// without an end, empty for an absence), HOURS (two decimals; empty for an
// absence), DETAILS and STATE. A blank row parts the ISO weeks, and a week
// with something planned ends with a row whose DETAILS say how much
// (planned_line), running on over STATE (ui::Table::running_rows). The
// descriptions and states are shown as the labels show texts from
// elsewhere. Cells are literal text.
ui::Table shift_table(const schedule::ShiftList& list, const Labels& labels);

// What is planned, in words: "Planned: 37.50 hours in 5 shifts" ("in 1
// shift").
std::string planned_line(const schedule::PlannedTotal& planned, const Labels& labels);

}  // namespace plivex::report
