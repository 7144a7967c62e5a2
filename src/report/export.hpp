// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "config/shell.hpp"
#include "report/file_output.hpp"
#include "service/plivex_client.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

// The file name offered for an export:
// "plivex_export_<start YYYYMMDD>_<end YYYYMMDD>.<format in lower case>".
std::string default_file_name(std::string_view start_key, std::string_view end_key,
                              std::string_view format);

// Writes the export in the chosen format: "CSV", "XLSX", and JSON for any
// other choice.
WriteError write_export(std::string_view format, const std::string& path,
                        const workdays::WorkDays& days);

// The "Export hours worked" action: asks for a period, a format and a file
// name, writes the file and prints the outcome. The name is used exactly as
// typed; an empty or cancelled answer ends the action silently.
void export_worked_hours(service::PlivexClient& client, config::Shell& shell);

}  // namespace plivex::report
