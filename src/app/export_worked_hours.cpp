// SPDX-License-Identifier: MIT
#include "app/export_worked_hours.hpp"

#include "app/fetch_period_days.hpp"
#include "app/shell.hpp"
#include "report/export_format.hpp"

namespace plivex::app {

// Fetches a period's worked days, then asks for a format and a file name and writes the export.
// The days come first because the suggested file name is built from their period, so cancelling a
// later prompt discards what was fetched.
void export_worked_hours(service::PlivexClient& client, Shell& shell) {
  std::optional<PeriodDays> found = fetch_period_days(client, shell);
  if (!found) {
    return;
  }
  const std::optional<std::size_t> choice =
      shell.prompter.select(shell.themed("SELECT EXPORT FORMAT:", "Select export format:"),
                            report::export_format_labels(), shell.prompt_style());
  if (!choice) {
    return;
  }
  // The prompt gives back an index, so the labels must be listed in the same order as
  // k_export_formats.
  const report::ExportFormat format = report::k_export_formats[*choice];
  const std::optional<std::string> file_name =
      shell.prompter.text(shell.themed("ENTER FILENAME:", "Enter filename:"),
                          report::default_file_name(found->period, format), shell.prompt_style());
  if (!file_name || file_name->empty()) {
    return;
  }
  if (const files::WriteResult written = report::write_export(format, *file_name, found->days);
      !written.ok()) {
    shell.console.print("[error]ERROR SAVING FILE: {}[/error]", {written.reason()});
    return;
  }
  shell.console.print("[success]DATA EXPORTED SUCCESSFULLY TO: {}[/success]", {*file_name});
}

}  // namespace plivex::app
