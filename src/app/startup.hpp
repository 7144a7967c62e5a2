// SPDX-License-Identifier: MIT
#pragma once

#include "app/environment.hpp"
#include "config/shell.hpp"

namespace plivex::app {

// The current local date-time from the system clock, to the microsecond.
config::LocalDateTime local_now();

// The whole program: loads .env, the configuration and the theme, then runs
// the sign-in flow and the menu. Returns the process's exit status: 1 when
// the output could no longer be written.
int run(Environment environment);

}  // namespace plivex::app
