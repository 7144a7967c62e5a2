// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "app/dotenv.hpp"
#include "app/request.hpp"
#include "app/session.hpp"
#include "service/transport.hpp"

namespace plivex::app {

// Runs a command for scripts: data on standard output, every message on
// standard error, no header, colour or prompt (unless credentials are
// missing and standard input is a terminal), reaching the service through
// `transport` (its connection may be on its way already). Returns the exit
// status (see exit_status.hpp).
int run_command(const Request& request, const SessionStart& start,
                std::unique_ptr<service::Transport> transport);

}  // namespace plivex::app
