// SPDX-License-Identifier: MIT
#pragma once

#include "app/environment.hpp"
#include "service/day_key.hpp"

namespace plivex::app {

// The current local date-time from the system clock, to the microsecond.
service::LocalDateTime local_now();

// The whole program: loads .env, the configuration and the theme, then runs
// the sign-in screen and, once signed in, the menu. Returns the process's
// exit status: 1 when the output could no longer be written.
int run(Environment environment);

}  // namespace plivex::app
