// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "app/command_line.hpp"
#include "app/dotenv.hpp"
#include "app/environment.hpp"
#include "app/startup.hpp"
#include "ui/terminal_options.hpp"

namespace plivex::app {

// Runs a command for scripts: data on standard output, every message on
// standard error, no header, colour or prompt (unless credentials are
// missing and standard input is a terminal). Returns the exit status (see
// command_line.hpp).
int run_command(const CommandLine& command, Environment& environment, const ServiceSetup& setup,
                const ui::StandardStreams& streams, const DotenvWarnings& dotenv_warnings);

}  // namespace plivex::app
