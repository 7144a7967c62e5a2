// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/exit_status.hpp"
#include "app/request.hpp"
#include "calendar/local_date_time.hpp"

namespace plivex::app {

// The command line answered without running anything: help, the version, or
// a usage error, with what to print and the exit status.
struct Answered {
  int exit_status = k_exit_success;
  std::string out;  // for standard output
  std::string err;  // for standard error
};

// Reads the arguments after the program's name, `now` being the time of
// invocation that periods are named from. No argument at all is no command
// (the dialogue runs); anything else is a command's request, or help, the
// version or a usage error to print. The commands, their options and the
// words those take all come from the tables of actions, formats, period
// presets and groupings. Reads nothing but the arguments.
std::variant<std::monostate, Request, Answered> parse_command_line(
    const std::vector<std::string>& arguments, calendar::LocalDateTime now);

// A usage error as its one line: "plivex export: <what>; see 'plivex export
// --help'" (`command` empty: plivex's own).
std::string usage_line(std::string_view command, std::string_view what);

}  // namespace plivex::app
