// SPDX-License-Identifier: MIT
#include "support/hostile_bus.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace plivex::testing {
namespace {

// Builds a little-endian D-Bus message, aligning as the format wants.
class Marshal {
 public:
  // Alignment counts from the start of this buffer, so a part built in its own Marshal stays
  // aligned only when appended at a suitable offset. With 27 bytes held, pad(8) adds five zeros.
  void pad(std::size_t to) {
    while (m_bytes.size() % to != 0) {
      m_bytes += '\0';
    }
  }
  void u32(std::uint32_t value) {
    pad(4);
    for (int shift = 0; shift < 32; shift += 8) {
      m_bytes += static_cast<char>((value >> shift) & 0xff);
    }
  }
  void byte(char value) { m_bytes += value; }
  void text(const std::string& value) {  // a string or an object path
    u32(static_cast<std::uint32_t>(value.size()));
    m_bytes += value;
    m_bytes += '\0';
  }
  void signature(const std::string& value) {
    byte(static_cast<char>(value.size()));
    m_bytes += value;
    m_bytes += '\0';
  }
  // A header field: its code, then a variant of `type` holding `value`.
  void field(char code, char type, const std::string& value) {
    pad(8);
    byte(code);
    signature(std::string(1, type));
    if (type == 'g') {
      signature(value);
    } else {
      text(value);
    }
  }
  std::string& bytes() { return m_bytes; }

 private:
  std::string m_bytes;
};

// A signal from /x, interface a.b, member C, whose body is one string.
std::string signal_message(std::uint32_t serial, const std::string& body_text) {
  Marshal body;
  body.text(body_text);
  Marshal message;
  // Four single bytes put the body's length at offset 4, the serial at 8 and the fields' length at
  // 12; the patches below and in misbehave() rely on these offsets.
  for (const char c : {'l', '\4', '\0', '\1'}) {
    message.byte(c);
  }
  message.u32(static_cast<std::uint32_t>(body.bytes().size()));
  message.u32(serial);
  message.u32(0);  // the fields' length, filled in below
  const std::size_t fields_start = message.bytes().size();
  message.field(1, 'o', "/x");
  message.field(2, 's', "a.b");
  message.field(3, 's', "C");
  message.field(8, 'g', "s");
  // Measured before the closing pad, which the format leaves out of this length. The fields run
  // from byte 16 to 71, so 55 is written, and the pad then starts the body at 72.
  const auto fields = static_cast<std::uint32_t>(message.bytes().size() - fields_start);
  for (int i = 0; i < 4; ++i) {
    message.bytes()[12 + static_cast<std::size_t>(i)] = static_cast<char>((fields >> (8 * i)) & 0xff);
  }
  message.pad(8);
  return message.bytes() + body.bytes();
}

// Reads until `text` has come; false once the client has gone.
bool read_until(int client, const std::string& text) {
  // Everything received is kept, so a text split over two reads is still found. Bytes after it in
  // the same read are dropped.
  std::string seen;
  char buffer[256];
  while (seen.find(text) == std::string::npos) {
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) {
      return false;
    }
    seen.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace

HostileBus::HostileBus(Behaviour behaviour)
    : m_behaviour(behaviour), m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  const auto path = m_dir / "bus";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_fd, 16) != 0 || ::pipe2(m_stop, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot listen on " + path.string());
  }
  m_address = "unix:path=" + path.string();
  // Started last, because serve() uses the listening socket and the pipe at once.
  m_thread = std::thread([this] { serve(); });
}

// Closing the write end wakes the polls in serve() and send_all. The thread is joined before the
// descriptors it polls are closed.
HostileBus::~HostileBus() {
  ::close(m_stop[1]);
  m_thread.join();
  ::close(m_stop[0]);
  ::close(m_fd);
}

void HostileBus::serve() {
  for (;;) {
    pollfd watched[2] = {{m_fd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    // Any event on the pipe counts: nothing is written to it, so its closing shows as a hang-up
    // and not as input.
    if (::poll(watched, 2, -1) < 0 || watched[1].revents != 0) {
      return;
    }
    // One client is served at a time; others wait in the listen queue until misbehave() returns.
    const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) {
      misbehave(client);
      ::close(client);
    }
  }
}

void HostileBus::misbehave(int client) {
  const auto send_all = [&](const std::string& bytes) {
    // Sends while the client reads, and stops when it goes or the bus does.
    std::size_t at = 0;
    while (at < bytes.size()) {
      pollfd watched[2] = {{client, POLLOUT, 0}, {m_stop[0], POLLIN, 0}};
      if (::poll(watched, 2, -1) < 0 || watched[1].revents != 0 ||
          (watched[0].revents & (POLLERR | POLLHUP)) != 0) {
        return false;
      }
      // MSG_NOSIGNAL turns a vanished client into an error instead of a SIGPIPE that could end the
      // test process. MSG_DONTWAIT keeps the thread from blocking here, where it could not see
      // m_stop.
      const ssize_t sent =
          ::send(client, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent <= 0) {
        if (sent < 0 && errno == EAGAIN) {
          continue;
        }
        return false;
      }
      at += static_cast<std::size_t>(sent);
      m_sent += static_cast<std::uint64_t>(sent);
    }
    return true;
  };
  if (!read_until(client, "\r\n")) {
    return;
  }
  if (m_behaviour == Behaviour::endless_auth_line) {
    const std::string chunk(64 * 1024, 'A');
    while (send_all(chunk)) {
    }
    return;
  }
  if (m_behaviour == Behaviour::rejects) {
    send_all(std::string(k_rejection) + "\r\n");
    return;
  }
  if (!send_all("OK 0123456789abcdef0123456789abcdef\r\n") || !read_until(client, "BEGIN\r\n")) {
    return;
  }
  if (m_behaviour == Behaviour::huge_message) {
    std::string header = signal_message(1, "");
    const std::uint32_t claimed = 64U << 20;
    // Replaces the body length at offset 4, which is 5 for an empty string, with 67108864, stored
    // as the bytes 0, 0, 0, 4.
    for (int i = 0; i < 4; ++i) {
      header[4 + static_cast<std::size_t>(i)] = static_cast<char>((claimed >> (8 * i)) & 0xff);
    }
    if (send_all(header)) {
      const std::string zeros(64 * 1024, '\0');
      while (send_all(zeros)) {
      }
    }
    return;
  }
  const std::string body(4096, 'x');
  // Each message is 4173 bytes: 72 of header, 4 for the length, 4096 of text and a closing zero.
  for (std::uint32_t serial = 1; send_all(signal_message(serial, body)); ++serial) {
  }
}

}  // namespace plivex::testing
