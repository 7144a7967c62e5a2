// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <mutex>

#include <openssl/ssl.h>

namespace plivex::fake {

// Numbers a server's TLS connections in the order of their first request and
// keeps the sockets of those still open, so that stopping the server need not
// wait for idle keep-alive connections to time out. A connection is forgotten
// when the server library frees its TLS object, before the socket is closed.
class ConnectionRegistry {
 public:
  ConnectionRegistry() = default;
  ConnectionRegistry(const ConnectionRegistry&) = delete;
  ConnectionRegistry& operator=(const ConnectionRegistry&) = delete;

  // The serial number (1, 2, ...) of the connection that `ssl` belongs to,
  // given on its first request; 0 for no connection. Once shut_down_all()
  // has run, a newly seen connection is shut down at once.
  int serial_of(const SSL* ssl);

  // Shuts down the socket of every connection still open; the server then
  // ends them as the client had hung up.
  void shut_down_all();

 private:
  struct Tag;
  // The extra-data slot on every TLS object that holds a Tag.
  static int tag_index();
  static void free_tag(void* parent, void* ptr, CRYPTO_EX_DATA* data, int index, long argl,
                       void* argp);
  void forget(int serial);

  std::mutex m_mutex;
  int m_next_serial = 1;
  bool m_shut_down = false;
  std::map<int, int> m_open_sockets;  // serial -> socket
};

}  // namespace plivex::fake
