// SPDX-License-Identifier: MIT
#include "keyring/bus_relay.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "keyring/bus_traffic.hpp"

namespace plivex::keyring {
namespace {

// Bytes held on their way in either direction.
constexpr std::size_t k_held = std::size_t{64} * 1024;

// Bytes on their way from one descriptor to another.
struct Leg {
  int from;
  int to;
  std::string held;

  // Reads what fits; false once `from` has closed or failed.
  bool read(std::string& read_now) {
    char buffer[k_held];
    const ssize_t got = ::recv(from, buffer, k_held - held.size(), 0);
    if (got < 0) {
      return errno == EAGAIN || errno == EINTR;
    }
    if (got == 0) {
      return false;
    }
    read_now.assign(buffer, static_cast<std::size_t>(got));
    return true;
  }
  // Writes what it can; false once `to` has failed.
  bool write() {
    const ssize_t sent = ::send(to, held.data(), held.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      return errno == EAGAIN || errno == EINTR;
    }
    held.erase(0, static_cast<std::size_t>(sent));
    return true;
  }
};

short wanted(const Leg& reading, const Leg& writing) {
  short events = 0;
  if (reading.held.size() < k_held) {
    events |= POLLIN;
  }
  if (!writing.held.empty()) {
    events |= POLLOUT;
  }
  return events;
}

}  // namespace

std::unique_ptr<BusRelay> BusRelay::start(int bus_fd, std::string& failure) {
  int pair[2];
  int wake[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    failure = std::strerror(errno);
    ::close(bus_fd);
    return nullptr;
  }
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    failure = std::strerror(errno);
    ::close(pair[0]);
    ::close(pair[1]);
    ::close(bus_fd);
    return nullptr;
  }
  ::fcntl(pair[0], F_SETFL, O_NONBLOCK);
  ::fcntl(bus_fd, F_SETFL, O_NONBLOCK);
  return std::unique_ptr<BusRelay>(new BusRelay(bus_fd, pair[0], pair[1], wake[0], wake[1]));
}

BusRelay::BusRelay(int bus_fd, int ours, int gio, int wake_read, int wake_write)
    : m_bus(bus_fd),
      m_ours(ours),
      m_gio(gio),
      m_wake{wake_read, wake_write},
      m_thread([this] { run(); }) {}

BusRelay::~BusRelay() {
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(m_wake[1], &byte, 1);
  m_thread.join();
  for (const int fd : {m_bus, m_ours, m_gio, m_wake[0], m_wake[1]}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
}

int BusRelay::take_gio_fd() { return std::exchange(m_gio, -1); }

std::optional<std::string> BusRelay::cut_off_reason() const {
  const std::lock_guard lock(m_mutex);
  return m_cut_off;
}

void BusRelay::cut_off(std::string reason) {
  const std::lock_guard lock(m_mutex);
  m_cut_off = std::move(reason);
}

void BusRelay::run() {
  BusTraffic traffic;
  Leg from_bus{m_bus, m_ours, {}};
  Leg to_bus{m_ours, m_bus, {}};
  std::string read_now;
  for (bool open = true; open;) {
    std::array<pollfd, 3> watched{{{m_bus, wanted(from_bus, to_bus), 0},
                                   {m_ours, wanted(to_bus, from_bus), 0},
                                   {m_wake[0], POLLIN, 0}}};
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      open = errno == EINTR;
      continue;
    }
    if (watched[2].revents != 0) {
      break;
    }
    read_now.clear();
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      open = from_bus.read(read_now);
      if (auto refusal = traffic.take(read_now)) {
        cut_off(std::move(*refusal));
        break;
      }
      from_bus.held += read_now;
      read_now.clear();
    }
    if (open && (watched[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      open = to_bus.read(read_now);
      to_bus.held += read_now;
    }
    if (open && (watched[1].revents & POLLOUT) != 0) {
      open = from_bus.write();
    }
    if (open && (watched[0].revents & POLLOUT) != 0) {
      open = to_bus.write();
    }
  }
  // Both sides learn at once that the other has gone.
  ::shutdown(m_bus, SHUT_RDWR);
  ::shutdown(m_ours, SHUT_RDWR);
}

}  // namespace plivex::keyring
