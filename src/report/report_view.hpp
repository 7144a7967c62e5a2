// SPDX-License-Identifier: MIT
#pragma once

#include "ui/panel.hpp"
#include "ui/table.hpp"
#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

// The worked days as a table, newest first: DATE, HOURS (two decimals) and
// DETAILS, the last upper-cased in the retro theme. Cells are literal text.
ui::Table report_table(const workdays::WorkDays& days, bool retro);

// The summary under the table: the chosen period, the number of days and the
// total of the unrounded hours (summed in insertion order, then rounded).
ui::Panel summary_panel(const workdays::Period& period, const workdays::WorkDays& days,
                        bool retro);

}  // namespace plivex::report
