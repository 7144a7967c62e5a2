// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plivex::files {

// Why a file could not be written, in the words the user is shown
// ("No space left on device: 'out.csv'"); std::nullopt when it was written.
using WriteError = std::optional<std::string>;

// The system's description of `error_number`, then the path in quotes:
// "No such file or directory: 'missing/out.csv'".
std::string describe_file_error(int error_number, std::string_view path);

// Writes the new content into the open file `fd`, which is also named
// `file_name` for writers that open files by name.
using ContentProducer = std::function<WriteError(int fd, const std::string& file_name)>;

// Replaces the file at `path` so that it holds either its old content or the
// whole new one, never a part: the content is written to a temporary file
// beside the target (removed on every failure, and by a signal that ends the
// process meanwhile), flushed to disk, given the mode of the file it replaces
// (or 0666 less the umask) and renamed over it. A symbolic link is followed
// and its target replaced; a target that is not a regular file (a device, a
// FIFO) is written directly. Errors name `path` as given.
WriteError replace_file_with(const std::string& path, const ContentProducer& produce);

// Writes what `produce` makes to the open descriptor `fd` (standard output,
// say), all of it or, when producing fails, nothing; errors name
// `shown_name`.
WriteError write_to_descriptor(int fd, std::string_view shown_name,
                               const ContentProducer& produce);

// replace_file_with for content already in memory.
WriteError replace_file(const std::string& path, std::string_view content);

// Writes all of `content` to `fd`, retrying interrupted and short writes;
// the errno of the failure, or 0.
int write_all(int fd, std::string_view content);

}  // namespace plivex::files
