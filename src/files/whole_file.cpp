// SPDX-License-Identifier: MIT
#include "files/whole_file.hpp"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plivex::files {

// Opens, judges and reads through a single descriptor, closed before each return that follows a
// successful open; a refusal comes with empty content.
WholeFile read_whole_file(const std::filesystem::path& path, const FileJudge& judge) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return {{}, std::strerror(errno)};
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    // Saved first, because close may change errno.
    const int error = errno;
    ::close(fd);
    return {{}, std::strerror(error)};
  }
  if (auto reason = judge(status)) {
    ::close(fd);
    return {{}, std::move(reason)};
  }

  WholeFile file;
  // The size is taken once: bytes appended after fstat are not read, and a status size of 0 gives
  // empty content.
  file.content.assign(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t filled = 0;
  int error = 0;
  while (filled < file.content.size()) {
    const ssize_t count = ::read(fd, file.content.data() + filled, file.content.size() - filled);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      error = errno;
    }
    // Zero means the file ended early, which is no error: what was read so far is kept.
    if (count <= 0) {
      break;
    }
    filled += static_cast<std::size_t>(count);
  }
  ::close(fd);
  if (error != 0) {
    // A plain memset on a buffer about to be freed could be optimised away; explicit_bzero is not.
    explicit_bzero(file.content.data(), file.content.size());
    return {{}, std::strerror(error)};
  }
  // A file that shrank meanwhile: what there was. Shrinking keeps the buffer.
  file.content.resize(filled);
  return file;
}

}  // namespace plivex::files
