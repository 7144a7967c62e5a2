// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "files/atomic_file.hpp"
#include "report/workbook_file.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

// Fills a workbook with the worked days as write_xlsx() writes them; a
// description holding a control character other than tab, LF or CR cannot
// be stored and fails. Holds on to `days`.
FillWorkbook days_workbook(const workdays::WorkDays& days);

// Writes the worked days as a workbook with one sheet, "Worked Hours": a bold
// "Date", "Hours", "Details" row, then one row per day, oldest first, with the
// day key and the description as text cells and the hours as a number cell.
// The workbook replaces any file at `path` in one step (files::replace_file),
// so a failure leaves no file and an existing one unchanged. A description
// holding a control character other than tab, LF or CR fails.
files::WriteResult write_xlsx(const std::string& path, const workdays::WorkDays& days);

// The same workbook written to the open descriptor `fd` (standard output),
// all of it or nothing; errors name `shown_name`.
files::WriteResult write_xlsx(int fd, std::string_view shown_name, const workdays::WorkDays& days);

}  // namespace plivex::report
