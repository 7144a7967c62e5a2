// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>

#include "files/atomic_file.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

// The worked days as CSV, oldest first: a "Date,Hours,Details" row, then the
// day key, the hours with two decimals and the description per day. Rows end
// with CR LF; a field is quoted only when it holds a comma, a double quote, CR
// or LF. The text is written as it is (UTF-8), without a byte-order mark.
void write_csv(std::ostream& out, const workdays::WorkDays& days);

// Writes the CSV export to `path`, replacing any file there in one step.
files::WriteResult write_csv(const std::string& path, const workdays::WorkDays& days);

}  // namespace plivex::report
