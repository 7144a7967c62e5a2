// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::app {

// Exit statuses of the commands.
inline constexpr int k_exit_success = 0;
inline constexpr int k_exit_failure = 1;  // sign-in, fetch or write failed
inline constexpr int k_exit_usage = 2;    // the command line is wrong
inline constexpr int k_exit_partial = 3;  // some requests failed

}  // namespace plivex::app
