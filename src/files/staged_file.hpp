// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/temporary_files.hpp"

namespace plivex::files {

// How a staged file is made.
enum class Staging {
  unnamed_where_possible,  // O_TMPFILE, else a temporary name where the file system has none
  named,                   // always under a temporary name
};

// A new file's content, made before the file has its final name. Where the
// file system allows it, the file has no name at all until it is complete
// (O_TMPFILE), so that no end of the process, SIGKILL included, leaves
// anything behind; elsewhere it has a hidden temporary name beside where it
// goes, registered (TemporaryFileGuard) so that a signal ending the process
// removes it. Closed, and its temporary name removed, unless published.
class StagedFile {
 public:
  // Makes an empty file in `directory` with `mode` (less the umask); a
  // temporary name, when one is needed, is made from `stem`. fd() is -1 and
  // error() the errno when it could not be made.
  StagedFile(const std::filesystem::path& directory, std::string_view stem, mode_t mode,
             Staging staging = Staging::unnamed_where_possible);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // The open file (read and write), or -1.
  int fd() const { return m_fd; }
  // Why it could not be made, or 0.
  int error() const { return m_error; }
  // Whether the file has no name in its folder yet.
  bool unnamed() const { return m_unnamed; }
  // A name by which writers that open files by name reach it:
  // "/proc/self/fd/N" while it is unnamed, else its temporary name.
  const std::string& name() const { return m_name; }

  // Flushes the file to disk, gives it the name `target`, in the folder it
  // was made in (replacing what is there, in one step), closes it and flushes the folder; the errno of a
  // failure, or 0. A failure leaves `target` as it was.
  int publish(const std::filesystem::path& target);

 private:
  // Links the unnamed file under a fresh temporary name; errno or 0.
  int link_under_temporary_name();

  std::filesystem::path m_directory;
  std::string m_stem;
  int m_fd = -1;
  int m_error = 0;
  bool m_unnamed = false;
  bool m_published = false;
  std::string m_name;
  std::string m_temporary_name;  // in the folder, while it has one
  std::optional<TemporaryFileGuard> m_guard;
};

}  // namespace plivex::files
