// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "files/atomic_file.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

// The worked days as CSV, oldest first: a "Date,Hours,Details" row, then the
// day key, the hours with two decimals and the description per day. Rows end
// with CR LF; a field is quoted only when it holds a comma, a double quote, CR
// or LF. The text is written as it is (UTF-8), without a byte-order mark.
void write_csv(std::ostream& out, const workdays::WorkDays& days);

// Writes one CSV field: as it is, or in double quotes (each one inside
// doubled) when it holds a comma, a double quote, CR or LF.
void write_csv_field(std::ostream& out, std::string_view field);

// Writes the CSV export to `path`, replacing any file there in one step.
files::WriteResult write_csv(const std::string& path, const workdays::WorkDays& days);

}  // namespace plivex::report
