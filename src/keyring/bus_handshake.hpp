// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace plivex::keyring {

// The longest line the bus may send while authenticating ("OK <guid>" takes
// 35 bytes, "REJECTED" and its mechanisms a few more).
inline constexpr std::size_t k_longest_auth_line = 1024;

// A socket to the session bus on which this process has authenticated, or
// why there is none.
struct BusSocket {
  int fd = -1;          // the caller's to close
  std::string failure;  // when fd is -1
};

// Connects to the first Unix socket that `address` names and takes the
// connection, and authenticates there as this process's user (SASL
// EXTERNAL), so that the bus may talk D-Bus on it next. Nothing the bus sends
// is taken without bound: an authentication line is read up to
// k_longest_auth_line, and every wait ends once `stop_fd` is readable (a
// cancellable's descriptor; -1 for none) or `wait` has passed. A bus whose
// GUID is not the one the address names is refused.
BusSocket authenticated_bus_socket(std::string_view address, int stop_fd,
                                   std::chrono::milliseconds wait);

}  // namespace plivex::keyring
