// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "files/write_result.hpp"

namespace plivex::testing {

// A writer of content in files::ContentProducer's shape.
using Producer = std::function<files::WriteResult(int fd, const std::string& file_name)>;

// Runs `write` in a child process, handing it a producer that writes part of
// the content, tells the parent so and then waits; at that point sends the
// child `signal_number` and returns its wait status. The child dumps no core.
int signal_part_way(const std::function<void(const Producer&)>& write, int signal_number);

// Whether `status` (from waitpid) says the process was ended by `signal_number`.
bool ended_by(int status, int signal_number);

}  // namespace plivex::testing
