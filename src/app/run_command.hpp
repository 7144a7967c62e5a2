// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "app/command_line.hpp"
#include "app/dotenv.hpp"
#include "app/environment.hpp"
#include "app/startup.hpp"
#include "service/curl_transport.hpp"
#include "ui/terminal_options.hpp"

namespace plivex::app {

// Runs a command for scripts: data on standard output, every message on
// standard error, no header, colour or prompt (unless credentials are
// missing and standard input is a terminal), reaching the service through
// `transport` (its connection may be on its way already). Returns the exit
// status (see command_line.hpp).
int run_command(const CommandLine& command, Environment& environment, const ServiceSetup& setup,
                const ui::StandardStreams& streams, const DotenvWarnings& dotenv_warnings,
                std::unique_ptr<service::CurlTransport> transport);

}  // namespace plivex::app
