// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>

#include "files/atomic_file.hpp"
#include "schedule/shift_list.hpp"

namespace plivex::report {

// The shifts as CSV, oldest first: a "date,start,end,hours,description,state"
// row, then per shift its day key, start and end in ISO 8601 with their
// offsets ("2026-03-28T22:00:00+01:00"), the hours with two decimals, the
// description as text and the state ("worked", "planned", "absent"); an
// absence has no start, end or hours, and a shift without an end no end.
// Rows end with CR LF; fields are quoted as the CSV export quotes them.
void write_shifts_csv(std::ostream& out, const schedule::ShiftList& list);

// The shifts as a JSON array, oldest first, one object per shift with the
// members of the CSV in its order: "date", "start", "end" and "description"
// as strings, "hours" a number with two decimals, "state"; what the CSV
// leaves empty is null. Four blanks of indent a level, pure ASCII, a line
// break at the end.
void write_shifts_json(std::ostream& out, const schedule::ShiftList& list);

// Write the CSV or the JSON to `path`, replacing any file there in one step.
files::WriteResult write_shifts_csv(const std::string& path, const schedule::ShiftList& list);
files::WriteResult write_shifts_json(const std::string& path, const schedule::ShiftList& list);

}  // namespace plivex::report
