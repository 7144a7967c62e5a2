// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "files/atomic_file.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

// The worked days as one JSON object in their insertion order, each day
// {"hours": <number>, "text": <value>}: four blanks of indent a level, pure
// ASCII (every other character escaped, astral ones as surrogate pairs,
// invalid UTF-8 as U+FFFD), no line break after the closing brace.
void write_json(std::ostream& out, const workdays::WorkDays& days);

// Writes a JSON string in pure ASCII, as the JSON export writes its texts.
void write_json_string(std::ostream& out, std::string_view text);

// Writes the JSON export to `path`, replacing any file there in one step.
files::WriteResult write_json(const std::string& path, const workdays::WorkDays& days);

}  // namespace plivex::report
