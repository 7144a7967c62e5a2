// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace plivex::report {

// Why an export file could not be written, as the user is shown it;
// std::nullopt when it was written.
using WriteError = std::optional<std::string>;

// A failure on a file as the user is shown it: the system's description of
// `error_number`, then the path in quotes ("No such file or directory: 'x'").
std::string describe_file_error(int error_number, std::string_view path);

// Creates the file (emptying an existing one) and then writes what `render`
// produces. On failure, whatever reached the file stays there.
WriteError write_text_file(const std::string& path,
                           const std::function<void(std::ostream&)>& render);

}  // namespace plivex::report
