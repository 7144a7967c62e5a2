// SPDX-License-Identifier: MIT
#pragma once

#include "app/command_line.hpp"
#include "app/dotenv.hpp"
#include "app/environment.hpp"
#include "app/startup.hpp"
#include "ui/terminal_options.hpp"

namespace plivex::app {

// plivex config: every setting in force with the file it came from (or
// "default"), the ignored ones as warnings on standard error, and where a
// sign-in would take the credentials from (never a secret), as text or
// JSON on standard output. Needs neither the service nor a sign-in; asks the
// keyring as a sign-in would. Returns the exit status.
int show_config(const CommandLine& command, const Environment& environment,
                const ServiceSetup& setup, const ui::StandardStreams& streams,
                const DotenvWarnings& dotenv);

}  // namespace plivex::app
