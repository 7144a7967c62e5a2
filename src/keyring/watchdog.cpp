// SPDX-License-Identifier: MIT
#include "keyring/watchdog.hpp"

#include <utility>

namespace plivex::keyring {

// Runs the wait on its own thread; the destructor sets m_stop under the mutex, wakes that thread
// and joins it, so a callback already running finishes first.
Watchdog::Watchdog(std::chrono::milliseconds wait, std::function<void()> on_expiry)
    : m_thread([this, wait, on_expiry = std::move(on_expiry)] {
        std::unique_lock lock(m_mutex);
        if (!m_stopped.wait_for(lock, wait, [this] { return m_stop; })) {
          on_expiry();
        }
      }) {}

Watchdog::~Watchdog() {
  {
    const std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_stopped.notify_one();
  m_thread.join();
}

}  // namespace plivex::keyring
