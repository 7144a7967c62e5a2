// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace plivex::keyring {

// Calls `on_expiry` once from a thread of its own when `wait` passes before
// the watchdog is destroyed: the bound on a blocking call that can only be
// cut short from outside (a cancellable's cancel()).
class Watchdog {
 public:
  Watchdog(std::chrono::milliseconds wait, std::function<void()> on_expiry);
  // Stops the wait; returns once `on_expiry` can no longer run.
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex m_mutex;
  std::condition_variable m_stopped;
  bool m_stop = false;
  std::thread m_thread;  // last: it starts once the rest is ready
};

}  // namespace plivex::keyring
