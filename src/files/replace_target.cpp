// SPDX-License-Identifier: MIT
#include "files/replace_target.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_error.hpp"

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

// Whether the kernel would follow `link` (whose status is `status`) for this
// process: in a sticky folder that everyone may write to, another user may
// have planted it to make us write where they cannot.
bool may_follow(const fs::path& link, const struct stat& status) {
  struct stat folder {};
  if (::stat(folder_of(link).c_str(), &folder) != 0) {
    return false;
  }
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || status.st_uid == ::geteuid() || status.st_uid == folder.st_uid;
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

}  // namespace

ReplaceTarget judge_target(const std::string& path) {
  ReplaceTarget target;
  const FollowedLinks followed = follow_links(path);
  if (!followed.refused_link.empty()) {
    target.refusal = "Refusing to follow another user's symbolic link in a shared folder: '" +
                     followed.refused_link.string() + "'";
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
    target.mode = existing.st_mode & 07777;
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
