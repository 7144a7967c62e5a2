// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "app/environment.hpp"
#include "service/day_key.hpp"

namespace plivex::app {

// The most PLIVEX_MAX_PARALLEL may ask for.
inline constexpr std::size_t k_max_parallel_limit = 64;

// The current local date-time from the system clock, to the microsecond.
service::LocalDateTime local_now();

// Requests of a shift fetch in flight at once: PLIVEX_MAX_PARALLEL when it
// is a whole number from 1 to k_max_parallel_limit, else the default.
std::size_t max_parallel_from(const Environment& environment);

// The whole program: loads .env, the configuration and the theme, then runs
// the sign-in screen and, once signed in, the menu. Returns the process's
// exit status: 1 when the output could no longer be written.
int run(Environment environment);

}  // namespace plivex::app
