// SPDX-License-Identifier: MIT
#include "report/export.hpp"

#include <vector>

#include "report/csv_writer.hpp"
#include "report/json_writer.hpp"
#include "report/period_days.hpp"
#include "report/xlsx_writer.hpp"

namespace plivex::report {
namespace {

// Runs the interactive export: the days of a period are fetched, a format and a file name are
// asked for, and write_export picks the writer. A step that yields nothing ends the action before
// any file is written. The format travels as its menu label, so the entries of k_formats must
// match the strings that write_export compares.
std::string compact_date(std::string_view day_key) {
  std::string out;
  for (char c : day_key) {
    // Only the dashes go: 2024-03-05 becomes 20240305.
    if (c != '-') {
      out += c;
    }
  }
  return out;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Changes A to Z only, whatever the locale, so "XLSX" gives "xlsx".
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

}  // namespace

std::string default_file_name(std::string_view start_key, std::string_view end_key,
                              std::string_view format) {
  return "plivex_export_" + compact_date(start_key) + "_" + compact_date(end_key) + "." +
         ascii_lower(format);
}

WriteError write_export(std::string_view format, const std::string& path,
                        const workdays::WorkDays& days) {
  // The comparison is case-sensitive: "csv" would fall through to JSON.
  if (format == "CSV") {
    return write_csv(path, days);
  }
  if (format == "XLSX") {
    return write_xlsx(path, days);
  }
  return write_json(path, days);
}

void export_worked_hours(service::PlivexClient& client, config::Shell& shell) {
  std::optional<PeriodDays> found = fetch_period_days(client, shell);
  if (!found) {
    return;
  }
  static const std::vector<std::string> k_formats = {"CSV", "JSON", "XLSX"};
  std::optional<std::string> format =
      shell.prompter.select(shell.themed("SELECT EXPORT FORMAT:", "Select export format:"),
                            k_formats, shell.prompt_style());
  if (!format) {
    return;
  }
  std::string suggested = default_file_name(workdays::day_key(found->period.start),
                                            workdays::day_key(found->period.end), *format);
  std::optional<std::string> file_name = shell.prompter.text(
      shell.themed("ENTER FILENAME:", "Enter filename:"), suggested, shell.prompt_style());
  if (!file_name || file_name->empty()) {
    return;
  }
  // WriteError holds a message only on failure, so this branch is the failed write.
  if (WriteError error = write_export(*format, *file_name, found->days)) {
    shell.console.print("[error]ERROR SAVING FILE: {}[/error]", {*error});
    return;
  }
  shell.console.print("[success]DATA EXPORTED SUCCESSFULLY TO: {}[/success]", {*file_name});
}

}  // namespace plivex::report
