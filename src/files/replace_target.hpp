// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace plivex::files {

// What replacing a path would reach, judged before anything is written.
struct ReplaceTarget {
  std::optional<std::string> refusal;  // why it is not to be replaced; std::nullopt when it may be
  std::filesystem::path file;          // the file replaced: the path, its symbolic links followed
  bool special = false;  // an existing file that is not a regular one (a device, a FIFO)
  // The mode the new file gets: the old one's when it is the effective
  // user's, else (a new file, or another user's) 0666 less the umask.
  mode_t mode = 0;
};

// Why the special file (a FIFO, a device) with `status`, at `file` (reached
// as `path`), is not to be written into: another user's in a sticky folder
// that everyone may write to, which may have been planted there to catch
// what is written, as the kernel's protected_fifos rule has it; std::nullopt
// for a regular file, a folder, or a special file that may be written.
std::optional<std::string> refuse_planted_special(const std::string& path,
                                                  const std::filesystem::path& file,
                                                  const struct stat& status);

// Judges `path` for replace_file_with. Its symbolic links are followed hop
// by hop, and one in a sticky folder that everyone may write to (/tmp) only
// when it belongs to the effective user or to the folder's owner, as the
// kernel's protected_symlinks rule has it: links resolved here escape the
// kernel's own guard; likewise another user's FIFO or device there (see
// refuse_planted_special). Refused: such a link or special file in the way,
// a missing or unwritable folder, a directory in its place, a name too long,
// an existing file not writable. Errors name `path` as given, or the refused
// link.
ReplaceTarget judge_target(const std::string& path);

}  // namespace plivex::files
