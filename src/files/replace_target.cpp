// SPDX-License-Identifier: MIT
#include "files/replace_target.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_error.hpp"
#include "files/files_words.hpp"

namespace plivex::files {
namespace {

namespace fs = std::filesystem;

// Longest chain of symbolic links followed, as the kernel allows.
constexpr int k_max_links = 40;

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

fs::path folder_of(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Whether `entry` (whose status is `status`) could have been planted by
// another user to catch what this process writes: it is in a sticky folder
// that everyone may write to (/tmp), and belongs neither to the effective
// user nor to the folder's owner, as the kernel's protected_symlinks and
// protected_fifos rules have it. A folder that cannot be asked counts as
// shared.
bool planted_by_another_user(const fs::path& entry, const struct stat& status) {
  struct stat folder {};
  if (::stat(folder_of(entry).c_str(), &folder) != 0) {
    return true;
  }
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return shared && status.st_uid != ::geteuid() && status.st_uid != folder.st_uid;
}

// Whether the kernel would follow `link` (whose status is `status`) for this
// process: another user's link in a shared folder may lead where they cannot
// write.
bool may_follow(const fs::path& link, const struct stat& status) {
  return !planted_by_another_user(link, status);
}

struct FollowedLinks {
  fs::path file;
  fs::path refused_link;  // empty when every link was followed
};

// The file a write to `path` would reach: symbolic links followed, also when
// the last one names a file not yet there, unless one may not be followed.
FollowedLinks follow_links(fs::path path) {
  for (int hop = 0; hop < k_max_links; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return {path, {}};
    }
    if (!may_follow(path, status)) {
      return {path, path};
    }
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) {
      return {path, {}};
    }
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return {path, {}};  // a loop, which stat() reports
}

// What a special file is called in a refusal.
std::string_view kind_of(const struct stat& status) {
  return files_text(S_ISFIFO(status.st_mode) ? FilesWord::fifo : FilesWord::device);
}

}  // namespace

std::optional<std::string> refuse_planted_special(const std::string& path,
                                                  const std::filesystem::path& file,
                                                  const struct stat& status) {
  if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode) || !planted_by_another_user(file, status)) {
    return std::nullopt;
  }
  return files_words(FilesWord::refused_special, kind_of(status), path);
}

ReplaceTarget judge_target(const std::string& path) {
  ReplaceTarget target;
  const FollowedLinks followed = follow_links(path);
  if (!followed.refused_link.empty()) {
    target.refusal = files_words(FilesWord::refused_link, followed.refused_link.string());
    return target;
  }
  target.file = followed.file;

  // Asked of the path itself: /dev/stdout leads through /proc/self/fd to a
  // pipe or a terminal that has no name of its own to rename over.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      target.refusal = describe_file_error(EISDIR, path);
      return target;
    }
    target.special = !S_ISREG(existing.st_mode);
    // Another user's file gives a new one no mode: root's export over a 0666
    // file planted in /tmp is root's own, as a new file would be.
    target.mode = existing.st_uid == ::geteuid() ? existing.st_mode & 07777 : new_file_mode();
    if (auto refusal = refuse_planted_special(path, target.file, existing)) {
      target.refusal = std::move(refusal);
      return target;
    }
    // Renaming over a file we may not write would succeed; writing into it
    // would not, and that is what the user expects to be told.
    if (::access(path.c_str(), W_OK) != 0) {
      target.refusal = describe_file_error(errno, path);
      return target;
    }
    if (target.special) {
      return target;
    }
  } else if (errno != ENOENT) {
    // A name too long, a loop of links, a file where a folder should be.
    target.refusal = describe_file_error(errno, path);
    return target;
  } else {
    target.mode = new_file_mode();
    struct stat unused {};
    if (::lstat(target.file.c_str(), &unused) != 0 && errno != ENOENT) {
      target.refusal = describe_file_error(errno, path);
      return target;
    }
  }
  if (::access(folder_of(target.file).c_str(), W_OK | X_OK) != 0) {
    target.refusal = describe_file_error(errno, path);
  }
  return target;
}

}  // namespace plivex::files
