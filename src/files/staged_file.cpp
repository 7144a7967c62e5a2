// SPDX-License-Identifier: MIT
#include "files/staged_file.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <utility>
#include <vector>

namespace plivex::files {
namespace {

namespace fs = std::filesystem;

// Keeps a temporary name within the file system's limit on name length.
constexpr std::size_t k_max_temp_stem = 200;
// Fresh temporary names tried before giving up.
constexpr int k_name_attempts = 100;

// Holds back every signal in this thread for as long as it lives, so that a
// file is named and registered for removal as one step.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &m_previous);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t m_previous{};
};

// Whether open() refused O_TMPFILE because the file system (or the kernel)
// does not offer it, rather than for a fault of the folder.
bool tmpfile_unsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Whether `name` leads to the open file `fd` (it may not, without /proc).
bool reaches(const std::string& name, int fd) {
  struct stat by_name {};
  struct stat by_fd {};
  return ::stat(name.c_str(), &by_name) == 0 && ::fstat(fd, &by_fd) == 0 &&
         by_name.st_dev == by_fd.st_dev && by_name.st_ino == by_fd.st_ino;
}

// Six characters for a temporary name, as mkstemp would choose them.
std::string random_letters() {
  static constexpr std::string_view k_letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<unsigned> g_fallback{0};
  std::array<unsigned char, 6> bytes{};
  if (::getrandom(bytes.data(), bytes.size(), GRND_NONBLOCK) != static_cast<ssize_t>(bytes.size())) {
    unsigned seed = g_fallback.fetch_add(1) * 2654435761U ^ static_cast<unsigned>(::getpid());
    for (auto& byte : bytes) {
      byte = static_cast<unsigned char>(seed);
      seed = seed * 1103515245U + 12345U;
    }
  }
  std::string out;
  for (const unsigned char byte : bytes) {
    out += k_letters[byte % k_letters.size()];
  }
  return out;
}

// Makes a rename or a new link in `directory` last.
void sync_folder(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

StagedFile::StagedFile(const fs::path& directory, std::string_view stem, mode_t mode,
                       Staging staging)
    : m_directory(directory.empty() ? fs::path(".") : directory),
      m_stem(stem.substr(0, k_max_temp_stem)) {
  if (staging == Staging::unnamed_where_possible) {
    m_fd = ::open(m_directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd >= 0) {
      m_name = "/proc/self/fd/" + std::to_string(m_fd);
      // Without /proc the file could neither be opened by name nor linked.
      m_unnamed = reaches(m_name, m_fd);
      if (!m_unnamed) {
        ::close(m_fd);
        m_fd = -1;
      }
    } else if (!tmpfile_unsupported(errno)) {
      m_error = errno;
      return;
    }
  }
  if (!m_unnamed) {
    std::string pattern = (m_directory / ("." + m_stem + ".XXXXXX.tmp")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const SignalsHeld held;
    m_fd = ::mkostemps(buffer.data(), 4, O_CLOEXEC);
    if (m_fd < 0) {
      m_error = errno;
      return;
    }
    m_temporary_name = m_name = buffer.data();
    m_guard.emplace(m_temporary_name);
  }
  if (::fchmod(m_fd, mode) != 0) {
    m_error = errno;
    ::close(std::exchange(m_fd, -1));
  }
}

StagedFile::~StagedFile() {
  if (m_fd >= 0) {
    ::close(m_fd);
  }
  if (!m_published && !m_temporary_name.empty()) {
    ::unlink(m_temporary_name.c_str());
  }
}

int StagedFile::link_under_temporary_name() {
  for (int attempt = 0; attempt < k_name_attempts; ++attempt) {
    const std::string candidate =
        (m_directory / ("." + m_stem + "." + random_letters() + ".tmp")).string();
    const SignalsHeld held;
    // Linking through /proc needs no privilege, unlike AT_EMPTY_PATH.
    if (::linkat(AT_FDCWD, m_name.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      m_temporary_name = candidate;
      m_guard.emplace(m_temporary_name);
      return 0;
    }
    if (errno != EEXIST) {
      return errno;
    }
  }
  return EEXIST;
}

int StagedFile::publish(const fs::path& target) {
  // A full disk may only show when the data reach it.
  if (::fsync(m_fd) != 0) {
    return errno;
  }
  if (m_unnamed) {
    // A new file takes its final name at once and never has another.
    if (::linkat(AT_FDCWD, m_name.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      if (::close(std::exchange(m_fd, -1)) != 0 && errno != EINTR) {
        const int error = errno;
        ::unlink(target.c_str());
        return error;
      }
      m_published = true;
      sync_folder(m_directory);
      return 0;
    }
    // Something is there to replace: a link cannot, a rename can.
    if (errno != EEXIST) {
      return errno;
    }
    if (const int error = link_under_temporary_name()) {
      return error;
    }
  }
  if (::close(std::exchange(m_fd, -1)) != 0 && errno != EINTR) {
    return errno;
  }
  if (::rename(m_temporary_name.c_str(), target.c_str()) != 0) {
    return errno;
  }
  m_published = true;
  m_temporary_name.clear();
  m_guard.reset();
  sync_folder(m_directory);
  return 0;
}

}  // namespace plivex::files
