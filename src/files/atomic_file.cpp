// SPDX-License-Identifier: MIT
#include "files/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "files/files_words.hpp"
#include "files/replace_target.hpp"
#include "files/staged_file.hpp"

namespace plivex::files {
namespace {

namespace fs = std::filesystem;

// Copies the whole of `from` (from its start) to `to`; errno or 0.
int copy_file(int from, int to) {
  // A producer that wrote through this descriptor left its offset at the end, so without the
  // rewind the first read would find nothing.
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
    if (const int error =
            write_all(to, std::string_view(buffer, static_cast<std::size_t>(count)))) {
      return error;
    }
  }
}

// Judges what was opened as the special file at `path` (reached through
// `file`), which may have been swapped since it was judged by name, and lets
// its writes block as they expect; why not, or std::nullopt.
std::optional<std::string> judge_opened(int out, const std::string& path, const fs::path& file) {
  struct stat opened {};
  if (::fstat(out, &opened) != 0) {
    return describe_file_error(errno, path);
  }
  if (S_ISREG(opened.st_mode)) {
    return files_words(FilesWord::replaced_while_written, path);
  }
  if (auto refusal = refuse_planted_special(path, file, opened)) {
    return refusal;
  }
  const int flags = ::fcntl(out, F_GETFL);
  if (flags < 0 || ::fcntl(out, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return describe_file_error(errno, path);
  }
  return std::nullopt;
}

// Opens the special file at `path` for writing without waiting for a
// reader, and judges what was opened; -1 and why not.
int open_special(const std::string& path, const fs::path& file, std::string& why_not) {
  const int out = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (out < 0) {
    why_not = errno == ENXIO ? files_words(FilesWord::nobody_reads_fifo, path)
                             : describe_file_error(errno, path);
    return -1;
  }
  if (auto refusal = judge_opened(out, path, file)) {
    why_not = std::move(*refusal);
    ::close(out);
    return -1;
  }
  return out;
}

// A target that is no regular file (/dev/stdout, /dev/null, a FIFO) cannot
// be renamed over: it is written directly, once opened without waiting.
WriteResult write_through(const std::string& path, const fs::path& file,
                          const ContentProducer& produce) {
  std::string why_not;
  const int out = open_special(path, file, why_not);
  if (out < 0) {
    return WriteResult::failed(why_not);
  }
  WriteResult result = write_to_descriptor(out, path, produce);
  if (::close(out) != 0 && result.ok() && errno != EINTR) {
    result = WriteResult::failed(describe_file_error(errno, path));
  }
  return result;
}

}  // namespace

int write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0) {
      return errno;
    }
    // Of 100 bytes a write may take only 60; the view then starts at the 61st and the next pass
    // offers the remaining 40.
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

WriteResult replace_file_with(const std::string& path, const ContentProducer& produce,
                              NonRegular non_regular) {
  const ReplaceTarget target = judge_target(path);
  if (target.refusal) {
    return WriteResult::failed(*target.refusal);
  }
  if (target.special) {
    if (non_regular == NonRegular::refuse) {
      return WriteResult::failed(files_words(FilesWord::not_regular, path));
    }
    return write_through(path, target.file, produce);
  }
  const fs::path directory =
      target.file.has_parent_path() ? target.file.parent_path() : fs::path(".");
  StagedFile staged(directory, target.file.filename().string(), target.mode);
  if (staged.fd() < 0) {
    return WriteResult::failed(describe_file_error(staged.error(), path));
  }
  if (WriteResult produced = produce(staged.fd(), staged.name()); !produced.ok()) {
    return produced;
  }
  if (const int error = staged.publish(target.file)) {
    return WriteResult::failed(describe_file_error(error, path));
  }
  return WriteResult::written();
}

// Shares its judgement with replace_file_with, so the two agree unless the file system changes in
// between. A device or FIFO can pass here and still be turned away under NonRegular::refuse.
std::optional<std::string> check_replaceable(const std::string& path) {
  return judge_target(path).refusal;
}

WriteResult write_to_descriptor(int fd, std::string_view shown_name,
                                const ContentProducer& produce) {
  // The content is made whole in a file of its own first: a producer that
  // fails part-way then sends nothing, and one that writes by name may seek.
  std::error_code error;
  // Never published, so the destructor discards it on every return; mode 0600 keeps the content to
  // this user meanwhile.
  const StagedFile staged(fs::temp_directory_path(error), "plivex", 0600);
  if (staged.fd() < 0) {
    return WriteResult::failed(describe_file_error(staged.error(), shown_name));
  }
  WriteResult result = produce(staged.fd(), staged.name());
  if (result.ok()) {
    if (const int copy_error = copy_file(staged.fd(), fd)) {
      result = WriteResult::failed(describe_file_error(copy_error, shown_name));
    }
  }
  return result;
}

WriteResult replace_file(const std::string& path, std::string_view content,
                         NonRegular non_regular) {
  // Capturing by reference is fine because replace_file_with calls the producer, at most once,
  // before it returns.
  return replace_file_with(
      path,
      [&](int fd, const std::string&) {
        if (const int error = write_all(fd, content)) {
          return WriteResult::failed(describe_file_error(error, path));
        }
        return WriteResult::written();
      },
      non_regular);
}

}  // namespace plivex::files
