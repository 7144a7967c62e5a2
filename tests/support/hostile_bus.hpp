// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "support/temp_dir.hpp"

namespace plivex::testing {

// A session bus that takes connections and misbehaves as a hostile one
// would, on a thread of its own, until it goes.
class HostileBus {
 public:
  enum class Behaviour {
    endless_auth_line,  // answers the authentication with bytes that never end a line
    rejects,            // refuses the authentication with words that would steer a terminal
    huge_message,       // authenticates, then sends a message claiming 64 MiB
    endless_signals,    // authenticates, then sends well-formed signals of 4 KiB without end
  };

  explicit HostileBus(Behaviour behaviour);
  ~HostileBus();
  HostileBus(const HostileBus&) = delete;
  HostileBus& operator=(const HostileBus&) = delete;

  // Its address, for DBUS_SESSION_BUS_ADDRESS.
  const std::string& address() const { return m_address; }
  // What it has sent so far.
  std::uint64_t bytes_sent() const { return m_sent.load(); }

  // The words `rejects` answers with.
  static constexpr const char* k_rejection = "REJECTED \x1b]0;owned\x07 EXTERNAL";

 private:
  void serve();
  void misbehave(int client);

  TempDir m_dir;
  Behaviour m_behaviour;
  int m_fd = -1;
  int m_stop[2] = {-1, -1};
  std::string m_address;
  std::atomic<std::uint64_t> m_sent{0};
  std::thread m_thread;
};

}  // namespace plivex::testing
