// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "report/file_output.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

// Writes the worked days as a workbook with one sheet, "Worked Hours": a bold
// "Date", "Hours", "Details" row, then one row per day, oldest first, with the
// day key and the description as text cells and the hours as a number cell.
// The workbook is built under a temporary name beside `path` and renamed only
// when complete, so a failure leaves no file and an existing one unchanged. A
// description holding a control character other than tab, LF or CR fails.
WriteError write_xlsx(const std::string& path, const workdays::WorkDays& days);

}  // namespace plivex::report
