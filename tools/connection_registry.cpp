// SPDX-License-Identifier: MIT
#include "connection_registry.hpp"

#include <sys/socket.h>

namespace plivex::fake {

// What the registry leaves on a TLS object: whose connection it is.
struct ConnectionRegistry::Tag {
  ConnectionRegistry* owner;
  int serial;
};

int ConnectionRegistry::tag_index() {
  // Its free hook tells the registry that the connection has ended.
  static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &free_tag);
  return index;
}

void ConnectionRegistry::free_tag(void* /*parent*/, void* ptr, CRYPTO_EX_DATA* /*data*/,
                                  int /*index*/, long /*argl*/, void* /*argp*/) {
  // OpenSSL calls this for every TLS object freed, tagged or not.
  auto* tag = static_cast<Tag*>(ptr);
  if (tag != nullptr) {
    tag->owner->forget(tag->serial);
    delete tag;
  }
}

int ConnectionRegistry::serial_of(const SSL* const_ssl) {
  if (const_ssl == nullptr) {
    return 0;
  }
  // The server library hands requests a const pointer to a TLS object that
  // it created and owns; the tag is extra data that it never looks at.
  SSL* ssl = const_cast<SSL*>(const_ssl);
  const int index = tag_index();
  if (const auto* tag = static_cast<Tag*>(SSL_get_ex_data(ssl, index))) {
    return tag->serial;
  }
  std::lock_guard lock(m_mutex);
  auto* tag = new Tag{this, m_next_serial++};
  if (SSL_set_ex_data(ssl, index, tag) != 1) {
    const int serial = tag->serial;
    delete tag;
    return serial;
  }
  const int fd = SSL_get_fd(ssl);
  m_open_sockets[tag->serial] = fd;
  if (m_shut_down && fd >= 0) {
    ::shutdown(fd, SHUT_RDWR);
  }
  return tag->serial;
}

void ConnectionRegistry::shut_down_all() {
  std::lock_guard lock(m_mutex);
  m_shut_down = true;
  for (const auto& [serial, fd] : m_open_sockets) {
    if (fd >= 0) {
      ::shutdown(fd, SHUT_RDWR);
    }
  }
}

void ConnectionRegistry::forget(int serial) {
  std::lock_guard lock(m_mutex);
  m_open_sockets.erase(serial);
}

}  // namespace plivex::fake
