// SPDX-License-Identifier: MIT
#pragma once

#include "report/labels.hpp"
#include "ui/bar.hpp"
#include "ui/table.hpp"
#include "workdays/summary.hpp"

namespace plivex::report {

// Where the summary's table is shown: the columns a line has, and the
// characters its bars may use.
struct SummaryLook {
  int width = 80;
  ui::BarGlyphs glyphs = ui::BarGlyphs::blocks;
};

// The summary as a table titled with the grouping and the public holidays
// counted, oldest bucket first: PERIOD, DAYS, HOURS; with a target also
// TARGET, DIFFERENCE and BALANCE (signed; blank for a bucket wholly after
// today), each as shown_figures() has it, so that the columns add up to the
// TOTAL row; OFF and ABSENT (the days off and the days with an absence
// record); then a bar that fills the rest of the line. The bars share one
// scale, on which the largest bucket (or the largest target, when that is
// larger) fills the width left; with a target, each bar marks its bucket's
// target. Without room for a bar of a few cells the table has no bar column.
ui::Table summary_table(const workdays::Summary& summary, const Labels& labels,
                        const SummaryLook& look);

}  // namespace plivex::report
