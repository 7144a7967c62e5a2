// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/atomic_file.hpp"
#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

enum class ExportFormat { csv, json, xlsx };

// The formats in the order the dialogue offers them.
inline constexpr ExportFormat k_export_formats[] = {ExportFormat::csv, ExportFormat::json,
                                                    ExportFormat::xlsx};

// The dialogue's labels of k_export_formats, in its order: "CSV", "JSON", "XLSX".
const std::vector<std::string>& export_format_labels();

// A format's file name extension, which is also its name on the command
// line: "csv", "json" or "xlsx".
std::string_view extension(ExportFormat format);

// The format of an extension; std::nullopt for any other word.
std::optional<ExportFormat> export_format_with_extension(std::string_view name);

// The file name offered for an export:
// "plivex_export_<start YYYYMMDD>_<end YYYYMMDD>.<csv|json|xlsx>".
std::string default_file_name(const workdays::Period& period, ExportFormat format);

// Writes the export in `format` to `path`, replacing any file there in one
// step: a failure leaves an existing file as it was and no partial file.
files::WriteResult write_export(ExportFormat format, const std::string& path,
                                const workdays::WorkDays& days);

// Writes a CSV or JSON export to `out`, as it would stand in the file. XLSX,
// written by file name, has no stream form: use write_xlsx.
void write_text_export(ExportFormat format, std::ostream& out, const workdays::WorkDays& days);

}  // namespace plivex::report
