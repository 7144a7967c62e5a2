// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace plivex::service {

using Instant = std::chrono::steady_clock::time_point;

// The steady clock less the time the process spent stopped (SIGSTOP, Ctrl-Z
// and `fg`): the time-outs of requests and the fetch's deadline are measured
// in it, because a stopped process keeps no one waiting and answers that
// arrived meanwhile are still good. A stop is seen when the process is
// continued (SIGCONT); it is taken to have begun at the previous reading, so
// a stop counts from at most one reading interval before it. Thread-safe.
Instant awake_now();

}  // namespace plivex::service
