// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace plivex::files {

// The system's description of `error_number`, then the path in quotes:
// "No such file or directory: 'missing/out.csv'".
std::string describe_file_error(int error_number, std::string_view path);

}  // namespace plivex::files
