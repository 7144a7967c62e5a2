// SPDX-License-Identifier: MIT
#include "files/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "files/temporary_files.hpp"

namespace plivex::files {
namespace {

namespace fs = std::filesystem;

// Longest chain of symbolic links followed, as the kernel allows.
constexpr int k_max_links = 40;
// Keeps the temporary name within the file system's limit on name length.
constexpr std::size_t k_max_temp_stem = 200;

// The file a write to `path` would reach: symbolic links followed, also when
// the last one points at a name not yet taken.
fs::path resolve_links(fs::path path) {
  for (int hop = 0; hop < k_max_links; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
      return path;
    }
    const fs::path target = fs::read_symlink(path, error);
    if (error) {
      return path;
    }
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;  // a loop: the rename below reports it
}

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A new, empty temporary file named after `target` in `directory`; its name
// goes to `name`. -1 with errno set on failure.
int create_temporary(const fs::path& directory, const fs::path& target, std::string& name) {
  const std::string stem = target.filename().string().substr(0, k_max_temp_stem);
  const std::string pattern = (directory / ("." + stem + ".XXXXXX.tmp")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkostemps(buffer.data(), 4, O_CLOEXEC);
  if (fd >= 0) {
    name = buffer.data();
  }
  return fd;
}

// Copies the whole of `from` (from its start) to `to`; errno or 0.
int copy_file(int from, int to) {
  if (::lseek(from, 0, SEEK_SET) != 0) {
    return errno;
  }
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(from, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return errno;
    }
    if (count == 0) {
      return 0;
    }
    if (const int error = write_all(to, std::string_view(buffer, static_cast<std::size_t>(count)))) {
      return error;
    }
  }
}

// A target that is no regular file (/dev/stdout, /dev/null, a FIFO) cannot
// be renamed over: it is written directly.
WriteError write_through(const std::string& path, const ContentProducer& produce) {
  const int out = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (out < 0) {
    return describe_file_error(errno, path);
  }
  WriteError failure = write_to_descriptor(out, path, produce);
  if (::close(out) != 0 && !failure && errno != EINTR) {
    failure = describe_file_error(errno, path);
  }
  return failure;
}

}  // namespace

std::string describe_file_error(int error_number, std::string_view path) {
  std::string out = std::strerror(error_number);
  out += ": '";
  out += path;
  out += "'";
  return out;
}

int write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0) {
      return errno;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

WriteError replace_file_with(const std::string& path, const ContentProducer& produce) {
  // Asked of the path itself: /dev/stdout leads through /proc/self/fd to a
  // pipe or a terminal that has no name of its own to rename over.
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) {
    return write_through(path, produce);
  }
  const fs::path target = resolve_links(path);
  // Renaming over a file we may not write would succeed; writing into it
  // would not, and that is what the user expects to be told.
  if (exists && ::access(target.c_str(), W_OK) != 0) {
    return describe_file_error(errno, path);
  }

  std::string temp_name;
  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int fd = create_temporary(directory, target, temp_name);
  if (fd < 0) {
    return describe_file_error(errno, path);
  }
  const TemporaryFileGuard guard(temp_name);
  const auto fail = [&](WriteError error) {
    ::close(fd);
    ::unlink(temp_name.c_str());
    return error;
  };
  if (::fchmod(fd, exists ? existing.st_mode & 07777 : new_file_mode()) != 0) {
    return fail(describe_file_error(errno, path));
  }
  if (WriteError error = produce(fd, temp_name)) {
    return fail(std::move(error));
  }
  // A full disk may only show when the data reach it.
  if (::fsync(fd) != 0) {
    return fail(describe_file_error(errno, path));
  }
  if (::close(fd) != 0 && errno != EINTR) {
    const int error = errno;
    ::unlink(temp_name.c_str());
    return describe_file_error(error, path);
  }
  if (::rename(temp_name.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp_name.c_str());
    return describe_file_error(error, path);
  }
  // The rename itself lasts once the directory is on disk.
  const int directory_fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_fd >= 0) {
    ::fsync(directory_fd);
    ::close(directory_fd);
  }
  return std::nullopt;
}

WriteError write_to_descriptor(int fd, std::string_view shown_name,
                               const ContentProducer& produce) {
  // The content is made whole in a temporary file first: a producer that
  // fails part-way then sends nothing, and one that writes by name may seek.
  std::error_code error;
  std::string temp_name;
  const int temp = create_temporary(fs::temp_directory_path(error), "plivex", temp_name);
  if (temp < 0) {
    return describe_file_error(errno, shown_name);
  }
  const TemporaryFileGuard guard(temp_name);
  WriteError failure = produce(temp, temp_name);
  if (!failure) {
    if (const int copy_error = copy_file(temp, fd)) {
      failure = describe_file_error(copy_error, shown_name);
    }
  }
  ::close(temp);
  ::unlink(temp_name.c_str());
  return failure;
}

WriteError replace_file(const std::string& path, std::string_view content) {
  return replace_file_with(path, [&](int fd, const std::string&) -> WriteError {
    if (const int error = write_all(fd, content)) {
      return describe_file_error(error, path);
    }
    return std::nullopt;
  });
}

}  // namespace plivex::files
