// SPDX-License-Identifier: MIT
#include "keyring/bus_handshake.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>

#include "keyring/bus_address.hpp"
#include "keyring/keyring_words.hpp"

namespace plivex::keyring {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until `fd` is ready for `events`; false when the stop descriptor
// became readable, the deadline passed or the wait failed.
bool wait_for(int fd, short events, int stop_fd, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      return false;
    }
    std::array<pollfd, 2> watched{{{fd, events, 0}, {stop_fd, POLLIN, 0}}};
    const int ready = ::poll(watched.data(), stop_fd >= 0 ? 2 : 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0 || (stop_fd >= 0 && watched[1].revents != 0)) {
      return false;
    }
    return true;
  }
}

// One authenticating connection: its socket, and what ends its waits.
class Handshake {
 public:
  Handshake(int fd, int stop_fd, Clock::time_point deadline)
      : m_fd(fd), m_stop_fd(stop_fd), m_deadline(deadline) {}

  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
        if (!wait_for(m_fd, POLLOUT, m_stop_fd, m_deadline)) {
          return false;
        }
        continue;
      }
      if (sent <= 0) {
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // The next line the bus sends, without its CR LF, read a byte at a time so
  // that nothing after it is taken; std::nullopt, with `failure` set when it
  // is the bus's fault, when there is none.
  std::optional<std::string> line(std::string& failure) {
    std::string text;
    for (;;) {
      char byte = 0;
      const ssize_t got = ::recv(m_fd, &byte, 1, 0);
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
        if (!wait_for(m_fd, POLLIN, m_stop_fd, m_deadline)) {
          return std::nullopt;
        }
        continue;
      }
      if (got <= 0) {
        failure = keyring_words(KeyringWord::closed_while_authenticating);
        return std::nullopt;
      }
      if (byte == '\n' && !text.empty() && text.back() == '\r') {
        text.pop_back();
        return text;
      }
      if (text.size() >= k_longest_auth_line) {
        failure = keyring_words(KeyringWord::authentication_line_too_long, k_longest_auth_line);
        return std::nullopt;
      }
      text += byte;
    }
  }

 private:
  int m_fd;
  int m_stop_fd;
  Clock::time_point m_deadline;
};

// The digits of this process's user id, hex-encoded, as EXTERNAL wants them.
std::string hex_user_id() {
  static constexpr std::string_view k_hex = "0123456789abcdef";
  std::string hex;
  for (const char digit : std::to_string(::geteuid())) {
    hex += k_hex[static_cast<unsigned char>(digit) >> 4];
    hex += k_hex[static_cast<unsigned char>(digit) & 0xf];
  }
  return hex;
}

// Authenticates on the connected socket; why not, or an empty text.
std::string authenticate(int fd, const UnixBusEndpoint& endpoint, int stop_fd,
                         Clock::time_point deadline) {
  Handshake handshake(fd, stop_fd, deadline);
  std::string failure = keyring_words(KeyringWord::no_answer_from_bus);
  // The first byte is a NUL, as the protocol has it.
  if (!handshake.send(std::string("\0AUTH EXTERNAL ", 15) + hex_user_id() + "\r\n")) {
    return failure;
  }
  const std::optional<std::string> answer = handshake.line(failure);
  if (!answer) {
    return failure;
  }
  constexpr std::string_view k_ok = "OK ";
  if (!answer->starts_with(k_ok)) {
    return keyring_words(KeyringWord::refused_this_user, *answer);
  }
  if (endpoint.guid && answer->substr(k_ok.size()) != *endpoint.guid) {
    return keyring_words(KeyringWord::not_the_named_bus);
  }
  return handshake.send("BEGIN\r\n") ? std::string() : failure;
}

// A socket connected to `endpoint`, or -1 with errno set.
int connect_to(const UnixBusEndpoint& endpoint, int stop_fd, Clock::time_point deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t offset = endpoint.abstract ? 1 : 0;  // an abstract name starts with a NUL
  if (endpoint.path.size() + offset >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(address.sun_path + offset, endpoint.path.data(), endpoint.path.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                             endpoint.path.size() + (endpoint.abstract ? 0 : 1));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    return -1;
  }
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
    return fd;
  }
  int error = errno;
  if ((error == EINPROGRESS || error == EAGAIN) && wait_for(fd, POLLOUT, stop_fd, deadline)) {
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
      error = errno;
    }
    if (error == 0) {
      return fd;
    }
  }
  ::close(fd);
  errno = error == EINPROGRESS || error == EAGAIN ? ETIMEDOUT : error;
  return -1;
}

}  // namespace

BusSocket authenticated_bus_socket(std::string_view address, int stop_fd,
                                   std::chrono::milliseconds wait) {
  const Clock::time_point deadline = Clock::now() + wait;
  const std::vector<UnixBusEndpoint> endpoints = unix_endpoints(address);
  if (endpoints.empty()) {
    return {-1, keyring_words(KeyringWord::no_unix_socket)};
  }
  int error = 0;
  for (const UnixBusEndpoint& endpoint : endpoints) {
    const int fd = connect_to(endpoint, stop_fd, deadline);
    if (fd < 0) {
      error = errno;
      continue;
    }
    std::string failure = authenticate(fd, endpoint, stop_fd, deadline);
    if (failure.empty()) {
      return {fd, {}};
    }
    ::close(fd);
    return {-1, std::move(failure)};
  }
  return {-1, std::strerror(error)};
}

}  // namespace plivex::keyring
