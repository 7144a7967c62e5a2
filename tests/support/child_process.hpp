// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace plivex::testing {

// Starts `argv` (a path, then the arguments) with standard input from
// /dev/null and standard output and error into `output`, created afresh;
// throws std::runtime_error when it cannot start. posix_spawn, so it is safe
// from a process with threads.
pid_t start_process(const std::vector<std::string>& argv, const std::filesystem::path& output);

// Ends a process started by start_process (SIGTERM) and waits for it.
void stop_process(pid_t pid);

// The port that a process started with its output in `output` prints as
// "PORT <n>" once listening, waited for up to ten seconds; 0 when it never
// does.
int printed_port(const std::filesystem::path& output);

}  // namespace plivex::testing
