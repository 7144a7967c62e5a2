// SPDX-License-Identifier: MIT
#include "report/export_format.hpp"

#include <chrono>

#include <fmt/format.h>

#include "report/csv_writer.hpp"
#include "report/json_writer.hpp"
#include "report/xlsx_writer.hpp"

namespace plivex::report {
namespace {

// "YYYYMMDD".
std::string compact_date(calendar::LocalDateTime date_time) {
  // The casts hand fmt plain numbers, and the zero padding keeps every part at its width: 5 March
  // 2024 gives 20240305.
  const std::chrono::year_month_day date{calendar::calendar_date(date_time)};
  return fmt::format("{:04}{:02}{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

}  // namespace

std::string_view extension(ExportFormat format) {
  switch (format) {
    case ExportFormat::csv:
      return "csv";
    case ExportFormat::xlsx:
      return "xlsx";
    case ExportFormat::json:
      // Leaves the switch for the return below, which also covers a value outside the enumerators.
      break;
  }
  return "json";
}

const std::vector<std::string>& export_format_labels() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> upper;
    for (const ExportFormat format : k_export_formats) {
      std::string label(extension(format));
      for (char& c : label) {
        // The offset is right only for a to z, so every extension must consist of lower-case ASCII
        // letters.
        c = static_cast<char>(c - 'a' + 'A');
      }
      upper.push_back(std::move(label));
    }
    return upper;
  }();
  return labels;
}

std::optional<ExportFormat> export_format_with_extension(std::string_view name) {
  // Compares with extension() itself, so both directions agree. The match is exact: "csv" is
  // found, "CSV" is not.
  for (const ExportFormat format : k_export_formats) {
    if (extension(format) == name) {
      return format;
    }
  }
  return std::nullopt;
}

std::string default_file_name(const workdays::Period& period, ExportFormat format) {
  // For 1 to 31 March 2024 as CSV: plivex_export_20240301_20240331.csv.
  return "plivex_export_" + compact_date(period.start) + "_" + compact_date(period.end) + "." +
         std::string(extension(format));
}

files::WriteResult write_export(ExportFormat format, const std::string& path,
                                const workdays::WorkDays& days) {
  switch (format) {
    case ExportFormat::csv:
      return write_csv(path, days);
    case ExportFormat::xlsx:
      return write_xlsx(path, days);
    case ExportFormat::json:
      break;
  }
  return write_json(path, days);
}

void write_text_export(ExportFormat format, std::ostream& out, const workdays::WorkDays& days) {
  // Every format but csv takes the JSON branch, xlsx included, so callers must sort that one out
  // beforehand.
  if (format == ExportFormat::csv) {
    write_csv(out, days);
  } else {
    write_json(out, days);
  }
}

}  // namespace plivex::report
