// SPDX-License-Identifier: MIT
#include "report/file_output.hpp"

#include <cerrno>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace plivex::report {

// Writes rendered text to a file with POSIX calls and turns errno values into messages for the
// user.
std::string describe_file_error(int error_number, std::string_view path) {
  std::string out = std::strerror(error_number);
  out += ": '";
  out += path;
  out += "'";
  return out;
}

WriteError write_text_file(const std::string& path,
                           const std::function<void(std::ostream&)>& render) {
  // Opening comes before rendering, so a path that cannot be opened fails without calling render.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    return describe_file_error(errno, path);
  }
  std::ostringstream content;
  render(content);
  const std::string bytes = content.str();

  std::size_t written = 0;
  while (written < bytes.size()) {
    // A write may take fewer bytes than asked: if 4 of 10 go out, the next call sends the
    // remaining 6.
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      // Interrupted by a signal before writing anything, so the same bytes are tried again.
      if (errno == EINTR) {
        continue;
      }
      // Saved first, because close can overwrite errno.
      int error_number = errno;
      ::close(fd);
      return describe_file_error(error_number, path);
    }
    written += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only when the file is closed.
  if (::close(fd) != 0 && errno != EINTR) {
    return describe_file_error(errno, path);
  }
  return std::nullopt;
}

}  // namespace plivex::report
