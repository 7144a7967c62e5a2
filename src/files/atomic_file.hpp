// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.hpp"
#include "files/write_result.hpp"

namespace plivex::files {

// Writes the new content into the open file `fd`, which writers that open
// files by name reach as `file_name` (a temporary name, or "/proc/self/fd/N"
// while the file has none).
using ContentProducer = std::function<WriteResult(int fd, const std::string& file_name)>;

// What replacing does with an existing target that is not a regular file.
enum class NonRegular {
  write_through,  // write into it (/dev/stdout, a FIFO a reader waits on)
  refuse,         // leave it as it is, with an error
};

// Replaces the file at `path` so that it holds either its old content or the
// whole new one, never a part: the content is made in a new file beside the
// target (unnamed where the file system allows, else under a temporary name
// removed on every failure and by a signal that ends the process), flushed
// to disk, given the mode of the file it replaces (or 0666 less the umask)
// and renamed over it. A symbolic link is followed and its target replaced,
// but not another user's link in a shared folder (see check_replaceable). A
// target that is not a regular file (a device, a FIFO) is written directly
// or refused, as `non_regular` says. Errors name `path` as given.
WriteResult replace_file_with(const std::string& path, const ContentProducer& produce,
                              NonRegular non_regular = NonRegular::write_through);

// Why replace_file_with could not replace `path`, found without writing
// anything: a symbolic link in a sticky folder that everyone may write to
// (/tmp) which belongs neither to the effective user nor to the folder's
// owner (as the kernel's guard for such folders rules, which does not reach
// links plivex follows itself), a missing or unwritable folder, a directory
// in its place, a name too long, a file that may not be written;
// std::nullopt when it is worth trying. A refused link is named itself.
std::optional<std::string> check_replaceable(const std::string& path);

// Writes what `produce` makes to the open descriptor `fd` (standard output,
// say), all of it or, when producing fails, nothing; errors name
// `shown_name`. The content is made in the temporary folder first, in a
// file that has no name there where the file system allows.
WriteResult write_to_descriptor(int fd, std::string_view shown_name,
                                const ContentProducer& produce);

// replace_file_with for content already in memory.
WriteResult replace_file(const std::string& path, std::string_view content,
                         NonRegular non_regular = NonRegular::write_through);

// Writes all of `content` to `fd`, retrying interrupted and short writes;
// the errno of the failure, or 0.
int write_all(int fd, std::string_view content);

}  // namespace plivex::files
