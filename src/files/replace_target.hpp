// SPDX-License-Identifier: MIT
#pragma once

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
  mode_t mode = 0;       // the mode the new file gets: the old one's, or 0666 less the umask
};

// Judges `path` for replace_file_with. Its symbolic links are followed hop
// by hop, and one in a sticky folder that everyone may write to (/tmp) only
// when it belongs to the effective user or to the folder's owner, as the
// kernel's protected_symlinks rule has it: links resolved here escape the
// kernel's own guard. Refused: such a link in the way, a missing or
// unwritable folder, a directory in its place, a name too long, an existing
// file not writable. Errors name `path` as given, or the refused link.
ReplaceTarget judge_target(const std::string& path);

}  // namespace plivex::files
