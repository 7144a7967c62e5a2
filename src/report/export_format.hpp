// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "files/atomic_file.hpp"
#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

enum class ExportFormat { csv, json, xlsx };

// The formats as offered, in this order: "CSV", "JSON", "XLSX".
const std::vector<std::string>& export_format_names();

// The format a chosen name stands for: "CSV" and "XLSX" theirs, JSON for any
// other choice.
ExportFormat export_format_named(std::string_view name);

// The file name offered for an export:
// "plivex_export_<start YYYYMMDD>_<end YYYYMMDD>.<csv|json|xlsx>".
std::string default_file_name(const workdays::Period& period, ExportFormat format);

// Writes the export in `format` to `path`, replacing any file there in one
// step: a failure leaves an existing file as it was and no partial file.
files::WriteError write_export(ExportFormat format, const std::string& path,
                               const workdays::WorkDays& days);

// Writes a CSV or JSON export to `out`, as it would stand in the file. XLSX,
// written by file name, has no stream form: use write_xlsx.
void write_text_export(ExportFormat format, std::ostream& out, const workdays::WorkDays& days);

}  // namespace plivex::report
