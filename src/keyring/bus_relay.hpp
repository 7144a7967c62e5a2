// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace plivex::keyring {

// Stands between GIO and the session bus, so that what the bus may make
// this process hold is bounded (see BusTraffic): GIO talks D-Bus on one end
// of a socket pair, and a thread of this relay carries the bytes between
// the other end and the authenticated bus socket, counting the messages the
// bus sends. Once they break the bounds, or either side closes, both
// connections are shut, and GIO's calls fail at once.
class BusRelay {
 public:
  // Relays for the authenticated socket `bus_fd`, which it owns from now on;
  // nullptr, with `failure` set, when no socket pair could be made.
  static std::unique_ptr<BusRelay> start(int bus_fd, std::string& failure);
  // Stops the thread and closes what it holds.
  ~BusRelay();
  BusRelay(const BusRelay&) = delete;
  BusRelay& operator=(const BusRelay&) = delete;

  // GIO's end of the socket pair, handed over once (-1 after that).
  int take_gio_fd();
  // Why the bus was cut off for what it sent; std::nullopt while it was not.
  std::optional<std::string> cut_off_reason() const;

 private:
  BusRelay(int bus_fd, int ours, int gio, int wake_read, int wake_write);
  void run();
  void cut_off(std::string reason);

  int m_bus;
  int m_ours;
  int m_gio;
  std::array<int, 2> m_wake;
  mutable std::mutex m_mutex;
  std::optional<std::string> m_cut_off;
  std::thread m_thread;  // last: it starts once the rest is ready
};

}  // namespace plivex::keyring
